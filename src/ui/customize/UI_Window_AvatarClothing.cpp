/*
 * Drives the clothing window, from menu request to filled grid. The menu buttons store a wish in
 * `_currentMenu`; MUpdate notices that it differs from `_priorMenu` and calls SetMenu, which
 * closes the neighbouring windows, shows the right group and, for Clothing, starts the grid
 * routine. Inventory messages restart that routine, while mode and pet changes also start delayed
 * routines that recheck the pet and the top-right buttons. Those routines run on the global
 * runner, not on the window, so each holds a Ref to it and tests that Ref again after waiting.
 */
#include "ui/customize/UI_Window_AvatarClothing.h"

#include "model/AvatarInfo.h"

#include "economy/StoreManager2D.h"

#include "core/audio/CoreAudioSource.h"

#include <algorithm>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "data/catalogue/PotionDef.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableEnums.h"
#include "economy/StatusEffectManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ActorInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemRecords.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/customize/UI_AvatarAccessoryItem.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_FitCheck.h"
#include "ui/customize/UI_Window_AnimalSwitch.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_SortList.h"
#include "ui/inventory/UI_Window_Outfits.h"
#include "ui/inventory/UI_Window_Potions.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

using Engine::Ref;
using Menu = UI_Window_AvatarClothing::Menu;
using Mode = UI_Window_AvatarClothing::Mode;

// On this level PopulateRoutine puts the contest list before the mode's own list, and MOnEnable
// goes straight to the Clothing menu.
constexpr const char* kClothingContestLevel = "21886";

// `Mode::None` counts as neither pet nor avatar, so callers that test both do nothing for it.
bool ClothingPetMode(Mode mode) { return mode == Mode::Pet || mode == Mode::Pet_Nurturing || mode == Mode::Pet_Secondary; }

// References not set in the template are skipped, so callers need no null check.
void ClothingShow(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// The arguments name what to close. A caller leaves out the window it is about to open, by a false
// flag or a null panel, so that it isn't closed and opened in one step.
void ClothingCloseNeighbours(bool outfits, UI_Window_AnimalSwitch* animalSwitch, bool potions) {
  if (outfits) UI_Window_Outfits::Close();
  if (animalSwitch && animalSwitch->IsOpenOrOpening()) animalSwitch->Close(false, true);
  if (potions) UI_Window_Potions::Close(false);
}

}  // namespace

// Ties member names to fields for the bundle component. `pageSystemInfo` is not among them: the
// constructors create it and PopulateRoutine fills it from the template fields before each build.
Engine::MemberTable UI_Window_AvatarClothing::MakeMemberTable() {
  using W = UI_Window_AvatarClothing;
  return Engine::MemberTableBuilder<W>("UI_Window_AvatarClothing")
      .Base<KVRTWindow>()
      .Field("tileTemplate", &W::tileTemplate)
      .Field("pageSystemParent", &W::pageSystemParent)
      .Field("itemCountPerPage", &W::itemCountPerPage)
      .Field("sortListAccessories", &W::sortListAccessories)
      .Field("groupIsPartOfSet", &W::groupIsPartOfSet)
      .Field("setFXExplode", &W::setFXExplode)
      .Field("outfitCompletePanel", &W::outfitCompletePanel)
      .Field("menuAvatarClothing", &W::menuAvatarClothing)
      .Field("menuBar", &W::menuBar)
      .Field("closeButton", &W::closeButton)
      .Field("menuAvatarSwitch", &W::menuAvatarSwitch)
      .Field("groupPetIsPrizePal", &W::groupPetIsPrizePal)
      .Field("accessoryAttachSound", &W::accessoryAttachSound)
      .Field("accessoryDetachSound", &W::accessoryDetachSound)
      .Field("storePetAccessories", &W::storePetAccessories)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_AvatarClothing);

UI_Window_AvatarClothing::UI_Window_AvatarClothing() : pageSystemInfo(std::make_shared<PageSystemInfo>()) {}

