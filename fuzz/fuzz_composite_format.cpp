// Composite formatting with any text and any arguments. Input: the format text, a newline, then
// arguments, each a kind byte and its value (a text up to the next newline, or the bytes of a
// number). Checks that the only failure is a format error, that a text without braces comes
// back unchanged, and that formatting twice gives the same text.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "util/CompositeFormat.h"
#include "util/InvariantNumber.h"

namespace {

FormatArg TakeArg(FuzzInput& in) {
  switch (in.Byte() % 6) {
    case 0: return FormatArg(std::string(in.Until('\n')));
    case 1: return FormatArg(in.Take<int32_t>());
    case 2: return FormatArg(in.Take<int64_t>());
    case 3: return FormatArg(in.Take<double>());
    case 4: return FormatArg(in.Take<float>());
    default: return FormatArg((in.Byte() & 1) != 0);
  }
}

// Alignments of many digits would only make the run slow.
bool HasLongNumber(std::string_view text) {
  int run = 0;
  for (const char c : text) {
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    if (run > 4) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const std::string format(in.Until('\n'));
  if (HasLongNumber(format)) return 0;
  std::vector<FormatArg> args;
  while (!in.Empty() && args.size() < 8) args.push_back(TakeArg(in));
  std::string first;
  try {
    first = CompositeFormat::Format(format, args);
  } catch (const Invariant::FormatError&) {
    return 0;
  }
  if (format.find_first_of("{}") == std::string::npos) FUZZ_CHECK(first == format);
  FUZZ_CHECK(CompositeFormat::Format(format, args) == first);
  return 0;
}
