/*
 * Drives one grid entry from set-up to tap. Setup or SetupFPE stores the record, picks a `_kind`,
 * creates the item tile and starts SetupRoutine, which finishes the look once the tile exists; a
 * highlighted entry goes on to UpdateAvatarRoutine, which waits for the model. `_kind` later
 * decides what a tap does, and while a customizer exists MUpdate rewrites the tile's current mark
 * from what the stage shows. The routines hold a Ref to the button and test it after waiting,
 * since the button can be destroyed in between.
 */
#include "ui/customize/UI_Btn_AvatarSelect.h"

#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "data/charts/BundlePackChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "net/requests/PetXtHandler.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Window_AnimalSwitch.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"

namespace {

using Engine::Ref;
using SelectMode = UI_AvatarCustomizer::Mode;

// Groups the three pet modes. Pet_Nurturing counts here, but several branches below test only Pet
// and Pet_Secondary, so a new pet mode needs a look at those too.
bool SelectPetMode(SelectMode mode) {
  return mode == SelectMode::Pet || mode == SelectMode::Pet_Nurturing || mode == SelectMode::Pet_Secondary;
}

// A missing record yields -1, so ids can be compared without a null check at each use.
int32_t SelectInvId(const std::shared_ptr<ActorInfo>& record) { return record ? record->invId : -1; }

int32_t SelectActorInvId(const ActorBase* actor) {
  return actor && actor->info() ? actor->info()->invId : -1;
}

// The pet the customizer edits: the stage's pet of the mode's slot.
ActorBase* SelectStagePet() { return UI_Window_AvatarClothing::SelectedPet(); }

UI_Window_AvatarCreate* SelectPurchaseWindow(const Ref<KVRTWindow>& window) {
  return dynamic_cast<UI_Window_AvatarCreate*>(window.get());
}

}  // namespace

Engine::MemberTable UI_Btn_AvatarSelect::MakeMemberTable() {
  using B = UI_Btn_AvatarSelect;
  return Engine::MemberTableBuilder<B>("UI_Btn_AvatarSelect")
      .Field("tweenTransform", &B::tweenTransform)
      .Field("tweenScaleOnEnable", &B::tweenScaleOnEnable)
      .Field("button", &B::button)
      .Field("groupBundleAvatar", &B::groupBundleAvatar)
      .Field("_numOwned", &B::_numOwned)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_AvatarSelect);

// Copies the template references and `_numOwned` only. The tile, page item, callbacks and listener
// flag start fresh; a copied `_registeredForListeners` of true would make MOnEnable skip
// registering the new button.
UI_Btn_AvatarSelect::UI_Btn_AvatarSelect(const UI_Btn_AvatarSelect& other)
    : ManagedBehaviour(other),
      tweenTransform(other.tweenTransform),
      tweenScaleOnEnable(other.tweenScaleOnEnable),
      button(other.button),
      groupBundleAvatar(other.groupBundleAvatar),
      _numOwned(other._numOwned) {}

UI_Btn_AvatarSelect::~UI_Btn_AvatarSelect() = default;

// --- queries ---

std::shared_ptr<AvatarDef> UI_Btn_AvatarSelect::avatarDef() const {
  auto actor = std::dynamic_pointer_cast<ActorInfo>(actorInfo);
  return actor ? actor->Def() : nullptr;
}

// Searches the children on each call and takes the first actor found, so the model needs no stored
// pointer that could go stale.
ActorBase* UI_Btn_AvatarSelect::spawnedAvatar() const {
  const std::vector<ActorBase*> found = gameObject()->GetComponentsInChildren<ActorBase>(true);
  return found.empty() ? nullptr : found.front();
}

UI_InventoryItem* UI_Btn_AvatarSelect::tile() const { return _invItem.get(); }

UI_PageSystemItem* UI_Btn_AvatarSelect::pageSystemItem() const { return _pageSystemItem.get(); }

