/*
 * Sends the user-variable requests and matches replies about other players to the callbacks
 * waiting for them. A lookup adds a wait to a shared list and makes sure the bus listeners are
 * registered; a reply, a refused request or a lost connection takes waits out again. The listeners
 * are removed once the list is empty, so each path that shortens the list ends in
 * StopListeningWhenIdle.
 */
#include "net/requests/UserVarXtHandler.h"

#include <utility>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/BaseDef.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/SystemMessages.h"
#include "util/InvariantNumber.h"

namespace {

struct Wait {
  std::string userName, defID;
  UserVarXtHandler::ValueCallback onSuccess;
};

std::vector<Wait>& Waits() {
  static std::vector<Wait> waits;
  return waits;
}

// True while both listeners are registered; it keeps Listen from registering them twice.
bool gListening = false;

}  // namespace

void UserVarXtHandler::RequestUserVarList() { NetworkManager::MakeRequest("zl", {}, true, false, true, false); }

void UserVarXtHandler::SetUserVar(const std::string& defID, int32_t value, bool bitState) {
  NetworkManager::MakeRequest("zs", {defID, Invariant::ToString(value), bitState ? "1" : "0"}, true, false, true, true);
}

bool UserVarXtHandler::GetUserVarForOtherUser(const std::string& userName, const std::string& defID,
                                              ValueCallback onSuccess) {
  // The wait and the listeners are in place before the request goes out, so the reply cannot come
  // ahead of them.
  Waits().push_back({userName, defID, std::move(onSuccess)});
  Listen();
  if (NetworkManager::MakeRequest("zg", {userName, defID}, true, false, true, false)) return true;
  // Takes back the wait pushed above, which is the last one as long as the list is left alone
  // during MakeRequest.
  Waits().pop_back();
  StopListeningWhenIdle();
  return false;
}

void UserVarXtHandler::CancelWaits() {
  Waits().clear();
  StopListeningWhenIdle();
}

void UserVarXtHandler::OnUserVarGet(UserVarGetMessage& message) {
  // Without a def there is no id to compare, so the waits stay as they are.
  if (!message.Def) return;
  // Matching waits are moved out before any callback runs. A callback may start another lookup,
  // which adds to the shared list and could invalidate an iterator still walking it.
  std::vector<Wait> matched;
  std::vector<Wait>& waits = Waits();
  for (auto it = waits.begin(); it != waits.end();) {
    if (it->userName == message.Username && it->defID == message.Def->defID) {
      matched.push_back(std::move(*it));
      // erase returns the element after the removed one, so the iterator advances by hand only
      // when nothing was erased.
      it = waits.erase(it);
    } else {
      ++it;
    }
  }
  for (const Wait& wait : matched)
    if (wait.onSuccess) wait.onSuccess(message.Value);
  // After the callbacks: a wait one of them starts keeps the listener (the bus would apply a new
  // registration made now before this removal and refuse it as a duplicate).
  StopListeningWhenIdle();
}

void UserVarXtHandler::OnConnectionLost(Message&) { CancelWaits(); }

void UserVarXtHandler::Listen() {
  if (gListening) return;
  gListening = true;
  CoreMessageManager::AddListener<UserVarGetMessage>(
      MessageCallback<UserVarGetMessage>(&UserVarXtHandler::OnUserVarGet));
  CoreMessageManager::AddListener(NetworkEventID::OnSfsConnectionLost, &UserVarXtHandler::OnConnectionLost);
}

void UserVarXtHandler::StopListeningWhenIdle() {
  if (!gListening || !Waits().empty()) return;
  gListening = false;
  CoreMessageManager::RemoveListener<UserVarGetMessage>(
      MessageCallback<UserVarGetMessage>(&UserVarXtHandler::OnUserVarGet));
  CoreMessageManager::RemoveListener(NetworkEventID::OnSfsConnectionLost, &UserVarXtHandler::OnConnectionLost);
}
