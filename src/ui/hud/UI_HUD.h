#pragma once
// The world HUD: the persistent window of the "Main" scene through which the player reaches
// every feature, and the holder of UI state several features share.
//
// Every frame (once the core is loaded) it decides which of its groups are shown (pack and
// forest-run buttons, den groups, the room name or the tutorial label, the map button's touch
// area) and whether it is visible at all (hidden during cut scenes, mini-game, lobby and
// main-menu levels, the log-in window, full-screen windows, a local prize-pal opening). A level
// change into a world, den or hideout level slides it in (the tween id "UI_HUD" played backward
// from its start); a level load forces one hidden frame. Return opens typed chat in a world room
// when no window or popup is open (in a role-play den regardless). `ToggleBoxColliders` switches
// its touch areas, keeping the chat, phrase-chat, emote and action buttons on when asked.
//
// What the buttons open, the alert badges and the loading spinner are in UI_HUDButtons.cpp.
// Kept from before: the room name (`SetRoomName`), the den owner, the den's visitors (shared), the second
// standard button skin and the picture loading indicator templates. The instance is taken at the
// engine's wake too, so code running before the first managed pass finds the HUD.
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "ui/framework/IHud.h"
#include "ui/framework/KVRTWindow.h"

class AvatarAccessorySetDef;
class ClothingInfo;
class CoreAudioSource;
class DenAudioItemInfo;
class DenRoomItemInfo;
class DenStoreUpdateMessage;
class FacilitatorChangeLanguageMessage;
class FacilitatorCurrencyUpdateMessage;
class FacilitatorDisciplineMessage;
class FriendPointStatusMessage;
class IMessage;
class KVRTWindow;
class Message;
class QuibPushXtMessage;
class QuibReadXtMessage;
class UI_ChatHistory;
class TreasureHuntDef;
class UI_Currency;
class UI_Btn_Promo;
class UI_TutorialObject;
namespace Engine {
class BoxCollider;
class Camera;
class RenderTexture;
class UIButton;
class UIGrid;
class UILabel;
class UITexture;
class UIWidget;
}  // namespace Engine

class UI_HUD : public KVRTWindow, public IHud {
  KVRT_TYPE(UI_HUD, KVRTWindow, "UI_HUD")
  KVRT_MEMBERS(UI_HUD)

 public:
  UI_HUD();
  UI_HUD(const UI_HUD& other);
  ~UI_HUD() override;
  static UI_HUD* instance() { return _instance.get(); }

