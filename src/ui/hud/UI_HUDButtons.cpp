// The HUD's buttons, closers and toggles, its alert badges and notices, and the loading spinner.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/SplashError.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MazeChartData.h"
#include "data/defs/LevelDef.h"
#include "data/defs/PurchasableEnums.h"
#include "data/features/MiniGameDefs.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "ui/dens/UI_DenCustomize.h"
#include "dens/HotSpotManager.h"
#include "economy/AchievementManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SystemLanguage.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "model/LobbyInfo.h"
#include "minigames/framework/LobbyManager.h"
#include "minigames/framework/UI_Popup_MazeRunnerHosted.h"
#include "minigames/framework/UI_Window_MazeRunnerLobby.h"
#include "minigames/framework/UI_Window_MiniGameLobby.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "net/replies/social/BuddyMessages.h"
#include "net/replies/social/QuibMessages.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "social/BuddyManager.h"
#include "social/UI_Window_BubbleChat.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIUtils.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/WindowButtons.h"
#include "ui/hud/UI_HUD.h"
#include "ui/input/KeyboardManager.h"
#include "ui/inventory/UI_Window_ActivePotions.h"
#include "ui/journey/UI_Window_Map3D.h"
#include "ui/microgames/UI_Window_Tip.h"
#include "ui/journey/UI_Window_VelmoraJournal.h"
#include "ui/social/UI_BuddyCard.h"
#include "ui/social/UI_BuddyList.h"
#include "ui/social/UI_ChatHistory.h"
#include "ui/social/UI_Window_Packs.h"
#include "ui/stores/UI_Btn_Promo.h"
#include "ui/stores/UI_Currency.h"
#include "ui/trading/UI_Window_Trade.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "world/RoomManager.h"

namespace {

constexpr float kHudSpinnerSeconds = 5;
constexpr const char* kHudTutorialLand = "18713";
constexpr const char* kHudTutorialBits = "20515";
constexpr const char* kHudMeadow = "1446";
constexpr const char* kHudFriendshipMaze = "65504";
constexpr const char* kHudARMiniGame = "45163";
constexpr const char* kHudNewSocial = "84484";

// An empty reference is ignored, so template groups may be missing. SetActive runs only when the
// object's own flag differs, so calling this again with the same value costs nothing and does not
// restart anything on the group.
void ShowHudGroup(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (Engine::GameObject* o = object.get(); o && o->activeSelf() != on) o->SetActive(on);
}

void PlayHudTween(const char* id) { UIUtils::PlayTweenGroup(Engine::TweenId(id), true, true); }

// The buttons the HUD answers itself, by their object names.
struct HudButton {
  const char* name;
  // Called on the live HUD by the closure made in BindButtons, so only member functions without
  // parameters and without a result fit the table.
  void (UI_HUD::*handler)();
};
// The names are compared exactly, including case. A button object renamed in the template simply
// matches nothing and BindButtons leaves it without a handler; no error is logged. A handler that
// is not listed here, such as BtnClicked_Chat, is not attached by BindButtons.
constexpr HudButton kHudButtons[] = {
    {"Games", &UI_HUD::BtnClicked_Games},
    {"Den", &UI_HUD::BtnClicked_Den},
    {"DenCustomize", &UI_HUD::BtnClicked_Mode_Customize},
    {"Emote", &UI_HUD::BtnClicked_Emotes},
    {"Action", &UI_HUD::BtnClicked_Actions},
    {"Map", &UI_HUD::BtnClicked_OpenMap},
    {"Trade", &UI_HUD::BtnClicked_OpenTradeWindow},
    {"CustomizeAvatar", &UI_HUD::BtnClicked_CustomizeAvatar},
    {"Buddies", &UI_HUD::BtnClicked_OpenBuddyList},
    {"Mail", &UI_HUD::BtnClicked_QuibInbox},
    {"Settings", &UI_HUD::BtnClicked_Settings},
    {"LogOut", &UI_HUD::BtnClicked_LogOut},
    {"DailyGifts", &UI_HUD::BtnClicked_DailyGifts},
    {"Parties", &UI_HUD::BtnClicked_Parties},
    {"MonthlyRewards", &UI_HUD::BtnClicked_MonthlyRewards},
    {"News", &UI_HUD::BtnClicked_News},
    {"Packs", &UI_HUD::BtnClicked_Packs},
    {"ForestRun", &UI_HUD::BtnClicked_ForestRun},
    {"ForestRunFriendship", &UI_HUD::BtnClicked_ForestRunFriendship},
    {"BackToOriginLanguage", &UI_HUD::BtnClicked_BackToOriginLanguage},
};

}  // namespace

