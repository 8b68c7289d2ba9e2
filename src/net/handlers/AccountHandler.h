#pragma once
// Handlers of the account answers: each posts its payload under its "Network." key; a registered
// account is first marked so locally.
#include <memory>

class CreateGuestAccountMessage;
class RegisterAccountMessage;
class UserNameAvailableMessage;

namespace Xt {

class AccountHandler {
 public:
  static void HandleCreateGuestAccount(const std::shared_ptr<CreateGuestAccountMessage>& message);
  static void HandleRegisterAccount(const std::shared_ptr<RegisterAccountMessage>& message);
  static void HandleUserNameAvailable(const std::shared_ptr<UserNameAvailableMessage>& message);
};

}  // namespace Xt