  // --- template ---
  Engine::Ref<UI_Currency> currency;
  Engine::Ref<Engine::GameObject> groupOnOff;
  Engine::Ref<Engine::UIGrid> gridTLMenu;
  Engine::Ref<Engine::GameObject> groupTopLeft;
  Engine::Ref<Engine::UIWidget> widgetFadeToBlack;
  Engine::Ref<Engine::GameObject> groupBR_HUD, groupBR_DEN, groupDenHotSpotButton;
  Engine::Ref<Engine::GameObject> groupStoreButton;
  // The close buttons shown over the emotes and actions buttons while those windows are open.
  Engine::Ref<Engine::GameObject> groupActionsMenuClose, groupEmotesMenuClose;
  Engine::Ref<Engine::UIButton> chatButton, bubbleChatButton, emoteButton, actionButton, currencyButton;
  Engine::Ref<Engine::UILabel> labelUsername, labelCurrentLevel, labelTutorial;
  Engine::Ref<Engine::UITexture> textureAvatarCustomize, textureAvatarAction;
  // What the preview stage draws into when its theme asks for a texture; none until a renderer sets one.
  Engine::Ref<Engine::RenderTexture> renderTextureAvatarViewer;
  // The accessory set the clothing window showed last.
  std::shared_ptr<AvatarAccessorySetDef> currentAccessorySet;
  // Clothing records the player has not looked at yet (the clothing tiles mark them new).
  std::vector<std::shared_ptr<ClothingInfo>> newAvatarAccessoryInfos, newPetAccessoryInfos;
  Engine::Ref<Engine::GameObject> groupCurrentTreasureHunts, groupCurrentTreasureHunts2;
  Engine::Ref<Engine::UILabel> labelCurrentTreasureHunts;
  Engine::Ref<Engine::GameObject> groupIsGuest, groupDebugHUDOn, groupNoParentEmail, groupMonthlyRewardsNewBadge,
      groupDailySpinAvailable;
  Engine::Ref<Engine::UIButton> buttonMap, buttonDen;
  // The avatar and avatar-switch buttons, which avatar volumes switch off while they dress one.
  Engine::Ref<Engine::UIButton> avatarButton, avatarSwitchButton;
  Engine::Ref<Engine::BoxCollider> buttonNamebadge;
  Engine::Ref<Engine::Transform> transformLeftButtons;
  Engine::Ref<Engine::GameObject> groupPackButton, groupIconNoPack, groupForestRunButton, groupForestRunButton_Dark,
      groupForestRunButtonFriendship, groupForestRunButtonFriendship_Dark, groupPackNotication,
      groupRedemptionLedgerButton;
  Engine::Ref<Engine::GameObject> skinButtonMaster2;
  Engine::GameObject* SkinButtonMaster2() const override;
  // The small loading indicator put on pictures while they load (its root may carry a sprite).
  Engine::Ref<Engine::GameObject> sharedLoading;
  Engine::Ref<Engine::GameObject> groupLoading;
  // Badges, notices and the groups the buttons and alerts show and hide.
  Engine::Ref<Engine::GameObject> unreadQuibsIcon;
  Engine::Ref<Engine::UILabel> unreadQuibsNumber;
  Engine::Ref<Engine::GameObject> groupBubbleChatOff, groupCantTrade, groupBuddyListAlert, groupMiniGameRewardAlert,
      groupFriendPointAlert, groupInventoryAddedClothing, groupInventoryAddedDenItem, groupChatCloseButton,
      groupBubbleChatCloseButton, _denInfoButton;
  Engine::Ref<Engine::UILabel> labelBuddyListAlert, labelMiniGameRewardAlert;
  Engine::Ref<CoreAudioSource> quibCounterSound;

  // --- state ---
  bool isVisible = true;
  bool IsVisible() const { return isVisible; }
  bool chatOnEnter = true;
  bool fadedHUD = false;
  bool fadeIfInactive = true;
  bool _packsOpen = false, _forestRunsOpen = false, _friendshipRun = false, _runLobbySwapping = false;
  std::string currentDenOwnerUsername;
  // The other players in the den the local player is in.
  inline static std::set<std::string> denVisitors;
  // Den songs and den rooms received and not yet seen: the den drawers mark their tiles new.
  inline static std::vector<std::shared_ptr<DenAudioItemInfo>> newDenAudioInfos;
  inline static std::vector<std::shared_ptr<DenRoomItemInfo>> newDenInfos;
  std::vector<std::string> _prizePalsBeingOpened;
  bool _prizePalOpeningLocal = false;
  bool PrizePalOpeningLocal() const override { return _prizePalOpeningLocal; }
  const std::vector<std::string>& PrizePalsBeingOpened() const override { return _prizePalsBeingOpened; }
  // Pet stations whose camera zoom hides the actor overlays (none registers yet).
  bool petStationZooming() const override { return false; }

