#pragma once
// One row of the hidden-achievements window: a hidden mission's name and its claim button. A
// press on an unclaimed row logs "hidden_achievement_reward_claimed", sends the claim request
// "micr" and listens for the claim reply until the first one arrives; a granted claim shows the
// claimed group, a refused one leaves the row as it was.
// Threads: main thread only.
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

class MissionClaimRewardMessage;
class MissionDef;

class UI_HiddenAchievementRow : public SceneBehaviour {
  KVRT_TYPE(UI_HiddenAchievementRow, SceneBehaviour, "UI_HiddenAchievementRow")

 public:
  UI_HiddenAchievementRow() = default;
  UI_HiddenAchievementRow(const UI_HiddenAchievementRow& other) = default;

  std::shared_ptr<MissionDef> missionDef;
  Engine::Ref<Engine::UILabel> _missionName;
  Engine::Ref<Engine::GameObject> _unclaimed;
  Engine::Ref<Engine::GameObject> _claimed;

  void Setup(std::shared_ptr<MissionDef> mission);
  void BtnClicked_Complete();
  void OnMissionClaimSuccess(MissionClaimRewardMessage& reply);

 protected:
  void OnDestroy() override;

 private:
  bool listening_ = false;
};
