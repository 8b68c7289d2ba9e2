/*
 * Turns raw mini-game replies into messages, invitation popups and calls on MinigameXtHandler.
 * Some replies are posted whole through PostReply; others are read field by field first. The
 * waitingForMp flag is shared with MinigameXtHandler, and both a start and a handled invitation
 * reply clear it.
 */
#include "net/handlers/minigame/MinigameHandler.h"

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/LCR.h"
#include "minigames/framework/UI_Popup_GameInvite.h"
#include "model/ItemDefs.h"
#include "net/wire/XtReader.h"
#include "net/replies/NetworkEventID.h"
#include "net/requests/MinigameXtHandler.h"
#include "ui/account/UI_Window_Account_Register.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"

namespace Xt {

namespace {

// The reader is a temporary, so the returned reference relies on At referring to the reply's own
// strings. Use it only while data is alive.
const std::string& Field(const MinigameHandler::Fields& data, int32_t index) { return XtReader(data).At(index); }

void PostReply(std::string_view key, const MinigameHandler::Fields& data) {
  CoreMessageManager::SendMessageOld(key, {"message", data});
}

// Statuses 0 and 1 replace the user name with a localized text; any other value, such as 2, shows
// the name as received.
std::string ShownInviterName(const std::string& userName, int32_t status) {
  if (status == 1) return ItemDefs::LocalizedString("2525");
  if (status == 0) return ItemDefs::LocalizedString("20970");
  return userName;
}

void CloseInvitations() {
  UI_Popup_GameInvite::CloseAll();
  // Closing the popups happens directly, but the window manager's cleanup is a coroutine and needs
  // the LCR runner; without one, that part is skipped.
  if (LCR* runner = LCR::instance()) runner->StartCoroutine(KVRTWindowManager::KillAllGameInvites());
}

}  // namespace

void MinigameHandler::HandleJoin(const Fields& data) {
  const std::string& outcome = Field(data, 2);
  // Success is whatever is not a known failure, so an outcome of "pf" gives false with an empty
  // message, and an unfamiliar value gives true.
  const bool success = outcome != "pf" && outcome != "cf";
  const std::string message = outcome == "cf" ? ItemDefs::LocalizedString("33373") : std::string();
  CoreMessageManager::SendMessageOld(NetworkEventID::OnMinigameJoin, {"success", success, "message", message});
}

void MinigameHandler::HandleStart(const Fields& data) {
  MinigameXtHandler::waitingForMp = false;
  PostReply(NetworkEventID::OnMinigameStart, data);
}

void MinigameHandler::HandleMMMessage(const Fields& data) { PostReply(NetworkEventID::OnMinigameMessage, data); }

void MinigameHandler::HandleLeave(const Fields& data) { PostReply(NetworkEventID::OnMinigameLeave, data); }

void MinigameHandler::HandlePvP(const Fields& data) {
  const std::string& gameDefId = Field(data, 2);
  const std::string& kind = Field(data, 3);
  if (kind == "0") {
    const std::string& inviter = Field(data, 4);
    // Parsed before the registration check, so a malformed status throws even for an invitation
    // that would be declined.
    const int32_t status = Invariant::ParseInt32(Field(data, 5));
    if (const UI_Window_Account_Register* registering = UI_Window_Account_Register::instance();
        registering && registering->IsOpen) {
      // The decline is sent without opening a popup, and the return skips the flag reset at the
      // end.
      MinigameXtHandler::sendMinigamePvpInviteReply(gameDefId, false);
      return;
    }
    UI_Popup_GameInvite::Open(gameDefId, ShownInviterName(inviter, status));
  } else {
    // The cancel message goes out before the popups are closed, so it is sent while they may still
    // be open.
    CoreMessageManager::SendMessageOld(NetworkEventID::OnPvpInviteCancel, {"message", kind});
    CloseInvitations();
  }
  MinigameXtHandler::waitingForMp = false;
}

void MinigameHandler::HandleGems(const Fields& data) {
  MinigameXtHandler::OnGemSerial(Invariant::ParseInt32(Field(data, 2)));
}

void MinigameHandler::HandlePayment(const Fields& data) {
  // Only 1 counts as paid; 0, 2 or a negative number posts "success" as false.
  const bool success = Invariant::ParseInt32(Field(data, 2)) == 1;
  CoreMessageManager::SendMessageOld(NetworkEventID::OnMinigamePayment, {"success", success});
}

void MinigameHandler::HandleInfo(const Fields&) {}

}  // namespace Xt
