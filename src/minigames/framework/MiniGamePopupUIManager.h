#pragma once
// The result and alert popups of a mini-game scene, its 3-2-1 countdown and its popup camera. One
// laid-out object per popup type; the manager picks the slot of a type, shows it, fills what is
// given and routes its buttons. A press hides the popup first; green, red and blue then run the
// callback attached to that button when its override is set (it stays set for every later
// showing), else the scene's action object receives the type on the hook of that colour; X always
// reaches the action object's `ButtonX`. An absent text (no value) leaves its label as it is, an
// empty one clears it. Every static operation does nothing without a live manager; an empty slot
// shows nothing.
//
// `GemBonusGraphic`, when enabled, shows "x" + the live game's gem multiplier when above 1 (the
// gem icon, or the ticket icon for a game that awards tickets) and hides `uiToHide`; it always
// hides the design placeholder. `MiniGamePopupUI_MPResultRow` fills one row of a multiplayer
// table: name, gems (counted up by a ticker when one sits on the label) and the English ordinal
// of the rank, in the plain or the highlighted row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "minigames/framework/MiniGamePopupType.h"

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
class UITexture;
}  // namespace Engine
class UI_Tick;

namespace MiniGames {

class MiniGameFactUI;
class MiniGameUIActions;
using PopupText = std::optional<std::string>;
using PopupCallback = std::function<void()>;

class MiniGamePopupUI_MPResultRow : public SceneBehaviour {
  KVRT_TYPE(MiniGamePopupUI_MPResultRow, SceneBehaviour, "MiniGamePopupUI_MPResultRow")

 public:
  MiniGamePopupUI_MPResultRow() = default;
  MiniGamePopupUI_MPResultRow(const MiniGamePopupUI_MPResultRow& other) = default;

  Engine::Ref<Engine::GameObject> playerRow;
  Engine::Ref<Engine::UILabel> playerName, playerGems, playerRank;
  Engine::Ref<Engine::GameObject> highlightedPlayerRow;
  Engine::Ref<Engine::UILabel> highlightedPlayerName, highlightedPlayerGems, highlightedPlayerRank;

  void SetRowValues(const std::string& inPlayerName, int32_t inGems, int32_t inRank, bool inHighlighted);
};

class MiniGamePopup : public SceneBehaviour {
  KVRT_TYPE(MiniGamePopup, SceneBehaviour, "MiniGames.MiniGamePopup")

 public:
  MiniGamePopup() = default;
  MiniGamePopup(const MiniGamePopup& other) = default;

  MiniGamePopupType popupType = MiniGamePopupType::ResultSimplePVP;
  Engine::Ref<Engine::UILabel> gems;
  Engine::Ref<UI_Tick> gemsTick;
  Engine::Ref<Engine::UILabel> score;
  Engine::Ref<UI_Tick> scoreTick;
  Engine::Ref<Engine::UILabel> title, message;
  Engine::Ref<Engine::UILabel> greenButtonText, redButtonText, blueButtonText;
  std::vector<Engine::Ref<MiniGamePopupUI_MPResultRow>> resultRows;
  Engine::Ref<Engine::GameObject> highScoreGroup;
  Engine::Ref<MiniGameFactUI> funFactUI;
  PopupCallback BtnClickedGreen, BtnClickedRed, BtnClickedBlue;
  bool btnClickedGreenOverride = false, btnClickedRedOverride = false, btnClickedBlueOverride = false;

  void ButtonGreen();
  void ButtonRed();
  void ButtonBlue();
  void ButtonX();
  void ClosePopup();
  void SetButtonClickedOverrides(PopupCallback greenCallback, PopupCallback redCallback, PopupCallback blueCallback);
  void SetScoreText(int32_t inGems, int32_t inScore);
  void SetMessageTitleText(const PopupText& inMessage, const PopupText& inTitle);
  void SetButtonText(const PopupText& inGreenBtnText, const PopupText& inRedBtnText, const PopupText& inBlueBtnText);
  void SetHighScoreGroupVisible(bool inVisible);
  void SetMultiplayerArrays(const std::vector<int32_t>& inGemArray, const std::vector<std::string>& inNameArray,
                            const std::vector<int32_t>& inRankArray, int32_t inPlayerIndex);
  void ShowFunFact();
};

class MiniGamePopupUIManager : public SceneBehaviour {
  KVRT_TYPE(MiniGamePopupUIManager, SceneBehaviour, "MiniGames.MiniGamePopupUIManager")

 public:
  MiniGamePopupUIManager() = default;
  MiniGamePopupUIManager(const MiniGamePopupUIManager& other) = default;
  ~MiniGamePopupUIManager() override;

