/*
 * Builds the member tables of the HUD and the cut scenes, hides parts that fly away, and passes
 * the end of the starting sequence to the game, which then tells the server this player is ready.
 */
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/icecavern/IceCavernCutScenes.h"
#include "minigames/icecavern/IceCavernGame.h"
#include "minigames/icecavern/IceCavernUI.h"

namespace MiniGames::IceCavern {

Engine::MemberTable IceCavernUI::MakeMemberTable() {
  return Engine::MemberTableBuilder<IceCavernUI>("MiniGames.IceCavern.IceCavernUI").Build();
}

Engine::MemberTable IceCavernCutScenes::MakeMemberTable() {
  return Engine::MemberTableBuilder<IceCavernCutScenes>("MiniGames.IceCavern.IceCavernCutScenes").Build();
}

void IceCavernCutScenes::TriggerFlyAway(Engine::GameObject* part) {
  // A null part is still recorded.
  flyAways.emplace_back(part);
  if (part) part->SetActive(false);
}

void IceCavernCutScenes::OnStartingSequenceEnd() {
  _playing = false;
  if (IceCavernGame* game = IceCavernGame::instance()) game->OnStartSequenceCompleted();
}

}  // namespace MiniGames::IceCavern