// The tile's own mark is the truth once a tile exists; `_selected` answers only before that.
bool UI_Btn_AvatarSelect::IsSelected() const { return _invItem ? _invItem->IsCurrent() : _selected; }

// Compares record pointers, not inventory ids, so a copy such as the one Setup makes for pets on
// the switch panel does not count as current. The secondary pet is not considered.
bool UI_Btn_AvatarSelect::isCurrent() const {
  auto me = UserInfo::Me::User();
  if (!me || !actorInfo) return false;
  return actorInfo.get() == me->CurrentAvInfo.get() || actorInfo.get() == me->CurrentPetInfoPrimary().get();
}

bool UI_Btn_AvatarSelect::isLoading() const {
  return _invItem && _invItem->groupLoading && _invItem->groupLoading->activeSelf();
}

// --- set-up ---

void UI_Btn_AvatarSelect::Setup(std::shared_ptr<PurchasedItemInfo> actor, bool owned, UI_PageSystemItem* holder) {
  // The record, owner flag and page item are stored before the page info is checked, so after the
  // early return below they are set although there is no tile from this call.
  actorInfo = std::move(actor);
  isOwned = owned;
  _pageSystemItem = holder;
  UI_PageSystemPage* page = holder ? holder->pageSystemPage() : nullptr;
  const PageSystemInfo* info = page ? page->pageSystemInfo.get() : nullptr;
  if (!info) {
    Dbg::LogError("Page system not setup properly for UI_Btn_AvatarSelect");
    return;
  }
  // Cleared first because the branches below set a flag only when their case applies; a second
  // set-up would otherwise keep old highlights.
  _highlightCurrentAvatar = _highlightFirstAvatar = _highlightCurrentPet = false;
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  auto me = UserInfo::Me::User();
  auto record = std::dynamic_pointer_cast<ActorInfo>(actorInfo);
  const int32_t id = SelectInvId(record);
  if (info->highlightCurrent && customizer) {
    const SelectMode mode = customizer->CurrentMode();
    if (mode == SelectMode::Avatar) {
      // The animal on the stage wins over the account's current one. With 12 on the stage and 7 on
      // the account, entry 12 is highlighted and entry 7 is not.
      const int32_t shown = viewer && viewer->avatarInfo ? viewer->avatarInfo->invId
                            : me && me->CurrentAvInfo    ? me->CurrentAvInfo->invId
                                                         : -1;
      _highlightCurrentAvatar = id == shown;
    } else if (ActorBase* selected = SelectStagePet()) {
      // A pet on the stage likewise comes before the account's pet of that slot. In Pet_Nurturing
      // there is no account fallback, so without a stage pet nothing is highlighted here.
      _highlightCurrentAvatar = id == SelectActorInvId(selected);
    } else if (me && mode == SelectMode::Pet) {
      _highlightCurrentAvatar = id == SelectInvId(me->CurrentPetInfoPrimary());
    } else if (me && mode == SelectMode::Pet_Secondary) {
      _highlightCurrentAvatar = id == SelectInvId(me->CurrentPetInfoSecondary());
    }
  }
  // `holder` needs no check here: `info` was reached through it and is not null.
  _highlightFirstAvatar = holder->index() == 0 && info->highlightFirstItem;

  // The first window found in the page info fixes the kind, in the order purchase, switch, AR. If
  // several are set, the earlier one wins.
  if (info->avatarCreateWindow) {
    avatarCreateWindow = info->avatarCreateWindow;
    _kind = Kind::Purchase;
    CreateTile(1, static_cast<int32_t>(UI_InventoryItem::Mode::Shop));
    SpawnPreview();
  } else if (info->animalSwitchWindow) {
    animalSwitchWindow = dynamic_cast<UI_Window_AnimalSwitch*>(info->animalSwitchWindow.get());
    _kind = Kind::Switch;
    if (!customizer) {
      Dbg::LogError("AvatarCustomize is Null");
      return;
    }
    const SelectMode mode = customizer->CurrentMode();
    if (SelectPetMode(mode)) {
      if (me && me->CurrentPetInfoPrimary()) {
        const ActorBase* selected = SelectStagePet();
        if (!selected && viewer)
          selected = mode == SelectMode::Pet_Secondary ? viewer->spawnedPetAvatarSecondary.get()
                     : mode == SelectMode::Pet         ? viewer->spawnedPetAvatarPrimary.get()
                                                       : nullptr;
        // Falls back to the viewer's pet of the mode's slot when the customizer names no selected
        // pet. This flag marks the tile but, unlike the other two, does not start the model wait
        // in SharedSetup.
        _highlightCurrentPet = selected && id == SelectActorInvId(selected);
      }
      // The entry takes its own copy of the pet before CreateTile, so the tile is built from the
      // copy too. Code that looks for this entry's pet must therefore match by inventory id, not
      // by pointer.
      if (auto pet = std::dynamic_pointer_cast<PetInfo>(actorInfo)) actorInfo = customizer->CreatePetInfoCopy(*pet);
    }
    CreateTile(1, static_cast<int32_t>(UI_InventoryItem::Mode::Inventory));
  } else if (info->inventorySelectionWindow) {
    avatarARWindow = info->inventorySelectionWindow;
    _kind = Kind::AR;
    CreateTile(1, static_cast<int32_t>(UI_InventoryItem::Mode::Shop));
  } else {
    Dbg::LogError("UI_Btn_AvatarSelect setup not setup for window expected");
    return;
  }
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(SetupRoutine(Ref<UI_Btn_AvatarSelect>(this)));
}