  // --- operations ---
  void SetVisibility(bool visible);
  void TweenIn() override;
  void TweenOut() override;
  void ToggleBoxColliders(bool inValue, bool inKeepSocialButtonsEnabled) override;
  void ToggleTutorialElements(int32_t inType, bool inValue);
  void TurnOnAllTutorialObjects();
  void OnCutSceneStart() { _showingCutScene = true; }
  void OnCutSceneEnd() { _showingCutScene = false; }
  void SetRoomName(const std::string& inDisplayName, const std::string& inDisplayNameDefID);
  const std::string& RoomName() const { return roomName_; }
  void UpdateUsernameLabel() override;
  void SetPrizePalOpening(bool inValue, const std::string& inUsername);
  void SetTreasureHuntCount(int32_t count);
  // Does nothing but count (tests read the count).
  void UpdateTreasureHuntCount() override { ++treasureHuntCountUpdates; }
  int32_t treasureHuntCountUpdates = 0;
  void DebugHideUI();
  void DebugShowUI();
  // Opens typed chat: the keyboard in chat mode, unless it is open already.
  void OpenChat();
  // The world map button: opens the world map.
  void BtnClicked_OpenMap() override;
  // The den action: loads the local player's own den and closes all windows.
  void BtnClicked_Den();
  // The spinner, then the games window.
  void BtnClicked_Games();
  // The emotes and actions buttons open their windows (WindowUtils' shortcuts).
  void BtnClicked_Emotes();
  void BtnClicked_Actions();
  // Opens the trade window on the player's public trade list.
  void BtnClicked_Trade();
  // Ignored while a customizer exists, the loading screen shows or fades, or the spinner shows;
  // else the spinner and the customizer in Avatar mode on its Clothing menu.
  void BtnClicked_CustomizeAvatar();
  // The buddy button: ignored while the spinner shows; an open or opening buddy list closes at
  // once (forced, no animation); otherwise the spinner, then the social window "UI_Window_Socialize"
  // when global "84484" is on, else the buddy list "UI_Window_BuddyList".
  void BtnClicked_OpenBuddyList();
  // The mail button: the spinner, then the mail inbox "UI_Window_Mail".
  void BtnClicked_QuibInbox();
  int32_t chatOpenings = 0;
  // The loading spinner. Every show schedules a hide 5 s of game time later, and scheduled hides
  // are never cancelled: a second show within 5 s is hidden when the first one's time runs out.
  void Loading(bool on) override;
  bool IsLoading() const { return loading_; }

  // --- buttons (UI_HUDButtons.cpp) ---
  // The trade chat history while a trade window exists, else the world one.
  UI_ChatHistory* GetActiveChatHistory() const;
  Engine::Ref<UI_ChatHistory> _chatHistoryGlobal, _chatHistoryTrade;
  void BtnClicked_NeedParentEmail();
  void BtnClicked_Store2D() {}
  void BtnClicked_SwitchAvatar();
  void BtnClicked_Settings();
  void BtnClicked_MonthlyRewards();
  void BtnClicked_News();
  void BtnClicked_Chat();
  // Suspended trading: the OK popup "20349" and the spinner off; else the trade window from its
  // bundle, set to its trade-list mode, with the HUD's groups hidden until the frame rules show them.
  void BtnClicked_OpenTradeWindow();
  void BtnClicked_BubbleChat();
  void BtnClicked_BubbleChatClose();
  void BtnClicked_ActionsClose();
  void BtnClicked_EmotesClose();
  void BtnClicked_ChangeDen();
  // Ignored without a local avatar, and while its mover is not walking the world unless a tip
  // window is up; else hides the world chat history's panel and opens den customisation.
  void BtnClicked_Mode_Customize();
  // Closes the windows (not popups); once no den customiser is left, starts hot-spot customisation
  // in a hot-spot customisation den, else the den customiser on its Furniture menu; a non-member
  // whose den holds advanced-decoration changes is warned once per run ("89321", titled "89320").
  void OpenDenCustomization();
  void BtnClicked_HotSpotButton();
  void BtnClicked_DenBuddyCard();
  void BtnClicked_DenInfo();
  void BtnClicked_NameBadge() {}
  void BtnClicked_ToggleCurrency();
  void BtnClicked_Parties();
  void BtnClicked_DailyGifts();
  // The yes/no popup "17697" ("17520" yes, "2561" no); "btn_yes" resets the game.
  void BtnClicked_LogOut();
  void OnConfirmLogOut(const std::string& inButtonName);
  // Asks the server for the device language; its answer "Network.fl" logs in again into the
  // current world room (or the Meadow).
  void BtnClicked_BackToOriginLanguage();
  void OnLanguageChanged(FacilitatorChangeLanguageMessage& message);
  void BtnClicked_AR();
  void GotoAR() { BtnClicked_AR(); }
  void BtnClicked_OpenRedemptionLedger();
  void BtnClicked_Packs();
  void BtnClicked_ForestRun();
  void BtnClicked_ForestRunFriendship();
  void BtnClicked_MovieScreen() { ++movieScreenTouches; }
  int32_t movieScreenTouches = 0;
  void OnForestRunButton(const std::string& inCustomRun);
  void CloseAndReopenPackRun(const std::string& inCustomRun);
  void OnLobbyCountdown(Message& message);
  void CloseEmoteWindow();
  void CloseActionsWindow();
  void CloseChatWindow();
  void CloseBubbleChatWindow();
  void ToggleChatCloseButton(bool on);
  void ToggleBubbleChatCloseButton(bool b);
  void PlayClickTween_Actions();
  void PlayClickTween_Emotes();
  void PlayClickTween_BubbleChat();
  void PlayClickTween_Chat();
  void ToggleDenCustomizeButton(bool on);
  void ToggleDenInfoButton(bool on) override;
  void RefreshDenButtons();
  void SetLedgerButtonActive(bool on);
  bool _showedAdvancedDenDecoratingWarning = false;

