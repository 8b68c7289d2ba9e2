// The level pieces the adventure's scenes hold: paint-seed trees, kill-count walls, level gates
// and phantom blobs.
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "minigames/phantomadventure/PhDData.h"
#include "minigames/phantomadventure/PhDGame.h"
#include "minigames/phantomadventure/PhDLevelGate.h"
#include "minigames/phantomadventure/PhDPaintSeedTree.h"
#include "minigames/phantomadventure/PhDPhantomBlob.h"
#include "minigames/phantomadventure/PhDWall.h"

namespace MiniGames::PhD {

Engine::MemberTable PhDPhantomBlob::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhDPhantomBlob>("MiniGames.PhD.PhDPhantomBlob").Build();
}
KVRT_BUNDLE_COMPONENT(PhDPhantomBlob);

Engine::MemberTable PhDPaintSeedTree::MakeMemberTable() {
  // Only the level id is registered and copied; the counters and the ready flag start afresh in a
  // copy.
  return Engine::MemberTableBuilder<PhDPaintSeedTree>("MiniGames.PhD.PhDPaintSeedTree")
      .Field("_levelDefId", &PhDPaintSeedTree::_levelDefId)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PhDPaintSeedTree);

Engine::MemberTable PhDWall::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhDWall>("MiniGames.PhD.PhDWall").Field("_levelToDefId", &PhDWall::_levelToDefId).Build();
}
KVRT_BUNDLE_COMPONENT(PhDWall);

Engine::MemberTable PhDLevelGate::MakeMemberTable() {
  return Engine::MemberTableBuilder<PhDLevelGate>("MiniGames.PhD.PhDLevelGate")
      .Field("_levelDefId", &PhDLevelGate::_levelDefId)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PhDLevelGate);

// --- paint-seed tree ---

PhDPaintSeedTree::~PhDPaintSeedTree() {
  // A zero token means `Start` found no game, so there is nothing to remove.
  if (PhDGame* game = PhDGame::instance(); game && statesToken_) game->OnTreeStatesInitialized.Remove(statesToken_);
}

void PhDPaintSeedTree::Start() {
  // The click is bound even without a game, as `Use` looks the game up at each press. The checked
  // reference makes a press do nothing once the tree is gone.
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>())
    button->onClick.Add([self = Engine::Ref<PhDPaintSeedTree>(this)] {
      if (PhDPaintSeedTree* tree = self.get()) tree->Use();
    });
  if (PhDGame* game = PhDGame::instance())
    statesToken_ = game->OnTreeStatesInitialized.Add([self = Engine::Ref<PhDPaintSeedTree>(this)] {
      if (PhDPaintSeedTree* tree = self.get()) tree->OnTreeStatesInitialized();
    });
}

void PhDPaintSeedTree::OnTreeStatesInitialized() {
  const PhDGame* game = PhDGame::instance();
  // A snapshot taken when the event fires; a harvest does not clear it, so `Use` asks the game
  // again.
  shownReady = game && game->CheckTreeHarvestable(_levelDefId);
}

void PhDPaintSeedTree::Use() {
  ++presses;
  PhDGame* game = PhDGame::instance();
  // A refused press is already counted in `presses`, so `harvestsAsked` can lag behind it.
  if (!game || !game->CheckTreeHarvestable(_levelDefId)) return;
  ++harvestsAsked;
  game->HarvestTree(_levelDefId);
}

// --- wall ---

PhDWall::~PhDWall() {
  PhDGame* game = PhDGame::instance();
  if (!game) return;
  if (killToken_) game->OnKillCountUpdated.Remove(killToken_);
  if (deathToken_) game->OnPlayerDied.Remove(deathToken_);
}

void PhDWall::Start() {
  PhDGame* game = PhDGame::instance();
  if (!game) return;
  killToken_ = game->OnKillCountUpdated.Add([self = Engine::Ref<PhDWall>(this)](int32_t count, int32_t change) {
    if (PhDWall* wall = self.get()) wall->OnKillCountUpdated(count, change);
  });
  deathToken_ = game->OnPlayerDied.Add([self = Engine::Ref<PhDWall>(this)] {
    if (PhDWall* wall = self.get()) wall->OnPlayerDied();
  });
  // Replaces the default of 10, so a way without a setting gets a requirement that the check in
  // `OnKillCountUpdated` rejects.
  _requiredKillCount = -1;
  if (const PhDData* data = PhDGame::data())
    for (const WallSetting& setting : data->wallSettings)
      if (setting.fromLevelDefId == game->CurrentLevelDefId() && setting.toLevelDefId == _levelToDefId) {
        _requiredKillCount = setting.requiredKillCount;
        break;
      }
  // Catches up with kills made before this wall started, so the requirement must be set first:
  // with 5 needed and 7 already made, the wall opens here.
  OnKillCountUpdated(game->KillCount(), 0);
}

void PhDWall::OnKillCountUpdated(int32_t count, int32_t) {
  _killCount = count;
  // This only ever opens the wall; a lower count later does not close it. With 3 needed, a count
  // of 2 leaves it shut and 3 opens it.
  if (_requiredKillCount >= 0 && _killCount >= _requiredKillCount) isOpen = true;
}

void PhDWall::OnPlayerDied() {
  // The requirement stays, so the wall can open again when a later count reaches it.
  _killCount = 0;
  isOpen = false;
}

// --- level gate ---

void PhDLevelGate::Use() {
  ++uses;
  if (PhDGame* game = PhDGame::instance()) game->LoadLevel(_levelDefId, false);
}

}  // namespace MiniGames::PhD
