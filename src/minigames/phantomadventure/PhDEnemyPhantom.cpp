/*
 * Carries a tap from the prompt's button to the game: the click raises OnClicked, and the phantom
 * listening there checks CanDoCombat and hands itself to PhDGame::DoPhantomAttack. Both links are
 * made in Start, so a tap does nothing before that.
 */
#include "minigames/phantomadventure/PhDEnemyPhantom.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "minigames/phantomadventure/PhDDirectorFlag.h"
#include "minigames/phantomadventure/PhDGame.h"

namespace MiniGames::PhD {

Engine::MemberTable PhDAttackPrompt::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhDAttackPrompt>("MiniGames.PhD.PhDAttackPrompt").Build();
}
KVRT_BUNDLE_COMPONENT(PhDAttackPrompt);

Engine::MemberTable PhDEnemyPhantom::MakeMemberTable() {
  using P = PhDEnemyPhantom;
  return Engine::MemberTableBuilder<P>("MiniGames.PhD.PhDEnemyPhantom")
      .Field("phantomType", &P::phantomType)
      .Field("timingData", &P::timingData)
      .Field("_attackPrompt", &P::_attackPrompt)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PhDEnemyPhantom);

void PhDAttackPrompt::Start() {
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>())
    button->onClick.Add([self = Engine::Ref<PhDAttackPrompt>(this)] {
      if (PhDAttackPrompt* prompt = self.get()) prompt->Click();
    });
}

void PhDAttackPrompt::Click() {
  ++clicks;
  OnClicked.Invoke();
}

PhDEnemyPhantom::~PhDEnemyPhantom() {
  // The prompt may still exist when the phantom goes, so the listener is taken off it; token 0
  // means none was registered.
  if (PhDAttackPrompt* prompt = _attackPrompt.get(); prompt && promptToken_) prompt->OnClicked.Remove(promptToken_);
}

void PhDEnemyPhantom::Start() {
  if (PhDAttackPrompt* prompt = _attackPrompt.get())
    promptToken_ = prompt->OnClicked.Add([self = Engine::Ref<PhDEnemyPhantom>(this)] {
      if (PhDEnemyPhantom* phantom = self.get()) phantom->OnPromptClicked();
    });
}

bool PhDEnemyPhantom::CanDoCombat() const {
  const PhDGame* game = PhDGame::instance();
  // FactWindowOpen is the answer stored by the game's last MUpdate, so a window opened since then
  // does not count yet.
  return game && !game->IsInBattle() && !game->PlayerIsDead() && !PhDDirectorFlag::DirectorIsPlaying() &&
         !game->FactWindowOpen();
}

void PhDEnemyPhantom::OnPromptClicked() {
  if (CanDoCombat()) Attack();
}

void PhDEnemyPhantom::Attack() {
  ++attacks;
  // Attack does not ask CanDoCombat itself; only the prompt's path does.
  if (PhDGame* game = PhDGame::instance()) game->DoPhantomAttack(this);
}

void PhDEnemyPhantom::Die() {
  ++deaths;
  // Read before the event, because a listener may remove itself while it runs.
  const bool taken = !onPhantomDeath.Empty();
  onPhantomDeath.Invoke(this, true);
  if (!taken && gameObject()) gameObject()->SetActive(false);
}

}  // namespace MiniGames::PhD
