#pragma once
// A level's door into a mini-game, least form: the mini-game def id it leads to and the point a
// player coming back from that game is placed at.
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

class MiniGameSplash : public SceneBehaviour {
  KVRT_TYPE(MiniGameSplash, SceneBehaviour, "MiniGameSplash")
  KVRT_MEMBERS(MiniGameSplash)

 public:
  MiniGameSplash() = default;
  MiniGameSplash(const MiniGameSplash& other) = default;
  std::string miniGameID;
  Engine::Ref<Engine::Transform> returnSpawnPoint;
};
