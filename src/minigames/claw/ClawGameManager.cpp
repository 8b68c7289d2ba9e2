/*
 * Turns a requested position into a clamped target and direction flags, logging the call by name.
 */
#include "minigames/claw/ClawGameManager.h"

#include <algorithm>

#include "engine/MemberTableBuilder.h"

namespace MiniGames::ClawMachine {

Engine::MemberTable ClawData::MakeMemberTable() { return Engine::MemberTableBuilder<ClawData>("ClawData").Build(); }

void ClawGameManager::SetClawPosition(float targetX) {
  calls.push_back("SetClawPosition");
  setToMove = true;
  // boundsX must not be negative, because std::clamp needs low <= high.
  moveToXPos = std::clamp(targetX, -boundsX, boundsX);
  if (moveToXPos > 0) setMoveRight = true;
  if (moveToXPos < 0) setMoveLeft = true;
}

}  // namespace MiniGames::ClawMachine
