#pragma once
// Handler of the raw mini-game replies (the split reply itself):
// - "mj": element 2 "pf" fails with no message, "cf" fails with the text "33373", anything else
//   succeeds; posted under "Network.mj" with "success" and "message".
// - "ms": clears the invitation wait, then posts the reply under "Network.ms" ("message");
//   "mm" and "ml" post it under "Network.mm" / "Network.ml".
// - "mp" (2 game def id, 3 kind): kind "0" is an invitation to this player (4 inviter, 5 the
//   inviter's name status): declined at once while the registration window is open (the wait
//   untouched), else shown with the inviter's name ("2525" for status 1, "20970" for 0). Any
//   other kind posts element 3 under "Nework.mpic" and closes every invitation popup. Both end
//   the wait.
// - "mg": element 2 is a new gem serial; the oldest waiting award goes with it.
// - "mpc": success is element 2 read as an integer and equal to 1 ("Network.mpc", "success").
// Missing elements and text in a number field throw before anything changes.
#include <memory>
#include <string>
#include <vector>

namespace Xt {

class MinigameHandler {
 public:
  using Fields = std::shared_ptr<const std::vector<std::string>>;

  static void HandleJoin(const Fields& data);
  static void HandleStart(const Fields& data);
  static void HandleMMMessage(const Fields& data);
  static void HandleLeave(const Fields& data);
  static void HandlePvP(const Fields& data);
  static void HandleGems(const Fields& data);
  static void HandlePayment(const Fields& data);
  // Has no route; does nothing.
  static void HandleInfo(const Fields& data);
};

}  // namespace Xt
