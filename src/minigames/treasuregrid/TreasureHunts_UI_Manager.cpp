/*
 * Links the minigame's menu buttons to requests on the running game and keeps the values the game
 * reports back. Awake publishes the instance and binds the buttons; clicks then pass through the
 * btn_ methods or OnContinuePressed. The ways back to the menu meet in
 * EnableDifficultySelectionWindow, which lifts the close block and asks for the energy again.
 * Calls are logged as they begin, so an outer call stands before those it makes.
 */
#include "minigames/treasuregrid/TreasureHunts_UI_Manager.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "minigames/treasuregrid/TreasureHuntsAudio.h"
#include "minigames/treasuregrid/TreasureHuntsGame.h"
#include "model/ItemInfo.h"
#include "util/InvariantNumber.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHunts_UI_Manager::MakeMemberTable() {
  using U = TreasureHunts_UI_Manager;
  return Engine::MemberTableBuilder<U>("MiniGames.TreasureHunts.TreasureHunts_UI_Manager")
      .Field("difficultyButtons", &U::difficultyButtons)
      .Field("howToPlayButton", &U::howToPlayButton)
      .Field("continueButton", &U::continueButton)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHunts_UI_Manager);

// Copies only the button references. bound_ stays false and the recordings keep their defaults, so
// a copy binds its own handlers in its own Awake.
TreasureHunts_UI_Manager::TreasureHunts_UI_Manager(const TreasureHunts_UI_Manager& other)
    : SceneBehaviour(other),
      difficultyButtons(other.difficultyButtons),
      howToPlayButton(other.howToPlayButton),
      continueButton(other.continueButton) {}

void TreasureHunts_UI_Manager::Awake() {
  instance_ = this;
  BindButtons();
}

void TreasureHunts_UI_Manager::OnDestroy() {
  // Another manager may have woken since and taken the slot; only the current holder may empty it.
  if (instance_.get() == this) instance_ = nullptr;
}

void TreasureHunts_UI_Manager::BindButtons() {
  // A second binding would add the handlers again, and one click would then send two requests.
  if (bound_) return;
  bound_ = true;
  // The slot index is captured by value and is the difficulty itself. Empty slots are skipped
  // without closing the gap: if slot 1 is empty, the button in slot 2 still selects difficulty 2.
  for (size_t i = 0; i < difficultyButtons.size(); ++i)
    if (difficultyButtons[i])
      difficultyButtons[i]->onClick.Add([this, i] { btn_SelectDifficulty(static_cast<int32_t>(i)); });
  if (howToPlayButton) howToPlayButton->onClick.Add([this] { btn_HowToPlay(); });
  if (continueButton) continueButton->onClick.Add([this] { OnContinuePressed(); });
}

void TreasureHunts_UI_Manager::SetupDifficultyOptions(const std::vector<TreasureHuntSetting>& settings) {
  difficultyCount = static_cast<int32_t>(settings.size());
  calls.push_back("SetupDifficultyOptions " + Invariant::ToString(difficultyCount));
}

void TreasureHunts_UI_Manager::Open() {
  calls.emplace_back("Open");
  EnableDifficultySelectionWindow(true);
  // Takes the game's flag mode as the starting state, which ToggleFlagSlider relies on because it
  // only flips this value.
  if (const TreasureHuntsGame* game = TreasureHuntsGame::instance()) flagToggleOn = game->FlagMode();
}

void TreasureHunts_UI_Manager::EnableDifficultySelectionWindow(bool setUpToggle) {
  calls.push_back(std::string("EnableDifficultySelectionWindow ") + Invariant::ToString(setUpToggle));
  // Lifted with each return to the menu, so a block set during play doesn't outlast it.
  SetPreventClose(false);
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->RequestCheckEnergy();
}

void TreasureHunts_UI_Manager::UpdateEnergy(int32_t left) {
  energy = left;
  calls.push_back("UpdateEnergy " + Invariant::ToString(left));
}

void TreasureHunts_UI_Manager::UpdateKeyCount(int32_t count) {
  keyCount = count;
  calls.push_back("UpdateKeyCount " + Invariant::ToString(count));
}

void TreasureHunts_UI_Manager::ToggleFlagSlider() {
  calls.emplace_back("ToggleFlagSlider");
  TreasureHuntsGame* game = TreasureHuntsGame::instance();
  // The game is asked for the opposite of its current mode, and the toggle flips only if it
  // answers true. A refusal, or no game, leaves the toggle as it was.
  if (game && game->SetFlagMode(!game->FlagMode())) flagToggleOn = !flagToggleOn;
}

void TreasureHunts_UI_Manager::btn_SelectDifficulty(int32_t difficulty) {
  calls.push_back("btn_SelectDifficulty " + Invariant::ToString(difficulty));
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->RequestGameStart(difficulty);
}

void TreasureHunts_UI_Manager::btn_HowToPlay() {
  calls.emplace_back("btn_HowToPlay");
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->RequestTutorialStart();
}

// Shared end of the Display methods: the reason is logged by name, then the menu comes back so
// that the player can choose again.
void TreasureHunts_UI_Manager::Refusal(const char* name) {
  calls.emplace_back(name);
  EnableDifficultySelectionWindow(true);
}

void TreasureHunts_UI_Manager::SetPreventClose(bool prevent) {
  preventClose = prevent;
  calls.push_back(std::string("SetPreventClose ") + Invariant::ToString(prevent));
}

void TreasureHunts_UI_Manager::ShowSummaryScreen(const std::vector<std::shared_ptr<ItemInfo>>& items, int32_t gems,
                                                 int32_t multiplier) {
  summaryItems = items;
  summaryGems = gems;
  summaryMultiplier = multiplier;
  calls.push_back("ShowSummaryScreen " + Invariant::ToString(static_cast<int32_t>(items.size())) + " " +
                  Invariant::ToString(gems) + " " + Invariant::ToString(multiplier));
  TreasureHuntsAudio::PlaySummaryOpen();
}

void TreasureHunts_UI_Manager::OnContinuePressed() {
  calls.emplace_back("OnContinuePressed");
  // Releases the shown items; summaryGems and summaryMultiplier keep their last values.
  summaryItems.clear();
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->ResetPuzzle();
  EnableDifficultySelectionWindow(true);
}

}  // namespace MiniGames::TreasureHunts
