#pragma once
// The forest-maze window, least form: whether one is open (its static instance exists), the
// openings asked of it, the objective-log lines with their colours in order, and the local
// deliveries it was told of (the carried count at that moment). Each opening, log line and
// delivery is also written to the log ("#MazeRunner# window ...").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"

class UI_Window_MazeRunner {
 public:
  struct LogLine {
    std::string text;
    Engine::Color color;
  };

  static bool Exists() { return open_; }
  static void SetOpen(bool open) { open_ = open; }
  static void Open();
  static void ObjectiveLog(const std::string& text, Engine::Color color);
  static void OnDepositLocalPlayer(int32_t carried);
  static void Reset() {
    open_ = false;
    openings = 0;
    log.clear();
    deposits.clear();
  }

  inline static int32_t openings = 0;
  inline static std::vector<LogLine> log;
  inline static std::vector<int32_t> deposits;

 private:
  inline static bool open_ = false;
};