void UI_HUD::BindButtons() {
  // The flag is set before the walk and never cleared here, so a repeated call cannot add the
  // handlers again, which would make one click run its action twice. Buttons put under the HUD
  // after the first call are not bound.
  if (_buttonsBound) return;
  _buttonsBound = true;
  // Passing true includes inactive children, which matters because many button groups are hidden
  // while the HUD is being set up.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true)) {
    const std::string& name = button->gameObject()->name();
    for (const HudButton& b : kHudButtons)
      if (name == b.name) {
        // The closure keeps a reference to the HUD and tests it at click time, so a click that
        // arrives after the HUD is gone does nothing. The member pointer is copied in because the
        // loop variable does not outlive the loop.
        button->onClick.Add([self = Engine::Ref<UI_HUD>(this), handler = b.handler] {
          if (UI_HUD* hud = self.get()) (hud->*handler)();
        });
        // Names in the table are unique, so the search ends at the first match. The outer loop
        // goes on, so two buttons with the same object name both get the handler.
        break;
      }
  }
}

// --- spinner ---

void UI_HUD::Loading(bool on) {
  // The flag is kept apart from the group, so IsLoading and the click guards that read loading_
  // work even when the template has no loading group.
  loading_ = on;
  ShowHudGroup(groupLoading, on);
  // The timer below itself calls Loading(false). Without this return each hide would schedule
  // another hide, and the chain would never end.
  if (!on) return;
  // Several click handlers turn the spinner on and never turn it off themselves; this timed hide
  // is what ends it for them if nothing else calls Loading(false) sooner.
  OV::Waiters::WaitController::DoAfterWait(kHudSpinnerSeconds, [self = Engine::Ref<UI_HUD>(this)] {
    if (self) self->Loading(false);
  });
}

UI_ChatHistory* UI_HUD::GetActiveChatHistory() const {
  // The choice is made anew on each call and the chosen reference may be empty, so callers must be
  // ready for null.
  return UI_Window_Trade::instance() ? _chatHistoryTrade.get() : _chatHistoryGlobal.get();
}

// --- buttons ---

void UI_HUD::BtnClicked_Den() {
  RoomManager::LoadDenLevel(UserInfo::Me::UserName(), false);
  KVRTWindowManager::CloseAll(false, nullptr);
}

void UI_HUD::BtnClicked_NeedParentEmail() { KVRTWindowManager::OpenWindow("UI_Window_ParentPermission", nullptr); }

void UI_HUD::BtnClicked_SwitchAvatar() {
  Loading(true);
  UI_AvatarCustomizer::Open(UI_AvatarCustomizer::Mode::Avatar, UI_AvatarCustomizer::Menu::Switch, nullptr, nullptr);
}

void UI_HUD::BtnClicked_CustomizeAvatar() {
  const UI_ProgressScreen* screen = UI_ProgressScreen::instance();
  // The spinner test has to come before Loading(true), since that call sets loading_ and the guard
  // would then reject its own click. A missing progress screen counts as not showing.
  if (UI_AvatarCustomizer::instance() || (screen && screen->IsVisibleOrFading()) || loading_) return;
  Loading(true);
  UI_AvatarCustomizer::Open(UI_AvatarCustomizer::Mode::Avatar, UI_AvatarCustomizer::Menu::Clothing, nullptr, nullptr);
}

void UI_HUD::BtnClicked_OpenBuddyList() {
  // This test comes before the look at the list, so a click during the spinner does not even close
  // a list that is already open.
  if (loading_) return;
  if (UI_BuddyList* list = UI_BuddyList::instance(); list && list->IsOpenOrOpening()) {
    // Closing returns before the spinner is turned on, because no window is about to load that
    // would need it.
    list->Close(true, false);
    return;
  }
  Loading(true);
  // The global is read on each click, so the choice of window follows the chart's current value
  // and is not fixed when the HUD starts.
  const bool social = GlobalChartData::GetBoolWithDefID(kHudNewSocial);
  KVRTWindowManager::OpenWindow(social ? "UI_Window_Socialize" : UI_BuddyList::_windowId, nullptr);
}

void UI_HUD::BtnClicked_Settings() {
  Loading(true);
  KVRTWindowManager::OpenWindow("UI_Window_Settings", nullptr);
}

void UI_HUD::BtnClicked_QuibInbox() {
  Loading(true);
  KVRTWindowManager::OpenWindow(UIWindowId::QuibInbox, nullptr);
}