// A copy gets a page system of its own: the grid's pages belong to one window.
UI_Window_AvatarClothing::UI_Window_AvatarClothing(const UI_Window_AvatarClothing& other)
    : KVRTWindow(other),
      pageSystemInfo(std::make_shared<PageSystemInfo>()),
      tileTemplate(other.tileTemplate),
      pageSystemParent(other.pageSystemParent),
      itemCountPerPage(other.itemCountPerPage),
      sortListAccessories(other.sortListAccessories),
      groupIsPartOfSet(other.groupIsPartOfSet),
      setFXExplode(other.setFXExplode),
      outfitCompletePanel(other.outfitCompletePanel),
      menuAvatarClothing(other.menuAvatarClothing),
      menuBar(other.menuBar),
      closeButton(other.closeButton),
      menuAvatarSwitch(other.menuAvatarSwitch),
      groupPetIsPrizePal(other.groupPetIsPrizePal),
      accessoryAttachSound(other.accessoryAttachSound),
      accessoryDetachSound(other.accessoryDetachSound),
      storePetAccessories(other.storePetAccessories),
      sortType(other.sortType),
      _currentMenu(other._currentMenu),
      _priorMenu(other._priorMenu) {}

UI_Window_AvatarClothing::~UI_Window_AvatarClothing() = default;

// Without a customizer this gives `None`, which makes SelectedPet return null and leaves the
// grid's list empty outside the contest level.
Mode UI_Window_AvatarClothing::CustomizerModeNow() {
  const UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  return customizer ? customizer->CurrentMode() : Mode::None;
}

// Null means either that the stage or customizer is missing, that the mode is not a pet mode, or
// that the slot is empty. `Pet` and `Pet_Nurturing` share the primary slot.
ActorBase* UI_Window_AvatarClothing::SelectedPet() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer || !UI_AvatarCustomizer::instance()) return nullptr;
  const Mode mode = CustomizerModeNow();
  if (mode == Mode::Pet || mode == Mode::Pet_Nurturing) return viewer->spawnedPetAvatarPrimary.get();
  if (mode == Mode::Pet_Secondary) return viewer->spawnedPetAvatarSecondary.get();
  return nullptr;
}

ActorBase* UI_Window_AvatarClothing::ShownActor() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (CustomizerModeNow() == Mode::Avatar) return viewer ? viewer->spawnedAvatar.get() : nullptr;
  return SelectedPet();
}

// Entries that are null or have no def are passed over.
bool UI_Window_AvatarClothing::UserHasPetSaddle() {
  auto me = UserInfo::Me::User();
  if (!me) return false;
  return std::any_of(me->avatarAccessories().begin(), me->avatarAccessories().end(), [](const auto& item) {
    return item && item->def && (item->def->defID == "61524" || item->def->defID == "64445");
  });
}

// --- the bottom menu ---

void UI_Window_AvatarClothing::BtnCLicked_Clothing() {
  const Mode mode = CustomizerModeNow();
  if (mode != Mode::Avatar) {
    auto me = UserInfo::Me::User();
    if (!me || me->Pets().empty()) {
      KVRTWindowManager::QueuePopup("UI_Popup_NeedPet", "", "43897", nullptr, {});
      return;
    }
    // The player owns pets, but the slot being edited has none on the stage: a popup is queued and
    // the menu stays. Without a viewer this check is skipped and the request goes through.
    if (UI_AvatarViewer::instance() && !SelectedPet()) {
      KVRTWindowManager::QueuePopupOK("43819");
      return;
    }
  }
  _currentMenu = Menu::Clothing;
}

