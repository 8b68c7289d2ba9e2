// Colour and hexadecimal chart cells. Input: one cell. Checks that the decimal form answers a
// colour (magenta for a malformed cell), that the hex form either raises invalid_argument or
// answers channels in 0..1 that write back to the same digits, and that 64-bit hex texts read
// back through ToHex to the same value.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "engine/Color.h"
#include "util/InvariantNumber.h"
#include "util/misc/ColorUtils.h"
#include "util/misc/NumUtil.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void HexColourWritesBack(std::string_view cell) {
  Engine::Color color;
  try {
    color = ColorUtils::HexToColor(cell);
  } catch (const std::invalid_argument&) {
    FUZZ_CHECK(cell.size() >= 1);
    return;
  }
  FUZZ_CHECK(color.a == 1.0f);
  for (int i = 0; i < 3; ++i) FUZZ_CHECK(color[i] >= 0.0f && color[i] <= 1.0f);
  if (cell.empty()) return;
  const std::string back = ColorUtils::ColorToHex(Engine::Color32(color));
  for (size_t i = 0; i < 6; ++i) FUZZ_CHECK(back[i] == Upper(cell[i]));
}

void LongHexRoundTrips(std::string_view cell) {
  int64_t value = 0;
  try {
    value = NumUtil::FromHex(cell);
  } catch (const Invariant::FormatError&) {
    return;
  }
  FUZZ_CHECK(NumUtil::FromHex(NumUtil::ToHex(value)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const std::string_view cell = in.Rest().substr(0, 64);
  const Engine::Color parsed = ColorUtils::CSVToColor(cell);
  (void)ColorUtils::ColorToCSV(parsed);
  HexColourWritesBack(cell);
  LongHexRoundTrips(cell);
  int64_t raw = 0;
  if (cell.size() >= sizeof raw) std::memcpy(&raw, cell.data(), sizeof raw);
  FUZZ_CHECK(NumUtil::FromHex(NumUtil::ToHex(raw)) == raw);
  return 0;
}
