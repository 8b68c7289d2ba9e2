#pragma once
// A level's door into a mini-game, least form: the mini-game def id it leads to, the point a
// player coming back from that game is placed at, and its entrance: at start, unless a child of
// that name exists, a child named after the def id with a widget button whose press loads the
// game. No availability check, no entrance template from the bundles, no splash window or lobby.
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

  // The press of the entrance.
  void BtnClicked_MiniGame();

 protected:
  void Start() override;
};