// Applies `_currentMenu` and ends by copying it to `_priorMenu`, which is what stops MUpdate from
// calling again on the next frame. It may also be called directly to reapply an unchanged menu, as
// OnModeChanged does.
void UI_Window_AvatarClothing::SetMenu() {
  const bool petMode = ClothingPetMode(CustomizerModeNow());
  switch (_currentMenu) {
    case Menu::Clothing:
      ClothingCloseNeighbours(true, menuAvatarSwitch.get(), true);
      ClothingShow(menuAvatarClothing.get(), true);
      break;
    case Menu::Switch:
      // Null is passed for the animal panel because the next line opens it.
      ClothingCloseNeighbours(true, nullptr, true);
      if (UI_Window_AnimalSwitch* animals = menuAvatarSwitch.get()) animals->Open(false);
      ClothingShow(menuAvatarClothing.get(), false);
      break;
    case Menu::Outfits:
    case Menu::Potions:
    case Menu::Crafting:
      // The nested call runs the Switch case, which does not recurse, and does the closing steps
      // below, hence the return. For example, Outfits asked for in `Pet` mode leaves both
      // `_currentMenu` and `_priorMenu` at Switch, so the next update sees no change.
      if (petMode) {
        _currentMenu = Menu::Switch;
        SetMenu();
        return;
      }
      if (_currentMenu == Menu::Outfits) {
        ClothingCloseNeighbours(false, menuAvatarSwitch.get(), true);
        UI_Window_Outfits::Open();
      } else {
        // Potions and Crafting share this branch and this window, so going from one to the other
        // can find it already open. The helper is told to leave it alone because the next line
        // closes it with a different argument before reopening.
        ClothingCloseNeighbours(true, menuAvatarSwitch.get(), false);
        if (UI_Window_Potions::isOpen) UI_Window_Potions::Close(true);
        UI_Window_Potions::Open();
      }
      ClothingShow(menuAvatarClothing.get(), false);
      break;
    case Menu::Hide:
      // Hide leaves the clothing group as it was, and the menu bar stays visible, since just
      // `NONE` turns the bar off below.
      ClothingCloseNeighbours(true, menuAvatarSwitch.get(), true);
      break;
    case Menu::NONE:
      break;
  }
  // Tested after the switch, so every application of Clothing refills the grid, including one from
  // a mode change where the menu itself stays the same but the edited actor differs.
  if (_currentMenu == Menu::Clothing) PopulateAccessories();
  ClothingShow(menuBar.get(), _currentMenu != Menu::NONE);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateTRButtons(Ref<UI_Window_AvatarClothing>(this)));
  _priorMenu = _currentMenu;
}

// The argument is unused; the mode is read from the customizer where it is needed. SetMenu is
// called directly because MUpdate reacts to a changed menu, not to a changed mode.
void UI_Window_AvatarClothing::OnModeChanged(Mode) {
  ClothingCloseNeighbours(true, menuAvatarSwitch.get(), true);
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(HandleEquippedPetStatus(Ref<UI_Window_AvatarClothing>(this)));
  SetMenu();
}

// --- the grid ---

void UI_Window_AvatarClothing::PopulateAccessories() {
  GCR* runner = GCR::instance();
  if (!runner) return;
  // The newest request wins. Without this stop, two routines could clear and build the same page
  // system in turns.
  if (live_.population.IsRunning()) runner->StopCoroutine(live_.population);
  live_.population = runner->StartCoroutine(PopulateRoutine(Ref<UI_Window_AvatarClothing>(this)));
}

// Waits for the customizer to have its clothing window, clears the old pages, picks the list,
// waits for the stage, then builds the pages. Every wait can outlast the window, so `self` is
// tested before it is used again.
Engine::Routine UI_Window_AvatarClothing::PopulateRoutine(Ref<UI_Window_AvatarClothing> self) {
  while (self && !(UI_AvatarCustomizer::instance() && UI_AvatarCustomizer::instance()->windowClothing)) co_yield nullptr;
  if (!self) co_return;
  self->ClearAccessories();
  co_yield Engine::WaitForEndOfFrame{};
  if (!self) co_return;
  auto me = UserInfo::Me::User();
  // The mode is read once, and the sort type below uses the same value, so a mode change during
  // the later waits cannot pair one mode's list with another's sort type.
  const Mode mode = CustomizerModeNow();
  std::vector<std::shared_ptr<ClothingInfo>> list;
  RoomManager* rooms = RoomManager::instance();
  if (rooms && rooms->CurrentLevelID() == kClothingContestLevel) list = SharedUtils::GetAvatarItemsBestDressed();
  else if (me && mode == Mode::Avatar) list = me->avatarAccessories();
  else if (me && ClothingPetMode(mode)) list = me->petClothing();
  for (;;) {
    UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
    // A missing stage body ends the routine, with the grid already cleared; a body that is still
    // being built is waited for. The viewer is fetched anew on each pass because it may go away
    // between frames.
    if (!viewer || !viewer->spawnedPlayer) {
      Dbg::LogError("UI_AvatarViewer.instance.spawnedPlayer is NULL");
      co_return;
    }
    if (viewer->spawnedPlayer->finishedBuilding()) break;
    co_yield nullptr;
    if (!self) co_return;
  }
  while (self && UI_AvatarViewer::instance() && !UI_AvatarViewer::instance()->finishedSpawning) co_yield nullptr;
  if (!self) co_return;
  self->_shownList = list;
  self->sortType = static_cast<int32_t>(ClothingPetMode(mode) ? InventoryType::PetAccessory : InventoryType::AvatarAccessory);
  // Counts runs that got past the waits. A run that was stopped or gave up earlier is not counted,
  // and the pages are not built yet at this point.
  ++self->populations;
  DBG_LOG("#Clothing# Grid of " + std::to_string(list.size()) + " items, sort type " + std::to_string(self->sortType));
  // If one of these references is missing, the list and sort type are still updated but no pages
  // are made.
  if (self->pageSystemInfo && self->tileTemplate && self->pageSystemParent) {
    self->pageSystemInfo->pageSystemParent = self->pageSystemParent;
    self->pageSystemInfo->tileTemplate = self->tileTemplate;
    self->pageSystemInfo->itemCountPerPage = self->itemCountPerPage;
    PageSystemInfo::CreatePageSystem(self->pageSystemInfo, list, self->tileTemplate.get(), 0);
    while (self && !self->pageSystemInfo->initialized()) co_yield nullptr;
  }
  // Comes after the wait for `initialized()`, so that the tiles can be found and show which items
  // are worn.
  if (self) self->UpdateAccessoryItemVisuals();
}

