#pragma once
// Requests of the waiting lobbies of multiplayer mini-games: create ("lC", the code is a lower-case
// l and a capital C), info ("li", "lip"), the room's lobbies ("lir"), join ("lj", "ljp", "ljr"),
// leave ("ll"), start ("ls") and abort ("la"). World extension, current room, keep-alive
// restarted, unsigned; flags "1"/"0". Answered by the lobby replies.
#include <cstdint>
#include <string_view>

class MiniGameDef;

class LobbyXtHandler {
 public:
  static void RequestCreate(const MiniGameDef& miniGame);
  static void RequestCreate(const MiniGameDef& miniGame, bool buddiesOnly, bool packOnly);
  static void RequestsInfo(int32_t lobbyId);
  static void RequestsInfoPack();
  static void RequestRoomLobbies();
  static void RequestJoin(int32_t lobbyId);
  static void RequestJoinPack(std::string_view miniGameDefId);
  static void RequestJoinRoom(std::string_view miniGameDefId);
  static void RequestLeave();
  static void RequestStart();
  static void RequestAbort();
};
