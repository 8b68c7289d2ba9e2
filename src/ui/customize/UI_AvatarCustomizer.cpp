/*
 * Runs the customizer window from loading to close: it fills the stage with the player's avatar
 * and pets, switches modes, and sends the player's changes to the server when it closes, pauses or
 * quits. Open starts the load, OnWindowLoaded picks the start mode, and StartModeRoutine applies
 * mode and menu a few frames later and then raises Setup, which the back button and the nurturing
 * check wait for. OnOpen sets instance_, and disabling or destroying the window clears it. The
 * contest level has its own rules: Pet mode is refused and closing goes through the contest
 * manager.
 */
#include "ui/customize/UI_AvatarCustomizer.h"

#include <cmath>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/bestdressed/BestDressedGameManager.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/ChatXtHandler.h"
#include "net/requests/AvatarXtHandler.h"
#include "ui/customize/UIColorWheel.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_FitCheck.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/pets/UI_PetTierBadge.h"
#include "ui/pets/UI_Window_PetStation.h"
#include "util/core/CoreSharedUtils.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

using Engine::Ref;
using OV::Waiters::WaitController;
using Mode = UI_AvatarCustomizer::Mode;
using Menu = UI_AvatarCustomizer::Menu;

constexpr const char* kTutorialLevel = "18713";
// Same value as UI_AvatarAccessoryItem::kContestLevel; the two must stay equal, or window and
// tiles would disagree about being in the contest.
constexpr const char* kContestLevelId = "21886";

// Empty with no RoomManager. That equals neither level id above, so callers take the ordinary
// path.
std::string CustomizerLevelId() {
  RoomManager* rooms = RoomManager::instance();
  return rooms ? rooms->CurrentLevelID() : std::string();
}

void CustomizerShow(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void CustomizerShowAll(const std::vector<Ref<Engine::GameObject>>& objects, bool on) {
  for (const auto& o : objects) CustomizerShow(o.get(), on);
}

void CustomizerClick(Engine::UIButton* button) {
  if (button) button->Click();
}

// The buttons of the template, bound by their object's name.
struct CustomizerButton {
  // Must equal the object's name exactly; a button under another name gets no handler from the
  // table.
  const char* name;
  void (UI_AvatarCustomizer::*handler)();
};
// A new button needs one row here and a handler without parameters. A row that matches no object
// is passed over without an error.
constexpr CustomizerButton kCustomizerButtons[] = {
    {"BtnClose", &UI_AvatarCustomizer::BtnClicked_Close},
    {"BtnModeAvatar", &UI_AvatarCustomizer::BtnClicked_Mode_Avatar},
    {"BtnModePet", &UI_AvatarCustomizer::BtnClicked_Mode_Pet},
    {"BtnModePetSecondary", &UI_AvatarCustomizer::BtnClicked_Mode_Pet_Secondary},
};

}  // namespace

Engine::MemberTable UI_AvatarCustomizer::MakeMemberTable() {
  using W = UI_AvatarCustomizer;
  return Engine::MemberTableBuilder<W>("UI_AvatarCustomizer")
      .Base<KVRTWindow>()
      .Field("windowClothing", &W::windowClothing)
      .Field("groupOnOff", &W::groupOnOff)
      .Field("groupZoomIn", &W::groupZoomIn)
      .Field("petSpinObject", &W::petSpinObject)
      .Field("groupLashesOn", &W::groupLashesOn)
      .Field("groupLashesOff", &W::groupLashesOff)
      .Field("btnHeterochromia", &W::btnHeterochromia)
      .Field("groupLoading", &W::groupLoading)
      .Field("textureWishCertificate", &W::textureWishCertificate)
      .Field("buttonCertificate", &W::buttonCertificate)
      .Field("buttonZoomIn", &W::buttonZoomIn)
      .Field("tierBadge", &W::tierBadge)
      .Field("fitCheck", &W::fitCheck)
      .Field("buttonAvatarMode", &W::buttonAvatarMode)
      .Field("buttonPetMode", &W::buttonPetMode)
      .Field("buttonPetModeSecondary", &W::buttonPetModeSecondary)
      .Field("customizeCloseBtn", &W::customizeCloseBtn)
      .Field("groupOffIfBestDressed", &W::groupOffIfBestDressed)
      .Field("groupOnModePetNurturing", &W::groupOnModePetNurturing)
      .Field("groupOffModePetNurturing", &W::groupOffModePetNurturing)
      .Field("m_colorWheel_Color1", &W::m_colorWheel_Color1)
      .Field("m_colorWheel_Color2", &W::m_colorWheel_Color2)
      .Field("m_colorWheel_Eyes", &W::m_colorWheel_Eyes)
      .Field("m_colorWheel_Patterns", &W::m_colorWheel_Patterns)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_AvatarCustomizer);

