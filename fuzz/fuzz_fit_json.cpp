// A fit JSON text into the fit table. Texts that do not read are skipped with a log; each fit
// that is kept writes back to a text that reads to the same fit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzLog.h"
#include "model/UserFitData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) return 0;
  UserFitData table;
  table.FromJson(json);
  if (!json.is_object()) return 0;
  for (const auto& [avatar, texts] : json.items()) {
    const auto* fits = table.GetUserFitsForAvatar(avatar);
    if (!fits) std::abort();
    for (const auto& [accessory, fit] : *fits) {
      UserFitData again;
      if (!again.AddFitFromString(avatar, fit->ToString(accessory))) std::abort();
      const auto back = again.GetUserFit(avatar, accessory, true);
      if (!back || back->ToString(accessory) != fit->ToString(accessory)) std::abort();
    }
  }
  return 0;
}
