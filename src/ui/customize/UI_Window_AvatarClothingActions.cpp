// The clothing window's actions: clear all, the random outfit, the recycle hand-off, going
// shopping, the prize-pal shortcut and the player-shop sale of a worn item. They change the shown
// actor's record and mesh only.
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableEnums.h"
#include "economy/StatusEffectManager.h"
#include "economy/StoreManager2D.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "ui/account/UI_Popup_WhatNext_Store.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Window_AnimalSwitch.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/inventory/UI_Window_Outfits.h"
#include "ui/inventory/UI_Window_RecycleItem.h"
#include "ui/pets/UI_Window_PrizePal.h"
#include "util/SharedUtils.h"

namespace {

using Engine::Ref;
using Menu = UI_Window_AvatarClothing::Menu;
using Mode = UI_Window_AvatarClothing::Mode;
using AttachPoint = ActorMeshAccessoryAttachPoint;

// Head, face, neck, back, tail, feet: the order the tags are tested and the outfit is worn.
constexpr std::array<const char*, 6> kOutfitTags = {"2213", "17278", "2214", "2215", "2218", "2216"};

// With no customizer on screen the answer is Mode::None, which is neither a pet mode nor Avatar.
// Callers therefore need no null test of their own, but their fallback branch must make sense for
// None too.
Mode ActionsModeNow() {
  const UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  return customizer ? customizer->CurrentMode() : Mode::None;
}

// A nurturing pet is left out here and counted only by ActionsPetMode. It can reach the pet stores
// through BtnClicked_GoShopping, while the random outfit does not treat that mode as a pet mode.
bool ActionsPetOutfitMode(Mode mode) { return mode == Mode::Pet || mode == Mode::Pet_Secondary; }
bool ActionsPetMode(Mode mode) { return ActionsPetOutfitMode(mode) || mode == Mode::Pet_Nurturing; }

// Takes each worn item off the record alone; ActionsClearMesh does the visible half, and callers
// need both to keep record and mesh in step. The worn list is copied first, so the loop does not
// depend on a list that SetEquipped may change.
void ActionsEmpty(ActorInfo& record) {
  const ActorInfo::Accessories worn = record.GetEquippedAccessories();
  for (const auto& item : worn) record.SetEquipped(item, false);
}

// A null mesh is accepted, which lets EquipRandomAccessories call this before it has checked what
// it found.
void ActionsClearMesh(ActorMesh* mesh) {
  if (!mesh) return;
  mesh->ClearAccessories(AttachPoint::all);
  mesh->UpdateAttachedAccessoriesForCurrentMesh();
}

// The category an item falls in (its first outfit tag), or -1.
int ActionsCategoryOf(const ClothingInfo& item) {
  // A missing def, or one of another kind, makes the cast null and puts the item in no category.
  const auto* def = dynamic_cast<const AvatarAccessoryDef*>(item.def.get());
  if (!def) return -1;
  // The outfit tags form the outer loop, so the order in kOutfitTags decides and not the order of
  // the item's own tags. An item with the tags "2214" and "2213" gets category 0, because "2213"
  // is tested first.
  for (size_t i = 0; i < kOutfitTags.size(); ++i)
    for (const std::string& tag : def->sortTags)
      if (tag == kOutfitTags[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

// --- clear all ---

void UI_Window_AvatarClothing::BtnClicked_ClearAllAccessories() {
  // The question needs the actor's name, and there is nothing to clear without a mesh and a
  // record, so the popup is not raised if one of them is absent.
  ActorBase* shown = ShownActor();
  if (!shown || !shown->Mesh() || !shown->info()) return;
  const std::string text = LocalizationChartData::Format("22196", {shown->info()->LocalizedNameText()});
  // The answer comes later, perhaps after the window has gone. The callback holds a Ref and drops
  // the answer when it is empty.
  KVRTWindowManager::QueuePopupYesNo(
      text, "", [self = Ref<UI_Window_AvatarClothing>(this)](const std::string& button) {
        if (self) self->ClearAllConfirm(button);
      },
      "2550", "2551");
}

void UI_Window_AvatarClothing::ClearAllConfirm(const std::string& button) {
  if (button != "btn_yes") return;
  // The shown actor is looked up again rather than kept from the question, since another one may
  // be on stage by the time the player answers.
  ActorBase* shown = ShownActor();
  if (shown && shown->Mesh() && shown->info()) {
    ActionsEmpty(*shown->info());
    ActionsClearMesh(shown->Mesh());
  }
  // The item marks and buttons are refreshed after a yes even if no actor could be cleared.
  UpdateAccessoryItemVisuals();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateTRButtons(Ref<UI_Window_AvatarClothing>(this)));
}

// --- random outfit ---

Engine::Routine UI_Window_AvatarClothing::Randomize(Ref<UI_Window_AvatarClothing> self) {
  // Starts the dressing as its own routine and waits for it, so whoever waits on Randomize resumes
  // when the outfit is complete.
  GCR* runner = GCR::instance();
  if (!runner) co_return;
  Engine::Coroutine dressing = runner->StartCoroutine(EquipRandomAccessories(self, nullptr));
  co_yield dressing;
}

// Undresses the target, sorts the user's items by category and puts on one random item from each.
// The second parameter is ignored: the target follows from the customizer's mode.
Engine::Routine UI_Window_AvatarClothing::EquipRandomAccessories(Ref<UI_Window_AvatarClothing> self,
                                                                 std::shared_ptr<AvatarInfo>) {
  auto me = UserInfo::Me::User();
  if (!me) co_return;
  const bool petMode = ActionsPetOutfitMode(ActionsModeNow());
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  ActorBase* target = petMode ? SelectedPet() : (viewer ? viewer->spawnedAvatar.get() : nullptr);
  // For the avatar the record comes from spawnedAvatar but the mesh from spawnedPlayer, while a
  // pet supplies both itself. The Ref matters because the mesh is used again after each yield
  // below and may be gone by then.
  Ref<ActorMesh> mesh(petMode ? (target ? target->Mesh() : nullptr) : (viewer ? viewer->spawnedPlayer.get() : nullptr));
  ActionsClearMesh(mesh.get());
  std::array<std::vector<std::shared_ptr<ClothingInfo>>, kOutfitTags.size()> lists;
  for (const auto& item : petMode ? me->petClothing() : me->avatarAccessories()) {
    // Null items and items without an outfit tag get -1 and can never be picked.
    const int category = item ? ActionsCategoryOf(*item) : -1;
    if (category >= 0) lists[static_cast<size_t>(category)].push_back(item);
  }
  const std::shared_ptr<ActorInfo> record = target ? target->info() : nullptr;
  if (mesh && record) {
    ActionsEmpty(*record);
    // At most one item per category is worn. With three head items, no face items and two neck
    // items, the loop picks one head and one neck item and skips the rest.
    for (const auto& list : lists) {
      if (list.empty()) continue;
      std::shared_ptr<ClothingInfo> pick = SharedUtils::Random(list);
      const auto* def = pick ? dynamic_cast<const PurchasableDef*>(pick->def.get()) : nullptr;
      // A member-only pick is not drawn again for a non-member, so that category stays bare this
      // time even if the list holds items the user could wear.
      if (!def || (def->isMemberOnly() && !me->isMember())) continue;
      record->SetEquipped(pick, true);
      GCR* runner = GCR::instance();
      // The previous attachment was waited for, and the mesh may have vanished meanwhile. Breaking
      // out instead of returning still lets the window refresh below.
      if (!runner || !mesh) break;
      // Each attachment finishes before the next one starts, so items go on one at a time in the
      // order of kOutfitTags.
      Engine::Coroutine attaching = runner->StartCoroutine(mesh->AttachAccessoryWithInfo(pick, nullptr, true));
      co_yield attaching;
    }
  }
  // The window may have closed during the dressing. The record and mesh keep what was put on; only
  // the refresh is skipped.
  if (!self) co_return;
  self->UpdateAccessoryItemVisuals();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateTRButtons(self));
}

// --- recycling ---

void UI_Window_AvatarClothing::BtnClicked_RecycleItem() {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(RecycleItem(Ref<UI_Window_AvatarClothing>(this)));
}

Engine::Routine UI_Window_AvatarClothing::RecycleItem(Ref<UI_Window_AvatarClothing> self) {
  if (!self) co_return;
  // The menu and the mode choose the list to recycle from. Switch gives Avatar in avatar mode and
  // Pet otherwise; Clothing outside avatar mode gives PetAccessory; all other cases keep the
  // AvatarAccessory default.
  const bool avatarMode = ActionsModeNow() == Mode::Avatar;
  InventoryType type = InventoryType::AvatarAccessory;
  if (self->_currentMenu == Menu::Switch) type = avatarMode ? InventoryType::Avatar : InventoryType::Pet;
  else if (self->_currentMenu == Menu::Clothing && !avatarMode) type = InventoryType::PetAccessory;
  // The answer outlives this routine when the window ends first.
  struct Opened {
    Ref<UI_Window_RecycleItem> window;
    // Kept apart from the window pointer because a failed opening answers with null. Waiting on
    // the pointer alone would then never end.
    bool answered = false;
  };
  auto opened = std::make_shared<Opened>();
  KVRTWindowManager::OpenWindow<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId,
                                                       [opened](UI_Window_RecycleItem* window) {
                                                         opened->window = window;
                                                         opened->answered = true;
                                                       });
  if (UI_Window_Outfits::isOpen) UI_Window_Outfits::Close();
  // The raw pointer stays valid during the wait, since this routine's own frame keeps the shared
  // Opened alive while it is suspended.
  const Opened* seen = opened.get();
  co_yield Engine::WaitUntil{[seen] { return seen->answered; }};
  if (opened->window) opened->window->Setup(type);
  else Dbg::LogError("UI_Window_RecycleItem did not open");
}

// --- other actions ---

void UI_Window_AvatarClothing::CloseCustomizer() {
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance()) customizer->Close();
  if (StatusEffectManager* effects = StatusEffectManager::instance()) effects->UpdateGhostStatusEffects();
}

