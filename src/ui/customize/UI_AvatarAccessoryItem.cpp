/*
 * Builds one clothing tile around an inner inventory tile, finds out whether its record is worn by
 * the actor on stage, and puts it on or takes it off when tapped. Setup stores the record and
 * leaves the rest to a deferred step, which waits for the inner tile and an active object and then
 * starts the worn look-up. The worn state is _attachedAcc: the look-up, Attach and Detach write
 * it, while MUpdate and the click routine read it. The routines outlive single frames, so they
 * hold the tile by Ref and test it again after a wait.
 */
#include "ui/customize/UI_AvatarAccessoryItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "core/ManagedBehaviour.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/trading/UI_DragItem.h"
#include "ui/trading/UI_Window_Trade.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

using Engine::Ref;
using Tile = UI_AvatarAccessoryItem;
using Mode = UI_AvatarCustomizer::Mode;

// With no RoomManager the answer is false, and worn accessories are then matched by record, not by
// inventory id.
bool TileOnContestLevel() {
  RoomManager* rooms = RoomManager::instance();
  return rooms && rooms->CurrentLevelID() == Tile::kContestLevel;
}

// Compares object identity, so a second ClothingInfo for the same item does not match. A null
// record is never found, even if the list holds an empty entry.
bool TileListHas(const std::vector<std::shared_ptr<ClothingInfo>>& list, const ClothingInfo* record) {
  return record && std::any_of(list.begin(), list.end(), [record](const auto& entry) { return entry.get() == record; });
}

// Drops entries that share this very object and keeps the order of the rest. SetNotNew calls it
// only while the new mark is set, which needs an earlier TileListHas hit, so the record is not
// null there.
void TileListDrop(std::vector<std::shared_ptr<ClothingInfo>>& list, const ClothingInfo* record) {
  list.erase(std::remove_if(list.begin(), list.end(), [record](const auto& entry) { return entry.get() == record; }),
             list.end());
}

// No local user counts as a non-member.
bool TileLocalIsMember() {
  auto me = UserInfo::Me::User();
  return me && me->isMember();
}

// Null stands for both a missing record and a def of another kind, so callers need just one test.
const AvatarAccessoryDef* TileAccessoryDef(const ClothingInfo* record) {
  return record ? dynamic_cast<const AvatarAccessoryDef*>(record->def.get()) : nullptr;
}

void TileShow(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void TilePlay(CoreAudioSource* sound) {
  if (sound) sound->Play();
}

// The stage avatar, its mesh and its record; all set or the mesh is none.
struct TileStageAvatar {
  ActorBase* actor = nullptr;
  ActorMesh* mesh = nullptr;
  std::shared_ptr<ActorInfo> record;
};

// The actor comes from spawnedAvatar and the mesh from spawnedPlayer. The mesh is dropped when the
// record is missing, so a caller that has tested the mesh may use the record without a test of its
// own.
TileStageAvatar TileAvatarOnStage() {
  TileStageAvatar stage;
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer || !viewer->spawnedPlayer || !viewer->spawnedAvatar) return stage;
  stage.actor = viewer->spawnedAvatar.get();
  stage.mesh = viewer->spawnedPlayer.get();
  stage.record = stage.actor->info();
  if (!stage.record) stage.mesh = nullptr;
  return stage;
}

// The actor stays set when its mesh or record is missing. Detach relies on this to tell "no pet
// selected" from "a pet is selected but cannot be changed".
TileStageAvatar TilePetOnStage() {
  TileStageAvatar stage;
  stage.actor = UI_Window_AvatarClothing::SelectedPet();
  stage.mesh = stage.actor ? stage.actor->Mesh() : nullptr;
  stage.record = stage.actor ? stage.actor->info() : nullptr;
  if (!stage.record) stage.mesh = nullptr;
  return stage;
}

}  // namespace

