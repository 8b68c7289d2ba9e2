#pragma once
// A list loader's answer with "no column" read as the empty list.
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::string> ListOrEmpty(std::optional<std::vector<std::string>> list) {
  return list ? std::move(*list) : std::vector<std::string>{};
}
