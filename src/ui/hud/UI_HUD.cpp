/*
 * Drives the main on-screen layer: which buttons, badges and labels show, and when the whole group
 * hides for a level type or an open window. MAwake binds buttons, records colliders and tutorial
 * objects and adds the long-lived listeners, while enable and disable add and remove a second set.
 * MUpdate then polls room, pack, trade and account state and ends by applying ShouldHide through
 * SetVisibility, so a visibility set elsewhere lasts until the next such pass. Level loads replay
 * the entry tween and open tutorials that are due. Other code reaches the layer through a static
 * instance pointer.
 */
#include "ui/hud/UI_HUD.h"

#include <algorithm>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/Core.h"
#include "core/logging/Dbg.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/LevelDef.h"
#include "dens/DenManager.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/UI_Window_MazeRunnerLobby.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/requests/BuddyXtHandler.h"
#include "social/PackManager.h"
#include "ui/account/TutorialManager.h"
#include "ui/account/UI_TutorialObject.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/framework/DebugPanel.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/WindowButtons.h"
#include "ui/gifts/UI_Window_DailyGifts.h"
#include "ui/gifts/UI_Window_GiftStation_Wrap.h"
#include "ui/framework/UIUtils.h"
#include "ui/hud/BubbleChat.h"
#include "ui/input/KeyboardManager.h"
#include "ui/inventory/UI_Window_Crafting.h"
#include "ui/inventory/UI_Window_InventorySelection.h"
#include "ui/journey/UI_Window_Map3D.h"
#include "ui/stores/UI_Btn_Promo.h"
#include "ui/stores/UI_Currency.h"
#include "ui/stores/UI_Shop.h"
#include "ui/stores/UI_Window_AdMysteryBox.h"
#include "ui/social/UI_BuddyList.h"
#include "ui/social/UI_Window_Packs.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Request.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

constexpr float kLoadingSeconds = 5;
constexpr const char* kTutorialLand = "18713";
constexpr const char* kCarnivalWorld = "37842";
// Id of the user variable whose bits CheckTutorials reads, one bit for each thing already seen.
constexpr const char* kTutorialBits = "20515";
constexpr const char* kFriendshipRun = "65512";
// Local x offset that MUpdate gives the left buttons to move them aside; their resting place is
// the local origin.
constexpr float kLeftButtonsAway = 700;

// Accepts an empty reference and skips SetActive when the object's own flag already matches, which
// matters because MUpdate calls this many times a frame. The test is on activeSelf, so an inactive
// parent does not count as a difference.
void Show(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (Engine::GameObject* o = object.get(); o && o->activeSelf() != on) o->SetActive(on);
}

// Takes a snapshot: a collider added or activated under the root later is not in the list. A null
// root gives an empty list, so an unset button needs no special case in ToggleBoxColliders.
std::vector<Engine::Ref<Engine::BoxCollider>> ActiveBoxColliders(Engine::GameObject* root) {
  std::vector<Engine::Ref<Engine::BoxCollider>> found;
  if (!root) return found;
  for (Engine::BoxCollider* c : root->GetComponentsInChildren<Engine::BoxCollider>(false)) found.emplace_back(c);
  return found;
}

// The references are tested one by one because a recorded collider may have been destroyed since
// the snapshot.
void EnableAll(const std::vector<Engine::Ref<Engine::BoxCollider>>& colliders, bool on) {
  for (const auto& c : colliders)
    if (c) c->SetEnabled(on);
}

}  // namespace