// The copy constructor below copies these same five fields, so a new template field belongs in
// both places.
Engine::MemberTable UI_AvatarAccessoryItem::MakeMemberTable() {
  using T = UI_AvatarAccessoryItem;
  return Engine::MemberTableBuilder<T>("UI_AvatarAccessoryItem")
      .Field("scaleTransform", &T::scaleTransform)
      .Field("modelParent", &T::modelParent)
      .Field("groupLoading", &T::groupLoading)
      .Field("itemPlacedSound", &T::itemPlacedSound)
      .Field("itemRemovedSound", &T::itemRemovedSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_AvatarAccessoryItem);

// A copy is a fresh tile of the same template: no record, inner tile or worn state.
UI_AvatarAccessoryItem::UI_AvatarAccessoryItem(const UI_AvatarAccessoryItem& other)
    : ManagedBehaviour(other),
      scaleTransform(other.scaleTransform),
      modelParent(other.modelParent),
      groupLoading(other.groupLoading),
      itemPlacedSound(other.itemPlacedSound),
      itemRemovedSound(other.itemRemovedSound) {}

UI_AvatarAccessoryItem::~UI_AvatarAccessoryItem() = default;

UI_InventoryItem* UI_AvatarAccessoryItem::InvItem() const { return _invItem.get(); }
UI_Window_Trade* UI_AvatarAccessoryItem::TradeWindow() const { return _tradeWindow.get(); }

// --- set-up ---

void UI_AvatarAccessoryItem::Setup(std::shared_ptr<PurchasedItemInfo> record, int32_t index, UI_PageSystemItem* holder) {
  // On a first Setup there is no inner tile yet and this call does nothing; on a tile set up again
  // it hides the old icon and shows the loading group.
  Loading(true);
  _record = std::move(record);
  // Null when the record is not clothing. The worn look-up and Attach then stop at the missing
  // accessory def, while _record still feeds the inner tile.
  _accessoryInfo = std::dynamic_pointer_cast<ClothingInfo>(_record);
  _inventoryIndex = index;
  _pageSystemItem = holder;
  _def = _record ? std::dynamic_pointer_cast<PurchasableDef>(_record->def) : nullptr;
  if (_def) gameObject()->SetName(_def->GetLocalizedName());
  _isNewItem = false;
  // Worked out before the inner tile is created, because Create takes the flag.
  if (UI_HUD* hud = UI_HUD::instance())
    _isNewItem = TileListHas(hud->newAvatarAccessoryInfos, _accessoryInfo.get()) ||
                 TileListHas(hud->newPetAccessoryInfos, _accessoryInfo.get());
  // Hidden until the deferred step below shows it again, so the half-built tile is not seen.
  if (scaleTransform) scaleTransform->gameObject()->SetActive(false);
  // A tile that is set up again must drop the inner tile of the previous record, or both would sit
  // under modelParent.
  if (_invItem) Engine::Object::Destroy(_invItem->gameObject());
  _invItem = UI_InventoryItem::Create(_record, UI_InventoryItem::Mode::Inventory, modelParent.get(), 1.0f, "", {}, false,
                                      _isNewItem, false);
  // The condition also ends the wait when the tile is gone; otherwise it would be polled without
  // end. The action then finds no tile and returns.
  OV::Waiters::WaitController::DoAfter(
      [self = Ref<Tile>(this)] { return !self || (self->_invItem && self->gameObject()->activeInHierarchy()); },
      [self = Ref<Tile>(this)] {
        if (!self) return;
        if (self->_invItem) TileShow(self->_invItem->groupNewInventoryItem.get(), self->_isNewItem);
        // This only starts the look-up. The tile is marked ready right after, so itemReady means
        // that the inner tile exists, not that the worn state is known.
        self->UpdateSelectedVisuals();
        self->_itemReady = true;
        if (self->_pageSystemItem) self->_pageSystemItem->SetItemReady(true);
        self->Loading(false);
        if (self->scaleTransform) self->scaleTransform->gameObject()->SetActive(true);
      });
}

void UI_AvatarAccessoryItem::Setup(UI_Window_Trade* tradeWindow, std::shared_ptr<PurchasedItemInfo> record,
                                   UI_PageSystemItem* holder) {
  _tradeWindow = tradeWindow;
  if (tradeWindow) {
    auto* drag = gameObject()->AddComponent<UI_DragItem>();
    drag->restriction = UI_DragItem::Restriction::Vertical;
  }
  // The index is passed back in unchanged, which is -1 on a tile that never got one.
  Setup(std::move(record), _inventoryIndex, holder);
}

// Icon and loading group are opposites: with on set the icon hides and the group shows.
void UI_AvatarAccessoryItem::Loading(bool on) {
  if (!_invItem) return;
  if (_invItem->iconItem) _invItem->iconItem->gameObject()->SetActive(!on);
  _isLoading = true;  // as the tile has always done: the flag only goes down when the tile is disabled
  TileShow(groupLoading.get(), on);
}

// --- worn state ---

void UI_AvatarAccessoryItem::UpdateSelectedVisuals() {
  // Counted before the runner is tested, so it also rises when no routine can start.
  ++visualRefreshes;
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(WaitForAccessories(Ref<Tile>(this)));
}

// Reads the worn state without changing record or mesh. It waits for an active tile and a viewer
// that has finished spawning, then asks the pet's or the player's mesh. If that mesh is missing,
// it logs an error and _attachedAcc keeps its earlier value.
Engine::Routine UI_AvatarAccessoryItem::WaitForAccessories(Ref<Tile> self) {
  if (!self) co_return;
  while (self && !self->gameObject()->activeInHierarchy()) co_yield nullptr;
  while (self && (!UI_AvatarViewer::instance() || !UI_AvatarViewer::instance()->finishedSpawning)) co_yield nullptr;
  // Both loops also end when the tile is destroyed, so this test must come before any member is
  // read.
  if (!self) co_return;
  const AvatarAccessoryDef* def = TileAccessoryDef(self->_accessoryInfo.get());
  if (!def) co_return;
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  const bool contest = TileOnContestLevel();
  if (def->isPetAccessory()) {
    ActorBase* pet = UI_Window_AvatarClothing::SelectedPet();
    ActorMesh* mesh = pet ? pet->Mesh() : nullptr;
    if (!mesh) {
      Dbg::LogError("UI_AvatarViewer.instance.spawnedPetMesh is NULL");
      co_return;
    }
    // The contest level searches the primary pet's mesh, even though the selected pet's mesh was
    // tested above; no primary mesh means not worn.
    if (contest) {
      ActorMesh* primary = viewer->spawnedPetMeshPrimary.get();
      self->_attachedAcc = primary ? primary->GetAttachedAccessoryWithInvId(self->_accessoryInfo->invId) : nullptr;
    } else {
      self->_attachedAcc = mesh->GetAttachedAccessoryWithInfo(self->_accessoryInfo.get());
    }
    co_return;
  }
  ActorMesh* mesh = viewer->spawnedPlayer.get();
  if (!mesh) {
    Dbg::LogError("UI_AvatarViewer.instance.spawnedPlayer is NULL");
    co_return;
  }
  self->_attachedAcc = contest ? mesh->GetAttachedAccessoryWithInvId(self->_accessoryInfo->invId)
                               : mesh->GetAttachedAccessoryWithInfo(self->_accessoryInfo.get());
}

bool UI_AvatarAccessoryItem::MemberOnlyForThisPlayer() const {
  return _def && _def->isMemberOnly() && !TileLocalIsMember();
}

// --- taps ---

void UI_AvatarAccessoryItem::OnClick() {
  if (!_invItem) return;
  if (Engine::Input::GetKey("left alt")) {
    if (_def) SharedUtils::CopyTextToClipboard(_def->defID);
    return;
  }
  // The frame is stored before the routine starts, so two tap events in frame 500 start one
  // routine. The first tap always passes, since the field begins at -1.
  const int32_t frame = Engine::Time::frameCount();
  if (frame == _frameCount) return;
  _frameCount = frame;
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(ClickRoutine(Ref<Tile>(this)));
}

// Runs the refusals and the demotion question first, then toggles the item. A tile with a trade
// window skips the toggle and goes straight to the refresh at the end. Refused taps return early,
// so they keep the new mark.
Engine::Routine UI_AvatarAccessoryItem::ClickRoutine(Ref<Tile> self) {
  if (!self) co_return;
  const AvatarAccessoryDef* def = TileAccessoryDef(self->_accessoryInfo.get());
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // A prize pal wears nothing.
  if (def && !self->accessoryIsAttached() && def->isPetAccessory() && viewer) {
    // Reached only for an accessory that is not worn, so one already on the pet can still be taken
    // off.
    ActorBase* pet = UI_Window_AvatarClothing::SelectedPet();
    auto* petDef = pet && pet->info() ? dynamic_cast<AvatarDef*>(pet->info()->def.get()) : nullptr;
    if (petDef && PetChartData::IsPrizePal(petDef)) {
      KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("62600", {petDef->GetLocalizedName()}));
      co_return;
    }
  }
  // A non-member giving up a member-only item for a free one on the same attach point is warned.
  const std::shared_ptr<ActorInfo> edited = TileAvatarOnStage().record;
  // With no avatar record on stage there is nothing to lose, and the question is skipped.
  if (!TileLocalIsMember() && self->_def && !self->_def->isMemberOnly() && def && edited &&
      edited->isWearingMemberOnlyItem()) {
    const auto& worn = edited->GetEquippedAccessories();
    // Attach replaces only what sits on the same attach point, so a member-only item worn
    // elsewhere raises no warning.
    const bool replacesMemberItem = std::any_of(worn.begin(), worn.end(), [def](const auto& item) {
      const AvatarAccessoryDef* wornDef = TileAccessoryDef(item.get());
      return wornDef && wornDef->attachPoint == def->attachPoint && wornDef->isMemberOnly();
    });
    if (replacesMemberItem) {
      enum class Answer { Waiting, Yes, No };
      // Shared with both callbacks, so an answer given after this routine has ended still has
      // somewhere to go.
      auto answer = std::make_shared<Answer>(Answer::Waiting);
      SharedUtils::ShowDemotionWarning_Accessories([answer] { *answer = Answer::Yes; },
                                                   [answer] { *answer = Answer::No; });
      // The raw pointer holds during the wait because the shared pointer lives on in the suspended
      // routine.
      Answer* seen = answer.get();
      co_yield Engine::WaitUntil{[seen] { return *seen != Answer::Waiting; }};
      if (!self || *answer != Answer::Yes) co_return;
    }
  }
  if (!self->_tradeWindow) {
    // Fetched again, as the viewer may have changed while the question was open.
    viewer = UI_AvatarViewer::instance();
    UI_InventoryItem* inner = self->_invItem.get();
    const bool petClothing = inner && inner->groupIsPetClothing && inner->groupIsPetClothing->activeSelf();
    if (viewer && petClothing && !UI_Window_AvatarClothing::SelectedPet()) {
      KVRTWindowManager::QueuePopupOK("43819");
      co_return;
    }
    if (self->accessoryIsAttached()) {
      self->Detach();
    } else {
      // Tested only when putting on: a non-member can still take off a member-only item.
      if (self->MemberOnlyForThisPlayer()) co_return;
      // Waits for the whole Attach, so the refresh below sees the final worn state.
      co_yield Attach(self);
      if (!self) co_return;
    }
  }
  if (UI_Window_AvatarClothing* window = self->_clothingWindow.get()) window->UpdateAccessoryItemVisuals();
  self->SetNotNew();
}