UI_AvatarCustomizer::~UI_AvatarCustomizer() {
  // Cleared only if it still points at this window, so the late end of an old window does not wipe
  // the entry of a newer one.
  if (instance_.get() == this) instance_ = nullptr;
}

// --- opening ---

void UI_AvatarCustomizer::Open(Mode inStartMode, Menu inStartMenu,
                               std::function<void(UI_AvatarCustomizer*)> inResultCallback,
                               std::function<void()> inOnCloseAction) {
  GCR* runner = GCR::instance();
  // Without a runner nothing loads, and neither callback is ever called.
  if (!runner) return;
  auto loaded = [inStartMode, inStartMenu, result = std::move(inResultCallback),
                 close = std::move(inOnCloseAction)](KVRTWindow* window) {
    auto* customizer = dynamic_cast<UI_AvatarCustomizer*>(window);
    // A null window or one of another type ends here, and the result callback is not called.
    if (!customizer) return;
    customizer->OnWindowLoaded(inStartMode, inStartMenu, close);
    // The caller gets the window before its start mode and menu are applied, because
    // StartModeRoutine first lets three frames pass.
    if (result) result(customizer);
  };
  runner->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId, std::move(loaded), &KVRTWindowManager::FindWindowOf<UI_AvatarCustomizer>));
}

void UI_AvatarCustomizer::OnWindowLoaded(Mode inStartMode, Menu inStartMenu, std::function<void()> inOnCloseAction) {
  Avatar_Local* local = Avatar_Local::instance();
  if (local) {
    // Euler angles come in [0, 360); the yaw goes as whole degrees, truncated.
    float yaw = local->transform()->eulerAngles().y;
    // Guards against a negative angle with a single turn: -90.5 becomes 269.5 and is sent as 269.
    if (yaw < 0) yaw += 360;
    AvatarXtHandler::QueueMoveUpdateNode(local->transform()->position(), static_cast<int32_t>(yaw), 1);
  }
  activeEmoteDefID = UI_Window_PetStation::exists ? kPetStationEmote : kEmote;
  ChatXtHandler::SendEmote(activeEmoteDefID);
  _onCloseAction = std::move(inOnCloseAction);
  const bool playsAsPet = local && local->UsePetModelInsteadOfAvatar();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // A player shown as a pet model has no avatar on stage, so its parent is hidden; otherwise it is
  // shown again.
  if (viewer && viewer->playerParent) viewer->playerParent->gameObject()->SetActive(!playsAsPet);
  Mode startMode = inStartMode;
  // Such a player starts in Pet mode whatever was asked for, so a request for Avatar becomes Pet.
  // Pet_Nurturing is the one request that is kept.
  if (playsAsPet && inStartMode != Mode::Pet_Nurturing) {
    if (viewer && buttonAvatarMode) buttonAvatarMode->gameObject()->SetActive(false);
    startMode = Mode::Pet;
  }
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(StartModeRoutine(Ref<UI_AvatarCustomizer>(this), startMode, inStartMenu));
}