void UI_Window_AvatarClothing::UpdateAccessoryItemVisuals() {
  if (!pageSystemInfo) return;
  for (UI_AvatarAccessoryItem* tile : pageSystemInfo->GetPageItemAssets<UI_AvatarAccessoryItem>())
    if (tile) tile->External_UpdateSelectedVisuals();
}

// Pages are destroyed only if the page system was cloned. ShownList() stays empty from here until
// PopulateRoutine stores the new list.
void UI_Window_AvatarClothing::ClearAccessories() {
  if (pageSystemInfo && pageSystemInfo->pageSystemCloned) pageSystemInfo->DestroyPages();
  _shownList.clear();
}

// --- badges and buttons ---

void UI_Window_AvatarClothing::SetAccessorySet(const std::shared_ptr<AvatarAccessorySetDef>& set) {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // Returns before `_currentSet` changes, so a set that could not be shown is not recorded as
  // shown.
  if (!viewer || !viewer->spawnedPlayer) return;
  ClothingShow(groupIsPartOfSet.get(), set != nullptr);
  if (!set) {
    _currentSet = nullptr;
    return;
  }
  if (UI_HUD* hud = UI_HUD::instance()) {
    // The HUD remembers the last completed set, and removing the set does not clear it there.
    // Taking off one item and putting it back therefore gives the same `iconDefID`, `fresh` is
    // false, and the badge returns without the completion panel or the effect.
    const bool fresh = !hud->currentAccessorySet || hud->currentAccessorySet->iconDefID != set->iconDefID;
    if (fresh) ClothingShow(outfitCompletePanel.get(), true);
    ClothingShow(setFXExplode.get(), fresh);
    hud->currentAccessorySet = set;
  }
  _currentSet = set;
}

