/*
 * Shows the player's animals or pets as a paged list, depending on the customizer's mode, and puts
 * the chosen one on the stage. `OnOpen` starts listening for the replies that change the list, and
 * `OnOpenComplete` starts the first build. `BuildRoutine` runs over several frames: it clears the
 * old entries, gathers the records, hands them to the page system and collects the buttons that
 * appear. A choice comes back through `SetAvatar` or `SetPet`, which pass the record to the
 * customizer and move the viewer. The mode used for listening is stored so that closing removes
 * the same listeners.
 */
#include "ui/customize/UI_Window_AnimalSwitch.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "economy/StoreManager2D.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/pet/PetMessages.h"
#include "ui/customize/UIRingMenu.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Btn_AvatarSelect.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/inventory/UI_Window_RecycleItem.h"
#include "ui/pets/UI_Window_PetShop.h"
#include "util/SharedUtils.h"

namespace {

using Engine::Ref;
using SwitchMode = UI_Window_AnimalSwitch::Mode;

// Each id is paired with its handler in `Listen`. An id added here without a branch there gets
// `OnListChanged`, which just rebuilds the list.
constexpr const char* kSwitchPetReplies[] = {"Network.pr", "Network.pb", "PetExpeditionCompleteMessage"};
constexpr const char* kSwitchAnimalReplies[] = {"Network.ak", "Network.aa"};
// How long the list waits for its first entry to spawn.
constexpr int kSwitchEntryFrames = 120;

// Decides which records the list holds. Which replies are listened to is a separate choice, made
// by `SwitchListensToPets`.
bool SwitchPetMode(SwitchMode mode) {
  return mode == SwitchMode::Pet || mode == SwitchMode::Pet_Nurturing || mode == SwitchMode::Pet_Secondary;
}

// The pet set is listened to in Pet and Pet_Nurturing only; every other mode takes the animal set.
bool SwitchListensToPets(SwitchMode mode) { return mode == SwitchMode::Pet || mode == SwitchMode::Pet_Nurturing; }

// Gives -1 for an empty stage place or an actor without info; `BuildRoutine` reads a negative id
// as no pet to leave out.
int32_t SwitchStageInvId(const Ref<ActorBase>& actor) { return actor && actor->info() ? actor->info()->invId : -1; }

void SwitchShow(const Ref<Engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Ties the name of a button's object in the template to its handler. `BindButtons` matches by
// exact name, so renaming the object on one side only leaves the button without a handler and
// reports nothing.
struct SwitchButtonBinding {
  const char* name;
  void (UI_Window_AnimalSwitch::*handler)();
};
constexpr SwitchButtonBinding kSwitchButtons[] = {
    {"BtnSwitchAddAvatar", &UI_Window_AnimalSwitch::BtnClicked_AddAvatar},
    {"BtnSwitchAddPet", &UI_Window_AnimalSwitch::BtnClicked_AddPet},
    {"BtnSwitchRecycle", &UI_Window_AnimalSwitch::BtnClicked_RecycleItem},
    {"BtnSwitchClose", &UI_Window_AnimalSwitch::BtnClicked_Close},
};

}  // namespace

Engine::MemberTable UI_Window_AnimalSwitch::MakeMemberTable() {
  using W = UI_Window_AnimalSwitch;
  return Engine::MemberTableBuilder<W>("UI_Window_AnimalSwitch")
      .Base<KVRTWindow>()
      .Field("pageSystemParent", &W::pageSystemParent)
      .Field("itemCountPerPage", &W::itemCountPerPage)
      .Field("selectTemplate", &W::selectTemplate)
      .Field("labelInventoryCount", &W::labelInventoryCount)
      .Field("groupLoading", &W::groupLoading)
      .Field("groupOnOff", &W::groupOnOff)
      .Field("panelCustomizeInSound", &W::panelCustomizeInSound)
      .Field("pageSystemFirstAvatar", &W::pageSystemFirstAvatar)
      .Field("pageSystemFirstPet", &W::pageSystemFirstPet)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_AnimalSwitch);

UI_Window_AnimalSwitch::UI_Window_AnimalSwitch() : pageSystemInfo(std::make_shared<PageSystemInfo>()) {}

// The copy gets page info of its own, because a shared one would have two windows fill and clear
// the same pages. Listener registration and collected buttons are not carried over.
UI_Window_AnimalSwitch::UI_Window_AnimalSwitch(const UI_Window_AnimalSwitch& other)
    : KVRTWindow(other),
      pageSystemInfo(std::make_shared<PageSystemInfo>()),
      pageSystemParent(other.pageSystemParent),
      itemCountPerPage(other.itemCountPerPage),
      selectTemplate(other.selectTemplate),
      labelInventoryCount(other.labelInventoryCount),
      groupLoading(other.groupLoading),
      groupOnOff(other.groupOnOff),
      pageSystemFirstAvatar(other.pageSystemFirstAvatar),
      pageSystemFirstPet(other.pageSystemFirstPet),
      panelCustomizeInSound(other.panelCustomizeInSound) {}

// The listeners are registered with a plain `this`, so they must be gone before the object is;
// this covers a window destroyed without `OnClose`. `instance_` is cleared only when it still
// points here, as another window may have taken it.
UI_Window_AnimalSwitch::~UI_Window_AnimalSwitch() {
  if (_registeredForListeners) Listen(false, _listenerMode);
  if (instance_.get() == this) instance_ = nullptr;
}

// --- the list ---

void UI_Window_AnimalSwitch::BuildButtons() {
  // The routine runs on the global runner, not on the window, and can therefore outlive it; that
  // is why it receives a `Ref`. Without a runner no list is built.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(BuildRoutine(Ref<UI_Window_AnimalSwitch>(this)));
}

// Builds the list once the window is active in the hierarchy. The window can go away during any
// `co_yield`, so `self` is tested after each one before it is used again.
Engine::Routine UI_Window_AnimalSwitch::BuildRoutine(Ref<UI_Window_AnimalSwitch> self) {
  while (self && !self->gameObject()->activeInHierarchy()) co_yield nullptr;
  if (!self) co_return;
  self->ClearButtons();
  co_yield nullptr;
  if (!self) co_return;
  auto me = UserInfo::Me::User();
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  const SwitchMode mode = customizer ? customizer->CurrentMode() : SwitchMode::None;
  // This reference points into the window's own page info and is used only up to the next
  // `co_yield`; after that the code goes through `self` again.
  PageSystemInfo& info = *self->pageSystemInfo;
  info.animalSwitchWindow = self.get();
  info.pageSystemParent = self->pageSystemParent;
  info.itemCountPerPage = self->itemCountPerPage;
  Engine::GameObject* tile = self->selectTemplate ? self->selectTemplate->gameObject() : nullptr;
  info.tileTemplate = tile;
  size_t listed = 0;
  if (!SwitchPetMode(mode)) {
    info.firstObjectInList = self->pageSystemFirstAvatar;
    std::vector<std::shared_ptr<AvatarInfo>> records;
    // Both ids fall back to -1 when there is no viewer, no user or no such record.
    const int32_t shown = viewer && viewer->avatarInfo ? viewer->avatarInfo->invId : -1;
    const int32_t current = me && me->CurrentAvInfo ? me->CurrentAvInfo->invId : -1;
    if (me)
      for (const auto& record : me->AvatarList()) {
        if (!record) continue;
        // The animal on the stage and the player's current one go to the front, the one met later
        // ending up first. With the list 4, 7, 9, where 9 is on the stage and 4 is current, the
        // order becomes 9, 4, 7.
        if (record->invId == shown || record->invId == current) records.insert(records.begin(), record);
        else records.push_back(record);
      }
    listed = records.size();
    PageSystemInfo::CreatePageSystem(self->pageSystemInfo, records, tile, false, 0);
  } else {
    // Leaves out the pet that stands in the other place, so one pet cannot be picked for both. In
    // Pet mode with pet 12 in the secondary place, pets 11, 12 and 13 are listed as 11 and 13.
    // Pet_Nurturing leaves nobody out.
    const int32_t left = mode == SwitchMode::Pet             ? SwitchStageInvId(viewer ? viewer->spawnedPetAvatarSecondary : Ref<ActorBase>())
                         : mode == SwitchMode::Pet_Secondary ? SwitchStageInvId(viewer ? viewer->spawnedPetAvatarPrimary : Ref<ActorBase>())
                                                             : -1;
    std::vector<std::shared_ptr<PetInfo>> pets;
    if (me)
      for (const auto& pet : me->Pets())
        if (pet && (left < 0 || pet->invId != left)) pets.push_back(pet);
    // In Pet_Nurturing the list gets no leading object; the other pet modes put
    // `pageSystemFirstPet` there. It has to be set before `CreatePageSystem` runs.
    info.firstObjectInList = mode == SwitchMode::Pet_Nurturing ? Ref<Engine::GameObject>() : self->pageSystemFirstPet;
    listed = pets.size();
    PageSystemInfo::CreatePageSystem(self->pageSystemInfo, pets, tile, false, 0);
  }
  while (self && !(self->pageSystemInfo->initialized() && self->pageSystemInfo->pageSystemCloned)) co_yield nullptr;
  // The pages spawn their entries a few frames after the grid is set up.
  for (int frame = 0; self && listed > 0 && frame < kSwitchEntryFrames; ++frame) {
    // One spawned entry is enough to go on. An empty list skips this wait, as no entry would come,
    // and a list whose entries do not appear is given up on after `kSwitchEntryFrames` frames, so
    // the routine still ends.
    if (!self->pageSystemInfo->GetPageItemAssets<UI_Btn_AvatarSelect>().empty()) break;
    co_yield nullptr;
  }
  if (!self) co_return;
  self->_buttons.clear();
  for (UI_Btn_AvatarSelect* button : self->pageSystemInfo->GetPageItemAssets<UI_Btn_AvatarSelect>())
    self->_buttons.emplace_back(button);
  // Counts finished builds only; a routine that stopped because the window went away does not
  // reach this line.
  ++self->builds;
  DBG_LOG("#Switch# " + std::to_string(listed) + (SwitchPetMode(mode) ? " pets" : " animals") + " listed, " +
          std::to_string(self->_buttons.size()) + " buttons");
}

void UI_Window_AnimalSwitch::ClearButtons() {
  if (pageSystemInfo) pageSystemInfo->ClearAccessories();
}

// --- from the choice buttons ---

void UI_Window_AnimalSwitch::SetAvatar(const std::shared_ptr<AvatarInfo>& record) {
  // The loading sign goes off first, so it also disappears when the record is null and the rest is
  // skipped.
  Loading(false);
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  // The customizer gets the record even when it is null or the camera is on the pet; only the
  // stage movement below depends on those.
  if (customizer) customizer->SetAvatar(record);
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!record || (viewer && viewer->camZoomedToPet)) return;
  DBG_LOG("#Switch# The stage shows animal " + std::to_string(record->invId));
  if (viewer) viewer->MoveToTopRight();
  if (customizer) {
    // Dragging must turn what is now in view, so the spin target moves to the player's parent
    // object; without a viewer it is cleared.
    customizer->SetSpinTarget(viewer ? viewer->playerParent.get() : nullptr);
    customizer->RefreshWheels();
  }
}