Engine::Routine UI_AvatarCustomizer::StartModeRoutine(Ref<UI_AvatarCustomizer> self, Mode mode, Menu menu) {
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  // Fetched after the last wait. Nothing below yields, so the raw pointer stays good to the end.
  UI_AvatarCustomizer* w = self.get();
  if (!w) co_return;
  switch (mode) {
    case Mode::Avatar:
      w->SetMode(Mode::Avatar);
      CustomizerClick(w->buttonAvatarMode.get());
      break;
    case Mode::Pet:
      // Goes through the button's handler, not straight to SetMode, so a player without pets gets
      // the need-pet popup and the mode stays as it was.
      w->BtnClicked_Mode_Pet();
      CustomizerClick(w->buttonPetMode.get());
      break;
    case Mode::Pet_Nurturing:
      w->SetMode(Mode::Pet_Nurturing);
      // Only this start mode swaps the two object groups; it also hides the avatar button.
      CustomizerShowAll(w->groupOnModePetNurturing, true);
      CustomizerShowAll(w->groupOffModePetNurturing, false);
      if (w->buttonAvatarMode) w->buttonAvatarMode->gameObject()->SetActive(false);
      break;
    case Mode::FPE:
      w->SetMode(Mode::FPE);
      break;
    // Pet_Secondary as a start mode ends up here: the mode is left alone, but the menu below is
    // still applied.
    default:
      break;
  }
  // The menu follows the mode because SetMode tells the clothing window about the new mode, and
  // the menu is then chosen on top of that.
  if (UI_Window_AvatarClothing* clothing = w->windowClothing.get()) {
    switch (menu) {
      case Menu::Clothing:
        clothing->BtnCLicked_Clothing();
        break;
      case Menu::Switch:
        clothing->BtnCLicked_Animals();
        break;
      case Menu::Outfits:
        clothing->BtnClicked_Outfits();
        break;
      case Menu::Potions:
        clothing->BtnClicked_Potions();
        break;
      case Menu::Hide:
        clothing->SetNoMenu();
        break;
      default:
        break;
    }
  }
  // Raised last. Until then OnBackButton does nothing and MUpdate does not test for the pet
  // station.
  w->Setup = true;
  Dbg::ReleaseLog("#Customize# Set up in mode " + std::to_string(static_cast<int32_t>(w->_currentMode)) + ", menu " +
                  std::to_string(static_cast<int32_t>(menu)));
}

// Closes the window, waits 1.5 seconds and opens it again in Pet mode on the clothing menu. The
// HUD's loading sign is taken down 0.5 seconds after Open, 2 seconds after the start, whether or
// not the window has loaded by then. No close action is handed to the new window.
Engine::Routine UI_AvatarCustomizer::ReOpen() {
  if (UI_AvatarCustomizer* w = instance()) w->Close();
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(true);
  co_yield Engine::WaitForSeconds{1.5f};
  Open(Mode::Pet, Menu::Clothing, nullptr, nullptr);
  co_yield Engine::WaitForSeconds{0.5f};
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
}

void UI_AvatarCustomizer::Refresh_Editor() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

void UI_AvatarCustomizer::SetupAvatarViewer() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  auto me = UserInfo::Me::User();
  if (!viewer || !me) return;
  viewer->theme = UI_AvatarViewer::ThemeSelection::customizer;
  SetAvatar(me->CurrentAvInfo);
  if (UI_Window_PetStation::exists) {
    // With the pet station open one pet is put in the primary place: the primary pet, else the
    // secondary, else the first owned pet not on an expedition. With neither current pet set and
    // pets A (on an expedition) and B, B is shown.
    std::shared_ptr<PetInfo> pet = me->CurrentPetInfoPrimary();
    if (!pet) pet = me->CurrentPetInfoSecondary();
    if (!pet)
      for (const auto& owned : me->Pets())
        if (owned && !owned->isOnExpedition()) {
          pet = owned;
          break;
        }
    // The pet may still be null here, when the player has none that is free.
    SetPet(pet, false);
  } else {
    // Elsewhere each current pet goes to its own place, and a missing one is skipped.
    if (auto primary = me->CurrentPetInfoPrimary()) SetPet(primary, false);
    if (auto secondary = me->CurrentPetInfoSecondary()) SetPet(secondary, true);
  }
  viewer->MoveToTopRight();
}

// --- window life cycle ---

void UI_AvatarCustomizer::MOnEnable() {
  KVRTWindow::MOnEnable();
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) {
    viewer->SetOn();
    viewer->MoveToCenter();
    // The viewer may be gone before the second is over, so the delayed move holds it by Ref.
    Ref<UI_AvatarViewer> held(viewer);
    WaitController::DoAfterWait(1.0f, [held] {
      if (UI_AvatarViewer* v = held.get()) v->MoveToTopRight();
    });
  }
  CoreMessageManager::SendMessage("OnAvatarCustomizer");
  // This listener lasts from enable to disable, and MOnDisable removes it. The network messages
  // follow Listen instead.
  CoreMessageManager::AddListener("OnInventoryUpdate", this, &UI_AvatarCustomizer::OnInventoryUpdate);
}