// Changes the actor's record first and its mesh second, then takes the worn state from the mesh.
Engine::Routine UI_AvatarAccessoryItem::Attach(Ref<Tile> self) {
  if (!self) co_return;
  const AvatarAccessoryDef* def = TileAccessoryDef(self->_accessoryInfo.get());
  if (!def) co_return;
  self->Loading(true);
  const TileStageAvatar stage = def->isPetAccessory() ? TilePetOnStage() : TileAvatarOnStage();
  if (!stage.mesh) {
    self->Loading(false);
    co_return;
  }
  // The item already on this attach point is unmarked in the record before the new one is marked,
  // since the new one takes its place.
  if (auto previous = stage.mesh->GetAttachedAccessoryOnAttachPoint(def->attachPoint); previous && previous->info)
    stage.record->SetEquipped(previous->info, false);
  stage.record->SetEquipped(self->_accessoryInfo, true);
  // The mesh may be destroyed during the wait, so it is held by Ref and tested afterwards; the raw
  // stage.mesh is not used from here on.
  Ref<ActorMesh> mesh(stage.mesh);
  GCR* runner = GCR::instance();
  if (!runner) co_return;
  Engine::Coroutine attaching = runner->StartCoroutine(mesh->AttachAccessoryWithInfo(self->_accessoryInfo, nullptr, true));
  co_yield attaching;
  if (!self) co_return;
  // Asks the mesh instead of assuming success, so the tile's mark follows what the mesh holds.
  self->_attachedAcc = mesh ? mesh->GetAttachedAccessoryWithInfo(self->_accessoryInfo.get()) : nullptr;
  if (mesh) Dbg::ReleaseLog("#Clothing# Tile puts " + def->defName + " on " + mesh->gameObject()->name());
  self->Loading(false);
  TilePlay(self->itemPlacedSound.get());
  if (UI_Window_AvatarClothing* window = self->_clothingWindow.get()) window->OnAccessoryAttached();
}

