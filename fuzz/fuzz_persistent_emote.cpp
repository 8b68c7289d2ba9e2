// Persistent emote texts of other players. Input: the text read both as the decimal piece-index
// form and as the JSON colour form. Every unpacked index lies in 0-63, repacking the indices
// gives the text's value with bits 30 and 31 cleared, and the colour reading never throws.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SharedFuzzRuntime("kvrt-fuzz-emote-XXXXXX");
  SilenceLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::array<int32_t, 5> indices = SharedUtils::GetPersistentEmoteIndicesFromInt(text);
  for (const int32_t index : indices)
    if (index < 0 || index > 63) std::abort();
  int32_t value = 0;
  if (!Invariant::TryParseInt32(text, value)) value = 0;
  const int32_t packed = SharedUtils::GetIntFromPersistentEmoteIndices(indices);
  if (packed != (value & 0x3FFFFFFF)) std::abort();
  const auto colors = SharedUtils::GetColorsFromPersistentEmoteData(text);
  if (colors && colors->size() > 3) std::abort();
  return 0;
}