// Mode and menu together choose the shop; a pair not listed here does nothing. Only the purchase
// of a new avatar closes the customizer from this method.
void UI_Window_AvatarClothing::BtnClicked_GoShopping() {
  if (!UI_AvatarCustomizer::instance()) return;
  const Mode mode = ActionsModeNow();
  if (mode == Mode::Avatar && _currentMenu == Menu::Switch) {
    KVRTWindowManager::OpenWindow<UI_Window_AvatarCreate>(
        UI_Window_AvatarCreate::_windowId, [](UI_Window_AvatarCreate* window) {
          if (!window) return;
          // The mode must be set before the next two calls, because both read it. Passing nullopt
          // makes BuildButtons fall back on the chart's shop list for Purchase mode.
          window->selectionMode.mode = UI_Window_AvatarCreate::Mode::Purchase;
          window->ApplyModeBasedSettings();
          window->BuildButtons(std::nullopt);
        });
    CloseCustomizer();
  } else if (mode == Mode::Avatar && _currentMenu == Menu::Clothing) {
    UI_Popup_WhatNext_Store::Open(gameObject()->name());
  } else if (ActionsPetMode(mode) && _currentMenu == Menu::Clothing) {
    if (StoreManager2D* store = storePetAccessories.get()) store->BtnClicked_Open();
  } else if (ActionsPetMode(mode) && _currentMenu == Menu::Switch) {
    StoreManager2D* store = menuAvatarSwitch ? menuAvatarSwitch->Store() : nullptr;
    if (store) store->BtnClicked_Open();
  }
}