// The first-play path has no page item and leaves the highlight flags alone. The kind is set
// before the routine starts because SetupRoutine branches on it.
void UI_Btn_AvatarSelect::SetupFPE(std::shared_ptr<PurchasedItemInfo> actor, Chosen onChosen,
                                   std::function<void()> onSetupComplete) {
  _onChosen = std::move(onChosen);
  _onSetupComplete = std::move(onSetupComplete);
  actorInfo = std::move(actor);
  _kind = Kind::FirstPlay;
  CreateTile(0.8f, static_cast<int32_t>(UI_InventoryItem::Mode::Shop));
  // Shrinks the tile's parent to half size as a starting scale; nothing in this class scales it
  // back up.
  if (tweenTransform) tweenTransform->SetLocalScale(Engine::Vector3(0.5f, 0.5f, 0.5f));
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(SetupRoutine(Ref<UI_Btn_AvatarSelect>(this)));
}

// The mode travels as an int32_t because the header only forward-declares UI_InventoryItem and so
// cannot name its nested Mode. The tile hangs under `tweenTransform` when there is one, so it
// follows that transform's scale.
void UI_Btn_AvatarSelect::CreateTile(float scale, int32_t tileMode) {
  Engine::Transform* parent = tweenTransform ? tweenTransform.get() : transform();
  _invItem = UI_InventoryItem::Create(actorInfo, static_cast<UI_InventoryItem::Mode>(tileMode), parent, scale, "", {},
                                      false, false, false);
}

// The purchase entry's model, built under the button; the page item is ready once it is built.
void UI_Btn_AvatarSelect::SpawnPreview() {
  const auto record = std::dynamic_pointer_cast<AvatarInfo>(actorInfo);
  // An actor already under the button stops a second model from being built when set-up runs
  // again.
  if (!record || spawnedAvatar()) return;
  // The callback holds the page item through a Ref and does not capture the button, so it does
  // nothing if the item is gone by the time it runs.
  const Ref<UI_PageSystemItem> item(_pageSystemItem);
  AvatarManager::CreateAvatarNow(UI_Window_AvatarCreate::kPreviewTemplate, record, transform(), [item](ActorBase*) {
    if (UI_PageSystemItem* slot = item.get()) slot->SetItemReady(true);
  });
}