// Pairs name strings with members so that the engine can fill them by name. The string is the key,
// so its spelling has to stay as it is, groupPackNotication included, even if the member is
// renamed. Fields without an entry, such as groupDebugHUDOn and groupNoParentEmail, get nothing
// from this table, and the code that uses them has to cope with null.
Engine::MemberTable UI_HUD::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_HUD>("UI_HUD")
      .Base<KVRTWindow>()
      .Field("currency", &UI_HUD::currency)
      .Field("groupOnOff", &UI_HUD::groupOnOff)
      .Field("gridTLMenu", &UI_HUD::gridTLMenu)
      .Field("groupTopLeft", &UI_HUD::groupTopLeft)
      .Field("widgetFadeToBlack", &UI_HUD::widgetFadeToBlack)
      .Field("groupBR_HUD", &UI_HUD::groupBR_HUD)
      .Field("groupBR_DEN", &UI_HUD::groupBR_DEN)
      .Field("groupDenHotSpotButton", &UI_HUD::groupDenHotSpotButton)
      .Field("groupStoreButton", &UI_HUD::groupStoreButton)
      .Field("groupActionsMenuClose", &UI_HUD::groupActionsMenuClose)
      .Field("groupEmotesMenuClose", &UI_HUD::groupEmotesMenuClose)
      .Field("chatButton", &UI_HUD::chatButton)
      .Field("bubbleChatButton", &UI_HUD::bubbleChatButton)
      .Field("emoteButton", &UI_HUD::emoteButton)
      .Field("actionButton", &UI_HUD::actionButton)
      .Field("currencyButton", &UI_HUD::currencyButton)
      .Field("labelUsername", &UI_HUD::labelUsername)
      .Field("labelCurrentLevel", &UI_HUD::labelCurrentLevel)
      .Field("labelTutorial", &UI_HUD::labelTutorial)
      .Field("groupIsGuest", &UI_HUD::groupIsGuest)
      .Field("buttonMap", &UI_HUD::buttonMap)
      .Field("buttonDen", &UI_HUD::buttonDen)
      .Field("avatarButton", &UI_HUD::avatarButton)
      .Field("avatarSwitchButton", &UI_HUD::avatarSwitchButton)
      .Field("buttonNamebadge", &UI_HUD::buttonNamebadge)
      .Field("transformLeftButtons", &UI_HUD::transformLeftButtons)
      .Field("groupPackButton", &UI_HUD::groupPackButton)
      .Field("groupIconNoPack", &UI_HUD::groupIconNoPack)
      .Field("groupForestRunButton", &UI_HUD::groupForestRunButton)
      .Field("groupForestRunButton_Dark", &UI_HUD::groupForestRunButton_Dark)
      .Field("groupForestRunButtonFriendship", &UI_HUD::groupForestRunButtonFriendship)
      .Field("groupForestRunButtonFriendship_Dark", &UI_HUD::groupForestRunButtonFriendship_Dark)
      .Field("groupPackNotication", &UI_HUD::groupPackNotication)
      .Field("groupCurrentTreasureHunts", &UI_HUD::groupCurrentTreasureHunts)
      .Field("groupCurrentTreasureHunts2", &UI_HUD::groupCurrentTreasureHunts2)
      .Field("labelCurrentTreasureHunts", &UI_HUD::labelCurrentTreasureHunts)
      .Field("skinButtonMaster2", &UI_HUD::skinButtonMaster2)
      .Field("sharedLoading", &UI_HUD::sharedLoading)
      .Field("groupLoading", &UI_HUD::groupLoading)
      .Field("unreadQuibsIcon", &UI_HUD::unreadQuibsIcon)
      .Field("unreadQuibsNumber", &UI_HUD::unreadQuibsNumber)
      .Field("groupBubbleChatOff", &UI_HUD::groupBubbleChatOff)
      .Field("groupCantTrade", &UI_HUD::groupCantTrade)
      .Field("groupBuddyListAlert", &UI_HUD::groupBuddyListAlert)
      .Field("labelBuddyListAlert", &UI_HUD::labelBuddyListAlert)
      .Field("groupMiniGameRewardAlert", &UI_HUD::groupMiniGameRewardAlert)
      .Field("labelMiniGameRewardAlert", &UI_HUD::labelMiniGameRewardAlert)
      .Field("groupFriendPointAlert", &UI_HUD::groupFriendPointAlert)
      .Field("groupInventoryAddedClothing", &UI_HUD::groupInventoryAddedClothing)
      .Field("groupInventoryAddedDenItem", &UI_HUD::groupInventoryAddedDenItem)
      .Field("groupChatCloseButton", &UI_HUD::groupChatCloseButton)
      .Field("groupBubbleChatCloseButton", &UI_HUD::groupBubbleChatCloseButton)
      .Field("_denInfoButton", &UI_HUD::_denInfoButton)
      .Field("quibCounterSound", &UI_HUD::quibCounterSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_HUD);

IHud* IHud::instance() { return UI_HUD::instance(); }
// The visitor list is static, so it can be cleared even while no HUD exists.
void IHud::ClearDenVisitors() { UI_HUD::denVisitors.clear(); }

Engine::GameObject* UI_HUD::SkinButtonMaster2() const { return skinButtonMaster2.get(); }

UI_HUD::UI_HUD() = default;

