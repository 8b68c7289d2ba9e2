/*
 * Routes lobby and mini-game replies by trying two groups in turn with one shared RouteBinding.
 * Lobby codes carry typed payloads and use Bind; game and microgame codes hand over the split
 * reply and use BindRaw. A code in neither group gives false.
 */
#include "net/handlers/minigame/MinigameRouteBindings.h"

#include "net/replies/XtRouteBindings.h"
#include "net/handlers/minigame/LobbyHandler.h"
#include "net/replies/minigame/LobbyMessages.h"
#include "net/handlers/minigame/MicrogameHandler.h"
#include "net/handlers/minigame/MinigameHandler.h"

namespace Xt {

namespace {

// Whole-string comparison keeps codes with a common start apart: "li" goes to the info handler and
// "lir" to the list handler, whatever the order of the tests.
bool BindLobby(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "li") return b.Bind(&LobbyHandler::HandleLobbyInfoMessage);
  if (c == "lj") return b.Bind(&LobbyHandler::HandleLobbyJoinMessage);
  if (c == "lir") return b.Bind(&LobbyHandler::HandleLobbyListMessage);
  if (c == "ll") return b.Bind(&LobbyHandler::HandleLobbyLeaveMessage);
  if (c == "lu") return b.Bind(&LobbyHandler::HandleLobbyUpdateMessage);
  if (c == "lcd") return b.Bind(&LobbyHandler::HandleLobbyCountdownMessage);
  if (c == "la") return b.Bind(&LobbyHandler::HandleLobbyAbortMessage);
  return false;
}

// Two handler classes share this group: "mgs", "mgst" and "mge" go to MicrogameHandler, while the
// rest, "mg" included, go to MinigameHandler.
bool BindGame(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "mj") return b.BindRaw(&MinigameHandler::HandleJoin);
  if (c == "ms") return b.BindRaw(&MinigameHandler::HandleStart);
  if (c == "mm") return b.BindRaw(&MinigameHandler::HandleMMMessage);
  if (c == "ml") return b.BindRaw(&MinigameHandler::HandleLeave);
  if (c == "mp") return b.BindRaw(&MinigameHandler::HandlePvP);
  if (c == "mg") return b.BindRaw(&MinigameHandler::HandleGems);
  if (c == "mpc") return b.BindRaw(&MinigameHandler::HandlePayment);
  if (c == "mgs") return b.BindRaw(&MicrogameHandler::HandleStart);
  if (c == "mgst") return b.BindRaw(&MicrogameHandler::HandleState);
  if (c == "mge") return b.BindRaw(&MicrogameHandler::HandleEnd);
  return false;
}

}  // namespace

bool BindMinigameRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                       bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  // BindGame runs only if BindLobby returned false. For "ml" the lobby group finds no match, since
  // its leave code is "ll", and the game group then binds the mini-game leave.
  return BindLobby(binding) || BindGame(binding);
}

}  // namespace Xt
