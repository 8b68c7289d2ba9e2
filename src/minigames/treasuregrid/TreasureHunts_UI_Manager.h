#pragma once
// The treasure grid's menus, difficulty buttons and summary window, least form: every call the
// game makes, by name and argument, in order (`calls`); the difficulty buttons of the scene
// (`difficultyButtons`, one per difficulty in order) choose that difficulty, the how-to-play button
// starts the tutorial and the summary's continue button resets the puzzle and reopens the menu.
// The menu asks the energy ("ce") each time it opens. The refusal popups and the leave questions
// are not shown; no canvas, toggle, counter text, fun fact, summary layout or back-button entry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/treasuregrid/TreasureHuntSettings.h"

class ItemInfo;

namespace Engine {
class UIButton;
}  // namespace Engine

namespace MiniGames::TreasureHunts {

class TreasureHunts_UI_Manager : public SceneBehaviour {
  KVRT_TYPE(TreasureHunts_UI_Manager, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHunts_UI_Manager")
  KVRT_MEMBERS(TreasureHunts_UI_Manager)

 public:
  TreasureHunts_UI_Manager() = default;
  TreasureHunts_UI_Manager(const TreasureHunts_UI_Manager& other);

  static TreasureHunts_UI_Manager* instance() { return instance_.get(); }

  std::vector<Engine::Ref<Engine::UIButton>> difficultyButtons;
  Engine::Ref<Engine::UIButton> howToPlayButton, continueButton;

  // Recordings.
  std::vector<std::string> calls;
  int32_t difficultyCount = 0;
  int32_t energy = -1;
  int32_t keyCount = -1;
  bool preventClose = false;
  bool flagToggleOn = false;
  int32_t summaryGems = -1, summaryMultiplier = -1;
  std::vector<std::shared_ptr<ItemInfo>> summaryItems;

  void SetupDifficultyOptions(const std::vector<TreasureHuntSetting>& settings);
  void Open();
  void EnableDifficultySelectionWindow(bool setUpToggle);
  void UpdateEnergy(int32_t left);
  void UpdateKeyCount(int32_t count);
  void ToggleFlagSlider();
  void btn_SelectDifficulty(int32_t difficulty);
  void btn_HowToPlay();
  void DisplayNotEnoughMaps() { Refusal("DisplayNotEnoughMaps"); }
  void DisplayNotEnoughEnergy() { Refusal("DisplayNotEnoughEnergy"); }
  void DisplayNotAMember() { Refusal("DisplayNotAMember"); }
  void DisplayPracticeDenied() { Refusal("DisplayPracticeDenied"); }
  void SetPreventClose(bool prevent);
  void ShowSummaryScreen(const std::vector<std::shared_ptr<ItemInfo>>& items, int32_t gems, int32_t multiplier);
  void OnContinuePressed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refusal(const char* name);
  void BindButtons();
  bool bound_ = false;
  inline static Engine::Ref<TreasureHunts_UI_Manager> instance_;
};

}  // namespace MiniGames::TreasureHunts