// Copies the object references but not the run-time state: listener flags, collider lists and
// tutorial objects start at their defaults. A clone therefore registers itself and collects its
// own lists in MAwake. If the flags were copied, RegisterAwakeListeners would return early and the
// clone would hear nothing.
UI_HUD::UI_HUD(const UI_HUD& other)
    : KVRTWindow(other), IHud(other), currency(other.currency), groupOnOff(other.groupOnOff), gridTLMenu(other.gridTLMenu),
      groupTopLeft(other.groupTopLeft), widgetFadeToBlack(other.widgetFadeToBlack), groupBR_HUD(other.groupBR_HUD),
      groupBR_DEN(other.groupBR_DEN), groupDenHotSpotButton(other.groupDenHotSpotButton),
      groupStoreButton(other.groupStoreButton), groupActionsMenuClose(other.groupActionsMenuClose),
      groupEmotesMenuClose(other.groupEmotesMenuClose), chatButton(other.chatButton), bubbleChatButton(other.bubbleChatButton),
      emoteButton(other.emoteButton), actionButton(other.actionButton), currencyButton(other.currencyButton),
      labelUsername(other.labelUsername), labelCurrentLevel(other.labelCurrentLevel), labelTutorial(other.labelTutorial),
      textureAvatarCustomize(other.textureAvatarCustomize), textureAvatarAction(other.textureAvatarAction),
      groupCurrentTreasureHunts(other.groupCurrentTreasureHunts),
      groupCurrentTreasureHunts2(other.groupCurrentTreasureHunts2),
      labelCurrentTreasureHunts(other.labelCurrentTreasureHunts), groupIsGuest(other.groupIsGuest),
      groupDebugHUDOn(other.groupDebugHUDOn), groupNoParentEmail(other.groupNoParentEmail),
      groupMonthlyRewardsNewBadge(other.groupMonthlyRewardsNewBadge),
      groupDailySpinAvailable(other.groupDailySpinAvailable), buttonMap(other.buttonMap), buttonDen(other.buttonDen),
      avatarButton(other.avatarButton), avatarSwitchButton(other.avatarSwitchButton),
      buttonNamebadge(other.buttonNamebadge), transformLeftButtons(other.transformLeftButtons),
      groupPackButton(other.groupPackButton), groupIconNoPack(other.groupIconNoPack),
      groupForestRunButton(other.groupForestRunButton), groupForestRunButton_Dark(other.groupForestRunButton_Dark),
      groupForestRunButtonFriendship(other.groupForestRunButtonFriendship),
      groupForestRunButtonFriendship_Dark(other.groupForestRunButtonFriendship_Dark),
      groupPackNotication(other.groupPackNotication), groupRedemptionLedgerButton(other.groupRedemptionLedgerButton),
      skinButtonMaster2(other.skinButtonMaster2), sharedLoading(other.sharedLoading), groupLoading(other.groupLoading),
      unreadQuibsIcon(other.unreadQuibsIcon), unreadQuibsNumber(other.unreadQuibsNumber),
      groupBubbleChatOff(other.groupBubbleChatOff), groupCantTrade(other.groupCantTrade),
      groupBuddyListAlert(other.groupBuddyListAlert), groupMiniGameRewardAlert(other.groupMiniGameRewardAlert),
      groupFriendPointAlert(other.groupFriendPointAlert), groupInventoryAddedClothing(other.groupInventoryAddedClothing),
      groupInventoryAddedDenItem(other.groupInventoryAddedDenItem), groupChatCloseButton(other.groupChatCloseButton),
      groupBubbleChatCloseButton(other.groupBubbleChatCloseButton), _denInfoButton(other._denInfoButton),
      labelBuddyListAlert(other.labelBuddyListAlert), labelMiniGameRewardAlert(other.labelMiniGameRewardAlert),
      quibCounterSound(other.quibCounterSound) {}

// Covers an object that goes away without MOnDestroy having removed these listeners. After a
// normal MOnDestroy the flag is already false and nothing happens here.
UI_HUD::~UI_HUD() {
  if (_awakeListeners) RegisterAwakeListeners(false);
}

void UI_HUD::Awake() {
  KVRTWindow::Awake();
  _instance = this;
}

void UI_HUD::OnDestroy() {
  // The pointer is cleared only if it still names this object, so a HUD that has since taken over
  // stays registered.
  if (_instance.get() == this) _instance = nullptr;
  KVRTWindow::OnDestroy();
}

