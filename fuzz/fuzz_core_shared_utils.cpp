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
  FUZZ_CHECK(CoreSharedUtils::ArePackedDefNamesEqual(a, a));
  (void)CoreSharedUtils::ArePackedDefNamesEqual(a, b);
  FUZZ_CHECK(CoreSharedUtils::CaseInsensitiveContains(a, b) == CoreSharedUtils::CaseInsensitiveContains(a, b));
  FUZZ_CHECK(CoreSharedUtils::CaseInsensitiveContains(a, a));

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
