// The customizer's edits: the copies of the player's records, the setters of the look, the
// change record and the purchase and trade hooks.
#include <algorithm>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/ActorMeshShaderOverrideType.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableEnums.h"
#include "data/defs/ColorDef.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "ui/customize/UIColorWheel.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"

namespace {

using Engine::Ref;
using OV::Waiters::WaitController;
using Mode = UI_AvatarCustomizer::Mode;

// True only when both users are known and their `sfsUserId` values differ. A record without an
// owner, or a call before the local user exists, counts as the player's own, so SetAvatar and
// SetPet go on with it.
bool EditsOtherUser(const ActorInfo& record) {
  auto owner = record.userInfo();
  auto me = UserInfo::Me::User();
  return owner && me && owner->sfsUserId() != me->sfsUserId();
}

// Keeps one copy for each inventory id. Asking again for an id already seen returns the copy with
// its edits so far, not fresh values from `record`; that is what lets the player switch to another
// avatar or pet and back without losing changes. The search is linear and new copies go to the
// end, so the list stays in order of first use.
template <class Copy, class Record>
std::shared_ptr<Copy> EditsFindOrMake(std::vector<std::pair<int32_t, std::shared_ptr<Copy>>>& copies, const Record& record) {
  for (const auto& [id, copy] : copies)
    if (id == record.invId) return copy;
  auto made = Copy::CopyOf(record);
  copies.emplace_back(record.invId, made);
  return made;
}

// The gate the setters check before recording a change. While the stage is still spawning, or
// there is no stage, a setter still writes to the copy, but its id stays out of
// `_avatarColorChanges`.
bool EditsFinishedSpawning() {
  const UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  return viewer && viewer->finishedSpawning;
}

ActorBase* EditsStageAvatar() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  return viewer ? viewer->spawnedAvatar.get() : nullptr;
}

// The pet actor the current mode edits.
ActorBase* EditsSelectedPet(Mode mode) {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer) return nullptr;
  // Pet and Pet_Nurturing share the primary pet. Modes other than the three pet modes give null,
  // which WearBought takes as nothing to dress.
  if (mode == Mode::Pet || mode == Mode::Pet_Nurturing) return viewer->spawnedPetAvatarPrimary.get();
  if (mode == Mode::Pet_Secondary) return viewer->spawnedPetAvatarSecondary.get();
  return nullptr;
}

// Turns the bundle id the setters receive into the definition id the record stores. Null entries
// are skipped and the first match wins; without a match the result is an empty string, which the
// callers store as it is. `Def` can't be deduced from the arguments, so each caller has to name
// it.
template <class Def, class List>
std::string EditsDefIdOfBundle(const List& defs, const std::string& bundleId) {
  for (const auto& def : defs)
    if (def && def->bundleID == bundleId) return def->defID;
  return std::string();
}

}  // namespace

// --- copies ---

std::shared_ptr<AvatarInfo> UI_AvatarCustomizer::CreateAvatarInfoCopy(const AvatarInfo& record) {
  return EditsFindOrMake(_avatarCopies, record);
}

std::shared_ptr<PetInfo> UI_AvatarCustomizer::CreatePetInfoCopy(const PetInfo& record) {
  return EditsFindOrMake(_petCopies, record);
}

// Points `_avatarInfo`, which the avatar setters write to, at the copy of `record` and shows that
// copy on the stage. The real record is only read here. A null record or one of another user
// leaves the current avatar in place.
void UI_AvatarCustomizer::SetAvatar(const std::shared_ptr<AvatarInfo>& record) {
  if (!record || EditsOtherUser(*record)) return;
  _avatarInfo = CreateAvatarInfoCopy(*record);
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance())
    viewer->Refresh(_avatarInfo, nullptr, nullptr, false, 2, 2);
}