// A selected pet comes first. With no pet, the avatar is used only in Avatar mode or on the
// contest level; otherwise just the tile's own state, the sound and the window change.
void UI_AvatarAccessoryItem::Detach() {
  TileStageAvatar stage = TilePetOnStage();
  if (!stage.actor) {
    const UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
    const bool avatarMode = customizer && customizer->CurrentMode() == Mode::Avatar;
    stage = TileAvatarOnStage();
    if (!avatarMode && !TileOnContestLevel()) stage = {};
  }
  if (stage.mesh) {
    // Needs _attachedAcc, so the field is cleared only after the mesh has let go of the accessory.
    if (_attachedAcc) stage.mesh->RemoveAttachedAccessory(_attachedAcc);
    stage.mesh->UpdateAttachedAccessoriesForCurrentMesh();
    stage.record->SetEquipped(_accessoryInfo, false);
    if (_def) Dbg::ReleaseLog("#Clothing# Tile takes " + _def->defName + " off " + stage.mesh->gameObject()->name());
  }
  TilePlay(itemRemovedSound.get());
  _attachedAcc = nullptr;
  if (UI_Window_AvatarClothing* window = _clothingWindow.get()) window->OnAccessoryDetached();
}

// Taking the record off the HUD's lists matters as much as hiding the mark: a later Setup reads
// those lists and would mark the item new again.
void UI_AvatarAccessoryItem::SetNotNew() {
  if (!_isNewItem) return;
  if (UI_HUD* hud = UI_HUD::instance()) {
    TileListDrop(hud->newAvatarAccessoryInfos, _accessoryInfo.get());
    TileListDrop(hud->newPetAccessoryInfos, _accessoryInfo.get());
  }
  if (_invItem) TileShow(_invItem->groupNewInventoryItem.get(), false);
  _isNewItem = false;
}

// --- managed calls ---

void UI_AvatarAccessoryItem::MStart() {
  // Read once. With no customizer at this moment _clothingWindow stays null, and the tile works
  // without telling any window.
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance())
    _clothingWindow = customizer->windowClothing.get();
  // The tile's own button taps it.
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>())
    button->onClick.Add([self = Ref<Tile>(this)] {
      if (self) self->OnClick();
    });
}

// Without the inner tile OnClick, Loading and MUpdate return at once, so the tile stays idle until
// the next Setup.
void UI_AvatarAccessoryItem::MOnDisable() {
  _isLoading = false;
  if (_invItem) Engine::Object::Destroy(_invItem->gameObject());
  _invItem = nullptr;
}

// Polls on each update, so a change of worn state or membership shows without anyone calling the
// tile.
void UI_AvatarAccessoryItem::MUpdate() {
  if (!_def || !_invItem) return;
  TileShow(_invItem->groupDemoted.get(), MemberOnlyForThisPlayer() && !accessoryIsAttached());
  _invItem->SetCurrent(accessoryIsAttached());
}
