/*
 * Asks for the invasion node graph when the level starts and applies the answer once it arrives.
 * OnInvasionData first settles whether the level is liberated, in two levels from the nodes of one
 * owner and elsewhere from the listed spires. It then sets the final spire by its own four nodes,
 * and the scenery, look and music by that result. The permission for the look is given in Start,
 * before the answer, and withdrawn on liberation or in OnDestroy.
 */
#include "world/events/GLOAM2025_LvD.h"

#include <string>

#include "core/audio/CoreSceneMusic.h"
#include "core/routines/WaitController.h"
#include "data/defs/LevelDef.h"
#include "engine/Audio.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
// The controller stays off inside the phantom adventure game, a mini-game above the world.
#include "minigames/phantomadventure/PhDGame.h"
// The level's button opens the world map of the journey windows above.
#include "ui/journey/UI_Window_Map3D.h"
#include "util/SharedUtils.h"
#include "world/PhantomInvasionManager.h"
#include "world/RoomManager.h"
#include "world/audio/AudioWarper.h"
#include "world/events/GLOAM2025_Spire.h"
#include "world/fx/PhantomInvasionPostProcessController.h"
#include "world/level/InvasionPostProcessDistanceCheck.h"

Engine::MemberTable GLOAM2025_LvD::MakeMemberTable() {
  using T = GLOAM2025_LvD;
  return Engine::MemberTableBuilder<T>("GLOAM2025_LvD")
      .Field("spires", &T::spires)
      .Field("onIfLiberated", &T::onIfLiberated)
      .Field("effectDistanceChecks", &T::effectDistanceChecks)
      .Field("finalSpire", &T::finalSpire)
      .Method("BtnClicked_OpenInvasionMap", &T::BtnClicked_OpenInvasionMap)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GLOAM2025_LvD);

void GLOAM2025_LvD::Start() {
  if (MiniGames::PhD::PhDGame::instance() || !SharedUtils::CalendarDateIsAvailable(kEventCalendar)) {
    gameObject()->SetActive(false);
    return;
  }
  PhantomInvasionPostProcessController::SetEffectAllowed(true);
  // The answer can arrive after the level was left; the reference keeps the callback off a
  // destroyed controller.
  Engine::Ref<GLOAM2025_LvD> self(this);
  PhantomInvasionManager::Instance().GetInvasionData([self](const PhantomInvasionManager::Nodes& nodes) {
    if (self) self->OnInvasionData(nodes);
  });
}

void GLOAM2025_LvD::BtnClicked_OpenInvasionMap() { UI_Window_Map3D::OpenInvasionWindow(); }

// The permission is held outside this object, so it would outlast the level if it were not
// withdrawn here.
void GLOAM2025_LvD::OnDestroy() { PhantomInvasionPostProcessController::SetEffectAllowed(false); }

void GLOAM2025_LvD::OnInvasionData(const std::map<int32_t, InvasionGraphNode>& nodes) {
  // Liberated until an unfinished node proves otherwise, so a graph without matching nodes counts
  // as liberated.
  bool liberated = true;
  const LevelDef* level = RoomManager::currentLevelDef.get();
  const std::string levelId = level ? level->defID : std::string();
  if (levelId == "17317" || levelId == "84276") {
    const std::string owner = levelId == "17317" ? "1434" : "1454";
    for (const auto& [id, node] : nodes)
      if (node.owningLevelId == owner && !node.isComplete()) liberated = false;
  } else {
    for (const Engine::Ref<GLOAM2025_Spire>& ref : spires) {
      GLOAM2025_Spire* spire = ref.get();
      // A missing spire, or one whose id has no node, is passed over and does not hold up
      // liberation.
      if (!spire) continue;
      const auto found = nodes.find(spire->id);
      if (found == nodes.end()) continue;
      const InvasionGraphNode& node = found->second;
      if (node.currentProgress >= 1) {
        spire->SetBroken();
      } else {
        // Progress 0.7 shows the damaged spire, 0.5 exactly still the full one; both keep the
        // level from being liberated.
        if (node.currentProgress > 0.5f) spire->SetDamaged();
        liberated = false;
      }
      if (node.isUnderAttack) spire->EnableUnderAttackParticle();
    }
  }
  if (GLOAM2025_Spire* last = finalSpire.get()) {
    int complete = 0;
    for (int32_t id : {17, 18, 19, 21}) {
      const auto found = nodes.find(id);
      if (found != nodes.end() && found->second.isComplete()) ++complete;
    }
    // With no final node complete the height is 4 * -1.75 = -7, with one -5.25, with three -1.75
    // and with all four 0. With exactly one, the eye is off while the rising effect runs.
    last->AdjustTowerHeight(static_cast<float>(4 - complete) * -1.75f);
    if (complete <= 1) last->DisableEye();
    if (complete >= 1 && complete <= 3) last->EnableRisingParticle();
  }
  liberated_ = liberated;
  if (liberated) {
    PhantomInvasionPostProcessController::SetEffectAllowed(false);
    for (const Engine::Ref<Engine::GameObject>& object : onIfLiberated)
      if (Engine::GameObject* o = object.get()) o->SetActive(true);
  } else {
    warpingMusic_ = true;
    WarpSceneMusicSoon();
  }
  for (const Engine::Ref<InvasionPostProcessDistanceCheck>& check : effectDistanceChecks)
    if (InvasionPostProcessDistanceCheck* c = check.get()) c->SetCanControlEffect(!liberated);
}

// Every 0.25 s until the scene music plays through a source: that source's object gets the warper.
void GLOAM2025_LvD::WarpSceneMusicSoon() {
  // The wait captures no controller, so the checks go on by themselves until a source is found or
  // the scene music instance is gone.
  OV::Waiters::WaitController::DoAfterWait(kMusicCheckSeconds, [] {
    CoreSceneMusic* music = CoreSceneMusic::Instance();
    if (!music) return;
    if (Engine::AudioSource* source = music->GetAudioSource()) {
      source->gameObject()->AddComponent<AudioWarper>();
      return;
    }
    WarpSceneMusicSoon();
  });
}
