#pragma once
// The treasure grid's guided tutorial, least form: the calls the game makes (`StartTutorial`,
// `GameFinished`, `LeaveTutorial`) by name, in order, and the flag-mode switches it was asked to
// allow, which it refuses (`allowFlagToggle`, false by default, answers them). No steps, tooltips,
// overlays or box checks.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace MiniGames::TreasureHunts {

class TreasureHuntsTutorial : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntsTutorial, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntsTutorial")
  KVRT_MEMBERS(TreasureHuntsTutorial)

 public:
  TreasureHuntsTutorial() = default;
  TreasureHuntsTutorial(const TreasureHuntsTutorial& other) : SceneBehaviour(other) {}

  static TreasureHuntsTutorial* instance() { return instance_.get(); }

  std::vector<std::string> calls;
  bool allowFlagToggle = false;

  void StartTutorial() { calls.emplace_back("StartTutorial"); }
  void GameFinished() { calls.emplace_back("GameFinished"); }
  void LeaveTutorial();
  bool CheckFlagModeToggledAllowed(bool flagModeOn) {
    calls.emplace_back(flagModeOn ? "CheckFlagModeToggledAllowed on" : "CheckFlagModeToggledAllowed off");
    return allowFlagToggle;
  }

 protected:
  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  inline static Engine::Ref<TreasureHuntsTutorial> instance_;
};

}  // namespace MiniGames::TreasureHunts