// Adds or removes the listeners that stay on while the HUD is disabled, so a login, level load or
// language change is still heard then. The flag makes repeated calls with the same value harmless,
// which MOnDestroy and the destructor rely on.
void UI_HUD::RegisterAwakeListeners(bool add) {
  if (add == _awakeListeners) return;
  _awakeListeners = add;
  // The declared pointer type fixes which OnLanguageChanged signature is taken, and the add and
  // remove calls then pass the same one.
  void (UI_HUD::*const onLanguage)(Message&) = &UI_HUD::OnLanguageChanged;
  if (add) {
    CoreMessageManager::AddListener(EventID::OnLogin, this, &UI_HUD::OnLoginEvent);
    CoreMessageManager::AddListener("LevelLoaded", this, &UI_HUD::OnLevelLoaded);
    CoreMessageManager::AddListener(CoreEventID::OnLanguageChanged, this, onLanguage);
  } else {
    CoreMessageManager::RemoveListener(EventID::OnLogin, this, &UI_HUD::OnLoginEvent);
    CoreMessageManager::RemoveListener("LevelLoaded", this, &UI_HUD::OnLevelLoaded);
    CoreMessageManager::RemoveListener(CoreEventID::OnLanguageChanged, this, onLanguage);
  }
}

// The phrase tables hold their texts as built: a new language builds them again.
void UI_HUD::OnLanguageChanged(Message&) { BubbleChat::Init(); }

// Sets up whatever lasts for the life of the object. The collider and tutorial lists are gathered
// once here, so objects created under the HUD afterwards are not reached by ToggleBoxColliders or
// ToggleTutorialElements.
void UI_HUD::MAwake() {
  KVRTWindow::MAwake();
  _instance = this;
  BindButtons();
  UpdateUsernameLabel();
  if (buttonMap) _colliderButtonMap = buttonMap->GetComponent<Engine::BoxCollider>();
  RegisterAwakeListeners(true);
  RegisterAlertListeners(true);
  FindColliders();
  _tutorialObjects.clear();
  for (UI_TutorialObject* t : gameObject()->GetComponentsInChildren<UI_TutorialObject>(false)) _tutorialObjects.emplace_back(t);
}








void UI_HUD::FindColliders() {
  _allColliders = ActiveBoxColliders(gameObject());
  _bubbleChatColliders = ActiveBoxColliders(bubbleChatButton ? bubbleChatButton->gameObject() : nullptr);
  _chatKeyboardColliders = ActiveBoxColliders(chatButton ? chatButton->gameObject() : nullptr);
  _emoteColliders = ActiveBoxColliders(emoteButton ? emoteButton->gameObject() : nullptr);
  _actionColliders = ActiveBoxColliders(actionButton ? actionButton->gameObject() : nullptr);
  // Until this is set, ToggleBoxColliders returns without touching anything or sending its
  // message.
  _collidersFound = true;
}

void UI_HUD::MOnEnable() {
  KVRTWindow::MOnEnable();
  // The flag keeps adds and removes paired, so two enables in a row cannot register the listeners
  // twice.
  if (!_registeredForListeners) {
    SetEnableListeners(true);
    _registeredForListeners = true;
  }
  UpdateMiniGameRewardAlert();
  // Forgets openings recorded before the HUD was disabled; otherwise an opening whose end was
  // missed would make ShouldHide return true from then on.
  _prizePalOpeningLocal = false;
  _prizePalsBeingOpened.clear();
  // The promo buttons are collected on the first enable alone; gathering them again would add
  // duplicates to the list.
  if (!_promoButtonsTaken) {
    for (UI_Btn_Promo* b : gameObject()->GetComponentsInChildren<UI_Btn_Promo>(false)) _promoButtons.emplace_back(b);
    _promoButtonsTaken = true;
  }
}

void UI_HUD::MOnDisable() {
  KVRTWindow::MOnDisable();
  if (_registeredForListeners) {
    SetEnableListeners(false);
    _registeredForListeners = false;
  }
}

// One list of messages serves both directions, so a message added here is also removed on disable
// and destroy.
void UI_HUD::SetEnableListeners(bool on) {
  CoreMessageManager::SetListener(on, "OnKeyboard", this, &UI_HUD::OnKeyboard);
  CoreMessageManager::SetListener(on, EventID::OnLobbyCountdown, this, &UI_HUD::OnLobbyCountdown);
  CoreMessageManager::SetListener(on, "DenStoreUpdateMessage", this, &UI_HUD::OnDenStoreUpdate);
}

void UI_HUD::MOnDestroy() {
  RegisterAwakeListeners(false);
  RegisterAlertListeners(false);
  // Needed when the object is destroyed while its enable listeners are still on; after a disable
  // the flag is false and this is skipped.
  if (_registeredForListeners) SetEnableListeners(false);
  _registeredForListeners = false;
  if (_instance.get() == this) _instance = nullptr;
  KVRTWindow::MOnDestroy();
}