void UI_HUD::BtnClicked_MonthlyRewards() {
  // The badge object is destroyed, not just hidden, and the reference is cleared with it. Later
  // clicks skip this block, and it cannot be shown again through this field.
  if (groupMonthlyRewardsNewBadge) {
    Engine::Object::Destroy(groupMonthlyRewardsNewBadge.get());
    groupMonthlyRewardsNewBadge = nullptr;
  }
  // This writes to the same user variable that UpdateBuddyAlert reads with bit 2. The numbers used
  // with that variable must stay distinct, or one notice would switch off another.
  UserInfo::Me::SetUserVar(kHudTutorialBits, 24, true, false);
  // Closing comes before opening, so that the sweep cannot take the new window with it.
  KVRTWindowManager::CloseAll(true, nullptr);
  KVRTWindowManager::OpenWindow("UI_Window_MonthlyRewards", nullptr);
}

void UI_HUD::BtnClicked_News() {
  KVRTWindowManager::CloseAll(true, nullptr);
  UI_Window_VelmoraJournal::Open("", false);
}

void UI_HUD::BtnClicked_Chat() {
  if (UI_Window_Packs::exists) UI_Window_Packs::CloseWindow();
  OpenChat();
}

void UI_HUD::OpenChat() {
  // Counts requests, not keyboards shown: it rises as well when the language popup appears
  // instead, when there is no keyboard manager and when the keyboard is already open.
  ++chatOpenings;
  // A player whose language is Russian gets a popup instead of the keyboard where Russian is not
  // supported. Both conditions must hold, so other languages are never stopped here.
  if (!SharedUtils::RussianSupported() && SharedUtils::IsRussian()) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("43032"));
    return;
  }
  KeyboardManager* keyboard = KeyboardManager::instance();
  // A keyboard that is already open is left alone in whatever mode it is in; it is not switched to
  // chat.
  if (keyboard && !KeyboardManager::KeyboardOpen()) keyboard->Open(KeyboardType::Chat);
}

void UI_HUD::BtnClicked_OpenTradeWindow() {
  Loading(true);
  // The suspended branch turns the spinner off itself because no window follows whose arrival
  // would do it.
  if (UserInfo::Me::IsTradeAndGiftingSuspended) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("20349"));
    Loading(false);
    return;
  }
  // The window comes from a bundle and may arrive later, so its mode is set in the callback and
  // not here. The callback tests the HUD reference first, as the HUD may be gone by then.
  KVRTWindowManager::StartBundledWindow(UI_Window_Trade::windowId, [self = Engine::Ref<UI_HUD>(this)](KVRTWindow* w) {
    if (self) self->OnTradeWindowDownloaded(w);
  });
  ShowHudGroup(groupOnOff, false);
}

// The window handed to the callback is not used; it is looked up again by its id and type. If it
// is not there, only the spinner is turned off and no mode is set.
void UI_HUD::OnTradeWindowDownloaded(KVRTWindow*) {
  Loading(false);
  if (auto* trade = KVRTWindowManager::GetWindow<UI_Window_Trade>(UI_Window_Trade::windowId))
    trade->SetMode(UI_Window_Trade::Mode::TradeListEdit);
}

void UI_HUD::BtnClicked_OpenMap() {
  Loading(true);
  UI_Window_Map3D::OpenWindow();
  RemoteAnalyticsManager::LogEventWithUUID("world_map_opened", true);
}

void UI_HUD::BtnClicked_BubbleChat() {
  UI_Window_BubbleChat::OpenWindow(0, false);
  PlayClickTween_BubbleChat();
  KVRTWindowManager::CloseWindow(UI_Window_Packs::windowId, true, false);
}

void UI_HUD::BtnClicked_BubbleChatClose() {
  UI_Window_BubbleChat::CloseWindow();
  PlayClickTween_BubbleChat();
}

void UI_HUD::BtnClicked_Actions() {
  KVRTWindow* actions = KVRTWindowManager::GetWindow("UI_Window_Actions");
  // The button works as a toggle. A window that exists but is not open counts as closed, so the
  // click goes on to open it. The early return keeps the click animation from playing twice, since
  // BtnClicked_ActionsClose plays it too.
  if (actions && actions->IsOpen()) return BtnClicked_ActionsClose();
  WindowUtils::OpenActions();
  PlayClickTween_Actions();
}

void UI_HUD::BtnClicked_ActionsClose() {
  CloseActionsWindow();
  PlayClickTween_Actions();
}

void UI_HUD::BtnClicked_Emotes() {
  WindowUtils::OpenEmotes();
  PlayClickTween_Emotes();
}

void UI_HUD::BtnClicked_EmotesClose() {
  // In the tutorial land the emotes window cannot be closed by this button. The test is here and
  // not in CloseEmoteWindow, so code that calls that method directly can still close it there.
  if (TutorialLand()) return;
  CloseEmoteWindow();
  PlayClickTween_Emotes();
}

void UI_HUD::BtnClicked_ChangeDen() {
  // The world history is closed before the den switch menu opens; the customise button further
  // down only hides its panel.
  if (UI_ChatHistory* history = _chatHistoryGlobal.get()) history->CloseChatHistory();
  UI_DenCustomize::Open(UI_DenCustomize::Menu::Switch);
}

