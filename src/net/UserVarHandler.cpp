/*
 * Parses the two user-variable replies, stores each value in the local account and then sends a
 * message for listeners. Fields are read in wire order, and a list's message goes out once, after
 * its last value is stored.
 */
#include "net/UserVarHandler.h"

#include <string>

#include "core/messaging/CoreMessageManager.h"
#include "model/UserInfoMe.h"
#include "net/XtReader.h"

void UserVarHandler::HandleSet(XtReader& reader) {
  const std::string defId = reader.ReadDefId();
  const int32_t value = reader.ReadInt();
  UserInfo::Me::SetUserVar(defId, value, false, true);
  CoreMessageManager::SendMessageOld("Network.zs", {"defID", defId, "value", value});
}

void UserVarHandler::HandleList(XtReader& reader) {
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    const std::string defId = reader.ReadDefId();
    reader.Skip(1);
    const int32_t value = reader.ReadInt();
    UserInfo::Me::SetUserVar(defId, value, false, true);
  }
  CoreMessageManager::SendMessageOld("Network.zg", {});
}
