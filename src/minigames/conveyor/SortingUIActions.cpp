/*
 * Answers the quit popup through the SortingGameManager singleton. Both buttons go through
 * PopupClosed, which unpauses; green then also calls ExitGame, so the pause is lifted before the
 * game is left. Without a manager instance the answers have no effect.
 */
#include "minigames/conveyor/SortingUIActions.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/conveyor/SortingGameManager.h"

namespace MiniGames::Sorting {

Engine::MemberTable SortingUIActions::MakeMemberTable() {
  return Engine::MemberTableBuilder<SortingUIActions>("MiniGames.Sorting.SortingUIActions").Build();
}
KVRT_BUNDLE_COMPONENT(SortingUIActions);

void SortingUIActions::ButtonGreen(MiniGamePopupType /*type*/) {
  PopupClosed();
  if (SortingGameManager* game = SortingGameManager::instance()) game->ExitGame();
}

void SortingUIActions::ButtonRed(MiniGamePopupType /*type*/) { PopupClosed(); }

void SortingUIActions::PopupClosed() {
  if (SortingGameManager* game = SortingGameManager::instance()) game->UnPause();
}

}  // namespace MiniGames::Sorting