bool UI_HUD::TutorialLand() const {
  RoomManager* rooms = RoomManager::instance();
  return rooms && rooms->CurrentLevelID() == kTutorialLand;
}

// False while there is no room manager or no current level definition, so the run buttons stay
// hidden until the level is known.
bool UI_HUD::LobbyLevel() const {
  const RoomManager* rooms = RoomManager::instance();
  const LevelDef* level = rooms ? rooms->CurrentLevelDef() : nullptr;
  return level && level->levelType == ELevelType::LOBBY;
}

// Gives the run and pack buttons a first state before MUpdate takes over. MUpdate repeats these
// conditions and adds the trade request and the friendship run's calendar date, so a change to one
// place usually belongs in the other too.
void UI_HUD::MStart() {
  KVRTWindow::MStart();
  const bool tutorialLand = TutorialLand();
  const bool packs = PackManager::packsEnabled, inPack = PackManager::inPack();
  const bool runs = LobbyLevel() && packs && inPack && !tutorialLand && !UI_Window_MazeRunnerLobby::exists;
  Show(groupForestRunButton, runs);
  Show(groupForestRunButtonFriendship, runs);
  Show(groupPackButton, packs && !tutorialLand);
}

// Tells MUpdate whether the main group should be off this frame. Cut scenes and the player's own
// prize opening come first, then the level type, then the windows that replace the HUD. In a WORLD
// level with none of these open it returns false and the group shows. With no level definition
// yet, the level test is skipped and the windows alone decide.
bool UI_HUD::ShouldHide() const {
  if (_showingCutScene || _prizePalOpeningLocal) return true;
  if (const RoomManager* rooms = RoomManager::instance())
    if (const LevelDef* level = rooms->CurrentLevelDef()) {
      const ELevelType type = level->levelType;
      if (type == ELevelType::MINIGAME || type == ELevelType::LOBBY || type == ELevelType::MAIN_MENU) return true;
    }
  if (UI_Window_InventorySelection::openOrOpening || UI_Window_DailyGifts::openOrOpening) return true;
  if (UI_Window_Map3D::openOrOpening || UI_AvatarCustomizer::IsOpenNow() || UI_Shop::instance()) return true;
  if (UI_Window_Crafting::exists || UI_Window_GiftStation_Wrap::exists) return true;
  return UI_Window_AdMysteryBox::openOrOpening;
}