// Shows a copy of `record` as the primary or secondary pet. Only primary calls touch
// `_initialPetInvId` and `_petChanged`; a secondary pet leaves both alone.
void UI_AvatarCustomizer::SetPet(const std::shared_ptr<PetInfo>& record, bool forSecondaryPet) {
  if (!record || EditsOtherUser(*record)) return;
  auto me = UserInfo::Me::User();
  // -1 means the starting pet has not been noted yet, so this runs for the first primary pet only.
  // -2 stands for having had no primary pet, and because it differs from -1 a later call doesn't
  // take the note again.
  if (!forSecondaryPet && _initialPetInvId == -1) {
    auto current = me ? me->CurrentPetInfoPrimary() : nullptr;
    _initialPetInvId = current ? current->invId : -2;
  }
  auto copy = CreatePetInfoCopy(*record);
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->SpawnPet(copy, forSecondaryPet, false, 2, 2, -1);
  // Compared afresh on each primary call, so going back to the first pet clears the flag: starting
  // with pet 40, choosing 52 gives true and choosing 40 again gives false.
  if (!forSecondaryPet) _petChanged = _initialPetInvId != record->invId;
}

// --- the change record ---

void UI_AvatarCustomizer::RecordAvatarColorChange() {
  if (!_avatarInfo) return;
  _avatarColorChanges.insert(_avatarInfo->invId);
  if (ActorBase* actor = EditsStageAvatar())
    if (const auto& record = actor->info()) record->ApplyChangesToRegisteredActors();
}

void UI_AvatarCustomizer::RecordPetColorChange() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer) return;
  // Works on the stage's pets, not on the current mode: both the primary and the secondary pet are
  // recorded and refreshed, whichever was edited. An empty slot is skipped.
  for (ActorBase* pet : {viewer->spawnedPetAvatarPrimary.get(), viewer->spawnedPetAvatarSecondary.get()}) {
    auto record = pet ? pet->petInfo() : nullptr;
    if (!record) continue;
    _petColorChanges.insert(record->invId);
    record->ApplyChangesToRegisteredActors();
  }
}

// --- setters ---

void UI_AvatarCustomizer::SetBodyColor1(const ColorDef& color, bool skipSetBodyColor2) {
  if (!_avatarInfo) return;
  _avatarInfo->setColorBody1DefID(color.defID);
  if (EditsFinishedSpawning()) RecordAvatarColorChange();
  // Light and dark token materials keep both body colours equal, so the colour is passed on to the
  // other setter. The `true` stops that setter from calling back: SetBodyColor1(c) calls
  // SetBodyColor2(c, true), and there the chain ends. Without the flag the two would call each
  // other endlessly.
  if (isLightDarkToken() && !skipSetBodyColor2) SetBodyColor2(color, true);
}

void UI_AvatarCustomizer::SetBodyColor2(const ColorDef& color, bool skipSetBodyColor1) {
  if (!_avatarInfo) return;
  _avatarInfo->setColorBody2DefID(color.defID);
  if (ActorBase* actor = EditsStageAvatar()) actor->UpdateColorsFromInfo();
  if (EditsFinishedSpawning()) RecordAvatarColorChange();
  if (isLightDarkToken() && !skipSetBodyColor1) SetBodyColor1(color, true);
}

void UI_AvatarCustomizer::SetEyeColor(const ColorDef& color) {
  if (!_avatarInfo) return;
  // The two tests are crossed on purpose of the edit state: Left skips the first eye colour and
  // changes only the second, Right changes only the first, and None passes both tests, so both
  // eyes get the same colour.
  if (heterochromiaEditState != HeterochromiaEditState::Left) _avatarInfo->setColorEyeDefID(color.defID);
  if (heterochromiaEditState != HeterochromiaEditState::Right) _avatarInfo->setColorEye2DefID(color.defID);
  if (ActorBase* actor = EditsStageAvatar()) actor->UpdateEyesFromInfo();
  if (EditsFinishedSpawning()) RecordAvatarColorChange();
}

void UI_AvatarCustomizer::SetPatternColor(const ColorDef& color) {
  if (!_avatarInfo) return;
  _avatarInfo->setColorPatternDefID(color.defID);
  if (ActorBase* actor = EditsStageAvatar()) actor->UpdatePatternFromInfo();
  if (EditsFinishedSpawning()) RecordAvatarColorChange();
}

void UI_AvatarCustomizer::SetPattern(const std::string& bundleId) {
  if (!_avatarInfo) return;
  AvatarPatternChartData* chart = AvatarPatternChartData::instance();
  // The record stores the definition id, while callers pass the bundle id. With no chart loaded,
  // or with an unknown bundle, an empty id is stored in place of the previous pattern.
  _avatarInfo->setPatternDefID(chart ? EditsDefIdOfBundle<AvatarPatternDef>(chart->defList(), bundleId) : std::string());
  if (EditsFinishedSpawning()) RecordAvatarColorChange();
  CoreSharedUtils::ClearAssets(false, true);
}

