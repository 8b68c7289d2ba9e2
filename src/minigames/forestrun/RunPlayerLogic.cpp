/*
 * Keeps the first live objective as the carried one; later arrivals are recorded in the list
 * before their scene object is destroyed.
 */
#include "minigames/forestrun/RunPlayerLogic.h"

#include "minigames/forestrun/RunObject.h"

namespace MiniGames::MazeRunner {

void RunPlayerLogic::Attach(RunObjective* objective) {
  if (!objective) return;
  attached.emplace_back(objective);
  if (attachedObjective) {
    Engine::Object::Destroy(objective->gameObject());
    return;
  }
  attachedObjective = objective;
}

}  // namespace MiniGames::MazeRunner
