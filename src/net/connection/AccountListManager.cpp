#include "net/connection/AccountListManager.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLocalSaveManager.h"
#include "core/logging/Dbg.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "model/UserInfo.h"
#include "net/connection/NetworkManager.h"
#include "util/Base64.h"
#include "util/InvariantNumber.h"

namespace {

constexpr std::string_view kUserName = "username:";
constexpr std::string_view kToken = "token:";
constexpr std::string_view kAvatar = "avatar:";
constexpr std::string_view kPet = "pet:";
constexpr std::string_view kFlags = "flags:";
constexpr std::string_view kPet2 = "pet2:";
constexpr std::string_view kFitCheck = "fitCheck:";
// Every look bit from ItemUpgrades to SweetHeartFlavor.
constexpr int32_t kAllLookFlags = 254;

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    items.push_back(text.substr(start, comma - start));
  items.push_back(text.substr(start));
  return items;
}

bool StripPrefix(std::string& item, std::string_view prefix) {
  if (!item.starts_with(prefix)) return false;
  item.erase(0, prefix.size());
  return true;
}

// A name or token that would break the stored form; logged.
bool StorableAccount(const std::string& name, const std::string& token) {
  if (name.find_first_of(",:") == std::string::npos && token.find(',') == std::string::npos) return true;
  Dbg::LogError("Account not saved: its name or token holds a character the account list cannot store");
  return false;
}

}  // namespace

std::string AccountListManager::StorageKey() {
  const NetworkManager* network = NetworkManager::instance();
  if (network && network->serverTier == ServerTier::PROD) return "UserAccountList";
  return "UserAccountList-" + ToString(CoreGlobalSettingsManager::ServerTier());
}

std::vector<AccountListItem>& AccountListManager::AccountList() {
  if (!_accountList) LoadAccountList();
  return *_accountList;
}

void AccountListManager::LoadAccountList() {
  _accountList.emplace();
  const std::string text = CoreLocalSaveManager::instance().GetString(StorageKey(), false);
  if (text.empty()) return;
  try {
    Parse(text, *_accountList);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Error loading accountList: ") + e.what());
  }
}

void AccountListManager::Parse(const std::string& text, std::vector<AccountListItem>& out) {
  std::vector<std::string> items = SplitAtCommas(text);
  size_t width = 3;
  for (std::string_view optional : {kPet, kFlags, kPet2, kFitCheck})
    if (text.find(optional) != std::string::npos) ++width;
  for (size_t at = 0; at + width <= items.size(); at += width) {
    std::string* item = &items[at];
    if (!StripPrefix(item[0], kUserName) || !StripPrefix(item[1], kToken) || !StripPrefix(item[2], kAvatar)) return;
    std::string pet, pet2, fitCheck;
    int32_t flags = 0;
    if (width > 3) {
      pet = item[3];
      StripPrefix(pet, kPet);
    }
    if (width > 4) {
      if (!StripPrefix(item[4], kFlags)) return;
      flags = Invariant::ParseInt32(item[4]);
    }
    if (width > 5) {
      pet2 = item[5];
      StripPrefix(pet2, kPet2);
    }
    if (width > 6) {
      fitCheck = item[6];
      StripPrefix(fitCheck, kFitCheck);
    }
    const std::string& name = item[0];
    if (std::any_of(out.begin(), out.end(), [&](const AccountListItem& e) { return e.Username == name; })) continue;
    const bool keepsToken = item[1] != "-1";
    AccountListItem entry(name, flags, item[2], pet, pet2, fitCheck, keepsToken ? item[1] : std::string());
    entry.SaveToken = keepsToken;
    if (entry.IsGuest() && entry.Token.empty())
      Dbg::LogError("ERROR: Guest Account Added to Account List with no token!!! Will Not be able to log in!!!");
    out.push_back(std::move(entry));
  }
}

