#pragma once
// What the room manager asks of the mini-games, without their classes: the run lobby the player
// waits in, the live game's start in a mini-game level, the game the last mini-game load named,
// and the splash a level's mini-game entry carries. The mini-game framework defines these
// (minigames/framework/RoomMiniGameSeam.cpp).
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

struct RoomMiniGameSeam {
  // The player waits in a run lobby; leaving it forgets the lobby.
  static bool InRunLobby();
  static void ForgetRunLobby();
  // Starts the live mini-game of the loaded mini-game level; nothing without one.
  static void InitLiveGame();
  // The mini-game def id the last mini-game load named.
  static const std::string& LastLoadedGameID();
  static void SetLastLoadedGameID(const std::string& miniGameDefID);
  // The mini-game splash on the object: its game's def id and its return spawn point; false when
  // the object carries none.
  static bool FindSplash(Engine::GameObject& object, std::string& miniGameID, Engine::Transform*& returnSpawnPoint);
};
