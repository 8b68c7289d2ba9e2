/*
 * Runs the actions window and its buttons. Openers store their keyboard key or custom action first
 * and then call Setup, which branches on the custom action, collects the buttons and works out
 * whether the avatar may take off or land. A press goes from the button to the open window's
 * OnActionSelected, then to the custom action or the local avatar. MUpdate refreshes the fly and
 * land groups and the landing check, which BtnClicked_Fly reads. Buttons find the window through
 * `instance_`, which is set in OnOpen and cleared on close or destruction.
 */
#include "ui/hud/UI_Window_Actions.h"

#include <utility>

#include "actors/ActorBase.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Collider.h"
#include "engine/Texture.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "minigames/framework/WorldGameUIManager.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/WindowButtons.h"
#include "ui/hud/UI_HUD.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/KeyboardWidgets.h"
#include "ui/trading/UI_Window_Trade_Host.h"
#include "world/FlyingUtils.h"
#include "util/SharedUtils.h"
#include "world/LevelGate.h"
#include "world/RoomManager.h"

namespace {

constexpr int32_t kActionsHudPerLine = 8;
constexpr int32_t kActionsAboveKeyboard = 121;
constexpr int32_t kActionsAboveDenWindow = 500;
constexpr const char* kActionsDenWindow = "UI_Window_RolePlayingDen";
constexpr const char* kActionsFirstPlayWindow = "UI_Window_FirstPlayerExperience";

void ShowActionsGroup(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Asks for more than a window that merely exists, which is all that PlaceGrid and MUpdate ask of
// the den and first-play windows.
bool ActionsWindowOpenOrOpening(std::string_view id) {
  const KVRTWindow* w = KVRTWindowManager::GetWindow(id);
  return w && w->IsOpenOrOpening();
}

// The windows an actions or emotes window replaces when it sets up.
void CloseActionsNeighbours(std::string_view other) {
  for (std::string_view id : {other, UIWindowId::BubbleChat, UIWindowId::SkarnCamMenu, UIWindowId::RepostChat,
                              UIWindowId::BuddyCard, UIWindowId::BuddyList})
    KVRTWindowManager::CloseWindow(id, true, false);
}

}  // namespace

void WindowUtils::OpenActions() { UI_Window_Actions::Open(); }

Engine::MemberTable UI_Window_Actions::MakeMemberTable() {
  using W = UI_Window_Actions;
  return Engine::MemberTableBuilder<W>("UI_Window_Actions")
      .Base<KVRTWindow>()
      .Field("grid", &W::grid)
      .Field("parentChatNotOpen", &W::parentChatNotOpen)
      .Field("parentChatOpen", &W::parentChatOpen)
      .Field("textureAvatarIcon", &W::textureAvatarIcon)
      .Field("groupPVPInviteButton", &W::groupPVPInviteButton)
      .Field("buttonFlyLand", &W::buttonFlyLand)
      .Field("groupFly", &W::groupFly)
      .Field("groupLand", &W::groupLand)
      .Field("groupCantFlyOrLand", &W::groupCantFlyOrLand)
      .Field("useToggleMode", &W::useToggleMode)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Actions);

// Copies the template's references and the toggle setting. Run-time state such as the button list,
// the custom action, the keyboard key and the level gates starts empty and is filled by the
// openers and Setup.
UI_Window_Actions::UI_Window_Actions(const UI_Window_Actions& other)
    : KVRTWindow(other),
      grid(other.grid),
      parentChatNotOpen(other.parentChatNotOpen),
      parentChatOpen(other.parentChatOpen),
      textureAvatarIcon(other.textureAvatarIcon),
      groupPVPInviteButton(other.groupPVPInviteButton),
      buttonFlyLand(other.buttonFlyLand),
      groupFly(other.groupFly),
      groupLand(other.groupLand),
      groupCantFlyOrLand(other.groupCantFlyOrLand),
      useToggleMode(other.useToggleMode) {}

UI_Window_Actions::~UI_Window_Actions() {
  // The check keeps a dying window from clearing the pointer when another window has already taken
  // it in OnOpen.
  if (instance_.get() == this) instance_ = nullptr;
}

// --- openers ---

void UI_Window_Actions::Open() {
  KVRTWindowManager::StartBundledWindow<UI_Window_Actions>(_windowId, [](UI_Window_Actions* window) {
    if (window) window->Setup();
  });
}

void UI_Window_Actions::OpenFromKeyboard(const KeyboardKeyInfo& key) {
  // The key widget is looked up before the window opens and held by reference, since the callback
  // may run later.
  const Engine::Ref<UI_Keyboard_Key> keyRef(KeyboardManager::ActiveKeyWidget(key));
  KVRTWindowManager::OpenWindow<UI_Window_Actions>(_windowId, [keyRef](UI_Window_Actions* window) {
    if (!window) return;
    window->_keyboardKey = keyRef;
    // RestoreKeyboardKey undoes this icon change and needs `_keyboardKey` to find the key again,
    // so the two are set together.
    KeyboardManager::SetKeyIcon(keyRef.get(), KeyboardSkinID::MenuCloseIcon);
    window->Setup();
  });
}

void UI_Window_Actions::OpenFromCustomSource(UI_Window_Actions* window, CustomAction customAction,
                                             std::shared_ptr<AvatarInfo> customAvatar) {
  if (window) {
    // The qualified name opens this very window through the base class; the static Open() of this
    // class would start the bundled one instead.
    window->KVRTWindow::Open(true);
    window->SetupFromCustomSource(std::move(customAction), std::move(customAvatar));
    return;
  }
  KVRTWindowManager::StartBundledWindow<UI_Window_Actions>(_windowId, [action = std::move(customAction)](UI_Window_Actions* loaded) {
    if (loaded) loaded->SetupFromCustomSource(action, nullptr);
  });
}

void UI_Window_Actions::OpenFromCustomPet(UI_Window_Actions* window, CustomAction customAction,
                                          std::shared_ptr<PetInfo> customPet) {
  if (!window) return OpenFromCustomSource(nullptr, std::move(customAction), nullptr);
  window->KVRTWindow::Open(true);
  window->SetupFromCustomPet(std::move(customAction), std::move(customPet));
}

void UI_Window_Actions::SetupFromCustomSource(CustomAction customAction, std::shared_ptr<AvatarInfo> customAvatar) {
  // A picker starts with nothing selected, so in toggle mode the first press on a button with a
  // def selects it.
  CurrentActionDef = nullptr;
  _customAction = std::move(customAction);
  _customAvatar = std::move(customAvatar);
  Setup();
}

void UI_Window_Actions::SetupFromCustomPet(CustomAction customAction, std::shared_ptr<PetInfo> customPet) {
  _customAction = std::move(customAction);
  _customPet = std::move(customPet);
  Setup();
}

// --- set-up ---

void UI_Window_Actions::Setup() {
  // Setup can run more than once on the same window, so the list is rebuilt instead of appended
  // to.
  Buttons.clear();
  if (grid)
    for (UI_Btn_PlayerAction* b : grid->gameObject()->GetComponentsInChildren<UI_Btn_PlayerAction>(true))
      Buttons.emplace_back(b);
  CloseActionsNeighbours(UIWindowId::Emotes);
  Avatar_Local* avatar = Avatar_Local::instance();
  Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
  // False when the avatar or its mover is missing, so neither flight flag can be set without both.
  const bool walking = mover && mover->State() == ActorMoverState::MoveInWorld;
  _canFly = avatar && FlyingUtils::CanFly() && walking;
  _canLand = avatar && !FlyingUtils::PlayerEnabledNoFlyMode() && FlyingUtils::FlightCollisionActive() && walking &&
             avatar->isFlying() && !_landingAreaIsInLevelGate;
  // With a custom action the grid keeps its parent and arrangement: PlaceGrid is not run, the
  // close groups are not shown and no level gates are gathered.
  if (_customAction) {
    for (const auto& b : Buttons)
      if (b) b->SetCustomAction(_customAction);
    if (grid) grid->Reposition();
  } else {
    ShowCloseGroups(true);
    if (WorldGameUIManager::instance() || MiniGames::MazeRunner::MazeRunnerGame::Instance() != nullptr)
      ShowActionsGroup(groupPVPInviteButton, false);
    else
      ShowActionsGroup(groupPVPInviteButton, !ActionsWindowOpenOrOpening(UIWindowId::Trade));
    PlaceGrid();
    // MUpdate goes through these gates every frame of a flight, so the scene is searched just once
    // per Setup.
    if (avatar && avatar->isFlying()) {
      _currentLevelGates.clear();
      for (LevelGate* gate : Engine::FindObjectsOfType<LevelGate>()) _currentLevelGates.emplace_back(gate);
    }
  }
  UpdateAvatarIcon();
}

void UI_Window_Actions::PlaceGrid() {
  if (!grid) return;
  KeyboardManager* keyboard = KeyboardManager::instance();
  if (keyboard && KeyboardManager::KeyboardOpen()) {
    // The den window's existence is enough to raise the offset from 121 to 500, whether or not it
    // is open.
    const bool denWindow = KVRTWindowManager::GetWindow(kActionsDenWindow) != nullptr;
    // Without a built layout the chat parent keeps the anchors it had, and the grid still moves
    // under it.
    if (keyboard->activeBuiltLayout() && parentChatOpen) {
      parentChatOpen->anchored = true;
      parentChatOpen->bottomAnchorOffset = denWindow ? kActionsAboveDenWindow : kActionsAboveKeyboard;
      parentChatOpen->leftAnchorOffset = parentChatOpen->rightAnchorOffset = parentChatOpen->topAnchorOffset = 0;
    }
    if (parentChatOpen) grid->transform()->SetParent(parentChatOpen->transform(), true);
    grid->arrangement = Engine::UIGrid::Arrangement::Vertical;
    grid->maxPerLine = 1;
  } else {
    if (parentChatNotOpen) grid->transform()->SetParent(parentChatNotOpen.get(), true);
    grid->arrangement = Engine::UIGrid::Arrangement::Horizontal;
    // Ten shown buttons stand as a row of 8 and a row of 2.
    grid->maxPerLine = kActionsHudPerLine;
  }
  // Comes after both branches, because moving to another parent can leave the grid away from that
  // parent's origin. Reposition follows last so that it uses the arrangement and line length just
  // chosen.
  grid->transform()->SetLocalPosition({});
  grid->Reposition();
  DBG_LOG("#Actions# " + std::to_string(Buttons.size()) + " buttons, " + std::to_string(grid->maxPerLine) + " per line");
}

// Setup turns the groups on and MOnDisable turns them off. The HUD and a world game's UI are
// handled separately, since either may be absent.
void UI_Window_Actions::ShowCloseGroups(bool on) {
  if (UI_HUD* hud = UI_HUD::instance()) ShowActionsGroup(hud->groupActionsMenuClose, on);
  if (WorldGameUIManager* games = WorldGameUIManager::instance())
    ShowActionsGroup(games->Group_ActionsClose, on);
}

void UI_Window_Actions::UpdateAvatarIcon() {
  if (!textureAvatarIcon) return;
  // A custom avatar wins over a custom pet. If the chosen one has no def, the local avatar's own
  // icon is used; a pet is not tried after an avatar.
  std::shared_ptr<AvatarDef> def = _customAvatar ? _customAvatar->Def() : _customPet ? _customPet->Def() : nullptr;
  if (def) {
    SharedUtils::SetIconUsingImageDefID(def->iconDefID, textureAvatarIcon.get(), SharedUtils::EImageQuality::High, nullptr, true,
                                        true, true);
    return;
  }
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar || !avatar->AvatarIcon) return;
  _avatarIcon = avatar->AvatarIcon;
  textureAvatarIcon->SetMainTexture(_avatarIcon.get());
  textureAvatarIcon->MakePixelPerfect();
}