// Works like `SetAvatar` for a pet, with the mode deciding the place: in Pet_Secondary the record
// goes to the second pet and `pet2Parent` becomes the spin target, otherwise to the first with
// `petParent`. The sound plays only when the camera really moves to the pet.
void UI_Window_AnimalSwitch::SetPet(const std::shared_ptr<PetInfo>& record) {
  Loading(false);
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  const bool secondary = customizer && customizer->CurrentMode() == Mode::Pet_Secondary;
  if (customizer) customizer->SetPet(record, secondary);
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!record || (viewer && viewer->camZoomedToPet)) return;
  DBG_LOG("#Switch# The stage shows pet " + std::to_string(record->invId));
  if (viewer) viewer->MoveToPet();
  if (customizer && viewer) customizer->SetSpinTarget(secondary ? viewer->pet2Parent.get() : viewer->petParent.get());
  CoreAudioManager::PlayUISound(panelCustomizeInSound.get());
}

// Keeps at most one entry selected among those spawned. Choosing the selected entry again just
// deselects it and leaves the others untouched.
void UI_Window_AnimalSwitch::SetSelected(UI_Btn_AvatarSelect* button) {
  if (!button) return;
  if (button->IsSelected()) {
    button->ToggleSelected(false);
    return;
  }
  // The entries are read afresh from the page system, because a build stops waiting at the first
  // one and its stored list can lack those spawned later.
  _buttons.clear();
  if (pageSystemInfo)
    for (UI_Btn_AvatarSelect* entry : pageSystemInfo->GetPageItemAssets<UI_Btn_AvatarSelect>()) _buttons.emplace_back(entry);
  // All entries are switched off before the chosen one is switched on; the other way round this
  // loop would undo the choice.
  for (const auto& entry : _buttons)
    if (entry) entry->ToggleSelected(false);
  button->ToggleSelected(true);
}

