#pragma once
// The answers of the conveyor-sorting quit question "27069": green (yes) unpauses and leaves the
// game, red (no) only unpauses.
#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameUIActions.h"

namespace MiniGames::Sorting {

class SortingUIActions : public MiniGameUIActions {
  KVRT_TYPE(SortingUIActions, MiniGameUIActions, "MiniGames.Sorting.SortingUIActions")
  KVRT_MEMBERS(SortingUIActions)

 public:
  SortingUIActions() = default;
  SortingUIActions(const SortingUIActions& other) : MiniGameUIActions(other) {}

  void ButtonGreen(MiniGamePopupType type) override;
  void ButtonRed(MiniGamePopupType type) override;
  void PopupClosed() override;
};

}  // namespace MiniGames::Sorting