// Static, with the button passed as a Ref, so the wait ends by itself when the button is
// destroyed. After the wait there is no further yield, which is why the plain `tile` pointer can
// be used to the end.
Engine::Routine UI_Btn_AvatarSelect::SetupRoutine(Ref<UI_Btn_AvatarSelect> self) {
  while (self && !self->_invItem) co_yield nullptr;
  if (!self) co_return;
  UI_InventoryItem* tile = self->_invItem.get();
  switch (self->_kind) {
    case Kind::Purchase: {
      const UI_Window_AvatarCreate* window = SelectPurchaseWindow(self->avatarCreateWindow);
      const bool fromToken = window && window->openedFromToken();
      const auto def = self->avatarDef();
      // The bundle group is shown only if both tests pass: no token and an available bundle for
      // this def. A token opening hides it even when a bundle exists.
      if (def && self->groupBundleAvatar)
        self->groupBundleAvatar->SetActive(!fromToken && BundlePackChartData::AvailableBundle(def.get()) != nullptr);
      // Hidden by zero scale rather than by SetActive, because MUpdate sets the same group's
      // active state on each update and would bring it back.
      if (fromToken && tile->groupPriceTag) tile->groupPriceTag->transform()->SetLocalScale(Engine::Vector3(0, 0, 0));
      self->SharedSetup();
      break;
    }
    case Kind::Switch: {
      UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
      if (!customizer || !SelectPetMode(customizer->CurrentMode())) break;  // the update keeps the look
      // Clears the mark first; SharedSetup then sets it again from the highlight flags.
      tile->SetCurrent(false);
      const auto def = self->avatarDef();
      if (!def) {
        Dbg::LogError("avatarDef is null");
        co_return;
      }
      // A record that is not a pet is only logged and set-up goes on, whereas a missing def above
      // ends the routine.
      if (!std::dynamic_pointer_cast<PetInfo>(self->actorInfo)) Dbg::LogError("Avatar not a pet");
      self->SharedSetup();
      break;
    }
    case Kind::AR:
      if (!self->actorInfo) {
        Dbg::LogError("avatarInfo is NULL");
        co_return;
      }
      // Must come before the object is named below, since that name is read back from the label.
      self->ShowName();
      tile->SetCurrent(self->isCurrent());
      // The current entry gets the prefix "0A", so a label "Wolf" gives the object name "0AWolf".
      // In a plain text sort that comes ahead of names starting with a letter.
      if (tile->labelItemName)
        self->gameObject()->SetName((self->isCurrent() ? "0A" : "") + tile->labelItemName->text);
      self->SharedSetup();
      break;
    case Kind::FirstPlay:
      // Runs before the name is shown and the button enabled, so the callback must not count on
      // either.
      if (self->_onSetupComplete) self->_onSetupComplete();
      self->ShowName();
      self->SharedSetup();
      break;
    case Kind::None: break;
  }
}

// Any one of the three flags marks the tile, but only the first two start UpdateAvatar. The button
// is enabled at once, without waiting for the model.
void UI_Btn_AvatarSelect::SharedSetup() {
  if (_invItem) _invItem->SetCurrent(_highlightCurrentAvatar || _highlightFirstAvatar || _highlightCurrentPet);
  if (_highlightCurrentAvatar || _highlightFirstAvatar) UpdateAvatar();
  Loading(false);
}

void UI_Btn_AvatarSelect::UpdateAvatar() {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateAvatarRoutine(Ref<UI_Btn_AvatarSelect>(this)));
}

// Waits in stages: tile, actor under the button, its mesh, then the finished build. Each condition
// tests the earlier stages again because any of them may vanish between frames. Without an actor
// under the button the wait lasts as long as the button does.
Engine::Routine UI_Btn_AvatarSelect::UpdateAvatarRoutine(Ref<UI_Btn_AvatarSelect> self) {
  while (self && !self->_invItem) co_yield nullptr;
  while (self && !self->spawnedAvatar()) co_yield nullptr;
  while (self && self->spawnedAvatar() && !self->spawnedAvatar()->Mesh()) co_yield nullptr;
  while (self && self->spawnedAvatar() && self->spawnedAvatar()->Mesh() &&
         !self->spawnedAvatar()->Mesh()->finishedBuilding())
    co_yield nullptr;
  if (!self) co_return;
  // The selection is read after the wait, not before it: if the player picked another entry while
  // this model was being built, this one must not take the window's selection back.
  if (self->_kind == Kind::Purchase && self->IsSelected())
    if (UI_Window_AvatarCreate* window = SelectPurchaseWindow(self->avatarCreateWindow))
      window->UpdateSelectedAvatar(self.get());
  // Tested again because the window's code has just run and may have destroyed the button.
  if (!self) co_return;
  if (UI_PageSystemItem* holder = self->_pageSystemItem.get()) holder->SetItemReady(true);
  self->Loading(false);
}

