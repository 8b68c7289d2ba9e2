#pragma once
// The user-variable replies. "zl" (a count, then per entry the id, an unread field and the value)
// and "zs" (id, value) store the values on the local account as the server's, then post
// "Network.zg" without values or "Network.zs" with "defID" and "value"; a "zl" cut short fails
// after storing the entries before the gap. "zg" sets another player's variable on the record of
// a known user and posts the payload tagged with the user name; a variable without a def sets
// nothing and is not posted (no wait ends on it).
#include <memory>
#include <string>
#include <vector>

class UserVarGetMessage;

namespace Xt {

class UserVarHandler {
 public:
  using Fields = std::shared_ptr<const std::vector<std::string>>;

  static void HandleList(const Fields& data);
  static void HandleSet(const Fields& data);
  static void HandleGet(const std::shared_ptr<UserVarGetMessage>& message);
};

}  // namespace Xt
