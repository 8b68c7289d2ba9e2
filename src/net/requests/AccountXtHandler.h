#pragma once
// Account requests: the guest account made after the account-zone log-in ("lcg", account
// extension), the registration of an account ("uar"), the user-name check ("uua"), the end of the
// tutorial ("utc") and the daily reset ("udr"), all on the world extension. None signs or uses a
// sub-room. The answers are handled by Xt::AccountHandler.
#include <string>

#include "net/connection/NetworkManager.h"

struct CreateAccountInfo;
struct RegisterAccountInfo;

class AccountXtHandler {
 public:
  // The 26 parameters of a new guest account: language id, version, the avatar's and the pet's
  // choices, the den theme, the platform code, the device type, the device model ('%' → '_') and
  // an empty last one. No keep-alive restart.
  static void RequestCreateGuestAccount(const CreateAccountInfo& info);
  static NetworkManager::Params CreateGuestAccountParams(const CreateAccountInfo& info);
  // User name, e-mail, encrypted password, "M/D/Y" or empty when the month is negative, the
  // gender's number or empty for None. No keep-alive restart.
  static void RequestRegisterAccount(const RegisterAccountInfo& info);
  static NetworkManager::Params RegisterAccountParams(const RegisterAccountInfo& info);
  // The language id and the name.
  static void RequestUserNameAvailableToRegister(const std::string& name);
  // Also marks the tutorial done locally.
  static void RequestTutorialComplete();
  static void RequestDailyReset();
  static std::string GetAffiliateID() { return {}; }
};
