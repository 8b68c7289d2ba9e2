/*
 * Picks which dialogue scene a touch opens. `MAwake` finds the touchable, `MStart` filters the
 * scene ids and hooks the prompt up, and `OnTouched` chooses from the filtered list, putting
 * unwatched scenes before replays.
 */
#include "world/level/LevelDialogueManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "data/charts/CutsceneChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "model/UserInfoMe.h"
#include "world/LevelTouchable.h"
// The touch plays its scene in the journey's dialogue window.
#include "ui/journey/UI_Window_DialogueScene.h"

Engine::MemberTable LevelDialogueManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelDialogueManager>("LevelDialogueManager")
      .Field("allScenes", &LevelDialogueManager::allScenes)
      .Field("playInOrder", &LevelDialogueManager::playInOrder)
      .Field("useWorldObject", &LevelDialogueManager::useWorldObject)
      .Field("worldObject", &LevelDialogueManager::worldObject)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelDialogueManager);

void LevelDialogueManager::MAwake() {
  ManagedBehaviour::MAwake();
  if (Engine::GameObject* decoration = worldObject.get()) decoration->SetActive(useWorldObject);
  levelTouchable_ = gameObject()->GetComponent<LevelTouchable>();
}

void LevelDialogueManager::MStart() {
  ManagedBehaviour::MStart();
  availableScenes_.clear();
  for (const std::string& id : allScenes) {
    // Availability is tested only here, so a scene that becomes available later isn't offered
    // until `MStart` runs again.
    const auto def = CutsceneChartData::GetDefWithDefID(id, false);
    if (def && def->IsAvailable()) availableScenes_.push_back(id);
  }
  if (LevelTouchable* prompt = levelTouchable_.get()) {
    const Engine::Ref<LevelDialogueManager> self(this);
    // The prompt gets a function rather than a value, so the answer follows the watched scenes as
    // they change.
    prompt->SetupTouchable(Engine::Vector3(0, kPromptHeight, 0), Engine::Quaternion::identity(), kPromptScale,
                           kPromptImageDefID, [self] { return self && self->HasUnseenScenes(); });
    prompt->AddTouchedListener([self] {
      if (self) self->OnTouched();
    });
  }
}

bool LevelDialogueManager::HasUnseenScenes() const {
  return std::any_of(availableScenes_.begin(), availableScenes_.end(),
                     [](const std::string& id) { return !UserInfo::Me::HasWatchedCutscene(id); });
}

void LevelDialogueManager::OnTouched() {
  // Without this exit `count` would be 0, and both the random pick and the clamp below would lack
  // a valid index.
  if (availableScenes_.empty()) return;
  for (const std::string& id : availableScenes_)
    if (!UserInfo::Me::HasWatchedCutscene(id)) return UI_Window_DialogueScene::OpenWindow(id);
  const int count = static_cast<int>(availableScenes_.size());
  if (!playInOrder) return UI_Window_DialogueScene::OpenWindow(availableScenes_[static_cast<size_t>(Engine::Random::Range(0, count))]);
  // With three scenes the replays open 0, 1 and 2; the index then stands at 3 and is clamped back
  // to 2, so the last scene repeats.
  lastWatchedIndex_ = std::clamp(lastWatchedIndex_, 0, count - 1);
  UI_Window_DialogueScene::OpenWindow(availableScenes_[static_cast<size_t>(lastWatchedIndex_)]);
  ++lastWatchedIndex_;
}
