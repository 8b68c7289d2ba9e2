#pragma once
// The accounts that logged in on this device, most recent first, kept in one stored setting per
// server tier ("UserAccountList" on PROD, else "UserAccountList-" + the tier's name). Each entry
// is seven ','-separated items, "username:", "token:", "avatar:", "pet:", "flags:", "pet2:" and
// "fitCheck:" each followed by its value; older values with 3 to 6 items per entry still read.
// A damaged value loses the damaged entry and all later ones (logged). Every change is written at
// once. A name holding ',' or ':' or a token holding ',' would corrupt the list for every later
// entry: such an account is refused with a log line. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/connection/AccountListItem.h"

class UserInfo;

class AccountListManager {
 public:
  static std::vector<AccountListItem>& AccountList();
  static void LoadAccountList();
  // Reloads first.
  static std::optional<AccountListItem> GetFirstAccount();
  static AccountListItem* GetAccountByUsername(const std::string& name);
  // A new entry first (empty pets and fit check); a name equal ignoring case is replaced; its
  // SaveToken is carried over.
  static void AddAccountToList(const std::string& name, int32_t flags, const std::string& avatarBase64,
                               const std::string& token);
  // The user's current looks into their entry, when the user has one and an avatar look.
  static void SaveAvatarInfo(UserInfo& user);
  // The same for a user known by name (nothing when no such user is loaded).
  static void SaveAvatarInfo(const std::string& userName);
  static void RemoveAccountFromList(const std::string& name);
  static void SetAccountCanSaveToken(const std::string& name, bool canSave);
  static void ClearTokenForAccount(const std::string& name);
  static bool GetCanAccountSaveToken(const std::string& name);
  static void SaveAccountList();
  // The stored setting's key for the tier in use.
  static std::string StorageKey();
  static std::string Serialize(const std::vector<AccountListItem>& list);
  static int32_t LastAccountIndex() { return _lastAccountIndex; }
  // Forgets the loaded list (tests).
  static void ResetForTesting();

 private:
  static void Parse(const std::string& text, std::vector<AccountListItem>& out);

  inline static std::optional<std::vector<AccountListItem>> _accountList;
  inline static int32_t _lastAccountIndex = 0;
};