void UI_HUD::MUpdate() {
  KVRTWindow::MUpdate();
  // User and room data are not read until the core has loaded; up to then the state from MStart
  // stands.
  if (!Core::Loaded()) return;
  // Takes the instance pointer back if it was cleared or now names another HUD, so the HUD that is
  // updating is the one callers get.
  if (_instance.get() != this) _instance = this;
  const bool tutorialLand = TutorialLand();
  const bool tradeRequest = UI_Window_Trade_Request::exists;
  if (Engine::Transform* left = transformLeftButtons.get()) {
    // Each open flag counts only together with its window's existence, so a flag left set after
    // the window has gone does not hold the buttons aside. _runLobbySwapping is enough by itself.
    const bool away = (UI_Window_Packs::exists && _packsOpen) || (UI_Window_MazeRunnerLobby::exists && _forestRunsOpen) ||
                      _runLobbySwapping;
    left->SetLocalPosition(away ? Engine::Vector3{kLeftButtonsAway, 0, 0} : Engine::Vector3::zero());
  }
  const bool packs = PackManager::packsEnabled, inPack = PackManager::inPack();
  // Being in a pack is not enough: packs must be enabled, and the tutorial land switches the run
  // buttons off.
  const bool packRun = inPack && packs && !tutorialLand;
  // Three cases. Outside a lobby level, without a usable pack or during a trade request, both run
  // groups go off. With the run lobby window present, just one dark group shows: if isCustomRun is
  // true, groupForestRunButton_Dark is on and the friendship one off. Otherwise both dark groups
  // are on, and the friendship button also needs _friendshipRun, which OnLevelLoaded refreshes.
  if (!(LobbyLevel() && packRun) || tradeRequest) {
    Show(groupForestRunButton, false);
    Show(groupForestRunButtonFriendship, false);
  } else if (UI_Window_MazeRunnerLobby::exists) {
    Show(groupForestRunButton_Dark, UI_Window_MazeRunnerLobby::isCustomRun);
    Show(groupForestRunButtonFriendship_Dark, !UI_Window_MazeRunnerLobby::isCustomRun);
  } else {
    Show(groupForestRunButton, true);
    Show(groupForestRunButtonFriendship, _friendshipRun);
    Show(groupForestRunButton_Dark, true);
    Show(groupForestRunButtonFriendship_Dark, true);
  }
  Show(groupIconNoPack, !inPack);
  Show(groupPackButton, packs && !tutorialLand && !tradeRequest);
  Show(groupDailySpinAvailable, UserInfo::Me::NeedsDailySpin);
  Show(groupPackNotication, packs && !UI_Window_Packs::exists);
  Show(groupCurrentTreasureHunts2, !tutorialLand);
  // Show takes a Ref, so the label's object is wrapped for the call. This label and labelTutorial
  // swap places: one shows in the tutorial land, the other elsewhere.
  if (labelCurrentLevel) Show(Engine::Ref<Engine::GameObject>(labelCurrentLevel->gameObject()), !tutorialLand);
  if (labelTutorial) Show(Engine::Ref<Engine::GameObject>(labelTutorial->gameObject()), tutorialLand);
  if (buttonNamebadge) buttonNamebadge->SetEnabled(!tutorialLand);
  // The map button accepts clicks only while the local avatar moves in the world or flies. Without
  // an avatar or mover the collider keeps its last state.
  if (Avatar_Local* local = Avatar_Local::instance(); local && _colliderButtonMap)
    if (Actor_Mover_World* mover = local->Mover()) {
      const ActorMoverState s = mover->State();
      _colliderButtonMap->SetEnabled(!tutorialLand && (s == ActorMoverState::MoveInWorld || s == ActorMoverState::Flight));
    }
  const bool myDen = DenManager::MyDen();
  // The two bottom-right groups exclude each other: the den set in the player's own den, the
  // normal set anywhere else, other players' dens included.
  Show(groupBR_DEN, myDen);
  Show(groupBR_HUD, !myDen);
  Show(groupIsGuest, UserInfo::Me::IsGuest());
  if (RoomManager* rooms = RoomManager::instance()) {
    const std::string level = rooms->CurrentLevelID();
    // Level names are compared so that the store button and the tween are handled once per change
    // of level, not restarted each frame.
    if (level != _lastLevel) {
      Show(groupStoreButton, level == "Velmora/Interior_Skarn_Mart" || level == "Lindova_Forest/Interior_Flag_Store" ||
                                 level == "Velmora/Interior_Store");
      _lastLevel = level;
      if (const LevelDef* def = rooms->CurrentLevelDef()) {
        const ELevelType type = def->levelType;
        // Plays the entry for these three level types only; for the others the state of the tween
        // is left to OnLevelLoaded.
        if (type == ELevelType::WORLD || type == ELevelType::DEN || type == ELevelType::HIDEOUT) TweenIn();
      }
    }
  }
  // isVisible still holds the result of the previous SetVisibility call, since this frame's comes
  // at the end. Return opens chat only in a world level with no pack window, window or popup open,
  // so that the key does not act behind a dialog.
  if (Engine::Input::GetKeyDown("return") && chatOnEnter && isVisible) {
    RoomManager* rooms = RoomManager::instance();
    if (rooms && rooms->IsWorld() && !UI_Window_Packs::exists) {
      KVRTWindowManager* windows = KVRTWindowManager::instance();
      if (windows && windows->OpenWindowCount() < 1 && windows->CurrentOpenPopupCount() < 1) OpenChat();
    }
  }
  // Kept last, after the groups have been set, and run each frame, so the group returns by itself
  // once the window that hid it closes.
  SetVisibility(!ShouldHide());
}

void UI_HUD::SetVisibility(bool visible) {
  // Records the request, not the result: it changes even when the group is unset or sits under an
  // inactive parent.
  isVisible = visible;
  if (Engine::GameObject* group = groupOnOff.get(); group && group->activeInHierarchy() != visible) group->SetActive(visible);
}

// TweenIn and TweenOut play the same tween group, and the second argument picks the direction:
// false brings the HUD in, true takes it out.
void UI_HUD::TweenIn() {
  UIUtils::PlayTweenGroup(Engine::TweenId("UI_HUD"), false, true);
}

void UI_HUD::TweenOut() {
  if (currency) currency->HideCurrency();
  UIUtils::PlayTweenGroup(Engine::TweenId("UI_HUD"), true, true);
}

