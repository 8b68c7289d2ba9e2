#pragma once
// The record the performance manager sends, and its parts, with their JSON text: members in
// the order below under their short names ("dv", "b", "d", "e", "de", "s", "f", "r", "u", "me",
// "t"). Memory figures are bytes divided by 100000, truncated.
#include <cstdint>
#include <string>
#include <vector>

struct BuildMetric {
  std::string v;
  int32_t t = 1;
};

struct EventMetric {
  int32_t t = 0;  // PerformanceManager::Event
  int32_t o = 0;  // milliseconds since the start of the period, truncated
};

struct DeviceMetric {
  std::string os;
  std::string t;
  int32_t p = 0;
};

struct FpsMetric {
  int32_t a = -1;
  int32_t m = -1;
  int32_t x = -1;
  bool IsValid() const { return a != -1 && m != -1 && x != -1; }
};

struct MemoryMetric {
  uint32_t us = 0;
  uint32_t h = 0;
};

struct PerformanceMetric {
  std::string dv;
  BuildMetric b;
  int32_t d = 0;
  std::vector<EventMetric> e;
  DeviceMetric de;
  std::string s;
  FpsMetric f;
  std::string r;
  int32_t u = 0;
  MemoryMetric me;
  std::string t;

  std::string ToJson() const;
};