void UI_Window_AnimalSwitch::Loading(bool on) { SwitchShow(groupLoading, on); }

// --- buttons and replies ---

void UI_Window_AnimalSwitch::BtnClicked_AddAvatar() {
  // Once loaded, the animal window lists the shop's animals for purchase; the customizer closes.
  KVRTWindowManager::OpenWindow<UI_Window_AvatarCreate>(UI_Window_AvatarCreate::_windowId, [](UI_Window_AvatarCreate* window) {
    if (!window) return;
    // The mode must be set before `ApplyModeBasedSettings`, which takes no argument and works from
    // the window's own state, and the buttons are built last so that they follow those settings.
    window->selectionMode.mode = UI_Window_AvatarCreate::Mode::Purchase;
    window->ApplyModeBasedSettings();
    window->BuildButtons(std::nullopt);
  });
  KVRTWindowManager::CloseWindow("UI_Window_AvatarCustomize", true, false);
}

void UI_Window_AnimalSwitch::BtnClicked_AddPet() {
  // Uses the store manager found in `OnOpen`; if the window's object has none, the click does
  // nothing.
  if (StoreManager2D* store = _storeManager.get()) store->OpenStore();
}

// Looks the component up again while none is stored, so it also works before `OnOpen`. The result
// can be null.
StoreManager2D* UI_Window_AnimalSwitch::Store() {
  if (!_storeManager) _storeManager = gameObject()->GetComponent<StoreManager2D>();
  return _storeManager.get();
}

