// Any stored account-list text: reading it, writing the entries back and reading again gives the
// same entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "core/CoreLocalSaveManager.h"
#include "net/connection/AccountListManager.h"

namespace {

using Entry = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, int32_t, bool>;

// Copies the fields into tuples, so that the first result survives the reload and compares by
// value.
std::vector<Entry> Entries() {
  std::vector<Entry> out;
  for (const AccountListItem& e : AccountListManager::AccountList())
    out.emplace_back(e.Username, e.Token, e.AvatarBase64, e.PetPrimaryBase64, e.PetSecondaryBase64, e.FitCheckBase64,
                     e.Flags, e.SaveToken);
  return out;
}

}  // namespace

// The entries are compared, not the text, so input that is stored back in another form still
// passes if its entries stay the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  SharedFuzzRuntime("kvrt-fuzz-accounts-XXXXXX");
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Inputs share one process and one runtime, so the list left by the previous input is cleared
  // before the new text is stored and loaded.
  AccountListManager::ResetForTesting();
  CoreLocalSaveManager::instance().SetString(AccountListManager::StorageKey(), text, false);
  AccountListManager::LoadAccountList();
  const std::vector<Entry> first = Entries();
  AccountListManager::SaveAccountList();
  AccountListManager::LoadAccountList();
  if (Entries() != first) std::abort();
  return 0;
}