// Stores the state as well as marking the tile, so a call made before the tile exists still shows
// in IsSelected.
void UI_Btn_AvatarSelect::ToggleSelected(bool on) {
  _selected = on;
  if (_invItem) _invItem->SetCurrent(on);
}

// Only blocks or allows taps on `button`. It does not touch the tile's loading group, which is
// what isLoading reads.
void UI_Btn_AvatarSelect::Loading(bool on) {
  if (button) button->isEnabled = !on;
}

// Does nothing until both tile and record exist, so MOnEnable can call it before set-up.
void UI_Btn_AvatarSelect::ShowName() {
  auto record = std::dynamic_pointer_cast<ActorInfo>(actorInfo);
  if (_invItem && _invItem->labelItemName && record) _invItem->labelItemName->text = record->LocalizedNameText();
}

// --- taps ---

void UI_Btn_AvatarSelect::BtnClicked_AvatarButton() {
  // The checks run from most to least exclusive, and each one that applies ends the tap: copy,
  // first-play callback, expedition popup. Past them, the kind decides; an AR entry has no branch
  // of its own and goes straight to the selection message.
  if (Engine::Input::GetKey("left alt")) {
    if (const auto def = avatarDef()) SharedUtils::CopyTextToClipboard(def->defID);
    return;
  }
  if (_onChosen) {
    _onChosen(this);
    return;
  }
  auto pet = std::dynamic_pointer_cast<PetInfo>(actorInfo);
  if (pet && pet->isOnExpedition()) {
    // The popup is a replaceable hook and may be empty. The tap ends either way, so a pet on an
    // expedition is never selected.
    if (const auto& show = SharedUtils::PetEnv().showPetOnExpeditionPopup) show(pet);
    return;
  }
  if (_kind == Kind::Purchase) {
    if (UI_Window_AvatarCreate* window = SelectPurchaseWindow(avatarCreateWindow)) window->UpdateSelectedAvatar(this);
  } else if (_kind == Kind::Switch) {
    UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
    if (!customizer) return;
    const SelectMode mode = customizer->CurrentMode();
    // In nurturing mode a pet that already stands in the stage's primary slot is not set again,
    // even if its tile is not marked yet.
    if (mode == SelectMode::Pet_Nurturing && !IsSelected()) {
      UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
      if (viewer && pet && SelectActorInvId(viewer->spawnedPetAvatarPrimary.get()) == pet->invId) return;
    }
    if (pet && !IsSelected() && (mode == SelectMode::Pet || mode == SelectMode::Pet_Secondary) &&
        pet->IsInAnyPlayerStore() && !_seenMyShopWarning) {
      // The answer may arrive after the grid has been rebuilt, so the callback holds a Ref instead
      // of `this`.
      Ref<UI_Btn_AvatarSelect> self(this);
      SharedUtils::MyShopShowActiveInventoryWarning(kMyShopWarning, pet, [self](bool) {
        UI_Btn_AvatarSelect* entry = self.get();
        if (!entry) return;
        // The flag lets the repeated tap below pass the shop check instead of asking again without
        // end. It is cleared straight after, so a later tap on the same pet warns again.
        entry->_seenMyShopWarning = true;
        if (entry->_invItem && entry->_invItem->groupIsInMyShop) entry->_invItem->groupIsInMyShop->SetActive(false);
        entry->BtnClicked_AvatarButton();
        entry->_seenMyShopWarning = false;
      });
      return;
    }
    // False means the tap stops here: no selection message and no environment change.
    if (!SwitchTap()) return;
  }
  CoreMessageManager::SendMessage(pet ? "onSelectPet" : "onSelectAvatar");
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) {
    auto record = std::dynamic_pointer_cast<ActorInfo>(actorInfo);
    Avatar_Local* local = Avatar_Local::instance();
    // An animal always qualifies for the environment change; a pet does so only while the local
    // player plays as the pet.
    if (record && (!pet || (local && local->IsPlayAsYourPet()))) viewer->SetCustomizerEnvironment(record.get());
  }
}