void UI_HUD::BtnClicked_Mode_Customize() {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return;
  const Actor_Mover_World* mover = avatar->Mover();
  // Without a mover the avatar counts as not walking, so the click then passes only while a tip
  // window exists.
  const bool walking = mover && mover->State() == ActorMoverState::MoveInWorld;
  if (!walking && !UI_Window_Tip::instance()) return;
  if (UI_ChatHistory* history = _chatHistoryGlobal.get()) history->HidePanel();
  OpenDenCustomization();
}

void UI_HUD::OpenDenCustomization() {
  KVRTWindowManager::CloseAll(true, nullptr);
  // CloseAll may leave the old customiser alive for a while. Waiting until its instance is null
  // keeps StartDenCustomization from opening a new one over one that is still going away.
  OV::Waiters::WaitController::DoAfter([] { return UI_DenCustomize::instance() == nullptr; },
                                       [self = Engine::Ref<UI_HUD>(this)] {
                                         if (UI_HUD* hud = self.get()) hud->StartDenCustomization();
                                       });
}

void UI_HUD::StartDenCustomization() {
  // Without a hot-spot manager the den is treated as an ordinary one and gets the Furniture menu.
  HotSpotManager* hotSpots = HotSpotManager::instance();
  if (hotSpots && hotSpots->isHotSpotCustomizationDen)
    hotSpots->BtnClicked_StartHotspotCustomization();
  else
    UI_DenCustomize::Open(UI_DenCustomize::Menu::Furniture);
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  // An unknown user counts as a non-member. The den is examined last, only when membership and the
  // earlier warning have not already settled the matter.
  if ((me && me->isMember()) || _showedAdvancedDenDecoratingWarning || !DenItemManager::DenContainsAdvDDChanges()) return;
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("89321"), LocalizationChartData::GetString("89320"));
  // Set only once the popup is really queued, so opening a den without such changes first does not
  // use up the single warning.
  _showedAdvancedDenDecoratingWarning = true;
}

void UI_HUD::BtnClicked_HotSpotButton() {
  if (HotSpotManager* hotSpots = HotSpotManager::instance()) hotSpots->BtnClicked_HotSpotButton();
}

void UI_HUD::BtnClicked_DenBuddyCard() {
  const std::string& owner = RoomManager::CurrentDenUserName;
  std::string me;
  if (Avatar_Local::instance())
    if (const std::shared_ptr<UserInfo> user = UserInfo::Me::User()) me = user->displayUserName();
  // Without a local avatar or user record the name stays empty and cannot equal a non-empty owner,
  // so the MyDen test is then what keeps the player's own card from opening.
  if (!owner.empty() && owner != me && !DenManager::MyDen()) UI_BuddyCard::Open(owner);
}

void UI_HUD::BtnClicked_DenInfo() { KVRTWindowManager::OpenWindow("UI_Window_DenInfo", nullptr); }

void UI_HUD::BtnClicked_ToggleCurrency() {
  if (currency) currency->ToggleCurrency();
}

void UI_HUD::BtnClicked_Parties() {
  Loading(true);
  KVRTWindowManager::CloseAll(true, nullptr);
  KVRTWindowManager::OpenWindow("UI_Window_Parties", nullptr);
  // The currency display is dismissed only if it is on, as ToggleCurrency may have left it in
  // either state.
  if (currency && currency->IsOn()) currency->HideCurrency();
}

void UI_HUD::BtnClicked_Games() {
  Loading(true);
  KVRTWindowManager::OpenWindow("UI_Window_Games", nullptr);
}

void UI_HUD::BtnClicked_DailyGifts() {
  Loading(true);
  KVRTWindowManager::OpenWindow("UI_Window_DailyGifts", nullptr);
}

void UI_HUD::BtnClicked_LogOut() {
  KVRTWindowManager::QueuePopupYesNo(
      LocalizationChartData::GetString("17697"), "",
      [self = Engine::Ref<UI_HUD>(this)](const std::string& button) {
        if (self) self->OnConfirmLogOut(button);
      },
      LocalizationChartData::GetString("17520"), LocalizationChartData::GetString("2561"));
}

void UI_HUD::OnConfirmLogOut(const std::string& inButtonName) {
  // The popup reports the name of the button pressed. Anything other than this exact name,
  // including \"no\", leaves the session untouched.
  if (inButtonName != "btn_yes") return;
  CoreSharedUtils::CoreReset(SplashError::NONE);
  KVRTWindowManager::CloseWindow("UI_Window_Settings", true, false);
}

