/*
 * Connects the screen and popup buttons to the game and turns display updates into text lines.
 * Start does the wiring once; after that a level or retry click hides its screen and then forwards
 * to the current Match3GameManager, if there is one. The setters and flash-ups format their values
 * and pass through Call, which logs each line and keeps it in `calls`.
 */
#include "minigames/matchthree/Match3UIManager.h"

#include <cmath>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/MiniGamePopupType.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/matchthree/Match3GameManager.h"
#include "util/CoreTransformExtensions.h"
#include "util/InvariantNumber.h"

namespace MiniGames::Match3 {

Engine::MemberTable Match3UIManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<Match3UIManager>("MiniGames.Match3.Match3UIManager")
      .Method("BtnClicked_LevelSelect", &Match3UIManager::BtnClicked_LevelSelect)
      .Method("BtnClicked_RandomLevelSelect", &Match3UIManager::BtnClicked_RandomLevelSelect)
      .Method("BtnClicked_Retry", &Match3UIManager::BtnClicked_Retry)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Match3UIManager);

// The screens' buttons by name: "btn_Level N" (N the 1-based level; buttons named just
// "btn_Level" are numbered in hierarchy order, as a grid's buttons share one name), "btn_RandomLevel"
// and "btn_Retry". The framework's popups the game uses are the children "Popup_ResultSimplePVP" and
// "Popup_AlertChoiceRetryMenu", each with "btn_Green", "btn_Blue" and "btn_X" as it has them; a
// popup manager is added to this object for them, with the game's popup actions.
void Match3UIManager::Start() {
  int levelButtons = 0;
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true)) {
    std::string name = button->gameObject()->name();
    // The number goes on a local copy, so the object keeps its name. The click handler captures
    // this copy, and BtnClicked_LevelSelect later reads the level from it.
    if (name == "btn_Level") name += " " + std::to_string(++levelButtons);
    if (name.rfind("btn_Level", 0) == 0)
      button->onClick.Add([this, name] { BtnClicked_LevelSelect(name); });
    else if (name == "btn_RandomLevel")
      button->onClick.Add([this] { BtnClicked_RandomLevelSelect(); });
    else if (name == "btn_Retry")
      button->onClick.Add([this] { BtnClicked_Retry(); });
  }
  // Prepares one popup and returns it, or null when the child is absent. The click handlers hold
  // the popup as a plain pointer, so it must live as long as its buttons.
  auto slot = [this](const char* name, MiniGamePopupType type) -> MiniGamePopup* {
    Engine::Transform* t = CoreTransformExtensions::FindChildByName(transform(), name, true, true, true);
    if (!t) return nullptr;
    MiniGamePopup* popup = t->gameObject()->GetComponent<MiniGamePopup>();
    if (!popup) popup = t->gameObject()->AddComponent<MiniGamePopup>();
    // The popup actions receive this type, and it is how green on the result popup differs from
    // green on the retry alert.
    popup->popupType = type;
    for (Engine::UIButton* button : t->gameObject()->GetComponentsInChildren<Engine::UIButton>(true)) {
      const std::string& b = button->gameObject()->name();
      if (b == "btn_Green") button->onClick.Add([popup] { popup->ButtonGreen(); });
      if (b == "btn_Blue") button->onClick.Add([popup] { popup->ButtonBlue(); });
      if (b == "btn_X") button->onClick.Add([popup] { popup->ButtonX(); });
    }
    t->gameObject()->SetActive(false);
    return popup;
  };
  MiniGamePopup* result = slot("Popup_ResultSimplePVP", MiniGamePopupType::ResultSimplePVP);
  MiniGamePopup* retry = slot("Popup_AlertChoiceRetryMenu", MiniGamePopupType::AlertChoiceRetryMenu);
  // One popup is enough to go on, leaving the other field null; with neither, no manager or
  // actions are added.
  if (!result && !retry) return;
  MiniGamePopupUIManager* popups = gameObject()->GetComponent<MiniGamePopupUIManager>();
  if (!popups) popups = gameObject()->AddComponent<MiniGamePopupUIManager>();
  popups->popupSimplePVP = result;
  popups->popupAlertChoiceRetryMenu = retry;
  Match3UIActions* actions = gameObject()->GetComponent<Match3UIActions>();
  if (!actions) actions = gameObject()->AddComponent<Match3UIActions>();
  popups->actionObject = actions;
}

void Match3UIManager::Call(std::string line) {
  // Logging comes first because the next statement moves the text out of `line`.
  DBG_LOG("#Match3# UI " + line);
  calls.push_back(std::move(line));
}

void Match3UIManager::SetCurrentLevelText(int level) {
  // Levels count from 0 in code and from 1 on screen, so level 0 is shown as 1.
  Call("SetCurrentLevelText " + LocalizationChartData::Format("27082", {FormatArg(static_cast<int32_t>(level + 1))}));
}

void Match3UIManager::SetPlayerHealth(float fraction) { Call("SetPlayerHealth " + Invariant::ToString(fraction, "F2")); }

void Match3UIManager::SetPlayerPowerUpMeter(int amount, int total, bool tween) {
  // For example, 4 of 10 with a tween gives "SetPlayerPowerUpMeter 4/10 tween". The amount is not
  // clamped to the total.
  Call("SetPlayerPowerUpMeter " + std::to_string(amount) + "/" + std::to_string(total) + (tween ? " tween" : ""));
}

void Match3UIManager::SetPowerUpTile(BoardTileType type) { Call(std::string("SetPowerUpTile ") + TileTypeName(type)); }

// Only results above zero need a sign added, as to_string already writes the minus: 2.5 gives
// "+2", 3.5 gives "+4", -12.4 gives "-12" and 0.4 gives "0".
std::string Match3UIManager::FlashUpText(float amount) {
  const long rounded = std::lrint(amount);  // halves to the even neighbour
  return (rounded > 0 ? "+" : "") + std::to_string(rounded);
}

// The position is accepted but unused, so the recorded line holds just the amount and the sound
// flag.
void Match3UIManager::ShowHealthFlashUp(float amount, Engine::Vector3, bool sound) {
  Call("ShowHealthFlashUp " + FlashUpText(amount) + (sound ? " sound" : ""));
}

void Match3UIManager::ShowGemFlashup(float gems, Engine::Vector3) { Call("ShowGemFlashup " + FlashUpText(gems)); }

// Takes the text after the last space as the 1-based level: "btn_Level 12" yields 12 and calls
// GoToLevel(11). The screen is hidden before parsing, so it closes even when no level follows. A
// name with nothing after a space returns silently, while text that is not a number logs an error.
// The range is not checked here.
void Match3UIManager::BtnClicked_LevelSelect(const std::string& buttonName) {
  HideDifficultyScreen();
  const size_t space = buttonName.rfind(' ');
  if (space == std::string::npos || space + 1 >= buttonName.size()) return;
  const std::string number = buttonName.substr(space + 1);
  int32_t value = 0;
  if (!Invariant::TryParseInt32(number, value)) {
    Dbg::LogError("Could not go to selected level");
    return;
  }
  if (Match3GameManager* game = Match3GameManager::instance()) game->GoToLevel(value - 1);
}

void Match3UIManager::BtnClicked_RandomLevelSelect() {
  HideDifficultyScreen();
  if (Match3GameManager* game = Match3GameManager::instance()) game->GoToRandomLevel();
}

void Match3UIManager::BtnClicked_Retry() {
  // Retry hides all screens, where the level buttons hide just the difficulty screen.
  HideAllScreens();
  if (Match3GameManager* game = Match3GameManager::instance()) game->RestartLevel();
}

}  // namespace MiniGames::Match3