void UI_AvatarCustomizer::MStart() {
  KVRTWindow::MStart();
  BindButtons();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(LashRoutine(Ref<UI_AvatarCustomizer>(this)));
}

// The avatar record may arrive after MStart, so this polls once a frame until it is set, then
// shows the lash groups and the heterochromia button to match. It also ends if the window is
// destroyed first.
Engine::Routine UI_AvatarCustomizer::LashRoutine(Ref<UI_AvatarCustomizer> self) {
  while (self && !self->_avatarInfo) co_yield nullptr;
  UI_AvatarCustomizer* w = self.get();
  if (!w) co_return;
  w->lashesOn = w->_avatarInfo->hasEyelashes();
  CustomizerShow(w->groupLashesOn.get(), w->lashesOn);
  CustomizerShow(w->groupLashesOff.get(), !w->lashesOn);
  CustomizerShow(w->btnHeterochromia.get(), w->_avatarInfo->isHeterochromatic());
}

void UI_AvatarCustomizer::BindButtons() {
  // Listeners add up, so a second pass would run each handler twice for one tap.
  if (live_.buttonsBound) return;
  live_.buttonsBound = true;
  // Matches by object name alone, so two buttons with the same name both get the handler.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const CustomizerButton& binding : kCustomizerButtons)
      if (button->gameObject()->name() == binding.name)
        button->onClick.Add([self = Ref<UI_AvatarCustomizer>(this), handler = binding.handler] {
          if (UI_AvatarCustomizer* w = self.get()) (w->*handler)();
        });
}

void UI_AvatarCustomizer::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
  if (Avatar_Local* local = Avatar_Local::instance())
    if (local->Mover())
      if (ActorMesh* body = local->Mesh()) body->PlayAnim("Movement", false);
  SetupAvatarViewer();
  Listen(true);
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
  RefreshWheels();
  // With no record yet the earlier value of lashesOn is shown, and LashRoutine corrects it once
  // the record is there.
  if (_avatarInfo) lashesOn = _avatarInfo->hasEyelashes();
  CustomizerShow(groupLashesOn.get(), lashesOn);
  CustomizerShow(groupLashesOff.get(), !lashesOn);
  const std::string level = CustomizerLevelId();
  const bool tutorial = level == kTutorialLevel;
  CustomizerShow(groupZoomIn.get(), !tutorial);
  if (buttonPetMode) buttonPetMode->gameObject()->SetActive(!tutorial);
  if (buttonPetModeSecondary) buttonPetModeSecondary->gameObject()->SetActive(!tutorial);
  CustomizerShow(petSpinObject.get(), !tutorial);
  if (level == kContestLevelId) {
    // Destroyed, not hidden, so no later SetActive can bring these objects back in this window.
    for (const auto& o : groupOffIfBestDressed)
      if (o) Engine::Object::Destroy(o.get());
    // The window gives up the back button here; its close button asks the contest manager instead
    // of closing directly.
    backButtonBehavior = BackButtonBehavior::None;
    BackButtonHandler::PopOwner(this);
    if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance())
      if (viewer->camViewer) viewer->camViewer->transform()->SetLocalPosition(Engine::Vector3::zero());
  } else {
    CustomizerShowAll(groupOffIfBestDressed, true);
  }
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  CustomizerShow(petSpinObject.get(), viewer && viewer->spawnedPetMeshPrimary);
}

void UI_AvatarCustomizer::OnOpenComplete() {
  KVRTWindow::OnOpenComplete();
  // Waits for the end of the opening, so the world is still drawn while the window comes in.
  // OnClose turns the camera on again.
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (Engine::Camera* world = camera->CachedCamera()) world->SetEnabled(false);
}

void UI_AvatarCustomizer::OnClose() {
  KVRTWindow::OnClose();
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (Engine::Camera* world = camera->CachedCamera()) world->SetEnabled(true);
  Listen(false);
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) {
    viewer->MoveToCenter();
    viewer->isOn = false;
  }
  CoreMessageManager::SendMessage("OnAvatarCustomizerClose");
  // Must come before the copies are cleared, since they hold the edits. In nurturing mode nothing
  // is sent from here.
  if (_currentMode != Mode::Pet_Nurturing) SendPlayerChangesToServer();
  _avatarCopies.clear();
  _petCopies.clear();
  // Runs last, so an action that uses the customizer again finds the changes sent and the copies
  // already empty.
  if (_onCloseAction) _onCloseAction();
}