void UI_Window_AnimalSwitch::RecycleItem() {
  KVRTWindowManager::OpenWindow(UI_Window_RecycleItem::_windowId, nullptr);
}

void UI_Window_AnimalSwitch::UpdateInventoryCount() {
  if (Engine::UILabel* label = labelInventoryCount.get())
    label->text = SharedUtils::GetInventoryCountString(SharedUtils::EInventoryType::PET, false);
}

void UI_Window_AnimalSwitch::OnRecycle(Message& message) {
  if (message.GetParam<bool>("success")) BuildButtons();
  else Dbg::LogError("======================== Failure OnRecycle");
}

void UI_Window_AnimalSwitch::ShowSwitchError() {
  Dbg::LogError("Pet switch failed");
  KVRTWindowManager::QueuePopupOK("32961", "32935");
}

void UI_Window_AnimalSwitch::OnPetRecycle(IMessage& message) {
  // The loading sign is cleared for a failed reply as well, since the request is over either way.
  // The list and the count are refreshed only on success.
  Loading(false);
  auto* reply = dynamic_cast<PetRecycleMessage*>(&message);
  if (!reply || !reply->Success()) return;
  BuildButtons();
  UpdateInventoryCount();
}

void UI_Window_AnimalSwitch::OnAvatarKill(IMessage&) {
  Loading(false);
  BuildButtons();
  UpdateInventoryCount();
}