// Switches clicks on the HUD on or off. Enabling does not restore earlier states but turns on each
// recorded collider, and MUpdate then sets the map button's again. With inValue false and the
// social buttons kept, everything goes off first and the chat, bubble chat, emote and action
// colliders come back on. The order matters, because the full list may contain those four as well.
void UI_HUD::ToggleBoxColliders(bool inValue, bool inKeepSocialButtonsEnabled) {
  if (!_collidersFound) return;
  EnableAll(_allColliders, inValue);
  if (inKeepSocialButtonsEnabled && !inValue)
    for (const auto* list : {&_bubbleChatColliders, &_chatKeyboardColliders, &_emoteColliders, &_actionColliders})
      EnableAll(*list, true);
  CoreMessageManager::SendMessage("OnHUDToggleColliders");
}

void UI_HUD::TurnOnAllTutorialObjects() {
  for (const auto& t : _tutorialObjects)
    if (t) t->gameObject()->SetActive(true);
}

// Shows or hides tutorial-marked parts of the HUD. NONE applies inValue to all of them. Any other
// type switches the rest off: CURRENCY with true leaves only currency objects on, and CURRENCY
// with false leaves none on. Once the tutorial has ended both arguments are ignored and everything
// is turned on, so a late call cannot hide part of the HUD.
void UI_HUD::ToggleTutorialElements(int32_t inType, bool inValue) {
  using Type = UI_TutorialObject::Type;
  if (TutorialManager::exists && TutorialManager::_tutorialEnded) return TurnOnAllTutorialObjects();
  const auto type = static_cast<Type>(inType);
  for (const auto& t : _tutorialObjects) {
    if (!t) continue;
    if (type == Type::NONE) {
      t->gameObject()->SetActive(inValue);
    } else {
      t->gameObject()->SetActive(false);
      if (t->type == type) t->gameObject()->SetActive(inValue);
    }
  }
  // The layout step below is needed only when currency objects have just been shown, by their own
  // type or by NONE.
  if (!inValue || (type != Type::CURRENCY && type != Type::NONE)) return;
  for (const auto& t : _tutorialObjects) {
    if (!t || t->type != Type::CURRENCY) continue;
    // The grid is laid out again after activation, and the object is then switched off and on so
    // that its enable handling runs with the new layout. The loop stops at the first currency
    // object.
    if (Engine::UIGrid* grid = t->GetComponentInChildren<Engine::UIGrid>(true)) grid->Reposition();
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    break;
  }
}

// Prefers the localized text of a definition id and falls back to the plain name. An id of "0"
// counts as no id, so "0" with the name "Plaza" shows "Plaza". The result is kept in roomName_
// even without a label, because the level log line uses it.
void UI_HUD::SetRoomName(const std::string& inDisplayName, const std::string& inDisplayNameDefID) {
  const bool useDefId = BaseDef::isValidDefID(inDisplayNameDefID) && inDisplayNameDefID != "0";
  roomName_ = useDefId ? ItemDefs::LocalizedString(inDisplayNameDefID) : inDisplayName;
  if (labelCurrentLevel) labelCurrentLevel->text = roomName_;
}

void UI_HUD::UpdateUsernameLabel() {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  // With no user yet the label keeps its old text; OnLevelLoaded calls this again later.
  if (me && labelUsername) labelUsername->text = me->displayUserName();
}

// Tracks who is opening a prize, each name held at most once, so repeated starts or a stray end do
// no harm. Only the local player's name changes _prizePalOpeningLocal, which ShouldHide reads;
// another player's opening leaves this HUD visible.
void UI_HUD::SetPrizePalOpening(bool inValue, const std::string& inUsername) {
  auto at = std::find(_prizePalsBeingOpened.begin(), _prizePalsBeingOpened.end(), inUsername);
  if (inValue && at == _prizePalsBeingOpened.end()) _prizePalsBeingOpened.push_back(inUsername);
  if (!inValue && at != _prizePalsBeingOpened.end()) _prizePalsBeingOpened.erase(at);
  if (inUsername == UserInfo::Me::UserName()) _prizePalOpeningLocal = inValue;
}

// A count of zero or less hides the group, though the label is still written so that it is current
// when the group returns.
void UI_HUD::SetTreasureHuntCount(int32_t count) {
  Show(groupCurrentTreasureHunts, count > 0);
  if (labelCurrentTreasureHunts) labelCurrentTreasureHunts->text = std::to_string(count);
}

void UI_HUD::DebugHideUI() {
  DebugPanel::SetGroupShown(false);
  Show(groupDebugHUDOn, true);
}