void UI_HUD::BtnClicked_BackToOriginLanguage() {
  Loading(true);
  // The flag keeps repeated clicks from adding the listener twice, which would handle one answer
  // twice. The request itself is sent on each click. Listening starts before the request goes out,
  // so the answer cannot be missed.
  if (!_languageListening) {
    CoreMessageManager::AddListener("Network.fl", this, OnFacilitatorLanguage());
    _languageListening = true;
  }
  FacilitatorXtHandler::RequestChangeLanguage(LanguageIDUtil::SystemLanguageToLanguageId(Engine::DeviceSystemLanguage()));
}

void UI_HUD::OnLanguageChanged(FacilitatorChangeLanguageMessage&) {
  // The answer is used once: the listener is dropped and the flag cleared, so a later click on the
  // button can subscribe again.
  CoreMessageManager::RemoveListener("Network.fl", this, OnFacilitatorLanguage());
  _languageListening = false;
  // The automatic log-in, the room name and the language all have to be set before CoreReset at
  // the end, because the log-in that follows the reset depends on them.
  NetworkManager::AutoLogin = true;
  const RoomManager* rooms = RoomManager::instance();
  const LevelDef* current = rooms ? rooms->CurrentLevelDef() : nullptr;
  std::string room;
  // Only a world level can be returned to. From a den, any other level type or no level at all,
  // the Meadow is used, and if its definition is missing too the room name stays empty.
  if (current && current->levelType == ELevelType::WORLD)
    room = current->defName;
  else if (const std::shared_ptr<LevelDef> meadow = LevelChartData::GetDefWithDefID(kHudMeadow))
    room = meadow->defName;
  // Level names use a slash where the log-in room name needs a dot, so \"a/b\" becomes \"a.b\".
  std::replace(room.begin(), room.end(), '/', '.');
  NetworkManager::AutoLoginRoomName = room;
  // In the editor the stored language is left as it is; the reset and the new log-in still happen.
  if (!Engine::Application::isEditor()) CoreGlobalSettingsManager::SetLanguage(Engine::DeviceSystemLanguage());
  CoreSharedUtils::CoreReset(SplashError::NONE);
}

// OnLanguageChanged has two overloads. The declared return type picks the one that takes the
// facilitator message, and adding and removing the listener both go through here, so they name the
// same method.
UI_HUD::FacilitatorLanguageHandler UI_HUD::OnFacilitatorLanguage() { return &UI_HUD::OnLanguageChanged; }

void UI_HUD::BtnClicked_AR() { SharedUtils::LoadMiniGame(kHudARMiniGame, {}); }

void UI_HUD::BtnClicked_OpenRedemptionLedger() {
  KVRTWindowManager::OpenWindow("UI_Window_Redemption_Ledger", nullptr);
}

void UI_HUD::BtnClicked_Packs() {
  // The choice rests on whether the window exists, not on _packsOpen, so it holds even if the
  // window was closed by something other than this button.
  if (UI_Window_Packs::exists) {
    UI_Window_Packs::CloseWindow();
    _packsOpen = false;
    return;
  }
  UI_Window_Packs::OpenWindow();
  _packsOpen = true;
}

void UI_HUD::BtnClicked_ForestRun() { OnForestRunButton(""); }

void UI_HUD::BtnClicked_ForestRunFriendship() { OnForestRunButton(kHudFriendshipMaze); }

void UI_HUD::OnForestRunButton(const std::string& inCustomRun) {
  if (!UserInfo::Me::User()) {
    Dbg::LogError("User is NULL");
    return;
  }
  // The button for the kind of run already showing closes the lobby. With a custom lobby open,
  // \"65504\" gives true == true and closes it; the plain button passes an empty string, gives
  // true == false, and goes on to swap lobbies. Only custom or not is compared, not which custom
  // run.
  if (UI_Window_MazeRunnerLobby::exists && UI_Window_MazeRunnerLobby::isCustomRun == !inCustomRun.empty()) {
    UI_Window_MazeRunnerLobby::CloseWindow(true, false);
    _forestRunsOpen = false;
    return;
  }
  // Being in a lobby matters only when the new run belongs to another mini-game. The player is
  // then asked to leave first, and the swap happens only through the callback. If no maze is found
  // the id is empty, which differs from any lobby with an id, so the question is asked.
  if (const std::shared_ptr<LobbyInfo> lobby = LobbyManager::MyLobbyInfo) {
    std::shared_ptr<MazeDef> maze =
        inCustomRun.empty() ? MiniGames::MazeRunner::MazeRunnerGame::GetAvailableMazeDef() : MazeChartData::GetDefWithDefID(inCustomRun);
    const std::string miniGame = maze ? maze->minigameRef : std::string();
    if (miniGame != lobby->miniGameDefId) {
      // The run id is captured by value because the answer comes after this call has returned,
      // when the string behind the reference may be gone.
      LobbyManager::ShowLeaveConfirm(false, [self = Engine::Ref<UI_HUD>(this), inCustomRun] {
        if (self) self->CloseAndReopenPackRun(inCustomRun);
      });
      return;
    }
  }
  CloseAndReopenPackRun(inCustomRun);
}

