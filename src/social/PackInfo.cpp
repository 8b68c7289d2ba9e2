#include "social/PackInfo.h"

#include "model/ItemDefs.h"
#include "model/UserInfo.h"

std::string PackInfo::NameForDisplay() const {
  if (moderated) return name;
  return ItemDefs::LocalizedFormat(
      "41981", {UserInfo::DisplayUserName(ownerUserName, static_cast<UserNameStatus>(ownerUserNameStatus))});
}
