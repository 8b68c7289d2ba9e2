// Texts decoded by the shared helpers. Input: a selector byte, then the text. Each decoder
// answers or raises its documented error, never another failure: the double Base64 decoder gives
// valid UTF-8 or Invariant::FormatError; the integer-set parser gives exactly the integers of
// the pieces or Invariant::FormatError / OverflowError; the float text reader never fails; an
// HSV stored text read and written again reads back to the same values. Selectors from 0xF0 split
// a multi-bundle reference: with a bundle path, path + ':' + asset id is the text again; without
// one the asset id is the whole text.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "content/CoreBundleManager2Extensions.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"
#include "util/core/HSVColor.h"
#include "util/core/StringSerializableUtils.h"

namespace {

void IntSet(std::string_view text, char delimiter) {
  try {
    const std::set<int32_t> values = SharedUtils::StringToIntSet(text, delimiter);
    FUZZ_CHECK(values.empty() == text.empty());
    for (const int32_t v : values) FUZZ_CHECK(text.find(Invariant::ToString(v).substr(v < 0 ? 1u : 0u)) != std::string::npos);
  } catch (const Invariant::FormatError&) {
  } catch (const Invariant::OverflowError&) {
  }
}

void Hsv(std::string_view text) {
  HSVColor color(0.25f, 0.5f, 0.75f);
  color._hsv = std::string(text);
  color.OnAfterDeserialize();
  color.OnBeforeSerialize();
  HSVColor again;
  again._hsv = color._hsv;
  again.OnAfterDeserialize();
  FUZZ_CHECK(again == color || std::isnan(color.H()) || std::isnan(color.S()) || std::isnan(color.V()));
}

void MultiBundleReference(std::string_view text) {
  const auto [path, assetId] = CoreBundleManager2Extensions::MultiBundleElements(text);
  if (path) {
    FUZZ_CHECK(*path + ":" + assetId == text);
  } else {
    FUZZ_CHECK(assetId == text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const uint8_t selector = in.Byte();
  const std::string_view text = in.Rest();
  if (selector >= 0xF0) {
    MultiBundleReference(text);
    return 0;
  }
  switch (selector % 4) {
    case 0:
      try {
        FUZZ_CHECK(TextUtf16::IsValidUtf8(SharedUtils::Base64Decode(text)));
      } catch (const Invariant::FormatError&) {
      }
      break;
    case 1: IntSet(text, static_cast<char>(selector >> 2 ? ',' : '|')); break;
    case 2: {
      const float value = StringSerializableUtils::MakeFloatFromString(text);
      float parsed = 0.0f;
      if (!Invariant::TryParseSingle(text, parsed)) FUZZ_CHECK(value == 0.0f);
      break;
    }
    default: Hsv(text); break;
  }
  return 0;
}
