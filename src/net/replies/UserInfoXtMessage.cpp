/*
 * Reads the name and resolves it to a shared user object during construction, so listeners get
 * both together.
 */
#include "net/replies/UserInfoXtMessage.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "model/UserInfo.h"

UserInfoXtMessage::UserInfoXtMessage(std::shared_ptr<const Fields> inData, bool createIfNotExists)
    : XtMessage(std::move(inData), true) {
  Username = Data.ReadString();
  UserInfo = ::UserInfo::GetByUserName(Username);
  if (UserInfo) return;
  // The log line below is written even when a user is created here; without createIfNotExists,
  // UserInfo stays null.
  if (createIfNotExists) UserInfo = ::UserInfo::Create(Username, UserNameStatus::Unknown, -1);
  Dbg::LogError("Expected user info but non exists! username=" + Username);
}