void UI_Window_Actions::OnActionSelected(UI_Btn_PlayerAction* button) {
  if (!button || !button->Def) return;
  // In toggle mode a second press on the same action deselects it: pressing A, A, B leaves A, then
  // null, then B. Defs are compared by pointer, not by id.
  if (useToggleMode && CurrentActionDef == button->Def)
    CurrentActionDef = nullptr;
  else
    CurrentActionDef = button->Def;
}

// --- hosting and flight ---

void UI_Window_Actions::BtnClicked_Fly() {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return;
  // The branch is taken from the group that is showing, not from isFlying, so a press does what
  // the player sees on the button.
  if (groupFly && groupFly->activeSelf()) {
    if (!FlyingUtils::LocalPlayerIsFlyingAvatar()) return;
    // Checked before `_canFly` because this refusal is explained in a popup, while the one for
    // `_canFly` is silent.
    if (!FlyingUtils::FlightCollisionValid()) {
      KVRTWindowManager::QueuePopupOK("55902", "2571");
      return;
    }
    if (!_canFly) return;
    FlyingUtils::PlayerEnabledNoFlyMode(false);
    if (Actor_Mover_World* mover = avatar->Mover()) mover->FlightTransition(true, true, false, [] {});
    // The action is optional: when no def is found, the flight transition has still been requested
    // and the window still closes.
    if (auto takeOff = AvatarActionChartData::GetDefWithDefID(kTakeOffAction, false)) {
      avatar->Action(takeOff);
      avatar->PlayAnim(takeOff->animationName, false);
    }
    Close(false, true);
    return;
  }
  if (!groupLand || !groupLand->activeSelf()) return;
  if (_canLand) {
    if (Actor_Mover_World* mover = avatar->Mover()) mover->Land(false);
    Close(false, true);
  } else if (_landingAreaIsInLevelGate) {
    KVRTWindowManager::QueuePopupOK("55901", "2571");
  }
}

