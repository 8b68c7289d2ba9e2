/*
 * Keeps open invitations in a first-in, first-out list and sends the reply for the oldest one.
 */
#include "minigames/framework/UI_Popup_GameInvite.h"

#include "net/requests/MinigameXtHandler.h"

void UI_Popup_GameInvite::Open(std::string_view gameDefId, std::string_view shownName) {
  open_.push_back({std::string(gameDefId), std::string(shownName)});
}

void UI_Popup_GameInvite::Answer(bool accept) {
  if (open_.empty()) return;
  const Invitation invitation = open_.front();
  // Removed before the reply is sent, hence the copy above: a reference to the front would dangle
  // here.
  open_.erase(open_.begin());
  MinigameXtHandler::sendMinigamePvpInviteReply(invitation.gameDefId, accept);
}
