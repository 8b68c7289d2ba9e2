#pragma once
// The two-player invitation popup, least form: the invitations opened (game def id, shown
// inviter name) until they are answered or closed; an answer goes to the server as
// MinigameXtHandler::sendMinigamePvpInviteReply and closes the invitation.
#include <string>
#include <string_view>
#include <vector>

class UI_Popup_GameInvite {
 public:
  struct Invitation {
    std::string gameDefId;
    std::string shownName;
  };

  static void Open(std::string_view gameDefId, std::string_view shownName);
  // Answers the oldest open invitation; nothing when none is open.
  static void Answer(bool accept);
  static void CloseAll() { open_.clear(); }
  static const std::vector<Invitation>& OpenInvitations() { return open_; }

 private:
  inline static std::vector<Invitation> open_;
};