// Three frames pass before anything is read, so mode, pet and record are those after the wait, not
// those at the time of the call.
Engine::Routine UI_Window_AvatarClothing::UpdateTRButtons(Ref<UI_Window_AvatarClothing> self) {
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  if (!self || !UI_AvatarViewer::instance()) co_return;
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  if (!customizer) co_return;
  const Mode mode = CustomizerModeNow();
  ActorBase* pet = mode == Mode::Avatar ? nullptr : SelectedPet();
  bool wish = false, certificate = false, prizePal = false;
  // With a pet on the stage its own record decides. Otherwise the customizer's record does, so a
  // fantasy avatar in Avatar mode gets wish, certificate and zoom, and a plain one gets zoom
  // alone.
  if (const std::shared_ptr<ActorInfo> record = pet ? pet->info() : nullptr) {
    wish = record->IsFantasy();
    certificate = ClothingPetMode(mode);
    const auto* def = dynamic_cast<const AvatarDef*>(record->def.get());
    Avatar_Local* local = Avatar_Local::instance();
    const bool playsAsPet = local && local->UsePetModelInsteadOfAvatar();
    // `Pet_Nurturing` is left out, and so is a local player who is shown with a pet model.
    prizePal = (mode == Mode::Pet || mode == Mode::Pet_Secondary) && !playsAsPet && def && PetChartData::IsPrizePal(def);
  } else if (customizer->avatarInfo() && customizer->avatarInfo()->IsFantasy()) {
    wish = true;
    certificate = mode == Mode::Avatar;
  }
  // Each flag starts false and is applied either way, so a button whose condition no longer holds
  // is hidden.
  ClothingShow(customizer->textureWishCertificate.get(), wish);
  ClothingShow(customizer->buttonCertificate.get(), certificate);
  ClothingShow(self->groupPetIsPrizePal.get(), prizePal);
  ClothingShow(customizer->buttonZoomIn.get(), mode == Mode::Avatar);
  if (UI_FitCheck* fit = customizer->fitCheck.get())
    if (fit->isOpen) fit->OnAccessoryAttached();
}

// Sends the player to the Switch menu when the `Pet` or `Pet_Secondary` slot has no actor or no
// mesh. This just sets the request, which MUpdate applies. The button routine started at the end
// waits three more frames of its own.
Engine::Routine UI_Window_AvatarClothing::HandleEquippedPetStatus(Ref<UI_Window_AvatarClothing> self) {
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  if (!self) co_return;
  const Mode mode = CustomizerModeNow();
  if (mode == Mode::Pet || mode == Mode::Pet_Secondary) {
    ActorBase* pet = SelectedPet();
    if (!UI_AvatarViewer::instance() || !pet || !pet->Mesh()) self->BtnCLicked_Animals();
  }
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateTRButtons(self));
}

void UI_Window_AvatarClothing::OnAccessoryAttached() {
  if (accessoryAttachSound) CoreAudioManager::PlayUISound(accessoryAttachSound.get());
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateTRButtons(Ref<UI_Window_AvatarClothing>(this)));
  StatusEffectManager* effects = StatusEffectManager::instance();
  const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // The ghost look is refreshed on the stage avatar even when the item went on a pet.
  if (effects && viewer && viewer->spawnedAvatar) effects->UpdateGhostStatusEffects(viewer->spawnedAvatar->Mesh());
}

void UI_Window_AvatarClothing::OnAccessoryDetached() {
  if (accessoryDetachSound) CoreAudioManager::PlayUISound(accessoryDetachSound.get());
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateTRButtons(Ref<UI_Window_AvatarClothing>(this)));
}

// --- managed calls ---

void UI_Window_AvatarClothing::MAwake() {
  KVRTWindow::MAwake();
  // The bottom menu's Switch button, bound by its object's name.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "BtnAnimals")
      button->onClick.Add([self = Ref<UI_Window_AvatarClothing>(this)] {
        if (UI_Window_AvatarClothing* w = self.get()) w->BtnCLicked_Animals();
      });
  // Climbs from the parent towards the root and stops at the first object carrying a customizer;
  // `_customizer` stays empty if there is none.
  for (Engine::Transform* t = transform()->parent(); t && !_customizer; t = t->parent())
    _customizer = t->gameObject()->GetComponent<UI_AvatarCustomizer>();
}

void UI_Window_AvatarClothing::MOnEnable() {
  KVRTWindow::MOnEnable();
  auto me = UserInfo::Me::User();
  if (!me) return;
  Listen(true);
  // Reset first because the counts are rebuilt at each enabling and would otherwise add up.
  _nonPermanentPotionCount = _nonPermanentCraftingItemCount = 0;
  for (const auto& potion : me->potions()) {
    auto* def = potion ? dynamic_cast<PotionDef*>(potion->def.get()) : nullptr;
    // Purchase-once items are not counted. The totals are of entries, not quantities: one Potion,
    // one Resource and one purchase-once entry give 1 and 1.
    if (!def || def->purchaseOnce) continue;
    if (def->resourceType == ResourceType::Potion) ++_nonPermanentPotionCount;
    if (def->resourceType == ResourceType::Resource) ++_nonPermanentCraftingItemCount;
  }
  RoomManager* rooms = RoomManager::instance();
  if (rooms && rooms->CurrentLevelID() == kClothingContestLevel) {
    // Applied here at once, while MUpdate would hold the request back until the customizer's
    // `Setup` is true.
    _currentMenu = Menu::Clothing;
    SetMenu();
  }
}