std::string AccountListManager::Serialize(const std::vector<AccountListItem>& list) {
  std::string text;
  for (const AccountListItem& e : list) {
    if (!text.empty()) text += ',';
    text.append(kUserName).append(e.Username).append(",").append(kToken).append(e.StoredToken());
    text.append(",").append(kAvatar).append(e.AvatarBase64).append(",").append(kPet).append(e.PetPrimaryBase64);
    text.append(",").append(kFlags).append(Invariant::ToString(e.Flags));
    text.append(",").append(kPet2).append(e.PetSecondaryBase64).append(",").append(kFitCheck).append(e.FitCheckBase64);
  }
  return text;
}

void AccountListManager::SaveAccountList() {
  CoreLocalSaveManager::instance().SetString(StorageKey(), Serialize(AccountList()), false, true);
}

std::optional<AccountListItem> AccountListManager::GetFirstAccount() {
  LoadAccountList();
  if (_accountList->empty()) return std::nullopt;
  return _accountList->front();
}

AccountListItem* AccountListManager::GetAccountByUsername(const std::string& name) {
  for (AccountListItem& e : AccountList())
    if (e.NameEquals(name)) return &e;
  return nullptr;
}

void AccountListManager::AddAccountToList(const std::string& name, int32_t flags, const std::string& avatarBase64,
                                          const std::string& token) {
  if (!StorableAccount(name, token)) return;
  AccountListItem entry(name, flags, avatarBase64, "", "", "", token);
  std::vector<AccountListItem>& list = AccountList();
  const auto old = std::find_if(list.begin(), list.end(), [&](const AccountListItem& e) { return e.Equals(entry); });
  if (old != list.end()) {
    entry.SaveToken = old->SaveToken;
    list.erase(old);
  }
  list.insert(list.begin(), std::move(entry));
  _lastAccountIndex = 0;
  SaveAccountList();
}

void AccountListManager::SaveAvatarInfo(const std::string& userName) {
  if (auto user = UserInfo::GetByUserName(userName)) SaveAvatarInfo(*user);
}

void AccountListManager::SaveAvatarInfo(UserInfo& user) {
  // The look first: without one nothing is stored, and the stored list is not read.
  const std::string avatar = user.CurrentAvInfo ? user.CurrentAvInfo->ToBase64String(nullptr) : std::string();
  if (avatar.empty()) return;
  AccountListItem* entry = GetAccountByUsername(user.userName());
  if (!entry) return;
  const auto primary = user.CurrentPetInfoPrimary();
  const auto secondary = user.CurrentPetInfoSecondary();
  const std::string fitJson = UserFitData::GetActiveUserFitJson(user);
  entry->AvatarBase64 = avatar;
  entry->PetPrimaryBase64 = primary ? primary->ToBase64String(nullptr) : std::string();
  entry->PetSecondaryBase64 = secondary ? secondary->ToBase64String(nullptr) : std::string();
  entry->FitCheckBase64 = fitJson.empty() ? std::string() : Base64::Encode(fitJson);
  entry->Flags |= (user.isMember() ? AccountListItem::IsMemberFlag : 0) | kAllLookFlags;
  SaveAccountList();
}

void AccountListManager::RemoveAccountFromList(const std::string& name) {
  std::vector<AccountListItem>& list = AccountList();
  const auto it = std::find_if(list.begin(), list.end(), [&](const AccountListItem& e) { return e.NameEquals(name); });
  if (it == list.end()) return;
  it->ClearToken();
  if (_lastAccountIndex == static_cast<int32_t>(it - list.begin())) _lastAccountIndex = -1;
  list.erase(it);
  SaveAccountList();
}

void AccountListManager::SetAccountCanSaveToken(const std::string& name, bool canSave) {
  AccountListItem* entry = GetAccountByUsername(name);
  if (!entry) return;
  entry->SaveToken = canSave;
  if (!canSave) entry->ClearToken();
  SaveAccountList();
}

void AccountListManager::ClearTokenForAccount(const std::string& name) {
  AccountListItem* entry = GetAccountByUsername(name);
  if (!entry) return;
  entry->ClearToken();
  SaveAccountList();
}

bool AccountListManager::GetCanAccountSaveToken(const std::string& name) {
  const AccountListItem* entry = GetAccountByUsername(name);
  return !entry || entry->SaveToken;
}

void AccountListManager::ResetForTesting() {
  _accountList.reset();
  _lastAccountIndex = 0;
}
