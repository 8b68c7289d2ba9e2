/*
 * Sends the lobby requests through one helper that drops the send result. No lobby state is kept
 * here: a caller names a lobby by id or a mini-game by def id, while leave, start and abort carry
 * no id at all.
 */
#include "net/requests/LobbyXtHandler.h"

#include <string>
#include <utility>
#include <vector>

#include "data/features/MiniGameDefs.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void Send(std::string_view cmd, std::vector<std::string> params = {}) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

// Sends two fields only, so the buddy and pack limits are left out rather than sent as "0".
void LobbyXtHandler::RequestCreate(const MiniGameDef& miniGame) {
  Send("lC", {miniGame.defID, Invariant::ToString(miniGame.maxPlayers)});
}

// Same command with two flags added: a game for 4 players open to buddies only sends its def id,
// "4", "1", "0".
void LobbyXtHandler::RequestCreate(const MiniGameDef& miniGame, bool buddiesOnly, bool packOnly) {
  Send("lC", {miniGame.defID, Invariant::ToString(miniGame.maxPlayers), Flag(buddiesOnly), Flag(packOnly)});
}

void LobbyXtHandler::RequestsInfo(int32_t lobbyId) { Send("li", {Invariant::ToString(lobbyId)}); }
void LobbyXtHandler::RequestsInfoPack() { Send("lip"); }
void LobbyXtHandler::RequestRoomLobbies() { Send("lir"); }
void LobbyXtHandler::RequestJoin(int32_t lobbyId) { Send("lj", {Invariant::ToString(lobbyId)}); }
void LobbyXtHandler::RequestJoinPack(std::string_view miniGameDefId) { Send("ljp", {std::string(miniGameDefId)}); }
void LobbyXtHandler::RequestJoinRoom(std::string_view miniGameDefId) { Send("ljr", {std::string(miniGameDefId)}); }
void LobbyXtHandler::RequestLeave() { Send("ll"); }
void LobbyXtHandler::RequestStart() { Send("ls"); }
void LobbyXtHandler::RequestAbort() { Send("la"); }