// Opens the prize-pal window for the pet on stage, or explains by popup why it cannot. The
// customizer closes in either case, and also in modes that are not pet modes.
void UI_Window_AvatarClothing::BtnClicked_OpenPrizePal() {
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  if (!customizer) return;
  const Mode mode = ActionsModeNow();
  if (mode == Mode::Pet || mode == Mode::Pet_Secondary) {
    const bool secondary = mode == Mode::Pet_Secondary;
    // The add-on rides on the world's pet of that slot; the stage must show that very pet.
    Avatar_Local* local = Avatar_Local::instance();
    ActorBase* worldPet = local ? (secondary ? local->ActivePetSecondary.get() : local->ActivePetPrimary.get()) : nullptr;
    ActorMesh* worldMesh = worldPet ? worldPet->Mesh() : nullptr;
    Actor_Pet_PrizePal* prizePal = worldMesh ? worldMesh->GetComponentInChildren<Actor_Pet_PrizePal>(true) : nullptr;
    const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
    ActorBase* shown = viewer ? (secondary ? viewer->spawnedPetAvatarSecondary.get() : viewer->spawnedPetAvatarPrimary.get())
                              : nullptr;
    const std::shared_ptr<PetInfo> shownPet = shown ? shown->petInfo() : nullptr;
    const std::shared_ptr<ActorInfo> addOnRecord = prizePal ? prizePal->ActorRecord() : nullptr;
    // The two records are compared by inventory id, so two pets of the same kind are not mixed up.
    // Id 42 on stage and 42 on the add-on opens the window; 42 against 43 leads to the popup.
    if (shownPet && addOnRecord && shownPet->invId == addOnRecord->invId) {
      UI_Window_PrizePal::OpenWindow(shownPet, prizePal);
    } else {
      const auto def = shown && shown->info() ? shown->info()->Def() : nullptr;
      const std::string name = def ? LocalizationChartData::GetString(def->localizedNameID) : std::string();
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("63283", {name}));
    }
  }
  customizer->Close(true, false);
}