void UI_Window_Actions::BtnClicked_HostTrade() {
  UI_Window_Trade_Host::Open();
  // With the keyboard closed this method leaves the actions window open behind the trade window's
  // opening.
  if (KeyboardManager::KeyboardOpen()) Close(false, true);
}

void UI_Window_Actions::BtnClicked_HostPVP() {
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(true);
  KVRTWindowManager::OpenWindow(UIWindowId::PVPGames, nullptr);
  if (KeyboardManager::KeyboardOpen()) Close(false, true);
}

// --- life cycle ---

void UI_Window_Actions::MAwake() {
  KVRTWindow::MAwake();
  if (buttonFlyLand) {
    // The listener holds a checked reference instead of `this`, so a click that arrives after the
    // window is gone does nothing.
    const Engine::Ref<UI_Window_Actions> self(this);
    buttonFlyLand->onClick.Add([self] {
      if (UI_Window_Actions* w = self.get()) w->BtnClicked_Fly();
    });
  }
}

void UI_Window_Actions::OnOpen() {
  // Set before the base call, so that code run by the base OnOpen already finds this window
  // through instance().
  instance_ = this;
  KVRTWindow::OnOpen();
}

void UI_Window_Actions::OnClose() {
  if (instance_.get() == this) instance_ = nullptr;
  _customAction = nullptr;
  KVRTWindow::OnClose();
}