void UI_AvatarCustomizer::SetEyes(const std::string& bundleId) {
  if (!_avatarInfo) return;
  AvatarEyeChartData* chart = AvatarEyeChartData::instance();
  _avatarInfo->setEyeDefID(chart ? EditsDefIdOfBundle<AvatarEyeDef>(chart->defList(), bundleId) : std::string());
  if (EditsFinishedSpawning()) RecordAvatarColorChange();
  CoreSharedUtils::ClearAssets(false, true);
}

// Flips `lashesOn` and brings the two button groups and the copy into line with it. The three must
// change together, since the flag is what the next click inverts.
void UI_AvatarCustomizer::ToggleEyelashes() {
  if (!_avatarInfo) return;
  lashesOn = !lashesOn;
  if (groupLashesOn) groupLashesOn->SetActive(lashesOn);
  if (groupLashesOff) groupLashesOff->SetActive(!lashesOn);
  _avatarInfo->setHasEyelashes(lashesOn);
  if (EditsFinishedSpawning()) RecordAvatarColorChange();
}

// Leaves `heterochromiaEditState` unchanged. While one eye is being edited, a copy with no stored
// second eye colour gets the first one, so the second eye starts from a definite colour. This is
// done before the wheel refresh so that the wheel reads the filled-in value.
void UI_AvatarCustomizer::CycleHeterochromia() {
  if (_avatarInfo && heterochromiaEditState != HeterochromiaEditState::None && _avatarInfo->storedColorEye2DefID().empty())
    _avatarInfo->setColorEye2DefID(_avatarInfo->colorEyeDefID());
  if (UIColorWheel* wheel = m_colorWheel_Eyes.get()) wheel->RefreshColors();
}

// Decides whether the body colour setters keep both colours equal. It asks the copy being edited,
// not the stage actor.
bool UI_AvatarCustomizer::isLightDarkToken() const {
  if (!_avatarInfo) return false;
  const ActorMeshShaderOverrideType type = _avatarInfo->MaterialOverrideType(false);
  return type == ActorMeshShaderOverrideType::LightsideToken || type == ActorMeshShaderOverrideType::DarksideToken;
}

// Draws a new look through the ordinary setters, so each of those changes is recorded under the
// same spawning rule as a manual edit. Pattern and pattern colour are skipped in FPE mode and for
// a stage avatar whose definition has no patterns; an empty chart list leaves its part of the look
// as it was.
void UI_AvatarCustomizer::Randomize() {
  if (!_avatarInfo) return;
  ActorBase* stage = EditsStageAvatar();
  const auto stageDef = stage && stage->info() ? stage->info()->Def() : nullptr;
  const bool patternsAllowed = !(stageDef && stageDef->hasNoPatterns());
  if (patternsAllowed && _currentMode != Mode::FPE)
    if (auto def = _avatarInfo->Def())
      if (auto pattern = def->GetRandomPatternDef()) SetPattern(pattern->bundleID);
  if (AvatarEyeChartData* eyes = AvatarEyeChartData::instance()) {
    const auto& list = eyes->AvatarUserEyeList();
    if (!list.empty()) SetEyes(SharedUtils::Random(list)->bundleID);
  }
  // An even chance: a draw of 0.7 turns the lashes on, while 0.5 or less turns them off.
  lashesOn = SharedUtils::Randomize(0.0f, 1.0f) > 0.5f;
  if (groupLashesOn) groupLashesOn->SetActive(lashesOn);
  if (groupLashesOff) groupLashesOff->SetActive(!lashesOn);
  _avatarInfo->setHasEyelashes(lashesOn);
  ColorChartData* colors = ColorChartData::instance();
  // Without the colour chart the pattern, eyes and lashes chosen above stay in place and only the
  // colours keep their old values.
  if (!colors) return;
  const auto& body = colors->AvatarBodyColorList();
  if (!body.empty()) {
    SetBodyColor1(*SharedUtils::Random(body), false);
    // For ordinary materials the two draws are independent. For a light or dark token each call
    // sets both colours, so the second draw replaces the first: drawing A and then B leaves both
    // at B.
    SetBodyColor2(*SharedUtils::Random(body), false);
  }
  const auto& eye = colors->AvatarEyeColorList();
  if (!eye.empty()) SetEyeColor(*SharedUtils::Random(eye));
  const auto& pattern = colors->AvatarPatternColorList();
  if (patternsAllowed && _currentMode != Mode::FPE && !pattern.empty()) SetPatternColor(*SharedUtils::Random(pattern));
}