void UI_HUD::CloseAndReopenPackRun(const std::string& inCustomRun) {
  // Stays true from the closing of the old lobby until the callback given to OpenWindow has run,
  // so the gap between the two can be told from a real closing.
  _runLobbySwapping = true;
  UI_Popup_MazeRunnerHosted::CloseWindow();
  if (UI_Window_MazeRunnerLobby::exists) UI_Window_MazeRunnerLobby::CloseWindow(false, true);
  // The new lobby is opened one frame later, which gives the old windows time to finish closing
  // before the same kind of window is created again.
  OV::Waiters::WaitController::DoAfterFrames(1, [self = Engine::Ref<UI_HUD>(this), inCustomRun] {
    if (!self) return;
    UI_Window_MazeRunnerLobby::OpenWindow(
        [self] {
          if (self) self->_runLobbySwapping = false;
        },
        inCustomRun);
    self->_forestRunsOpen = true;
  });
}

void UI_HUD::OnLobbyCountdown(Message&) {
  // The lookup must happen before CloseAll, which would remove the very windows it searches for.
  const bool found = KVRTWindowManager::GetWindow("UI_Window_MazeRunnerLobby") ||
                     KVRTWindowManager::GetWindow("UI_Window_MiniGameLobby");
  // This changes what the lobby window does when it closes, so it must come before CloseAll;
  // afterwards it would be too late.
  if (UI_Window_MiniGameLobby::exists) UI_Window_MiniGameLobby::OverrideLeaveLobbyOnClose();
  KVRTWindowManager::CloseAll(found, nullptr);
  Dbg::LogError("Closing all windows for Countdown");
}

// --- closers and toggles ---

void UI_HUD::CloseEmoteWindow() { KVRTWindowManager::CloseWindow("UI_Window_Emotes", true, false); }
void UI_HUD::CloseActionsWindow() { KVRTWindowManager::CloseWindow("UI_Window_Actions", true, false); }
void UI_HUD::CloseChatWindow() { KVRTWindowManager::CloseWindow("UI_Window_Chat", true, false); }
void UI_HUD::CloseBubbleChatWindow() { KVRTWindowManager::CloseWindow("UI_Window_BubbleChat", false, false); }

void UI_HUD::ToggleChatCloseButton(bool on) { ShowHudGroup(groupChatCloseButton, on); }

void UI_HUD::ToggleBubbleChatCloseButton(bool b) {
  ShowHudGroup(groupBubbleChatCloseButton, b);
  // The chat button and its close button take turns: one is shown exactly when the other is
  // hidden. The button is tested first because its game object is reached through it.
  if (bubbleChatButton) ShowHudGroup(Engine::Ref<Engine::GameObject>(bubbleChatButton->gameObject()), !b);
}

void UI_HUD::PlayClickTween_Actions() { PlayHudTween("Actions_Click"); }
void UI_HUD::PlayClickTween_Emotes() { PlayHudTween("Emotes_Click"); }
void UI_HUD::PlayClickTween_BubbleChat() { PlayHudTween("BubbleChat_Click"); }
void UI_HUD::PlayClickTween_Chat() { PlayHudTween("KeyboardChat_Click"); }

void UI_HUD::ToggleDenCustomizeButton(bool on) { ShowHudGroup(groupBR_DEN, on); }
void UI_HUD::ToggleDenInfoButton(bool on) { ShowHudGroup(_denInfoButton, on); }

void UI_HUD::RefreshDenButtons() {
  // Switching an active group off and on makes its objects go through their disable and enable
  // steps again, which refreshes what they show. Groups that are hidden are skipped, so this never
  // reveals one.
  for (const auto* group : {&groupBR_DEN, &groupBR_HUD})
    if (Engine::GameObject* g = group->get(); g && g->activeSelf()) {
      g->SetActive(false);
      g->SetActive(true);
    }
}

void UI_HUD::SetLedgerButtonActive(bool on) { ShowHudGroup(groupRedemptionLedgerButton, on); }

// --- alerts ---

