/*
 * Sends the inbox requests and keeps the two pieces of state that hold some of them back: the flag
 * that the list was asked for, and the count of notes per recipient. Both change only after the
 * local Send answers true, so a request that was not taken leaves them as they were. Sending a
 * note checks the limit first, then prepares the text, then sends, then counts.
 */
#include "net/requests/QuibXtHandler.h"

#include <utility>

#include "core/messaging/CoreMessageManager.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/NetSocial.h"
#include "net/NetWindows.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/RequestText.h"
#include "util/InvariantNumber.h"

namespace {

bool Send(std::string_view cmd, NetworkManager::Params params) {
  return NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

// A user found by name supplies the shown name; otherwise it is derived from the user name with
// status Unknown.
std::string ShownName(const std::string& userName) {
  const auto user = UserInfo::GetByUserName(userName);
  return user ? user->displayUserName() : UserInfo::DisplayUserName(userName, UserNameStatus::Unknown);
}

void RefuseOverLimit(const std::string& recipient) {
  NetWindows::QueuePopupOK(ItemDefs::LocalizedFormat("2526", {ShownName(recipient)}), "");
  CoreMessageManager::SendMessageOld(NetworkEventID::OnQuibSend, {EventParams::Success, false});
}

}  // namespace

void QuibXtHandler::RequestQuibList() {
  if (HasRequestedQuibList) return;
  // The flag is set after a successful hand-over only, so a refused request can be tried again by
  // the next call.
  if (Send("el", {})) HasRequestedQuibList = true;
}

void QuibXtHandler::RequestQuibRead(int32_t noteId) { Send("er", {Invariant::ToString(noteId)}); }

void QuibXtHandler::RequestDeleteQuibs(const std::vector<int32_t>& noteIds) {
  std::string ids;
  for (size_t i = 0; i < noteIds.size(); ++i) {
    if (i) ids += '%';
    ids += Invariant::ToString(noteIds[i]);
  }
  // Ids 7, 12 and 30 go as "3" and "7%12%30"; an empty list still sends "0" and an empty text.
  Send("ed", {Invariant::ToString(static_cast<int64_t>(noteIds.size())), std::move(ids)});
}

bool QuibXtHandler::RequestSendQuib(const std::string& recipient, const std::string& cardImageDefId,
                                    const std::string& stampImageDefId, QuibInfo::QuibMessageType kind,
                                    const std::string& text, int32_t /*giftItemIndex*/) {
  int32_t& count = _messagedPlayers[recipient];
  // The buddy state is looked up at each send while the count is kept: after 5 notes a non-buddy
  // is refused the sixth, but a buddy goes on up to 25.
  const int32_t limit = NetSocial::IsBuddy(recipient) ? QUIBS_PER_BUDDY_PER_SESSION : QUIBS_PER_NONBUDDY_PER_SESSION;
  if (count >= limit) {
    RefuseOverLimit(recipient);
    return false;
  }
  // Stripping comes before the empty test, so a text of only "%%" also becomes the default phrase.
  std::string sent = RequestText::WithoutPercent(text);
  if (sent.empty()) {
    sent = DEFAULT_BUBBLE_CHAT_ENTRY;
    kind = QuibInfo::QuibMessageType::BUBBLE;
  }
  if (!Send("es", {recipient, cardImageDefId, stampImageDefId, Invariant::ToString(static_cast<int32_t>(kind)),
                   std::move(sent)}))
    return false;
  ++count;
  return true;
}

void QuibXtHandler::RequestBuddyQuib(int32_t noteId, bool accept) {
  Send("eb", {Invariant::ToString(noteId), accept ? "1" : "0"});
}

int32_t QuibXtHandler::MessagedCount(const std::string& recipient) {
  const auto it = _messagedPlayers.find(recipient);
  return it == _messagedPlayers.end() ? 0 : it->second;
}
