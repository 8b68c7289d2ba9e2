/*
 * Applies user variable replies to the user records and then announces them on the bus. The two
 * raw handlers read their fields strictly in order, so each read depends on the ones before it.
 */
#include "net/handlers/UserVarHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/BaseDef.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/SystemMessages.h"

namespace Xt {

void UserVarHandler::HandleList(const Fields& data) {
  XtReader reader(data, 2);
  for (int32_t count = reader.ReadInt(); count > 0; --count) {
    const std::string defId = reader.ReadDefId();
    // Read only to step past the field; without this call the value would be read from the wrong
    // position. With a count of 2, the loop makes six reads after the count.
    reader.ReadString();
    const int32_t value = reader.ReadInt();
    UserInfo::Me::SetUserVar(defId, value, false, true);
  }
  // Posted once, after the loop, and also when the count is zero or negative and nothing was
  // stored.
  CoreMessageManager::SendMessageOld(NetworkEventID::OnUserVarGet, {});
}

void UserVarHandler::HandleSet(const Fields& data) {
  XtReader reader(data, 2);
  const std::string defId = reader.ReadDefId();
  const int32_t value = reader.ReadInt();
  UserInfo::Me::SetUserVar(defId, value, false, true);
  CoreMessageManager::SendMessageOld(NetworkEventID::OnUserVarSet, {"defID", defId, "value", value});
}

void UserVarHandler::HandleGet(const std::shared_ptr<UserVarGetMessage>& message) {
  if (!message->Def) return;
  // An unknown user name skips only the store; the payload is still posted.
  if (const auto user = UserInfo::GetByUserName(message->Username))
    user->SetUserVarLocal(message->Def->defID, message->Value);
  CoreMessageManager::SendTaggedMessage(*message);
}

}  // namespace Xt