void UI_Btn_AvatarSelect::BtnClicked_BuyAvatar() {
  if (_kind != Kind::Purchase) return;
  if (UI_Window_AvatarCreate* window = SelectPurchaseWindow(avatarCreateWindow)) window->BtnClicked_CreateAvatar();
}

// The caller must have checked that the customizer exists, because it is used here without a test.
// The result tells the caller whether to announce the selection.
bool UI_Btn_AvatarSelect::SwitchTap() {
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  UI_Window_AnimalSwitch* window = animalSwitchWindow.get();
  const SelectMode mode = customizer->CurrentMode();
  auto pet = std::dynamic_pointer_cast<PetInfo>(actorInfo);
  const int32_t id = SelectInvId(std::dynamic_pointer_cast<ActorInfo>(actorInfo));
  if (IsSelected()) {
    DBG_LOG("#Switch# Tapped the current entry " + std::to_string(id));
    if (window) window->Loading(true);
    if (mode == SelectMode::Pet || mode == SelectMode::Pet_Secondary) {
      Avatar_Local* local = Avatar_Local::instance();
      // Leaves before the stage slot is emptied or a request is sent, so the pet stays equipped in
      // this case.
      if (local && local->UsePetModelInsteadOfAvatar()) return false;
      const bool secondary = mode == SelectMode::Pet_Secondary;
      if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) {
        // `secondary` picks both the stage slot to empty and the slot named in the request, so the
        // two must stay in step.
        if (secondary) viewer->DestroySpawnedPetSecondary();
        else viewer->DestroySpawnedPetPrimary();
      }
      PetXtHandler::SwitchPet(0, secondary);
      if (window) window->SetSelected(this);
    }
    // In Avatar and Pet_Nurturing modes nothing is unequipped; the tap on the current entry is
    // still announced.
    return true;
  }
  DBG_LOG("#Switch# Tapped entry " + std::to_string(id));
  if (mode == SelectMode::Avatar) {
    if (window) window->SetAvatar(std::dynamic_pointer_cast<AvatarInfo>(actorInfo));
  } else if (mode == SelectMode::Pet || mode == SelectMode::Pet_Secondary) {
    if (window) window->SetPet(pet);
  } else if (mode == SelectMode::Pet_Nurturing) {
    // The clothing menu is put away before the new pet is handed to the window.
    if (UI_Window_AvatarClothing* clothing = customizer->windowClothing.get()) clothing->SetNoMenu();
    if (window) window->SetPet(pet);
  }
  return true;
}

// --- per frame and life cycle ---

void UI_Btn_AvatarSelect::MUpdate() {
  ManagedBehaviour::MUpdate();
  UI_InventoryItem* tile = _invItem.get();
  if (!tile) return;
  // Without a purchase window the price tag is switched off, so tiles on the switch panel and in
  // the AR picker show none. Account creation hides it too.
  if (tile->groupPriceTag) {
    const UI_Window_AvatarCreate* window = SelectPurchaseWindow(avatarCreateWindow);
    tile->groupPriceTag->SetActive(window && window->selectionMode.mode != UI_Window_AvatarCreate::Mode::AccountCreation);
  }
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  if (!customizer) return;
  const int32_t id = SelectInvId(std::dynamic_pointer_cast<ActorInfo>(actorInfo));
  const SelectMode mode = customizer->CurrentMode();
  if (mode == SelectMode::Avatar) {
    const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
    // Without a viewer or a shown animal the mark is removed. The pet branch differs: with no
    // stage pet the tile keeps its last mark, which lets the one from set-up stand.
    tile->SetCurrent(viewer && viewer->avatarInfo && viewer->avatarInfo->invId == id);
  } else if (SelectPetMode(mode)) {
    if (const ActorBase* selected = SelectStagePet())
      if (selected->info()) tile->SetCurrent(selected->info()->invId == id);
  }
}

