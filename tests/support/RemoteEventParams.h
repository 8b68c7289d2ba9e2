#pragma once
// Reading recorded remote analytics events by parameter name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/RemoteAnalytics.h"

namespace TestSupport {

// The parameter named `name`, nullptr when the event has none.
inline const Engine::RemoteParameterValue* RemoteParam(const Engine::RemoteAnalyticsEvent& event,
                                                       std::string_view name) {
  for (const auto& p : event.parameters)
    if (p.name == name) return &p.value;
  return nullptr;
}

// The text parameter named `name`, empty when absent or not text.
inline std::string RemoteText(const Engine::RemoteAnalyticsEvent& event, std::string_view name) {
  const auto* value = RemoteParam(event, name);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

inline std::vector<std::string> RemoteParamNames(const Engine::RemoteAnalyticsEvent& event) {
  std::vector<std::string> names;
  for (const auto& p : event.parameters) names.push_back(p.name);
  return names;
}

}  // namespace TestSupport
