/*
 * Two stateless ways to keep '%' out of a request: one returns a cleaned copy, the other only
 * reports, so its caller must stop when it answers true.
 */
#include "net/requests/RequestText.h"

#include "core/logging/Dbg.h"

namespace RequestText {

// "50% off" becomes "50 off"; a text of only '%' comes back empty, which callers may need to
// handle.
std::string WithoutPercent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '%') out += c;
  return out;
}

bool RefusedForPercent(std::string_view cmd, std::string_view field, std::string_view text) {
  if (text.find('%') == std::string_view::npos) return false;
  Dbg::LogError("Refused a request with a '%' in its " + std::string(field) + "! Cmd: " + std::string(cmd));
  return true;
}

}  // namespace RequestText