void UI_Window_Actions::MUpdate() {
  KVRTWindow::MUpdate();
  // Applied every frame, so the colours follow CurrentActionDef however it changed, ClearAction
  // included. The test of the button's own def keeps buttons without one from matching a null
  // selection.
  if (useToggleMode)
    for (const auto& b : Buttons)
      if (b) b->SetSelected(b->Def && b->Def == CurrentActionDef);
  // While this window exists the fly button stays hidden and the rest of the update is skipped, so
  // the groups and the landing check keep their last values.
  if (KVRTWindowManager::GetWindow(kActionsFirstPlayWindow)) {
    if (buttonFlyLand) buttonFlyLand->gameObject()->SetActive(false);
    return;
  }
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return;
  RoomManager* rooms = RoomManager::instance();
  // Until a level def is known the button keeps the visibility it had.
  if (rooms && rooms->CurrentLevelDef() && buttonFlyLand)
    buttonFlyLand->gameObject()->SetActive(rooms->CurrentLevelDef()->levelType != ELevelType::MINIGAME &&
                                           !ActionsWindowOpenOrOpening(UIWindowId::Trade));
  ShowActionsGroup(groupFly, !avatar->isFlying());
  ShowActionsGroup(groupLand, avatar->isFlying());
  ShowActionsGroup(groupCantFlyOrLand,
                   FlyingUtils::PlayerEnabledNoFlyMode() ? !_canFly : !_canLand);
  if (avatar->isFlying()) {
    // Sampled again each frame because the avatar moves; without a mover the previous point is
    // used.
    if (Actor_Mover_World* mover = avatar->Mover()) _currentLandingPoint = mover->FlightSampleNav(avatar->transform()->position());
    // Colliders are collected anew each frame, skipping gates that no longer exist; the gate list
    // itself stays as Setup left it.
    std::vector<Engine::Collider*> colliders;
    for (const auto& gate : _currentLevelGates)
      if (gate)
        for (Engine::Collider* c : gate->gameObject()->GetComponents<Engine::Collider>()) colliders.push_back(c);
    _landingAreaIsInLevelGate = FlyingUtils::LandingAreaIsInLevelGate(colliders, _currentLandingPoint);
  } else {
    // Cleared on the ground, so that a result from an earlier flight cannot count against landing
    // in a later Setup.
    _landingAreaIsInLevelGate = false;
  }
}

