#pragma once
// Payloads of the system replies, read in sequence from element 2 after the sender slot:
// "err" the error def id; "rls" the status of a rate-limited item (nothing after a false
// success); "dbg" a JSON object of booleans; "zg" another player's user variable (the id looked
// up in the user-variable chart, logged when missing; tagged with the user name). A reply cut
// short, text in a number field or a "dbg" that is not an object of booleans fails in the
// reader.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class BaseDef;

namespace Xt {

class ErrorXtMessage : public XtMessage {
  KVRT_TYPE(ErrorXtMessage, XtMessage, "Xt.ErrorXtMessage")

 public:
  explicit ErrorXtMessage(std::shared_ptr<const Fields> inData);
  std::string ErrorDefId;
};

}  // namespace Xt

class RateLimiterStatusMessage : public XtMessage {
  KVRT_TYPE(RateLimiterStatusMessage, XtMessage, "RateLimiterStatusMessage")

 public:
  explicit RateLimiterStatusMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  bool Active = false;
  int32_t DefId = 0;
  int32_t amount = 0;
  // The server's stamps as sent.
  int64_t startTimeStamp = 0;
  int64_t endTimeStamp = 0;
};

class GetDebugFlagsMessage : public XtMessage {
  KVRT_TYPE(GetDebugFlagsMessage, XtMessage, "GetDebugFlagsMessage")

 public:
  explicit GetDebugFlagsMessage(std::shared_ptr<const Fields> inData);
  std::map<std::string, bool> serverDebugFlags;
};

class UserVarGetMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(UserVarGetMessage, XtMessage, "UserVarGetMessage")

 public:
  explicit UserVarGetMessage(std::shared_ptr<const Fields> inData);
  const std::string& GetTag() const override { return Username; }
  std::string Username;
  // The user-variable chart's def of the id; none when the chart has none.
  std::shared_ptr<BaseDef> Def;
  int32_t Value = 0;
};