// --- questions of other windows ---

bool UI_AvatarCustomizer::IsItemEquippedOnAnyActor(const std::shared_ptr<PurchasedItemInfo>& item) const {
  // Anything that isn't clothing counts as not equipped. The question is put to the stage actors'
  // records, so the answer follows the player's edits before they are sent.
  if (!item || !std::dynamic_pointer_cast<ClothingInfo>(item)) return false;
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer) return false;
  for (ActorBase* actor : {viewer->spawnedAvatar.get(), viewer->spawnedPetAvatarPrimary.get(),
                           viewer->spawnedPetAvatarSecondary.get()})
    if (actor && actor->info() && actor->info()->IsEquipped(item->invId)) return true;
  return false;
}

// Brings the actors into line after an item's metadata changed. The definition picks the path: an
// avatar refreshes the world and stage avatars and its copy, an avatar accessory refreshes both
// avatars' accessories, and any other accessory refreshes the pets in the world and on the stage.
void UI_AvatarCustomizer::OnMetaDataChange(const std::shared_ptr<PurchasedItemInfo>& item) {
  if (!item || !item->def) return;
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  Avatar_Local* local = Avatar_Local::instance();
  auto* accessory = dynamic_cast<AvatarAccessoryDef*>(item->def.get());
  if (!accessory) {
    if (!dynamic_cast<AvatarDef*>(item->def.get()) || !viewer || !viewer->spawnedAvatar) return;
    if (local && local->info()) local->UpdateAvatarInfo(local->info(), nullptr, false);
    // A deep copy: the metadata written as text and read back.
    const std::string metadata = item->MetaDataText();
    if (const auto& shown = viewer->spawnedAvatar->info()) {
      shown->ParseMetaData(metadata);
      viewer->spawnedAvatar->UpdateAvatarInfo(shown, nullptr, false);
    }
    // The copy must be updated as well, because CreateAvatarInfoCopy returns an existing copy
    // without reading the real record again; otherwise the old metadata would come back when this
    // avatar is chosen next.
    for (const auto& [id, copy] : _avatarCopies)
      if (id == item->invId) copy->ParseMetaData(metadata);
    return;
  }
  if (accessory->InventoryTypeOfClass() == InventoryType::AvatarAccessory) {
    if (local) local->UpdateAccessoriesFromInfo();
    if (viewer && viewer->spawnedAvatar) viewer->spawnedAvatar->UpdateAccessoriesFromInfo();
    return;
  }
  if (local) {
    if (local->ActivePetPrimary) local->ActivePetPrimary->UpdateAccessoriesFromInfo();
    if (local->ActivePetSecondary) local->ActivePetSecondary->UpdateAccessoriesFromInfo();
  }
  if (viewer) {
    if (viewer->spawnedPetAvatarPrimary) viewer->spawnedPetAvatarPrimary->UpdateAccessoriesFromInfo();
    if (viewer->spawnedPetAvatarSecondary) viewer->spawnedPetAvatarSecondary->UpdateAccessoriesFromInfo();
  }
}

// --- purchase and trade hooks ---

void UI_AvatarCustomizer::OnPetBuy(IMessage& message) {
  // A bought pet is shown as the primary pet whatever the mode. SetPet itself drops a null record.
  if (auto* bought = dynamic_cast<PetBuyMessage*>(&message)) SetPet(bought->PetInfo, false);
}

void UI_AvatarCustomizer::OnClothingBuy(IMessage& message) {
  auto* bought = dynamic_cast<ClothingBuyMessage*>(&message);
  if (!bought || !bought->Success()) return;
  const int32_t invId = bought->InventoryID();
  Ref<UI_AvatarCustomizer> self(this);
  // Wearing waits one frame. The lambda holds the id and a reference to the window, not `message`,
  // which is only borrowed for this call, and it checks the window again because that may be gone
  // by then.
  WaitController::DoAfterFrames(1, [self, invId] {
    if (UI_AvatarCustomizer* w = self.get()) w->WearBought(invId, false);
  });
}