void UI_HUD::DebugShowUI() {
  DebugPanel::SetGroupShown(true);
  Show(groupDebugHUDOn, false);
}



void UI_HUD::OnLoginEvent(Message& message) {
  // The quib count, chat and trade rights and friend points depend on the account, so they are
  // refreshed only after a successful login.
  if (message.GetParam<LoginStatus>("status") != LoginStatus::Success) return;
  UpdateUnreadQuibs();
  UpdateCanChat();
  UpdateCanTrade();
  BuddyXtHandler::RequestFriendPointStatus();
}

void UI_HUD::OnLevelLoaded(IMessage&) {
  TweenIn();
  CheckTutorials();
  if (widgetFadeToBlack) widgetFadeToBlack->SetAlpha(0);
  // The calendar is asked once per level load and the answer kept for MUpdate, so a date that
  // changes mid-level takes effect at the next load.
  if (RoomManager::instance()) _friendshipRun = SharedUtils::CalendarDateIsAvailable(kFriendshipRun);
  // Turns a visible group off and back on one frame later, so its objects go through disable and
  // enable in the new level. The captured Ref is tested because the HUD may be destroyed within
  // that frame. If the HUD ought to be hidden, the next MUpdate pass hides it again.
  if (groupOnOff && groupOnOff->activeSelf()) {
    SetVisibility(false);
    CoreSceneBehaviourExtensions::DoNextFrame(GCR::instance(), [self = Engine::Ref<UI_HUD>(this)] {
      if (self) self->SetVisibility(true);
    });
  }
  if (currencyButton) {
    // Off then on makes the button run its disable and enable handling again, which a single
    // SetEnabled(true) on an enabled button need not do.
    currencyButton->SetEnabled(false);
    currencyButton->SetEnabled(true);
  }
  if (currency) currency->HideCurrency();
  UpdateUsernameLabel();
  // Guests are left out, so the notice appears for registered accounts whose parent email is not
  // activated.
  Show(groupNoParentEmail, !UserInfo::Me::IsGuest() && !UserInfo::Me::IsParentEmailActivated());
  RefreshPromoButtons();
  Dbg::Log("#HUD# " + std::string(labelUsername ? labelUsername->text : "") + " in " + roomName_ + ", gems " +
           std::to_string(UserInfo::Me::Gems) + ", sapphires " + std::to_string(UserInfo::Me::Sapphires));
}

// Runs on each level load and only reads the bits, so a tutorial window opens again on later loads
// until its bit is set. The den tutorial needs bit 0 clear and the player's own den; the carnival
// one needs bit 13 clear and that world. Nothing is done when logged out or in fake server mode,
// where the bits would not reflect a real account.
void UI_HUD::CheckTutorials() {
  if (!NetworkManager::IsLoggedIn() || NetworkManager::IsFakeServerMode()) return;
  const bool seenDen = UserInfo::Me::GetUserVarBit(kTutorialBits, 0);
  const bool seenHideout = UserInfo::Me::GetUserVarBit(kTutorialBits, 16);
  const bool inOwnDen = DenManager::MyDen();
  if (!seenDen && inOwnDen) KVRTWindowManager::OpenWindow("UI_Window_DenTutorial", nullptr);
  (void)seenHideout;
  if (UserInfo::Me::GetUserVarBit(kTutorialBits, 24) && groupMonthlyRewardsNewBadge) {
    Engine::Object::Destroy(groupMonthlyRewardsNewBadge.get());
    // Clearing the reference makes the next level load skip this block instead of destroying the
    // badge twice.
    groupMonthlyRewardsNewBadge = nullptr;
  }
  RoomManager* rooms = RoomManager::instance();
  if (rooms && rooms->CurrentLevelID() == kCarnivalWorld && !UserInfo::Me::GetUserVarBit(kTutorialBits, 13))
    KVRTWindowManager::OpenWindow("UI_Window_Tutorial_Carnival", nullptr);
}

void UI_HUD::OnKeyboard(IMessage& message) {
  // Other keyboard layouts leave the low HUD objects in place; only the chat keyboard moves them.
  if (!KeyboardManager::Exists() || KeyboardManager::layoutType != KeyboardType::Chat) return;
  const auto* keyboard = dynamic_cast<KeyboardMessage*>(&message);
  if (!keyboard) return;
  // The opened flag serves as the direction: opening plays the group outward as TweenOut does, and
  // closing brings it back.
  UIUtils::PlayTweenGroup(Engine::TweenId("LowHUDObjects"), keyboard->opened, false);
}
