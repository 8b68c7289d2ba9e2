#pragma once
// The carrying logic on a run player's avatar, least form: the one carried objective it shows
// (`attachedObjective`) and the objectives handed to `Attach`, in order; a newcomer while one is
// shown has its scene object destroyed.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/GameObject.h"

namespace MiniGames::MazeRunner {

class RunObjective;

class RunPlayerLogic : public SceneBehaviour {
  KVRT_TYPE(RunPlayerLogic, SceneBehaviour, "MiniGames.MazeRunner.RunPlayerLogic")

 public:
  RunPlayerLogic() = default;
  RunPlayerLogic(const RunPlayerLogic& other) = default;

  Engine::Ref<RunObjective> attachedObjective;
  std::vector<Engine::Ref<RunObjective>> attached;

  void Attach(RunObjective* objective);
};

}  // namespace MiniGames::MazeRunner
