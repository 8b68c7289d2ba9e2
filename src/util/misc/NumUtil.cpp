#include "util/misc/NumUtil.h"

#include <string>

#include "util/InvariantNumber.h"

int64_t NumUtil::FromHex(std::string_view text) {
  int64_t value = 0;
  if (!Invariant::TryParseHexInt64(text, value))
    throw Invariant::FormatError("Could not find any recognizable digits: " + std::string(text));
  return value;
}
