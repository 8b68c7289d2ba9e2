/*
 * Shows a mini-game's result and alert popups and passes their button clicks on. The static calls
 * go through the one registered manager and do nothing without it: they pick a layout, find its
 * popup in a table ordered like the enum, switch it on and then fill in numbers and texts. A click
 * closes the popup first, then runs the callback set for that button or, without one, reaches the
 * manager's action object together with the popup's type. The gem-bonus badge at the end works
 * apart from the manager and reads the live game directly.
 */
#include "minigames/framework/MiniGamePopupUIManager.h"

#include <algorithm>
#include <utility>

#include "data/defs/PurchasableEnums.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameFactUI.h"
#include "minigames/framework/MiniGameUIActions.h"
#include "ui/widgets/UI_Tick.h"
#include "util/SharedUtils.h"

namespace MiniGames {

namespace {

// An absent text leaves the label with what it already shows. An empty string counts as a text and
// clears the label.
void PopupWrite(const Engine::Ref<Engine::UILabel>& label, const PopupText& text) {
  if (text && label) label->text = *text;
}

// A ticker on the label counts from 0 to the number; a plain label shows it at once.
void PopupCount(const Engine::Ref<UI_Tick>& tick, const Engine::Ref<Engine::UILabel>& label, int32_t number) {
  // Both bounds are set before Reset so that the restart works with the new range. The upper bound
  // is a float, so numbers above 16,777,216 can be rounded.
  if (UI_Tick* ticker = tick.get()) {
    ticker->m_min = 0;
    ticker->m_max = static_cast<float>(number);
    ticker->Reset();
  } else if (label) {
    label->text = std::to_string(number);
  }
}

// A range test on the enum's values, 0 to 10, so a new result layout must be numbered inside that
// block to be accepted.
bool PopupIsResult(MiniGamePopupType type) {
  return type >= MiniGamePopupType::ResultSimplePVP && type <= MiniGamePopupType::ResultSimpleMultiLevel;
}

// Covers 11 to 18. The waiting popup, 19, is outside and has to be shown through ShowSlot.
bool PopupIsAlert(MiniGamePopupType type) {
  return type >= MiniGamePopupType::AlertSimple && type <= MiniGamePopupType::AlertChoiceRematch;
}

}  // namespace

// --- one row of a multiplayer table ---

void MiniGamePopupUI_MPResultRow::SetRowValues(const std::string& inPlayerName, int32_t inGems, int32_t inRank,
                                               bool inHighlighted) {
  // A row holds two sets of widgets, plain and highlighted, and exactly one is switched on. The
  // values go only to the labels of that set; the hidden set keeps its old ones.
  if (playerRow) playerRow->SetActive(!inHighlighted);
  if (highlightedPlayerRow) highlightedPlayerRow->SetActive(inHighlighted);
  const Engine::Ref<Engine::UILabel>& name = inHighlighted ? highlightedPlayerName : playerName;
  const Engine::Ref<Engine::UILabel>& gemsLabel = inHighlighted ? highlightedPlayerGems : playerGems;
  const Engine::Ref<Engine::UILabel>& rank = inHighlighted ? highlightedPlayerRank : playerRank;
  if (name) name->text = inPlayerName;
  if (rank) rank->text = SharedUtils::Ordinal(inRank);
  // The ticker is looked for on the label's own object, so rows with and without a counting
  // animation can share this code.
  if (gemsLabel) PopupCount(gemsLabel->GetComponent<UI_Tick>(), gemsLabel, inGems);
}

// --- one popup ---

void MiniGamePopup::ButtonGreen() {
  // Closing comes before the callback because the callback may show this same popup again; closing
  // afterwards would hide it at once.
  ClosePopup();
  // The flag alone decides the route. While it is set the manager is not told of the click, even
  // if the callback is empty and the click merely closes the popup.
  if (btnClickedGreenOverride) {
    if (BtnClickedGreen) BtnClickedGreen();
  } else {
    MiniGamePopupUIManager::ButtonGreen(popupType);
  }
}

// Follows the same order as ButtonGreen: close, then the override, otherwise the manager.
void MiniGamePopup::ButtonRed() {
  ClosePopup();
  if (btnClickedRedOverride) {
    if (BtnClickedRed) BtnClickedRed();
  } else {
    MiniGamePopupUIManager::ButtonRed(popupType);
  }
}

void MiniGamePopup::ButtonBlue() {
  ClosePopup();
  if (btnClickedBlueOverride) {
    if (BtnClickedBlue) BtnClickedBlue();
  } else {
    MiniGamePopupUIManager::ButtonBlue(popupType);
  }
}

// The close button has no override, so its click goes to the manager even on a popup whose other
// buttons have callbacks.
void MiniGamePopup::ButtonX() {
  ClosePopup();
  MiniGamePopupUIManager::ButtonX(popupType);
}

// Switches the object off and keeps it, so the same popup can be shown again with its labels and
// callbacks still in place.
void MiniGamePopup::ClosePopup() { gameObject()->SetActive(false); }

// An empty callback leaves that button's override as it was, so a caller can set one button and
// pass null for the others. The flags are raised here and not lowered.
void MiniGamePopup::SetButtonClickedOverrides(PopupCallback greenCallback, PopupCallback redCallback,
                                              PopupCallback blueCallback) {
  if (greenCallback) {
    BtnClickedGreen = std::move(greenCallback);
    btnClickedGreenOverride = true;
  }
  if (redCallback) {
    BtnClickedRed = std::move(redCallback);
    btnClickedRedOverride = true;
  }
  if (blueCallback) {
    BtnClickedBlue = std::move(blueCallback);
    btnClickedBlueOverride = true;
  }
}

// Each number goes to its ticker when the popup has one, otherwise straight to its label. A popup
// with neither ignores the number.
void MiniGamePopup::SetScoreText(int32_t inGems, int32_t inScore) {
  PopupCount(gemsTick, gems, inGems);
  PopupCount(scoreTick, score, inScore);
}

void MiniGamePopup::SetMessageTitleText(const PopupText& inMessage, const PopupText& inTitle) {
  PopupWrite(message, inMessage);
  PopupWrite(title, inTitle);
}

void MiniGamePopup::SetButtonText(const PopupText& inGreenBtnText, const PopupText& inRedBtnText,
                                  const PopupText& inBlueBtnText) {
  PopupWrite(greenButtonText, inGreenBtnText);
  PopupWrite(redButtonText, inRedBtnText);
  PopupWrite(blueButtonText, inBlueBtnText);
}

void MiniGamePopup::SetHighScoreGroupVisible(bool inVisible) {
  if (highScoreGroup) highScoreGroup->SetActive(inVisible);
}

void MiniGamePopup::SetMultiplayerArrays(const std::vector<int32_t>& inGemArray,
                                         const std::vector<std::string>& inNameArray,
                                         const std::vector<int32_t>& inRankArray, int32_t inPlayerIndex) {
  // The shortest list decides, so no index runs past any of them. With 8 rows, 4 gem counts, 4
  // names and 3 ranks, just the first 3 rows are filled and the other 5 are left untouched.
  const size_t count = std::min({resultRows.size(), inGemArray.size(), inNameArray.size(), inRankArray.size()});
  // The player index is checked for being negative before the cast to an unsigned type, so -1
  // highlights nobody.
  for (size_t i = 0; i < count; ++i)
    if (MiniGamePopupUI_MPResultRow* row = resultRows[i].get())
      row->SetRowValues(inNameArray[i], inGemArray[i], inRankArray[i],
                        inPlayerIndex >= 0 && static_cast<size_t>(inPlayerIndex) == i);
}

void MiniGamePopup::ShowFunFact() {
  if (MiniGameFactUI* facts = funFactUI.get()) facts->ShowNextFact();
}

// --- the manager ---

MiniGamePopupUIManager::~MiniGamePopupUIManager() {
  // Clears the pointer only if it still names this manager; one that woke later has replaced it
  // and must stay registered. OnDestroy makes the same check, so it does not matter which of the
  // two runs first.
  if (_instance == this) _instance = nullptr;
}

// The manager that woke last serves the static calls. Until one has, they do nothing.
void MiniGamePopupUIManager::Awake() { _instance = this; }

void MiniGamePopupUIManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

MiniGamePopup* MiniGamePopupUIManager::Slot(MiniGamePopupType type) const {
  // The position in this table is the enum value, from 0 for the simple PVP result to 19 for the
  // waiting alert. A layout added to the enum needs its entry at the matching place, or every
  // later type would open the wrong popup.
  const Engine::Ref<MiniGamePopup>* slots[] = {
      &popupSimplePVP,          &popupMultiRoundResult,      &popupSingleRoundResult,     &popupMultiLevelResult,
      &popupMultiLevelNoQuitResult, &popupSingleRoundResultMP, &popupSingleRoundResultMP8up,
      &popupMultiLevelFunFactHoriz, &popupMultiLevelFunFactVert, &popupSingleRoundFunFact, &popupSimpleMultiLevel,
      &popupAlertSimple,        &popupAlertSimpleX,          &popupAlertChoice,           &popupAlertChoiceX,
      &popupAlertChoiceRetryMenu, &popupAlertChoiceRetryMenuX, &popupAlertThreeChoiceX, &popupAlertChoiceRematch,
      &popupAlertWaitingForRematch};
  // The HUD types 20 to 22 lie past the end and give null. A negative value turns into a huge
  // unsigned one and fails the same test.
  const auto index = static_cast<size_t>(type);
  return index < std::size(slots) ? slots[index]->get() : nullptr;
}

// Returns null when the type has no slot or the slot is unassigned, and then nothing is switched
// on.
MiniGamePopup* MiniGamePopupUIManager::ShowSlot(MiniGamePopupType type) {
  MiniGamePopup* popup = Slot(type);
  if (!popup) return nullptr;
  popup->gameObject()->SetActive(true);
  // The type is stored on the popup because a click arrives there without one; the button methods
  // hand it to the manager, which tells the layouts apart by it.
  popup->popupType = type;
  return popup;
}

// A type outside the result block shows nothing and gives null. Otherwise the open popup is
// returned, so the callers below can add texts without looking up the slot again.
MiniGamePopup* MiniGamePopupUIManager::PopupMiniGameResult(MiniGamePopupType inResultType, int32_t inGems,
                                                           int32_t inScore, bool inIsHighScore) {
  if (!PopupIsResult(inResultType)) return nullptr;
  MiniGamePopup* popup = ShowSlot(inResultType);
  if (!popup) return nullptr;
  popup->SetScoreText(inGems, inScore);
  // Set on every showing, in both directions, because the popup is reused and would otherwise keep
  // the group from an earlier high score.
  popup->SetHighScoreGroupVisible(inIsHighScore);
  // Just these three layouts advance the fact list; calling it for the others would use up a fact
  // nobody asked for.
  if (inResultType == MiniGamePopupType::ResultMultiLevelFunFactHoriz ||
      inResultType == MiniGamePopupType::ResultMultiLevelFunFactVert ||
      inResultType == MiniGamePopupType::ResultSingleRoundFunFact)
    popup->ShowFunFact();
  return popup;
}

// Texts passed as nullopt leave their labels alone, so a caller names only those its layout uses.
void MiniGamePopupUIManager::PopupMiniGameAlert(MiniGamePopupType inAlertType, const PopupText& inMessage,
                                                const PopupText& inTitle, const PopupText& inGreenBtnText,
                                                const PopupText& inRedBtnText, const PopupText& inBlueBtnText) {
  if (!PopupIsAlert(inAlertType)) return;
  MiniGamePopup* popup = ShowSlot(inAlertType);
  if (!popup) return;
  popup->SetMessageTitleText(inMessage, inTitle);
  popup->SetButtonText(inGreenBtnText, inRedBtnText, inBlueBtnText);
}

// Acts on this manager's own countdown, whereas the static Hide321Countdown goes through the
// registered manager.
void MiniGamePopupUIManager::OnCountdownDone() {
  if (countdown321) countdown321->SetActive(false);
}

void MiniGamePopupUIManager::PopupResultSimplePVP(int32_t inGems, const PopupText& inMessage,
                                                  const PopupText& inGreenBtnText) {
  if (!_instance) return;
  // This layout is given no score, so 0 is passed and the high-score group is hidden. The texts
  // follow only if the popup really opened.
  if (MiniGamePopup* p = _instance->PopupMiniGameResult(MiniGamePopupType::ResultSimplePVP, inGems, 0, false)) {
    p->SetButtonText(inGreenBtnText, std::nullopt, std::nullopt);
    p->SetMessageTitleText(inMessage, std::nullopt);
  }
}

// Differs from the simple PVP result in its layout and in taking a text for the red button.
void MiniGamePopupUIManager::PopupResultSimpleMultiLevel(int32_t inGems, const PopupText& inMessage,
                                                         const PopupText& inGreenBtnText,
                                                         const PopupText& inRedBtnText) {
  if (!_instance) return;
  if (MiniGamePopup* p = _instance->PopupMiniGameResult(MiniGamePopupType::ResultSimpleMultiLevel, inGems, 0, false)) {
    p->SetButtonText(inGreenBtnText, inRedBtnText, std::nullopt);
    p->SetMessageTitleText(inMessage, std::nullopt);
  }
}

void MiniGamePopupUIManager::PopupResultMultiRound(int32_t inGems, int32_t inScore, bool inIsHighScore) {
  if (_instance) _instance->PopupMiniGameResult(MiniGamePopupType::ResultMultiRound, inGems, inScore, inIsHighScore);
}

void MiniGamePopupUIManager::PopupResultSingleRound(int32_t inGems, int32_t inScore, bool inIsHighScore) {
  if (_instance) _instance->PopupMiniGameResult(MiniGamePopupType::ResultSingleRound, inGems, inScore, inIsHighScore);
}

// Hands back the popup, or null if none opened, so the caller can go on to set its buttons.
MiniGamePopup* MiniGamePopupUIManager::PopupResultMultiLevel(int32_t inGems, int32_t inScore, bool inIsHighScore,
                                                             const PopupText& inTitle, bool showRedButton) {
  if (!_instance) return nullptr;
  // Doing without the red button means opening another layout, not hiding the button, so clicks
  // report a different type as well.
  const MiniGamePopupType type =
      showRedButton ? MiniGamePopupType::ResultMultiLevel : MiniGamePopupType::ResultMultiLevelNoQuit;
  MiniGamePopup* p = _instance->PopupMiniGameResult(type, inGems, inScore, inIsHighScore);
  if (p) p->SetMessageTitleText(std::nullopt, inTitle);
  return p;
}

void MiniGamePopupUIManager::PopupResultSingleRoundMultiplayer(const std::vector<int32_t>& inGemArray,
                                                               const std::vector<std::string>& inNameArray,
                                                               const std::vector<int32_t>& inRanks,
                                                               int32_t inPlayerIndex) {
  if (!_instance) return;
  // The number of names alone picks the layout: 6 names open the smaller table, 7 open the larger
  // one.
  const MiniGamePopupType type = inNameArray.size() < 7 ? MiniGamePopupType::ResultSingleRoundMultiplayer
                                                        : MiniGamePopupType::ResultSingleRoundMultiplayer8up;
  // The zeros are for the popup's own gem and score labels; each player's gems go into the rows
  // through the arrays.
  if (MiniGamePopup* p = _instance->PopupMiniGameResult(type, 0, 0, false))
    p->SetMultiplayerArrays(inGemArray, inNameArray, inRanks, inPlayerIndex);
}

void MiniGamePopupUIManager::PopupResultMultiLevelFunFact(int32_t inGems, int32_t inScore, bool inIsVertical,
                                                          bool inIsHighScore) {
  if (!_instance) return;
  // Both orientations count as fun-fact layouts, so the next fact is shown along with the numbers.
  _instance->PopupMiniGameResult(inIsVertical ? MiniGamePopupType::ResultMultiLevelFunFactVert
                                              : MiniGamePopupType::ResultMultiLevelFunFactHoriz,
                                 inGems, inScore, inIsHighScore);
}

void MiniGamePopupUIManager::PopupResultSingleLevelFunFact() {
  // The caller supplies no numbers here, so zeros are passed and the fact is the content.
  if (_instance) _instance->PopupMiniGameResult(MiniGamePopupType::ResultSingleRoundFunFact, 0, 0, false);
}

// The text goes to the green button. The title is passed as absent and keeps whatever its label
// holds.
void MiniGamePopupUIManager::PopupAlertSimple(const PopupText& inMessage, const PopupText& inButtonText) {
  if (_instance)
    _instance->PopupMiniGameAlert(MiniGamePopupType::AlertSimple, inMessage, std::nullopt, inButtonText, std::nullopt,
                                  std::nullopt);
}

// The manager is checked here as well as in the call below, because the slot lookup afterwards
// goes through it directly.
void MiniGamePopupUIManager::PopupAlertSimple(const PopupText& inMessage, const PopupText& inButtonText,
                                              PopupCallback okCallback) {
  if (!_instance) return;
  PopupAlertSimple(inMessage, inButtonText);
  // The alert call returns nothing, so the popup is fetched again from its slot. The callback is
  // attached to the green button.
  if (MiniGamePopup* p = _instance->Slot(MiniGamePopupType::AlertSimple))
    p->SetButtonClickedOverrides(std::move(okCallback), nullptr, nullptr);
}

// The extra close button takes no callback; its click reaches the action object as AlertSimpleX.
void MiniGamePopupUIManager::PopupAlertSimpleX(const PopupText& inMessage, const PopupText& inButtonText) {
  if (_instance)
    _instance->PopupMiniGameAlert(MiniGamePopupType::AlertSimpleX, inMessage, std::nullopt, inButtonText, std::nullopt,
                                  std::nullopt);
}

// Green and red carry the two choices. With no callbacks set on the popup, the answer reaches the
// game through the action object.
void MiniGamePopupUIManager::PopupAlertChoice(const PopupText& inMessage, const PopupText& inGreenButtonText,
                                              const PopupText& inRedButtonText) {
  if (_instance)
    _instance->PopupMiniGameAlert(MiniGamePopupType::AlertChoice, inMessage, std::nullopt, inGreenButtonText,
                                  inRedButtonText, std::nullopt);
}

// Closing with the X is a third outcome beside green and red, reported through ButtonX with this
// type.
void MiniGamePopupUIManager::PopupAlertChoiceX(const PopupText& inMessage, const PopupText& inGreenButtonText,
                                               const PopupText& inRedButtonText) {
  if (_instance)
    _instance->PopupMiniGameAlert(MiniGamePopupType::AlertChoiceX, inMessage, std::nullopt, inGreenButtonText,
                                  inRedButtonText, std::nullopt);
}

// The two choices sit on green and blue here, so the red text is passed as absent. Swapping the
// last two arguments would send the text to a button this call does not mean to change.
void MiniGamePopupUIManager::PopupAlertChoiceRetryMenu(const PopupText& inMessage,
                                                       const PopupText& inGreenButtonText,
                                                       const PopupText& inBlueButtonText) {
  if (_instance)
    _instance->PopupMiniGameAlert(MiniGamePopupType::AlertChoiceRetryMenu, inMessage, std::nullopt, inGreenButtonText,
                                  std::nullopt, inBlueButtonText);
}

void MiniGamePopupUIManager::PopupAlertChoiceRetryMenuX(const PopupText& inMessage,
                                                        const PopupText& inGreenButtonText,
                                                        const PopupText& inBlueButtonText) {
  if (_instance)
    _instance->PopupMiniGameAlert(MiniGamePopupType::AlertChoiceRetryMenuX, inMessage, std::nullopt,
                                  inGreenButtonText, std::nullopt, inBlueButtonText);
}

// The one alert call here that fills all three button texts.
void MiniGamePopupUIManager::PopupAlertChoiceThreeX(const PopupText& inMessage, const PopupText& inGreenButtonText,
                                                    const PopupText& inRedButtonText,
                                                    const PopupText& inBlueButtonText) {
  if (_instance)
    _instance->PopupMiniGameAlert(MiniGamePopupType::AlertChoiceThreeX, inMessage, std::nullopt, inGreenButtonText,
                                  inRedButtonText, inBlueButtonText);
}

// No texts are passed, so the labels keep what they hold. Yes is the green button and no the red
// one.
void MiniGamePopupUIManager::PopupAlertRematch(PopupCallback yesCallback, PopupCallback noCallback) {
  if (!_instance) return;
  _instance->PopupMiniGameAlert(MiniGamePopupType::AlertChoiceRematch, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt);
  if (MiniGamePopup* p = _instance->Slot(MiniGamePopupType::AlertChoiceRematch))
    p->SetButtonClickedOverrides(std::move(yesCallback), std::move(noCallback), nullptr);
}

void MiniGamePopupUIManager::PopupAlertWaitingForRematch(PopupCallback cancelCallback) {
  // Shown without texts; the alert operation covers types 11 to 18 only.
  if (!_instance) return;
  // Cancel sits on the red button. Passing null for green and blue leaves those two as they are.
  if (MiniGamePopup* p = _instance->ShowSlot(MiniGamePopupType::AlertWaitingForRematch))
    p->SetButtonClickedOverrides(nullptr, std::move(cancelCallback), nullptr);
}

// Only switches the countdown on; it is switched off by Hide321Countdown or OnCountdownDone.
void MiniGamePopupUIManager::Show321Countdown() {
  if (_instance && _instance->countdown321) _instance->countdown321->SetActive(true);
}

void MiniGamePopupUIManager::Hide321Countdown() {
  if (_instance && _instance->countdown321) _instance->countdown321->SetActive(false);
}

void MiniGamePopupUIManager::UseMiniGameUICamera(bool inUse) {
  if (_instance && _instance->miniGameUICamera) _instance->miniGameUICamera->SetActive(inUse);
}

// Reached from a popup whose green button has no override. Without an action object the click has
// no effect beyond the closing already done.
void MiniGamePopupUIManager::ButtonGreen(MiniGamePopupType inType) {
  if (_instance && _instance->actionObject) _instance->actionObject->ButtonGreen(inType);
}

void MiniGamePopupUIManager::ButtonRed(MiniGamePopupType inType) {
  if (_instance && _instance->actionObject) _instance->actionObject->ButtonRed(inType);
}

void MiniGamePopupUIManager::ButtonBlue(MiniGamePopupType inType) {
  if (_instance && _instance->actionObject) _instance->actionObject->ButtonBlue(inType);
}

void MiniGamePopupUIManager::ButtonX(MiniGamePopupType inType) {
  if (_instance && _instance->actionObject) _instance->actionObject->ButtonX(inType);
}

// --- the gem-bonus badge ---

namespace UI {

// Runs on every enable, so the multiplier and currency are read afresh each time. Without a live
// game, or with a multiplier of 1 or less, the badge code is skipped.
void GemBonusGraphic::OnEnable() {
  if (const ::MiniGameBase* game = ::MiniGameBase::baseInstance) {
    const int32_t multiplier = game->FindGemMultiplier();
    if (multiplier > 1) {
      const bool tickets = game->CurrencyAwarded() == CurrencyType::Tickets;
      // The badge is created once and kept; later enables reuse it and only refresh its text and
      // icons.
      if (!gemBonusGraphic && gemBonusTemplate)
        gemBonusGraphic = Engine::GameObject::Instantiate(*gemBonusTemplate, transform());
      if (Engine::GameObject* badge = gemBonusGraphic.get()) {
        // The parts are found by object name, so a renamed child in the template is no longer
        // picked up. If several share a name, the last one found is used.
        for (Engine::UILabel* label : badge->GetComponentsInChildren<Engine::UILabel>(true))
          if (label->gameObject()->name() == textMultiplierObjectName) bonusMultiplierText = label;
        for (Engine::UISprite* sprite : badge->GetComponentsInChildren<Engine::UISprite>(true))
          if (sprite->gameObject()->name() == spriteGemObjectName) gemSprite = sprite;
        for (Engine::UITexture* texture : badge->GetComponentsInChildren<Engine::UITexture>(true))
          if (texture->gameObject()->name() == spriteTicketObjectName) ticketSprite = texture;
      }
      if (bonusMultiplierText) bonusMultiplierText->text = "x" + std::to_string(multiplier);
      // The two icons get opposite states, so a badge switched from gems to tickets does not show
      // both.
      if (gemSprite) gemSprite->gameObject()->SetActive(!tickets);
      if (ticketSprite) ticketSprite->gameObject()->SetActive(tickets);
      // These make room for the badge and are hidden only when a bonus applies. Nothing here shows
      // them again.
      for (const Engine::Ref<Engine::GameObject>& hidden : uiToHide)
        if (hidden) hidden->SetActive(false);
    }
  }
  // Outside the bonus check on purpose of order: the placeholder is hidden whether or not a badge
  // was made.
  if (tempGraphicForDesign) tempGraphicForDesign->SetActive(false);
}

}  // namespace UI
}  // namespace MiniGames