void UI_AvatarCustomizer::MOnDisable() {
  KVRTWindow::MOnDisable();
  if (instance_.get() == this) instance_ = nullptr;
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->SetOff();
  CoreSharedUtils::ClearAssets(false, true);
  CoreMessageManager::RemoveListener("OnInventoryUpdate", this, &UI_AvatarCustomizer::OnInventoryUpdate);
}

void UI_AvatarCustomizer::MOnDestroy() {
  // Covers a window destroyed without a close. After a normal close the listeners are already off
  // and this returns at once.
  Listen(false);
  KVRTWindow::MOnDestroy();
  // Ends the emote that OnWindowLoaded sent.
  ChatXtHandler::ClearActiveEmote();
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_AvatarCustomizer::MUpdate() {
  KVRTWindow::MUpdate();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // An environment parent without children means the surroundings are not in yet, so the loading
  // group shows. This runs before the Setup test and so also works while the window is starting.
  CustomizerShow(groupLoading.get(), viewer && viewer->environmentParent && viewer->environmentParent->childCount() == 0);
  if (!Setup) return;
  // Nurturing mode depends on the pet station window; once that is gone, the customizer closes
  // itself.
  if (_currentMode == Mode::Pet_Nurturing && !UI_Window_PetStation::exists) Close();
}

void UI_AvatarCustomizer::OnApplicationPause(bool paused) {
  // Sent on pause, not on resume, since a paused app may be ended without a close. The copies are
  // kept, so editing can go on afterwards.
  if (paused) SendPlayerChangesToServer();
}

void UI_AvatarCustomizer::OnApplicationQuit() { SendPlayerChangesToServer(); }

void UI_AvatarCustomizer::Listen(bool on) {
  // Makes repeated calls harmless: a second Listen(true) adds no duplicate listeners, and the
  // Listen(false) of OnClose followed by that of MOnDestroy removes them once.
  if (on == live_.listening) return;
  live_.listening = on;
  if (on) {
    CoreMessageManager::AddListener("Network.tc", this, &UI_AvatarCustomizer::OnTradeComplete);
    CoreMessageManager::AddListener("Network.pb", this, &UI_AvatarCustomizer::OnPetBuy);
    CoreMessageManager::AddListener("Network.ib", this, &UI_AvatarCustomizer::OnClothingBuy);
    // Shares its handler with Network.ib, but each message is registered by itself and needs its
    // own removal below.
    CoreMessageManager::AddListener("Network.ibc", this, &UI_AvatarCustomizer::OnClothingBuy);
    CoreMessageManager::AddListener("Network.ipb", this, &UI_AvatarCustomizer::OnPetClothingBuy);
  } else {
    CoreMessageManager::RemoveListener("Network.pb", this, &UI_AvatarCustomizer::OnPetBuy);
    CoreMessageManager::RemoveListener("Network.tc", this, &UI_AvatarCustomizer::OnTradeComplete);
    CoreMessageManager::RemoveListener("Network.ib", this, &UI_AvatarCustomizer::OnClothingBuy);
    CoreMessageManager::RemoveListener("Network.ibc", this, &UI_AvatarCustomizer::OnClothingBuy);
    CoreMessageManager::RemoveListener("Network.ipb", this, &UI_AvatarCustomizer::OnPetClothingBuy);
  }
}

void UI_AvatarCustomizer::OnInventoryUpdate(Message&) {}

// --- modes and buttons ---

void UI_AvatarCustomizer::SetMode(Mode mode) {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // Asking for the current mode is a no-op: nothing is recorded and the clothing window is not
  // told. StartModeRoutine can therefore set a mode and then click its button.
  if (!viewer || mode == _currentMode) return;
  // Refused before anything is changed, so a Pet request on the contest level leaves mode, record
  // and window as they were.
  if (mode == Mode::Pet && CustomizerLevelId() == kContestLevelId) return;
  _currentMode = mode;
  modeCalls.modes.push_back(mode);
  Dbg::ReleaseLog("#Customize# Mode " + std::to_string(static_cast<int32_t>(mode)));
  // Told after _currentMode has changed, so a window that reads CurrentMode() sees the same mode
  // as the argument.
  if (UI_Window_AvatarClothing* clothing = windowClothing.get()) clothing->OnModeChanged(mode);
}

void UI_AvatarCustomizer::BtnClicked_Mode_Pet() {
  auto me = UserInfo::Me::User();
  if (me && !me->Pets().empty()) {
    // Nurturing mode is not left by the pet button; the tap opens the clothing window's animals
    // menu instead.
    if (_currentMode == Mode::Pet_Nurturing) {
      if (UI_Window_AvatarClothing* clothing = windowClothing.get()) clothing->BtnCLicked_Animals();
    } else {
      SetMode(Mode::Pet);
    }
    return;
  }
  KVRTWindowManager::QueuePopup("UI_Popup_NeedPet", "", "43898", nullptr, {});
  ++modeCalls.needPetPopups;
}

void UI_AvatarCustomizer::BtnClicked_Mode_Pet_Secondary() {
  auto me = UserInfo::Me::User();
  // A non-member's tap is dropped without a message. A member without pets gets the need-pet popup
  // further down.
  if (!me || !me->isMember()) return;
  if (!me->Pets().empty()) {
    SetMode(Mode::Pet_Secondary);
    return;
  }
  KVRTWindowManager::QueuePopup("UI_Popup_NeedPet", "", "43898", nullptr, {});
  ++modeCalls.needPetPopups;
}

void UI_AvatarCustomizer::BtnClicked_Close() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  UI_Window_AvatarClothing* clothing = windowClothing.get();
  // While the Switch menu is open and the viewer is still spawning, the tap is dropped, not
  // stored, so the player has to tap again.
  if (clothing && clothing->CurrenMenu() == Menu::Switch && viewer && !viewer->finishedSpawning) return;
  if (CustomizerLevelId() != kContestLevelId) {
    Close();
    return;
  }
  // On the contest level the manager decides: practice closes the contest at once, otherwise a
  // confirmation is shown first. With no manager the tap does nothing.
  auto* contest = MiniGames::BestDressed::BestDressedGameManager::instance();
  if (!contest) return;
  if (_bestDressedPractice) contest->Close();
  else contest->ShowDressedYourBestConfirmation();
}

