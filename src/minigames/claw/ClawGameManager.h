#pragma once
// The 2D claw machine, least form: the free side-scrolling claw game kept as a mini-game type
// with its empty tuning record; it records the scene calls it receives (`calls`, in order) and the
// programmatic move's clamped target, and plays nothing: no crane motion, no drop, no draw.
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"

namespace MiniGames::ClawMachine {

struct ClawData : MiniGameDataOf<ClawData> {
  KVRT_MEMBERS(ClawData)
};

class ClawGameManager : public MiniGames::MiniGameBase<ClawGameManager, ClawData> {
  KVRT_TYPE(ClawGameManager, ::MiniGameBase, "MiniGames.ClawMachine.ClawGameManager")

 public:
  ClawGameManager() = default;
  ClawGameManager(const ClawGameManager& other) = default;

  float boundsX = 1;
  float moveToXPos = 0;
  bool setToMove = false, setMoveLeft = false, setMoveRight = false;
  bool moveLeft = false, moveRight = false;
  // Recorded scene calls, by name.
  std::vector<std::string> calls;

  void MenuYes() { calls.push_back("MenuYes"); }
  void MenuNo() { calls.push_back("MenuNo"); }
  void DropCrane() { calls.push_back("DropCrane"); }
  void AcceptPrize() { calls.push_back("AcceptPrize"); }
  void DenyPrize() { calls.push_back("DenyPrize"); }
  // The target clamped to ±boundsX; its sign picks the direction.
  void SetClawPosition(float targetX);
};

}  // namespace MiniGames::ClawMachine