void UI_Window_AvatarClothing::MOnDisable() {
  CoreMessageManager::SendMessageOld("OnInventoryMenuOpened", {{"message", std::string("avatarAccessory")}});
  Listen(false);
  KVRTWindow::MOnDisable();
}

void UI_Window_AvatarClothing::MOnDestroy() {
  // Does nothing if MOnDisable has already stopped listening, thanks to the guard in Listen.
  Listen(false);
  _currentSet = nullptr;
  KVRTWindow::MOnDestroy();
}

// Polls the menu request and the worn set every frame.
void UI_Window_AvatarClothing::MUpdate() {
  KVRTWindow::MUpdate();
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  // Requests made before the customizer is set up are kept in `_currentMenu` and applied later.
  if (customizer && !customizer->Setup) return;
  // The fields start as Hide and `NONE`, so the first update to get here applies Hide and shows
  // the menu bar, unless SetMenu has run before.
  if (_currentMenu != _priorMenu) SetMenu();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer || !viewer->spawnedPlayer) return;
  const Mode mode = CustomizerModeNow();
  ActorBase* shown = ShownActor();
  // With no pet in the slot there is nothing to wear a set, so a badge left from the previous
  // actor is removed.
  if (mode != Mode::Avatar && !SelectedPet()) {
    if (_currentSet) SetAccessorySet(nullptr);
    return;
  }
  ActorMesh* mesh = shown ? shown->Mesh() : nullptr;
  const auto set = mesh ? mesh->ActiveAvatarAccessorySetDef() : nullptr;
  // Sets are compared by pointer, so the badge code runs on a change and not on every frame.
  if (set && set != _currentSet) SetAccessorySet(set);
  else if (!set && _currentSet) SetAccessorySet(nullptr);
}

// Repeated calls with the same value are ignored, which keeps handlers from being registered
// twice. They are registered with `this`, so they must be removed before the window is gone.
void UI_Window_AvatarClothing::Listen(bool on) {
  if (on == live_.listening) return;
  live_.listening = on;
  for (const char* id : {"Network.ir", "Network.ipr", "Network.ib", "Network.ibc", "Network.ipb"})
    CoreMessageManager::SetListener(on, id, this, &UI_Window_AvatarClothing::OnRefill);
  // These handlers differ in message type or purpose, so they are added one by one; the last is
  // registered by its message type, without an id. Both branches must list the same three.
  if (on) {
    CoreMessageManager::AddListener("Network.ps", this, &UI_Window_AvatarClothing::OnPetSwitch);
    CoreMessageManager::AddListener("onSelectPet", this, &UI_Window_AvatarClothing::OnSelectPet);
    CoreMessageManager::AddListener(this, &UI_Window_AvatarClothing::OnDenStoreBuy);
  } else {
    CoreMessageManager::RemoveListener("Network.ps", this, &UI_Window_AvatarClothing::OnPetSwitch);
    CoreMessageManager::RemoveListener("onSelectPet", this, &UI_Window_AvatarClothing::OnSelectPet);
    CoreMessageManager::RemoveListener(this, &UI_Window_AvatarClothing::OnDenStoreBuy);
  }
}

// Refills whichever menu is showing, so the grid is current when the player returns to Clothing.
void UI_Window_AvatarClothing::OnRefill(Message&) { PopulateAccessories(); }

// A pet switch updates the buttons but does not refill the grid.
void UI_Window_AvatarClothing::OnPetSwitch(PetSwitchMessage&) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateTRButtons(Ref<UI_Window_AvatarClothing>(this)));
}

// The newly selected pet may have no mesh on the stage, so the slot is checked again, which can
// lead to the Switch menu.
void UI_Window_AvatarClothing::OnSelectPet(Message&) {
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(HandleEquippedPetStatus(Ref<UI_Window_AvatarClothing>(this)));
}
