// Culture formatting of numbers and dates. Input: a byte choosing the culture, 8 bytes of a
// double (also read as an integer and, masked, as date ticks), then the format. Checks that the
// Try and throwing forms agree and that nothing but FormatError escapes.
#include <bit>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "util/CultureData.h"
#include "util/CultureFormat.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"

namespace {

const CultureData& FuzzCulture(uint8_t choice) {
  static const char* const names[] = {"en-US", "fr-FR", "de-DE", "es-ES", "es-MX", "pt-BR", "ru-RU"};
  const CultureData* culture = CultureData::ForName(names[choice % 7]);
  return culture ? *culture : CultureData::English();
}

template <class Try, class Throwing>
void Agree(Try tryForm, Throwing throwingForm) {
  std::string tried;
  const bool ok = tryForm(tried);
  try {
    const std::string text = throwingForm();
    FUZZ_CHECK(ok && text == tried);
  } catch (const Invariant::FormatError&) {
    FUZZ_CHECK(!ok && tried.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const CultureData& culture = FuzzCulture(in.Byte());
  const auto bits = in.Take<uint64_t>();
  const std::string format(in.Rest());

  const double real = std::bit_cast<double>(bits);
  Agree([&](std::string& out) { return CultureFormat::TryNumber(real, format, culture, out); },
        [&] { return CultureFormat::Number(real, format, culture); });
  const auto integer = static_cast<int64_t>(bits);
  Agree([&](std::string& out) { return CultureFormat::TryNumber(integer, format, culture, out); },
        [&] { return CultureFormat::Number(integer, format, culture); });
  const DateTime date(static_cast<int64_t>(bits % static_cast<uint64_t>(DateTime::MaxTicks + 1)));
  Agree([&](std::string& out) { return CultureFormat::TryDate(date, format, culture, out); },
        [&] { return CultureFormat::Date(date, format, culture); });
  return 0;
}
