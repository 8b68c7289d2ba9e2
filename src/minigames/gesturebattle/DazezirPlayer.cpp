/*
 * Takes companion hearts under a cooldown: _hitTimer is set by a counted hit, run down by Update
 * and cleared by Restart, which leaves the hearts alone.
 */
#include "minigames/gesturebattle/DazezirPlayer.h"

#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "minigames/gesturebattle/DaredarAdez.h"

namespace MiniGames::DorozuzArorizi {

Engine::MemberTable DazezirPlayer::MakeMemberTable() {
  return Engine::MemberTableBuilder<DazezirPlayer>("MiniGames.DorozuzArorizi.DazezirPlayer")
      .Field("rigAnimator", &DazezirPlayer::rigAnimator)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DazezirPlayer);

Engine::MemberTable DazezirShadowManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<DazezirShadowManager>("MiniGames.DorozuzArorizi.DazezirShadowManager").Build();
}
KVRT_BUNDLE_COMPONENT(DazezirShadowManager);

void DazezirPlayer::HitByEnemy() {
  // The health test keeps further hits at 0 from reporting the death again.
  if (_hitTimer > 0 || _health <= 0) return;
  const DazezirData* data = DaredarAdez::data();
  // Without a data record the fallback equals the record's own default.
  _hitTimer = data ? data->playerHitCooldown : 5.0f;
  // The heart goes before the manager is called, so Health() already reads the new count there.
  _health -= 1;
  DaredarAdez* game = DaredarAdez::instance();
  if (!game) return;
  if (_health > 0)
    game->OnPlayerHit();
  else
    game->OnPlayerDeath();
}

void DazezirPlayer::Update() {
  if (_hitTimer > 0) _hitTimer -= Engine::Time::deltaTime();
}

}  // namespace MiniGames::DorozuzArorizi