  // --- alerts (UI_HUDButtons.cpp) ---
  void UpdateUnreadQuibs();
  void OnQuibPush(QuibPushXtMessage& message);
  void OnQuibRead(QuibReadXtMessage& message);
  void UpdateCanChat();
  void UpdateCanTrade();
  void OnDisciplined(FacilitatorDisciplineMessage& message);
  void UpdateBuddyAlert();
  void UpdateBuddyListAlert(Message& message);
  void OnUserVarGet(Message& message);
  void OnFriendPointStatus(FriendPointStatusMessage& message);
  bool FriendPointAlertState() const { return _friendPointAlertState; }
  void SetFriendPointAlertState(bool on);
  void UpdateFriendPointStatusAlert();
  void UpdateMiniGameRewardAlert();
  void OnMiniGameRewardUpdate(Message&) { UpdateMiniGameRewardAlert(); }
  void OnCurrencyGifted(FacilitatorCurrencyUpdateMessage& message);
  void OnDenStoreUpdate(DenStoreUpdateMessage& message);
  // Shows the promo buttons in order while the number already shown is at most the limit (5; 2
  // with 1 to 3 active potions; 1 with 4 or more), so 6, 3 or 2 of them, and hides the rest.
  void RefreshPromoButtons();
  void PlayInventoryAddedClothing();
  void PlayInventoryAddedDenItem();

  // --- managed calls ---
  void MAwake() override;
  void MOnEnable() override;
  void MStart() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoginEvent(Message& message);
  void OnLevelLoaded(IMessage& message);
  void OnLanguageChanged(Message& message);
  void OnTradeWindowDownloaded(KVRTWindow* window);
  void StartDenCustomization();
  using FacilitatorLanguageHandler = void (UI_HUD::*)(FacilitatorChangeLanguageMessage&);
  static FacilitatorLanguageHandler OnFacilitatorLanguage();
  void RegisterAlertListeners(bool add);
  void SetEnableListeners(bool on);
  void OnKeyboard(IMessage& message);
  void FindColliders();
  // The buttons the HUD answers itself, found by their object names.
  void BindButtons();
  void CheckTutorials();
  void RegisterAwakeListeners(bool add);
  bool ShouldHide() const;
  bool TutorialLand() const;
  bool LobbyLevel() const;

  inline static Engine::Ref<UI_HUD> _instance;
  std::string _lastLevel;
  bool _showingCutScene = false;
  bool _registeredForListeners = false;
  bool _awakeListeners = false;
  std::vector<Engine::Ref<Engine::BoxCollider>> _allColliders, _bubbleChatColliders, _chatKeyboardColliders,
      _emoteColliders, _actionColliders;
  bool _collidersFound = false;
  bool _buttonsBound = false;
  Engine::Ref<Engine::BoxCollider> _colliderButtonMap;
  std::vector<Engine::Ref<UI_TutorialObject>> _tutorialObjects;
  std::vector<Engine::Ref<UI_Btn_Promo>> _promoButtons;
  bool _promoButtonsTaken = false;
  bool loading_ = false;
  bool _friendPointAlertState = false;
  bool _friendPointListening = false;
  bool _alertListeners = false;
  bool _languageListening = false;
  std::string roomName_;
};