void UI_HUD::RegisterAlertListeners(bool add) {
  // Calls that do not change the state are dropped, so listeners are neither added twice nor
  // removed twice. Any event added to the list below is then handled in both directions by the
  // same line.
  if (add == _alertListeners) return;
  _alertListeners = add;
  CoreMessageManager::SetListener(add, EventID::OnCurrencyGifted, this, &UI_HUD::OnCurrencyGifted);
  CoreMessageManager::SetListener(add, EventID::OnBuddyAdded, this, &UI_HUD::UpdateBuddyListAlert);
  CoreMessageManager::SetListener(add, EventID::OnMiniGameRewardUpdate, this, &UI_HUD::OnMiniGameRewardUpdate);
  CoreMessageManager::SetListener(add, "Network.ep", this, &UI_HUD::OnQuibPush);
  CoreMessageManager::SetListener(add, "Network.er", this, &UI_HUD::OnQuibRead);
  CoreMessageManager::SetListener(add, "Network.zg", this, &UI_HUD::OnUserVarGet);
  CoreMessageManager::SetListener(add, "Network.fd", this, &UI_HUD::OnDisciplined);
  // The friend-point listener has its own flag because OnFriendPointStatus removes it after the
  // first message. By the time everything is unregistered it may already be gone.
  if (add && !_friendPointListening) {
    CoreMessageManager::AddListener(this, &UI_HUD::OnFriendPointStatus);
    _friendPointListening = true;
  } else if (!add && _friendPointListening) {
    CoreMessageManager::RemoveListener(this, &UI_HUD::OnFriendPointStatus);
    _friendPointListening = false;
  }
  // Only BtnClicked_BackToOriginLanguage adds this listener, so there is nothing to add here, but
  // an answer still awaited must be dropped along with the others.
  if (!add && _languageListening) {
    CoreMessageManager::RemoveListener("Network.fl", this, OnFacilitatorLanguage());
    _languageListening = false;
  }
}

void UI_HUD::UpdateUnreadQuibs() {
  // The number is shown in full, with no upper cap: 120 unread gives \"120\". Zero or less gives
  // an empty text and hides the icon.
  const int32_t count = UserInfo::Me::NumUnreadQuibs;
  const std::string shown = count > 0 ? std::to_string(count) : "";
  if (unreadQuibsNumber) unreadQuibsNumber->text = shown;
  ShowHudGroup(unreadQuibsIcon, count > 0);
  Dbg::Log("#HUD# Mail badge \"" + shown + "\"" + (count > 0 ? "" : ", hidden"));
}

void UI_HUD::OnQuibPush(QuibPushXtMessage&) {
  // The message's content is not read; the badge takes its number from UserInfo::Me, so that count
  // has to be current before this event reaches the HUD.
  UpdateUnreadQuibs();
  if (CoreAudioSource* sound = quibCounterSound.get()) CoreAudioManager::PlayUISound(sound);
  PlayHudTween("OnQuibReceived");
}

void UI_HUD::OnQuibRead(QuibReadXtMessage&) { UpdateUnreadQuibs(); }

void UI_HUD::UpdateCanChat() {
  ShowHudGroup(groupBubbleChatOff, !UserInfo::Me::CanBubbleChat());
  // The badge above follows the right to bubble chat, this flag the right to typed chat. They are
  // separate rights, so one may be off while the other is on.
  chatOnEnter = UserInfo::Me::CanTypeChat();
}

void UI_HUD::UpdateCanTrade() { ShowHudGroup(groupCantTrade, UserInfo::Me::IsTradeAndGiftingSuspended); }

void UI_HUD::OnDisciplined(FacilitatorDisciplineMessage& message) {
  // The code only selects which notice to work out again; the new state is read from UserInfo::Me
  // and not from the message. Other codes are ignored.
  if (message.DisciplineType == "fc")
    UpdateCanChat();
  else if (message.DisciplineType == "fg")
    UpdateCanTrade();
}

void UI_HUD::UpdateBuddyAlert() {
  const size_t buddies = BuddyManager::Buddies().size();
  // The text is set even when the notice stays hidden, so it is right whenever it does appear.
  // With 3 buddies, bit 2 clear and the player outside the tutorial land, it reads \"3\" and
  // shows; once the bit is set it hides at the next update.
  if (labelBuddyListAlert) labelBuddyListAlert->text = std::to_string(buddies);
  ShowHudGroup(groupBuddyListAlert,
               !UserInfo::Me::GetUserVarBit(kHudTutorialBits, 2) && buddies > 0 && !TutorialLand());
}

void UI_HUD::UpdateBuddyListAlert(Message&) { UpdateBuddyAlert(); }

// User variables may have changed, among them the bit that hides the buddy notice, so it is worked
// out again without looking into the message.
void UI_HUD::OnUserVarGet(Message&) { UpdateBuddyAlert(); }

void UI_HUD::OnFriendPointStatus(FriendPointStatusMessage& message) {
  // Only the first status after registering is used. From then on the notice changes only through
  // SetFriendPointAlertState, until the alert listeners are removed and registered again.
  CoreMessageManager::RemoveListener(this, &UI_HUD::OnFriendPointStatus);
  _friendPointListening = false;
  // Either kind of points is enough: 0 claimable and 2 sendable turn the notice on, and only 0 and
  // 0 turn it off.
  SetFriendPointAlertState(message.claimablePoints != 0 || message.sendablePoints != 0);
}