void UI_Window_AnimalSwitch::OnListChanged(IMessage&) { BuildButtons(); }

// Adds or removes one set of listeners. Both directions take the handler from `handlerOf`, so a
// removal names exactly the pair that was added, provided `mode` is the one used for adding.
void UI_Window_AnimalSwitch::Listen(bool on, Mode mode) {
  using Handler = void (UI_Window_AnimalSwitch::*)(IMessage&);
  auto handlerOf = [](std::string_view id) -> Handler {
    if (id == "Network.pr") return &UI_Window_AnimalSwitch::OnPetRecycle;
    if (id == "Network.ak") return &UI_Window_AnimalSwitch::OnAvatarKill;
    return &UI_Window_AnimalSwitch::OnListChanged;
  };
  const bool pets = SwitchListensToPets(mode);
  const auto apply = [&](std::string_view id) {
    if (on) CoreMessageManager::AddListener(id, this, handlerOf(id));
    else CoreMessageManager::RemoveListener(id, this, handlerOf(id));
  };
  if (pets)
    for (const char* id : kSwitchPetReplies) apply(id);
  else
    for (const char* id : kSwitchAnimalReplies) apply(id);
}

// Runs its body once per window, because a second pass would add each handler again and one click
// would then act twice. The click callback holds a `Ref` and does nothing once the window is gone.
void UI_Window_AnimalSwitch::BindButtons() {
  if (_buttonsBound) return;
  _buttonsBound = true;
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const SwitchButtonBinding& binding : kSwitchButtons)
      if (button->gameObject()->name() == binding.name)
        button->onClick.Add([self = Ref<UI_Window_AnimalSwitch>(this), handler = binding.handler] {
          if (UI_Window_AnimalSwitch* w = self.get()) (w->*handler)();
        });
}

// --- window life cycle ---

void UI_Window_AnimalSwitch::OnOpen() {
  KVRTWindow::OnOpen();
  // Listening needs the customizer, whose mode picks the reply set. The mode is stored because the
  // customizer may be in another one by the time the window closes, and removing the wrong set
  // would leave the old listeners in place.
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance(); customizer && !_registeredForListeners) {
    _registeredForListeners = true;
    _listenerMode = customizer->CurrentMode();
    Listen(true, _listenerMode);
  }
  _storeManager = gameObject()->GetComponent<StoreManager2D>();
  UpdateInventoryCount();
  DBG_LOG("#Switch# Opened in mode " + std::to_string(static_cast<int32_t>(_listenerMode)));
}

// The first build waits until the window has finished opening; later ones are started by the reply
// handlers.
void UI_Window_AnimalSwitch::OnOpenComplete() {
  KVRTWindow::OnOpenComplete();
  BuildButtons();
}

void UI_Window_AnimalSwitch::OnClose() {
  for (UIRingMenu* ring : gameObject()->GetComponentsInChildren<UIRingMenu>(true)) ring->Close();
  if (_registeredForListeners) {
    Listen(false, _listenerMode);
    // Clearing the flag keeps the destructor from removing the listeners a second time and lets a
    // reopened window register again, perhaps for another mode.
    _registeredForListeners = false;
  }
  if (instance_.get() == this) instance_ = nullptr;
  DBG_LOG("#Switch# Closed");
  KVRTWindow::OnClose();
}

void UI_Window_AnimalSwitch::MAwake() {
  KVRTWindow::MAwake();
  BindButtons();
}

// The window enabled last becomes the shared instance, which is why the places that clear
// `instance_` first check that it is still this window.
void UI_Window_AnimalSwitch::MOnEnable() {
  KVRTWindow::MOnEnable();
  instance_ = this;
}

void UI_Window_AnimalSwitch::MOnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  KVRTWindow::MOnDestroy();
}

void UI_Window_AnimalSwitch::MUpdate() {
  KVRTWindow::MUpdate();
  // Checked on each update, so `groupOnOff` disappears while a pet shop window exists and returns
  // after it is gone, without either window having to notify the other.
  SwitchShow(groupOnOff, !UI_Window_PetShop::instance());
}
