/*
 * Splits "path:asset" ids from the right, so only the last colon counts: "a:b:c" gives ("a:b",
 * "c"), while ":star" gives (none, ":star").
 */
#include "content/CoreBundleManager2Extensions.h"

std::pair<std::optional<std::string>, std::string> CoreBundleManager2Extensions::MultiBundleElements(std::string_view text) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon < 1) return {std::nullopt, std::string(text)};
  return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}