void UI_HUD::SetFriendPointAlertState(bool on) {
  _friendPointAlertState = on;
  UpdateFriendPointStatusAlert();
}

void UI_HUD::UpdateFriendPointStatusAlert() { ShowHudGroup(groupFriendPointAlert, _friendPointAlertState); }

void UI_HUD::UpdateMiniGameRewardAlert() {
  // Without achievements the method leaves the group exactly as it is; it does not hide it.
  if (!UserInfo::Me::AllowAchievements) return;
  // Hiding first covers the case of no rewards left. When some remain, the group goes off and on
  // again, so whatever it does on being enabled happens anew.
  ShowHudGroup(groupMiniGameRewardAlert, false);
  if (AchievementManager::UncollectedMiniGameRewards() > 0) {
    ShowHudGroup(groupMiniGameRewardAlert, true);
    if (labelMiniGameRewardAlert) labelMiniGameRewardAlert->text = "!";
  }
}

void UI_HUD::OnCurrencyGifted(FacilitatorCurrencyUpdateMessage& message) {
  const CurrencyGiftType gift = message.CurrencyGiftType;
  if (gift != CurrencyGiftType::InGameMod && gift != CurrencyGiftType::WebAdminPanel) return;
  // Exactly 1 picks the singular text; any other amount, 0 and negative ones included, picks the
  // other. One gem uses \"17200\", five gems \"17202\".
  const bool one = message.CurrencyChange == 1;
  const char* id = nullptr;
  switch (message.CurrencyType) {
    case CurrencyType::Gems: id = one ? "17200" : "17202"; break;
    case CurrencyType::Sapphires: id = one ? "17203" : "17201"; break;
    case CurrencyType::Tickets: id = one ? "38737" : "38736"; break;
    case CurrencyType::EcoCredits: id = one ? "62422" : "62423"; break;
    // Other currencies give no popup, and returning here guarantees that id is not null when the
    // text is formatted.
    default: return;
  }
  KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format(id, {SharedUtils::FormatNumber(message.CurrencyChange)}));
}

void UI_HUD::OnDenStoreUpdate(DenStoreUpdateMessage& message) {
  if (message.PartialSuccess) KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("82336"));
}

void UI_HUD::RefreshPromoButtons() {
  // Nothing happens until the list of promo buttons has been collected, so it is harmless to call
  // this early.
  if (!_promoButtonsTaken) return;
  int32_t limit = 5;
  // The potion count is consulted only while its window exists; otherwise the limit stays 5
  // whatever the count says.
  if (UI_Window_ActivePotions::exists && UI_Window_ActivePotions::activePotionCount >= 4)
    limit = 1;
  else if (UI_Window_ActivePotions::exists && UI_Window_ActivePotions::activePotionCount >= 1)
    limit = 2;
  int32_t shown = 0;
  for (const auto& promo : _promoButtons) {
    UI_Btn_Promo* button = promo.get();
    if (!button) continue;
    // The number compared is that of buttons already shown, before this one. With limit 2 the test
    // passes at 0, 1 and 2, so three buttons appear. Empty references are skipped above and do not
    // use up a place.
    const bool show = shown <= limit;
    button->gameObject()->SetActive(show);
    if (!show) continue;
    // Setup runs only for buttons that are shown, and only after they have been made active.
    button->Setup();
    ++shown;
  }
}

void UI_HUD::PlayInventoryAddedClothing() {
  PlayHudTween("InventoryAddedClothing");
  // The group may still be up from an earlier item, and showing it again would then change
  // nothing; switching it off first makes the notice start afresh.
  ShowHudGroup(groupInventoryAddedClothing, false);
  ShowHudGroup(groupInventoryAddedClothing, true);
  // The closure holds the group and not the HUD, and ShowHudGroup tolerates an empty reference, so
  // the delayed hide needs nothing else to be alive.
  OV::Waiters::WaitController::DoAfterWait(1, [group = groupInventoryAddedClothing] { ShowHudGroup(group, false); });
}

// Follows the same steps as the clothing notice but with its own tween and group, so both notices
// can be on screen together.
void UI_HUD::PlayInventoryAddedDenItem() {
  PlayHudTween("InventoryAddedDenItem");
  ShowHudGroup(groupInventoryAddedDenItem, false);
  ShowHudGroup(groupInventoryAddedDenItem, true);
  OV::Waiters::WaitController::DoAfterWait(1, [group = groupInventoryAddedDenItem] { ShowHudGroup(group, false); });
}
