#include "net/analytics/PerformanceMetric.h"

#include <nlohmann/json.hpp>

std::string PerformanceMetric::ToJson() const {
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (const EventMetric& event : e) events.push_back({{"t", event.t}, {"o", event.o}});
  const nlohmann::ordered_json record{
      {"dv", dv},
      {"b", {{"v", b.v}, {"t", b.t}}},
      {"d", d},
      {"e", std::move(events)},
      {"de", {{"os", de.os}, {"t", de.t}, {"p", de.p}}},
      {"s", s},
      {"f", {{"a", f.a}, {"m", f.m}, {"x", f.x}}},
      {"r", r},
      {"u", u},
      {"me", {{"us", me.us}, {"h", me.h}}},
      {"t", t},
  };
  // Texts from the device or the data may hold anything; invalid UTF-8 is replaced, not thrown.
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
