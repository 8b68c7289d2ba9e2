#pragma once
// The progress bar and prize box of a maze collection's achievement group. The active
// achievement is the first of the group that is not completed and collected; the bar animates
// over 3 s towards the desired progress (capped at the active target). In automatic mode the
// prize is given when the bar arrives, without a request; otherwise the reward button sends the
// collect request "qc". Giving a prize collects the player's record of the active def itself
// (the group's def list and the player's records need not line up); when the desired progress
// lies beyond the target, the next achievement of the group takes over.
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "data/catalogue/PrizeDefs.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
class UISlider;
class UITexture;
}  // namespace Engine

class Achievement;
class AchievementGroupDef;
class MazeCollectionChartDef;

class AchievementProgressOneOff : public ManagedBehaviour {
  KVRT_TYPE(AchievementProgressOneOff, ManagedBehaviour, "AchievementProgressOneOff")

 public:
  AchievementProgressOneOff() = default;
  AchievementProgressOneOff(const AchievementProgressOneOff& other) = default;

  static constexpr float kBarSeconds = 3;

  Engine::Ref<Engine::UILabel> labelRewardProgress, labelRewardName;
  Engine::Ref<Engine::GameObject> groupRewardAvailable, groupRewardCollected;
  std::vector<Engine::Ref<Engine::GameObject>> groupOffIfRewardCollected;
  Engine::Ref<Engine::GameObject> groupRewardInfo;
  Engine::Ref<Engine::UISlider> rewardSlider;
  Engine::Ref<Engine::UIButton> buttonReward;
  bool automaticallyGiveReward = false;
  Engine::Ref<Engine::UITexture> textureCollectable;

  void Setup(std::shared_ptr<MazeCollectionChartDef> collection) { Setup(std::move(collection), -1, -1); }
  void Setup(std::shared_ptr<MazeCollectionChartDef> collection, int32_t current, int32_t desired);
  void UpdateAchievement();
  void StartProgressBar();
  void OnProgressBarComplete();
  void GivePrize();
  void BtnClicked_Prize();

  int32_t activeAchievementIndex() const { return _activeAchievementIndex; }
  int32_t progressCurrent() const { return _progressCurrent; }
  int32_t progressTotal() const { return _progressTotal; }
  bool rewardAvailable() const { return _rewardAvailable; }
  const std::vector<PrizeObject>& nextReward() const { return _nextReward; }

  void MUpdate() override;

 private:
  std::shared_ptr<MazeCollectionChartDef> _mazeCollectionDef;
  std::vector<std::shared_ptr<Achievement>> _achievements;
  int32_t _activeAchievementIndex = -1;
  std::vector<PrizeObject> _nextReward;
  bool _rewardAvailable = false;
  bool _retween = false;
  std::shared_ptr<AchievementGroupDef> _achievementGroupDef;
  int32_t _progressTotal = 0;
  int32_t _progressCurrent = 0;
  int32_t _progressDesired = 0;
};
