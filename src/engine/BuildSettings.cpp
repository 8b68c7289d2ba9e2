/*
 * Fills a name-to-text map from a JSON file or from single assignments, and looks names up in the
 * settings of the running runtime. Both writers replace an existing name, so whichever is applied
 * last wins. The lookups read the runtime's options and no other map.
 */
#include "engine/BuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Runtime.h"

namespace Engine {

bool BuildSettings::ReadFile(const std::filesystem::path& file, Map& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read settings file " + file.string();
    return false;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "settings file " + file.string() + " is not a JSON object";
    return false;
  }
  // Members gather in a map of their own, so a bad one halfway leaves `out` unchanged.
  Map read;
  for (const auto& [name, value] : doc.items()) {
    if (value.is_string())
      read[name] = value.get<std::string>();
    else if (value.is_boolean())
      read[name] = value.get<bool>() ? "true" : "false";
    else if (value.is_number_integer())
      read[name] = std::to_string(value.get<int64_t>());
    else if (value.is_number())
      read[name] = value.dump();
    else {
      error = "settings file " + file.string() + ": member " + name + " is not a string, number or boolean";
      return false;
    }
  }
  for (auto& [name, value] : read) out[name] = std::move(value);
  return true;
}

bool BuildSettings::ApplyAssignment(std::string_view assignment, Map& out) {
  // The first '=' splits the text: "a=b=c" sets a to "b=c", and "a=" sets it to empty text.
  const size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  out[std::string(assignment.substr(0, eq))] = std::string(assignment.substr(eq + 1));
  return true;
}

std::optional<std::string> BuildSettings::Get(std::string_view name) {
  if (!Runtime::Exists()) return std::nullopt;
  const Map& settings = Runtime::Current().options().settings;
  auto it = settings.find(name);
  if (it == settings.end()) return std::nullopt;
  return it->second;
}

std::string BuildSettings::GetString(std::string_view name, std::string_view fallback) {
  auto value = Get(name);
  return value ? *value : std::string(fallback);
}

}  // namespace Engine
