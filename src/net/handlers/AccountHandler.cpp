/*
 * Passes decoded account answers to the message bus, each under its own key. The messages are
 * dereferenced unchecked, so they must not be null.
 */
#include "net/handlers/AccountHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "model/UserInfoMe.h"
#include "net/replies/CreateGuestAccountMessage.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RegisterAccountMessage.h"
#include "net/replies/UserNameAvailableMessage.h"

namespace Xt {

void AccountHandler::HandleCreateGuestAccount(const std::shared_ptr<CreateGuestAccountMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnCreateGuestAccount, *message);
}

// Status 1 sets the flag before the post, so listeners never run ahead of it. Any other status
// leaves the flag alone but is still posted, so listeners must check Status.
void AccountHandler::HandleRegisterAccount(const std::shared_ptr<RegisterAccountMessage>& message) {
  if (message->Status == 1)
    UserInfo::Me::SetPendingFlagsFromServer(static_cast<int32_t>(AccountPendingFlag::AccountRegistered), true);
  CoreMessageManager::SendMessage(NetworkEventID::OnRegisterAccount, *message);
}

void AccountHandler::HandleUserNameAvailable(const std::shared_ptr<UserNameAvailableMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnUserNameAvailable, *message);
}

}  // namespace Xt
