// A stored themer text through its reader and the manifest sync. Texts that do not read are
// refused with a log; a themer that reads has, after the sync, an entry for every manifest id,
// named as the last manifest pair of that id, and writes to a text that reads back to itself.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "FuzzLog.h"
#include "ui/framework/UI_Themer.h"
#include "ui/framework/UI_ThemerReader.h"

namespace {

template <class Lookup>
void CheckManifest(const UI_Themer::Manifest& manifest, Lookup lookup) {
  std::map<std::string, std::string> lastName;
  for (const auto& pair : manifest) lastName[pair.first] = pair.second;
  for (const auto& [id, name] : lastName) {
    const auto* entry = lookup(id);
    if (!entry || entry->Id() != id || entry->Name() != name) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto themer = UI_ThemerReader::Read(text, "fuzz");
  if (!themer) return 0;
  themer->SyncThemeContentsWithManifests();
  for (const auto& theme : themer->themes()) {
    CheckManifest(themer->imageManifest(), [&](const std::string& id) { return theme->GetImageThemeData(id); });
    CheckManifest(themer->textManifest(), [&](const std::string& id) { return theme->GetTextThemeData(id); });
    CheckManifest(themer->buttonManifest(), [&](const std::string& id) { return theme->GetButtonThemeData(id); });
  }
  const std::string written = UI_ThemerReader::Write(*themer);
  auto again = UI_ThemerReader::Read(written, "fuzz copy");
  if (!again || UI_ThemerReader::Write(*again) != written) std::abort();
  return 0;
}
