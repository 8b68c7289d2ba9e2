/*
 * Turns closeness to the local avatar, or a server message passed on by the game, into one
 * pick-up. `MUpdate` polls the distance and calls `Collect(false)`, the game's "ic" handler calls
 * `Collect(true)`, and `_collected` lets only the first through.
 */
#include "minigames/icecavern/IceCavernCollectable.h"

#include "actors/Avatar_Local.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/icecavern/IceCavernCutScenes.h"
#include "minigames/icecavern/IceCavernGame.h"

namespace MiniGames::IceCavern {

Engine::MemberTable IceCavernCollectable::MakeMemberTable() {
  using C = IceCavernCollectable;
  return Engine::MemberTableBuilder<C>("MiniGames.IceCavern.IceCavernCollectable")
      .Field("ID", &C::ID)
      .Field("CollectableType", &C::CollectableType)
      .Build();
}

void IceCavernCollectable::MUpdate() {
  ManagedBehaviour::MUpdate();
  Avatar_Local* local = Avatar_Local::instance();
  IceCavernGame* game = IceCavernGame::instance();
  if (!local || !game || _collected) return;
  const Engine::Vector3 d = local->transform()->position() - transform()->position();
  // No square root is taken: with a limit of 4, an avatar 2 units away still collects.
  if (static_cast<double>(d.x * d.x + d.y * d.y + d.z * d.z) <= game->PickupDistance()) Collect(false);
}

void IceCavernCollectable::Collect(bool fromServer) {
  if (_collected) return;
  IceCavernGame* game = IceCavernGame::instance();
  if (!fromServer && game) game->CollectPart(CollectableType, ID);
  _collected = true;
  // Without a cut-scene controller a cannon part falls through and is destroyed like the rest.
  if (CollectableType == ECollectableType::CannonParts && game && game->CutSceneController()) {
    game->CutSceneController()->TriggerFlyAway(gameObject());
    return;
  }
  Engine::Object::Destroy(gameObject());
}

}  // namespace MiniGames::IceCavern
