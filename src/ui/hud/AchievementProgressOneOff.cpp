/*
 * Shows progress through a group of achievements as a moving bar and hands out the reward of the
 * first one not yet completed and collected. Setup stores the caller's numbers, UpdateAchievement
 * picks the active achievement and sets the widgets, and StartProgressBar tweens _progressCurrent,
 * which MUpdate copies to the slider and label. The end of the tween or a button press leads to
 * GivePrize, which can call UpdateAchievement again so that leftover progress runs on into the
 * next achievement. Without a group def, UpdateAchievement returns before it touches a widget.
 */
#include "ui/hud/AchievementProgressOneOff.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/catalogue/AchievementDefs.h"
#include "data/catalogue/PrizeChestDef.h"
#include "data/charts/AchievementGroupChartData.h"
#include "data/charts/AchievementsChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PrizeChestChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "net/requests/AchievementXtHandler.h"
#include "ui/hud/Achievement.h"
#include "ui/inventory/AchievementUtils.h"
#include "util/SharedUtils.h"

namespace {

constexpr const char* kGroupFinishedText = "2570";

void ShowIf(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void AchievementProgressOneOff::Setup(std::shared_ptr<MazeCollectionChartDef> collection, int32_t current, int32_t desired) {
  _mazeCollectionDef = std::move(collection);
  _achievementGroupDef = _mazeCollectionDef
                             ? AchievementGroupChartData::GetDefWithDefID(_mazeCollectionDef->achievementGroupRef, false)
                             : nullptr;
  if (!_achievementGroupDef) Dbg::LogError("cAchievementGroupDef is NULL!", EDebugPerson::ALL);
  _progressCurrent = current;
  _progressDesired = desired;
  UpdateAchievement();
}

void AchievementProgressOneOff::UpdateAchievement() {
  if (!_achievementGroupDef) return;
  _achievements = AchievementUtils::GetAchievementsFromUser(_achievementGroupDef.get());
  _activeAchievementIndex = -1;
  std::string prizeName;
  int32_t target = 0, progress = 0;
  bool reward = false;
  const auto& defs = _achievementGroupDef->AchievementDefs();
  // Stops at the first def whose record is not both completed and collected; a def with no record
  // found counts as progress 0. If every def is passed over, the index stays -1 and the target 0.
  for (size_t i = 0; i < defs.size(); ++i) {
    const std::shared_ptr<AchievementsDef>& def = defs[i];
    if (!def) continue;
    std::shared_ptr<Achievement> record;
    if (i < _achievements.size())
      for (const auto& candidate : _achievements)
        if (candidate && candidate->defID == def->defID) {
          record = candidate;
          break;
        }
    _nextReward.clear();
    if (auto chest = PrizeChestChartData::GetDefWithDefID(def->prizeChestDefID, false))
      _nextReward = PrizeChestChartData::GetItemList(*chest);
    else
      Dbg::LogError("No Prize Chest hooked up to achievement def", EDebugPerson::ALL);
    prizeName = _nextReward.empty() ? std::string() : _nextReward.front().prizeName;
    if (record && record->Completed() && record->collectedAward) continue;
    _activeAchievementIndex = static_cast<int32_t>(i);
    target = def->targetValueInt;
    progress = record ? record->progress : 0;
    // A completed record that gets this far is uncollected, because the test above skipped the
    // collected ones.
    reward = record && record->Completed();
    break;
  }
  const bool finished = _activeAchievementIndex == -1 && !_achievements.empty();
  if (_activeAchievementIndex == -1 && finished && labelRewardProgress)
    labelRewardProgress->text = LocalizationChartData::GetString(kGroupFinishedText);
  _progressTotal = target;
  // With -1 both ends take the active record's progress. Otherwise, in automatic mode, reaching
  // the target is enough: target 10, current 7 and desired 12 make the reward due even if the
  // record does not read completed.
  if (_progressCurrent == -1) {
    _progressCurrent = _progressDesired = progress;
  } else if ((_progressCurrent >= target || _progressDesired >= target) && automaticallyGiveReward) {
    reward = true;
  }
  _rewardAvailable = reward;
  if (buttonReward) buttonReward->isEnabled = reward;
  if (labelRewardName) labelRewardName->text = prizeName;
  if (textureCollectable && _mazeCollectionDef)
    SharedUtils::SetIconUsingImageDefID(_mazeCollectionDef->imageRef, textureCollectable.get(),
                                        SharedUtils::EImageQuality::DeviceHigh, nullptr, false, true, true);
  const bool automatic = automaticallyGiveReward && !_nextReward.empty();
  // The three conditions exclude each other, so one group shows at a time: collected when
  // finished, info when the prize comes by itself, available when it must be claimed.
  ShowIf(groupRewardInfo, !finished && automatic);
  ShowIf(groupRewardAvailable, !finished && !automatic);
  ShowIf(groupRewardCollected, finished);
  for (const auto& go : groupOffIfRewardCollected) ShowIf(go, !finished);
  StartProgressBar();
}

void AchievementProgressOneOff::StartProgressBar() {
  // Compares the uncut desired value: target 10 and desired 12 stop the bar at 10 but leave
  // _retween true. After the prize, the next achievement's bar then starts at 10 and heads for 12.
  _retween = _progressTotal < _progressDesired;
  Engine::Ref<AchievementProgressOneOff> self(this);
  const auto end = static_cast<float>(std::min(_progressTotal, _progressDesired));
  Engine::Tween::To(
      [self] { return Engine::TweenValue{{self ? static_cast<float>(self->_progressCurrent) : 0.0f, 0, 0, 0}}; },
      [self](const Engine::TweenValue& v) {
        // The cast drops the fraction, so the label counts in whole steps and shows 8 only once
        // the tween reaches 8.0.
        if (self) self->_progressCurrent = static_cast<int32_t>(v.v[0]);
      },
      Engine::TweenValue{{end, 0, 0, 0}}, 1, kBarSeconds)
      ->SetEase(Engine::Ease::Linear)
      .SetTarget(this)
      .callbacks()
      .onComplete = [self] {
    if (self) self->OnProgressBarComplete();
  };
}

void AchievementProgressOneOff::OnProgressBarComplete() {
  if (automaticallyGiveReward && _rewardAvailable) GivePrize();
}

void AchievementProgressOneOff::BtnClicked_Prize() {
  if (_rewardAvailable) GivePrize();
}

void AchievementProgressOneOff::GivePrize() {
  std::shared_ptr<Achievement> record;
  // One branch is a temporary, so the conditional yields a value, and the const reference keeps it
  // alive to the end of the method.
  const auto& defs = _achievementGroupDef ? _achievementGroupDef->AchievementDefs()
                                          : std::vector<std::shared_ptr<AchievementsDef>>{};
  // An index of -1 leaves the record empty, and the rest of the method then does nothing.
  if (_activeAchievementIndex >= 0 && static_cast<size_t>(_activeAchievementIndex) < defs.size() &&
      defs[static_cast<size_t>(_activeAchievementIndex)])
    for (const auto& candidate : _achievements)
      if (candidate && candidate->defID == defs[static_cast<size_t>(_activeAchievementIndex)]->defID) {
        record = candidate;
        break;
      }
  if (record) {
    // The collect request goes out only for a claimed prize; an automatic one is just marked on
    // the local record.
    if (!automaticallyGiveReward) AchievementXtHandler::RequestCollectAchievement(record->defID, false);
    record->Collect();
    ShowIf(groupRewardInfo, false);
    ShowIf(groupRewardAvailable, false);
    ShowIf(groupRewardCollected, true);
  }
  // Without a record nothing changed: going on would give the same prize again.
  if (_retween && record) UpdateAchievement();
}

void AchievementProgressOneOff::MUpdate() {
  // With a total of 0 the slider shows 0 instead of dividing by it, and the label below is left
  // alone, so the finished text set by UpdateAchievement stays.
  if (rewardSlider)
    rewardSlider->SetValue(_progressTotal != 0 ? static_cast<float>(_progressCurrent) / static_cast<float>(_progressTotal) : 0.0f);
  if (labelRewardProgress && _progressTotal != 0)
    labelRewardProgress->text = std::to_string(_progressCurrent) + "/" + std::to_string(_progressTotal);
}