  Engine::Ref<MiniGameUIActions> actionObject;
  Engine::Ref<Engine::GameObject> miniGameUICamera;
  Engine::Ref<Engine::GameObject> countdown321;
  Engine::Ref<MiniGamePopup> popupSimplePVP, popupMultiRoundResult, popupSingleRoundResult, popupMultiLevelResult,
      popupMultiLevelNoQuitResult, popupSingleRoundResultMP, popupSingleRoundResultMP8up, popupMultiLevelFunFactHoriz,
      popupMultiLevelFunFactVert, popupSingleRoundFunFact, popupSimpleMultiLevel, popupAlertSimple, popupAlertSimpleX,
      popupAlertChoice, popupAlertChoiceX, popupAlertChoiceRetryMenu, popupAlertChoiceRetryMenuX,
      popupAlertThreeChoiceX, popupAlertChoiceRematch, popupAlertWaitingForRematch;

  static MiniGamePopupUIManager* Instance() { return _instance; }

  // The slot that shows a type; none for the HUD types.
  MiniGamePopup* Slot(MiniGamePopupType type) const;
  MiniGamePopup* PopupMiniGameResult(MiniGamePopupType inResultType, int32_t inGems, int32_t inScore,
                                     bool inIsHighScore);
  void PopupMiniGameAlert(MiniGamePopupType inAlertType, const PopupText& inMessage, const PopupText& inTitle,
                          const PopupText& inGreenBtnText, const PopupText& inRedBtnText,
                          const PopupText& inBlueBtnText);
  void OnCountdownDone();

  static void PopupResultSimplePVP(int32_t inGems, const PopupText& inMessage, const PopupText& inGreenBtnText);
  static void PopupResultSimpleMultiLevel(int32_t inGems, const PopupText& inMessage, const PopupText& inGreenBtnText,
                                          const PopupText& inRedBtnText);
  static void PopupResultMultiRound(int32_t inGems, int32_t inScore, bool inIsHighScore);
  static void PopupResultSingleRound(int32_t inGems, int32_t inScore, bool inIsHighScore);
  static MiniGamePopup* PopupResultMultiLevel(int32_t inGems, int32_t inScore, bool inIsHighScore,
                                              const PopupText& inTitle, bool showRedButton);
  static void PopupResultSingleRoundMultiplayer(const std::vector<int32_t>& inGemArray,
                                                const std::vector<std::string>& inNameArray,
                                                const std::vector<int32_t>& inRanks, int32_t inPlayerIndex);
  static void PopupResultMultiLevelFunFact(int32_t inGems, int32_t inScore, bool inIsVertical, bool inIsHighScore);
  static void PopupResultSingleLevelFunFact();
  static void PopupAlertSimple(const PopupText& inMessage, const PopupText& inButtonText);
  static void PopupAlertSimple(const PopupText& inMessage, const PopupText& inButtonText, PopupCallback okCallback);
  static void PopupAlertSimpleX(const PopupText& inMessage, const PopupText& inButtonText);
  static void PopupAlertChoice(const PopupText& inMessage, const PopupText& inGreenButtonText,
                               const PopupText& inRedButtonText);
  static void PopupAlertChoiceX(const PopupText& inMessage, const PopupText& inGreenButtonText,
                                const PopupText& inRedButtonText);
  static void PopupAlertChoiceRetryMenu(const PopupText& inMessage, const PopupText& inGreenButtonText,
                                        const PopupText& inBlueButtonText);
  static void PopupAlertChoiceRetryMenuX(const PopupText& inMessage, const PopupText& inGreenButtonText,
                                         const PopupText& inBlueButtonText);
  static void PopupAlertChoiceThreeX(const PopupText& inMessage, const PopupText& inGreenButtonText,
                                     const PopupText& inRedButtonText, const PopupText& inBlueButtonText);
  static void PopupAlertRematch(PopupCallback yesCallback, PopupCallback noCallback);
  static void PopupAlertWaitingForRematch(PopupCallback cancelCallback);
  static void Show321Countdown();
  static void Hide321Countdown();
  static void UseMiniGameUICamera(bool inUse);
  static void ButtonGreen(MiniGamePopupType inType);
  static void ButtonRed(MiniGamePopupType inType);
  static void ButtonBlue(MiniGamePopupType inType);
  static void ButtonX(MiniGamePopupType inType);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  MiniGamePopup* ShowSlot(MiniGamePopupType type);
  inline static MiniGamePopupUIManager* _instance = nullptr;
};

namespace UI {

class GemBonusGraphic : public SceneBehaviour {
  KVRT_TYPE(GemBonusGraphic, SceneBehaviour, "MiniGames.UI.GemBonusGraphic")

 public:
  GemBonusGraphic() = default;
  GemBonusGraphic(const GemBonusGraphic& other) = default;

  Engine::Ref<Engine::GameObject> gemBonusTemplate;
  std::string textMultiplierObjectName, spriteGemObjectName, spriteTicketObjectName;
  Engine::Ref<Engine::GameObject> tempGraphicForDesign;
  std::vector<Engine::Ref<Engine::GameObject>> uiToHide;
  Engine::Ref<Engine::GameObject> gemBonusGraphic;
  Engine::Ref<Engine::UILabel> bonusMultiplierText;
  Engine::Ref<Engine::UISprite> gemSprite;
  Engine::Ref<Engine::UITexture> ticketSprite;

 protected:
  void OnEnable() override;
};

}  // namespace UI
}  // namespace MiniGames