void UI_Btn_AvatarSelect::MAwake() {
  ManagedBehaviour::MAwake();
  // Falls back to a button on the same object when the template names none. Loading works on
  // `button` alone, so it has no effect on such a fallback.
  Engine::UIButton* tap = button ? button.get() : gameObject()->GetComponent<Engine::UIButton>();
  if (tap)
    tap->onClick.Add([self = Ref<UI_Btn_AvatarSelect>(this)] {
      if (UI_Btn_AvatarSelect* b = self.get()) b->BtnClicked_AvatarButton();
    });
}

void UI_Btn_AvatarSelect::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // The flag keeps repeated enabling from adding the listeners twice.
  if (!_registeredForListeners) Listen(true);
  ShowName();
}

void UI_Btn_AvatarSelect::OnDisable() {
  if (_registeredForListeners) Listen(false);
  ManagedBehaviour::OnDisable();
}

// Removes listeners still registered at this point, so no message reaches a destroyed button, and
// destroys the tile this entry created. The base class goes last.
void UI_Btn_AvatarSelect::MOnDestroy() {
  if (_registeredForListeners) Listen(false);
  if (UI_InventoryItem* tile = _invItem.get()) Engine::Object::Destroy(tile->gameObject());
  ManagedBehaviour::MOnDestroy();
}

// The add and remove lists must name the same messages and handlers; a pair missing from the
// second would leave a listener behind.
void UI_Btn_AvatarSelect::Listen(bool on) {
  _registeredForListeners = on;
  if (on) {
    CoreMessageManager::AddListener("Network.prn", this, &UI_Btn_AvatarSelect::OnPetRename);
    CoreMessageManager::AddListener("Network.arn", this, &UI_Btn_AvatarSelect::OnAvatarRename);
  } else {
    CoreMessageManager::RemoveListener("Network.prn", this, &UI_Btn_AvatarSelect::OnPetRename);
    CoreMessageManager::RemoveListener("Network.arn", this, &UI_Btn_AvatarSelect::OnAvatarRename);
  }
}

// Each listening entry receives the reply, so it is filtered by def type and inventory id.
// Matching by id also works for an entry that holds a copy of the pet. Only the label changes; the
// record is left as it is.
void UI_Btn_AvatarSelect::OnPetRename(IMessage& message) {
  auto* reply = dynamic_cast<PetRenameMessage*>(&message);
  const auto def = avatarDef();
  if (!reply || !reply->Success() || !reply->PetInfo || !def || !def->isPet()) return;
  if (reply->PetInfo->invId != SelectInvId(std::dynamic_pointer_cast<ActorInfo>(actorInfo))) return;
  if (_invItem && _invItem->labelItemName) _invItem->labelItemName->text = reply->PetInfo->LocalizedNameText();
}

// The counterpart for animals: pets are turned away by their def, and the reply carries an id and
// the new name instead of a record.
void UI_Btn_AvatarSelect::OnAvatarRename(IMessage& message) {
  auto* reply = dynamic_cast<AvatarRenameMessage*>(&message);
  const auto def = avatarDef();
  if (!reply || !reply->Success() || !def || def->isPet()) return;
  if (reply->AvatarInvId != SelectInvId(std::dynamic_pointer_cast<ActorInfo>(actorInfo))) return;
  if (_invItem && _invItem->labelItemName) _invItem->labelItemName->text = reply->NewName;
}