void UI_Window_Actions::RestoreKeyboardKey() {
  // MOnDisable and MOnDestroy both come here. Clearing the reference below makes the second call
  // return at this check, so the icon is restored once.
  if (!_keyboardKey) return;
  KeyboardManager::SetKeyIcon(_keyboardKey.get(), KeyboardSkinID::ActionIcon);
  _keyboardKey = nullptr;
}

void UI_Window_Actions::MOnDisable() {
  RestoreKeyboardKey();
  ShowCloseGroups(false);
  // The widget drops the avatar picture while the window is disabled; UpdateAvatarIcon puts one
  // back at the next Setup.
  if (textureAvatarIcon) textureAvatarIcon->SetMainTexture(nullptr);
  KVRTWindow::MOnDisable();
}

void UI_Window_Actions::MOnDestroy() {
  RestoreKeyboardKey();
  // Covers a window that is destroyed without passing through OnClose.
  if (instance_.get() == this) instance_ = nullptr;
  KVRTWindow::MOnDestroy();
}

// --- action button ---

Engine::MemberTable UI_Btn_PlayerAction::MakeMemberTable() {
  using B = UI_Btn_PlayerAction;
  return Engine::MemberTableBuilder<B>("UI_Btn_PlayerAction")
      .Field("ActionID", &B::ActionID)
      .Field("widgetButtonBackground", &B::widgetButtonBackground)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_PlayerAction);

// The def, the custom action and the default colour are not copied; MAwake reads the def and the
// colour again for the new button.
UI_Btn_PlayerAction::UI_Btn_PlayerAction(const UI_Btn_PlayerAction& other)
    : ManagedBehaviour(other), ActionID(other.ActionID), widgetButtonBackground(other.widgetButtonBackground) {}

void UI_Btn_PlayerAction::MAwake() {
  ManagedBehaviour::MAwake();
  // Must be read before the first SetSelected: read later, it could take the green highlight for
  // the default.
  if (widgetButtonBackground) _widgetButtonBackgroundDefaultColor = widgetButtonBackground->color;
  // Without the chart or a matching row Def is null. A press then performs nothing on the avatar
  // but still closes the window and raises the event.
  Def = AvatarActionChartData::HasInstance() ? AvatarActionChartData::GetDefWithDefID(ActionID, false) : nullptr;
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>()) {
    const Engine::Ref<UI_Btn_PlayerAction> self(this);
    button->onClick.Add([self] {
      if (UI_Btn_PlayerAction* b = self.get()) b->PlayerAction();
    });
  }
}

void UI_Btn_PlayerAction::PlayerAction() {
  // The window is told first, so a custom action already finds this press applied to
  // CurrentActionDef.
  if (UI_Window_Actions* window = UI_Window_Actions::instance()) window->OnActionSelected(this);
  // Returning here skips the avatar, the closing of the window and PlayerActionPerformed; the
  // callback decides what follows.
  if (_customAction) return _customAction(this);
  if (Avatar_Local* avatar = Avatar_Local::instance()) {
    if (Def) {
      DBG_LOG("#Actions# " + avatar->gameObject()->name() + " performs " + Def->defID + " (" + Def->animationName + ")");
      avatar->Action(Def);
    }
    KVRTWindowManager::CloseWindow(UI_Window_Actions::_windowId, true, false);
  }
  // Raised even when there is no local avatar or no def, so listeners must accept a null def.
  if (!PlayerActionPerformed.Empty()) PlayerActionPerformed.Invoke(Def);
}

void UI_Btn_PlayerAction::SetSelected(bool on) {
  // Recorded before the background check, so selected() is right even for a button without a
  // background widget.
  selected_ = on;
  if (!widgetButtonBackground) return;
  widgetButtonBackground->color = on ? Engine::Color{0, 1, 0, 1} : _widgetButtonBackgroundDefaultColor;
}