void UI_AvatarCustomizer::OnPetClothingBuy(IMessage& message) {
  auto* bought = dynamic_cast<ClothingBuyMessage*>(&message);
  if (!bought || !bought->Success()) return;
  const int32_t invId = bought->InventoryID();
  Ref<UI_AvatarCustomizer> self(this);
  // Which pet gets the item is settled when WearBought runs, from the mode at that moment, so a
  // mode switch during the waited frame changes the target.
  WaitController::DoAfterFrames(1, [self, invId] {
    if (UI_AvatarCustomizer* w = self.get()) w->WearBought(invId, true);
  });
}

// Wears a bought item on the stage's avatar or selected pet in place of what it wore there.
void UI_AvatarCustomizer::WearBought(int32_t invId, bool pet) {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  auto me = UserInfo::Me::User();
  if (!viewer || !viewer->spawnedPlayer || !me) return;
  // Pet clothing and avatar accessories are looked up separately, so `pet` has to match the kind
  // of purchase. An id not found there, or an item whose definition isn't an accessory, ends the
  // call with nothing changed.
  auto item = pet ? me->GetPetClothingByInvId(invId) : me->GetAvatarAccessoryByInvId(invId);
  auto* def = item ? dynamic_cast<AvatarAccessoryDef*>(item->def.get()) : nullptr;
  if (!def) return;
  ActorBase* actor = pet ? EditsSelectedPet(_currentMode) : viewer->spawnedAvatar.get();
  ActorMesh* mesh = actor ? actor->Mesh() : nullptr;
  if (!mesh || !actor->info()) return;
  const auto record = actor->info();
  // One attach point holds one item here: what hangs on the new item's point is marked as not worn
  // before the new one is marked worn. Otherwise the record would list two items for the same
  // point. The mesh is changed afterwards by the coroutine.
  if (auto worn = mesh->GetAttachedAccessoryOnAttachPoint(def->attachPoint))
    if (worn->info) record->SetEquipped(worn->info, false);
  record->SetEquipped(item, true);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(mesh->AttachAccessoryWithInfo(item, nullptr, true));
}

// Refreshes the stage avatar and the clothing list at once, then leaves the removal of items no
// longer worn to TradeCleanupRoutine, which runs some frames later.
void UI_AvatarCustomizer::OnTradeComplete(IMessage&) {
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance())
    if (viewer->spawnedAvatar) viewer->spawnedAvatar->UpdateAccessoriesFromInfo();
  if (UI_Window_AvatarClothing* clothing = windowClothing.get()) clothing->PopulateAccessories();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(TradeCleanupRoutine(Ref<UI_AvatarCustomizer>(this)));
}

// Takes off the stage's actor of the mode whatever its world actor no longer wears.
Engine::Routine UI_AvatarCustomizer::TradeCleanupRoutine(Ref<UI_AvatarCustomizer> self) {
  // Lets three frames pass before comparing. Window, stage, local avatar and mode are all read
  // after the wait, since any of them may have changed or vanished in the meantime.
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  UI_AvatarCustomizer* w = self.get();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  Avatar_Local* local = Avatar_Local::instance();
  if (!w || !viewer || !local) co_return;
  ActorMesh* stage = nullptr;
  ActorMesh* world = nullptr;
  if (w->_currentMode == Mode::Pet || w->_currentMode == Mode::Pet_Nurturing) {
    stage = viewer->spawnedPetMeshPrimary.get();
    world = local->ActivePetPrimary ? local->ActivePetPrimary->Mesh() : nullptr;
  } else if (w->_currentMode == Mode::Pet_Secondary) {
    stage = viewer->spawnedPetMeshSecondary.get();
    world = local->ActivePetSecondary ? local->ActivePetSecondary->Mesh() : nullptr;
  } else {
    stage = viewer->spawnedPlayer.get();
    world = local->Mesh();
  }
  if (!stage || !world) co_return;
  // Compares by inventory id and in one direction only. If the stage wears 12 and 15 and the world
  // actor wears 12 and 18, item 15 comes off, 12 stays and 18 is not added.
  for (const auto& attached : stage->GetAllAttachedAccessories())
    if (attached && attached->info && !world->GetAttachedAccessoryWithInvId(attached->info->invId))
      stage->RemoveAttachedAccessory(attached);
}
