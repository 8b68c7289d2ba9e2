// The core text utilities that meet outside text (def names packed in data, bundle ids from
// manifests, text escaped into JSON) and byte counts from downloads. Input: a decimals byte, an
// 8-byte count, then two texts separated by a newline.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzInput.h"
#include "util/TextUtf16.h"
#include "util/core/CoreSharedUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const int32_t decimals = in.Byte() % 16;
  const int64_t count = in.Take<int64_t>();
  const std::string_view a = in.Until('\n');
  const std::string_view b = in.Rest();

  const std::string bytes = CoreSharedUtils::FormatBytesToMegaBytes(count, decimals);
  FUZZ_CHECK(!bytes.empty() && bytes.size() < 64);
  (void)CoreSharedUtils::FormatBytesToMegaBytes(static_cast<float>(count), decimals);

  (void)CoreSharedUtils::GetDefIDFromPackedName(a);
  (void)CoreSharedUtils::GetDefNameFromPackedName(a);
  // Packed names match both ways or neither.
  FUZZ_CHECK(CoreSharedUtils::ArePackedDefNamesEqual(a, b) == CoreSharedUtils::ArePackedDefNamesEqual(b, a));

  const bool valid = TextUtf16::ToUtf8(TextUtf16::ToUtf16(a)) == a && TextUtf16::ToUtf8(TextUtf16::ToUtf16(b)) == b;
  if (valid) {
    // A part is found where it was put, whatever the case of either; case never decides.
    const std::string around = std::string(a) + std::string(b) + std::string(a);
    FUZZ_CHECK(CoreSharedUtils::CaseInsensitiveContains(around, TextUtf16::ToUpperInvariant(b)));
    FUZZ_CHECK(CoreSharedUtils::CaseInsensitiveContains(TextUtf16::ToUpperInvariant(a), b) ==
               CoreSharedUtils::CaseInsensitiveContains(a, b));
    if (CoreSharedUtils::CaseInsensitiveContains(a, b)) FUZZ_CHECK(TextUtf16::Length(b) <= TextUtf16::Length(a));
  }

  const std::string id = CoreSharedUtils::RepairBundleIDString(a);
  FUZZ_CHECK(!id.empty() && id.front() == '/' && id.back() == '/');

  // Escaped valid UTF-8 reads back as a JSON string holding the same text.
  if (TextUtf16::ToUtf8(TextUtf16::ToUtf16(a)) == a) {
    const auto doc = nlohmann::json::parse("\"" + CoreSharedUtils::CleanForJSON(a) + "\"", nullptr, false);
    FUZZ_CHECK(!doc.is_discarded() && doc.is_string() && doc.get<std::string>() == a);
  }

  FUZZ_CHECK(CoreSharedUtils::FastToLower(a) == TextUtf16::ToLowerInvariant(a));
  CoreSharedUtils::ClearToLower();
  return 0;
}
