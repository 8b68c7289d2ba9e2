#pragma once
// A payload keyed by the user name in element 2 (its bus tag) with the known user of that name.
// An unknown user is logged ("Expected user info but non exists! username=" + name) and, when
// asked, created with status -1 and no server id.
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class UserInfo;

class UserInfoXtMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(UserInfoXtMessage, XtMessage, "UserInfoXtMessage")

 public:
  UserInfoXtMessage() = default;
  UserInfoXtMessage(std::shared_ptr<const Fields> inData, bool createIfNotExists);

  const std::string& GetTag() const override { return Username; }
  std::string Username;
  std::shared_ptr<::UserInfo> UserInfo;
};
