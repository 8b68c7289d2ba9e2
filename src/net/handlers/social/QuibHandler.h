#pragma once
// Handler of the mail-note inbox replies: each payload is posted untagged under its network key
// ("Network.el", "er", "ed", "ep", "eu"). The local player's unread count goes up by one for a
// pushed note and down by one for a successful read, never below 0.
#include <memory>

class QuibDeleteXtMessage;
class QuibListXtMessage;
class QuibPushXtMessage;
class QuibReadXtMessage;
class QuibUpdateXtMessage;

namespace Xt {

class QuibHandler {
 public:
  static void HandleQuibList(const std::shared_ptr<QuibListXtMessage>& message);
  static void HandleQuibRead(const std::shared_ptr<QuibReadXtMessage>& message);
  static void HandleQuibDelete(const std::shared_ptr<QuibDeleteXtMessage>& message);
  static void HandleQuibPush(const std::shared_ptr<QuibPushXtMessage>& message);
  static void HandleQuibUpdate(const std::shared_ptr<QuibUpdateXtMessage>& message);
};

}  // namespace Xt