// Takes a sold accessory off the shown mesh when a successful message carries this user's name.
// The accessory list is rebuilt for every message, failed ones included.
void UI_Window_AvatarClothing::OnDenStoreBuy(DenStoreBuyMessage& message) {
  auto me = UserInfo::Me::User();
  const std::shared_ptr<DenStoreItemEntry>& item = message.Item;
  if (message.Success && me && message.Username == me->userName() && item) {
    ActorMesh* mesh = nullptr;
    UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
    if (item->ItemType == InventoryType::PetAccessory) {
      ActorBase* pet = SelectedPet();
      mesh = pet ? pet->Mesh() : nullptr;
    } else if (item->ItemType == InventoryType::AvatarAccessory) {
      mesh = viewer ? viewer->spawnedPlayer.get() : nullptr;
    }
    // Item types other than the two accessory kinds leave the mesh null, so there is nothing to
    // take off.
    if (mesh) {
      // The match is by inventory id and not by def, so a second copy of the same accessory stays
      // on.
      const int32_t sold = item->InvId();
      for (const auto& attached : mesh->GetAllAttachedAccessories())
        if (attached && attached->info && attached->info->invId == sold) mesh->RemoveAttachedAccessory(attached);
    }
  }
  PopulateAccessories();
}

// Compares channel by channel with an inclusive margin and ignores alpha. Red values of 0.20 and
// 0.25 are near enough, 0.20 and 0.35 are not, however well green and blue agree.
bool UI_Window_AvatarClothing::AreSimilar(const Engine::Color& a, const Engine::Color& b) {
  constexpr float kNear = 0.1f;
  return std::fabs(a.r - b.r) <= kNear && std::fabs(a.g - b.g) <= kNear && std::fabs(a.b - b.b) <= kNear;
}
