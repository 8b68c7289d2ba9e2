/*
 * Passes mail-note replies on to the message bus and keeps the local player's unread count in step
 * with them. The count is shared static state on UserInfo::Me, and it changes before the post, so
 * a listener that reads it during the post finds the new value.
 */
#include "net/handlers/social/QuibHandler.h"

#include <cstdint>

#include "core/messaging/CoreMessageManager.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/QuibMessages.h"

namespace Xt {

void QuibHandler::HandleQuibList(const std::shared_ptr<QuibListXtMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnQuibList, *message);
}

void QuibHandler::HandleQuibRead(const std::shared_ptr<QuibReadXtMessage>& message) {
  // With a count of 3, a successful read gives 2 and a failed one leaves 3.
  if (message->Success && UserInfo::Me::NumUnreadQuibs > 0) --UserInfo::Me::NumUnreadQuibs;
  CoreMessageManager::SendMessage(NetworkEventID::OnQuibRead, *message);
}

void QuibHandler::HandleQuibDelete(const std::shared_ptr<QuibDeleteXtMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnQuibDelete, *message);
}

void QuibHandler::HandleQuibPush(const std::shared_ptr<QuibPushXtMessage>& message) {
  // The bound keeps the signed count from overflowing, which is undefined behaviour.
  if (UserInfo::Me::NumUnreadQuibs < INT32_MAX) ++UserInfo::Me::NumUnreadQuibs;
  CoreMessageManager::SendMessage(NetworkEventID::OnQuibPush, *message);
}

void QuibHandler::HandleQuibUpdate(const std::shared_ptr<QuibUpdateXtMessage>& message) {
  CoreMessageManager::SendMessage(NetworkEventID::OnQuibUpdate, *message);
}

}  // namespace Xt