void UI_AvatarCustomizer::OnBackButton() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // Needs a finished set-up and a primary pet avatar on stage; then it acts just like the close
  // button, contest rules included.
  if (Setup && viewer && viewer->spawnedPetAvatarPrimary) BtnClicked_Close();
}

void UI_AvatarCustomizer::RefreshWheels() {
  // Walks over pointers to the four Refs, so none is copied; a wheel the template leaves unset is
  // skipped.
  for (const auto* wheel : {&m_colorWheel_Color1, &m_colorWheel_Color2, &m_colorWheel_Eyes, &m_colorWheel_Patterns})
    if (UIColorWheel* w = wheel->get()) w->RefreshColors();
}

void UI_AvatarCustomizer::SetSpinTarget(Engine::Transform* target) {
  // The spinners found under the window share one target, and a null target is handed on as it is.
  for (UI_SpinWithMouse* spin : gameObject()->GetComponentsInChildren<UI_SpinWithMouse>(true)) spin->target = target;
}

void UI_AvatarCustomizer::OnCameraMoveStart() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // Half of a pair: the no-pet sign is faded out as the camera sets off for Avatar mode, and
  // OnCameraMoveComplete decides about it on arrival in a pet mode.
  if (viewer && _currentMode == Mode::Avatar) viewer->FadeNoPetSignIn(false);
}

void UI_AvatarCustomizer::OnCameraMoveComplete() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // Fades the sign in only if no primary pet mesh is on stage; with a mesh it passes false.
  // Pet_Secondary leaves the sign alone.
  if (viewer && (_currentMode == Mode::Pet || _currentMode == Mode::Pet_Nurturing))
    viewer->FadeNoPetSignIn(!viewer->spawnedPetMeshPrimary);
}

void UI_AvatarCustomizer::CloseColorWheels() {
  for (const auto* wheel : {&m_colorWheel_Color1, &m_colorWheel_Color2, &m_colorWheel_Eyes, &m_colorWheel_Patterns})
    if (UIColorWheel* w = wheel->get()) w->CloseRingMenu();
}

void UI_AvatarCustomizer::ToggleTradeWindow(bool show) {
  // Acts only on a real change, so asking again for the present state does not touch the group.
  if (groupOnOff && groupOnOff->activeSelf() != show) groupOnOff->SetActive(show);
}
