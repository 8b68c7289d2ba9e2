// The customizer's close: the one customise request "az" built from the copies and change sets,
// the write-back into the player's records and actors, and the contest look sent as "mm".
#include <algorithm>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "data/defs/AvatarDef.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "core/Core.h"
#include "core/logging/Dbg.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "minigames/bestdressed/BestDressedGameManager.h"
#include "data/defs/PurchasableEnums.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/AccountListManager.h"
#include "net/replies/clothing/AvatarCustomizeRequestMessage.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/MinigameXtHandler.h"
#include "ui/customize/UIColorWheel.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "world/RoomManager.h"

namespace {

using Mode = UI_AvatarCustomizer::Mode;
using MiniGames::BestDressed::BestDressedGameManager;
using MiniGames::BestDressed::BestDressedUtils;

// Compared as text with the room manager's current level id. SendPlayerChangesToServer returns
// without sending while that level is loaded.
constexpr const char* kContestLevelForSend = "21886";

// Zero stands for an empty slot. A missing actor and an actor without info both give it, and the
// request carries that 0 as the new pet id.
int32_t SendInvIdOf(const ActorBase* actor) { return actor && actor->info() ? actor->info()->invId : 0; }

// With a current pet, a different id counts as a switch, and so does 0 when the stage shows no
// pet. Without one, only a positive id counts. Current 12 and shown 0 gives true; no current pet
// and shown 0 gives false.
bool SendSwitched(const std::shared_ptr<PetInfo>& current, int32_t shown) {
  return current ? shown != current->invId : shown > 0;
}

// Takes the full look from the edited copy rather than just the fields that differ, so one colour
// edit still sends all ten values.
AvatarCustomizeRequestMessage::Avatar::Appearance SendAvatarLook(const AvatarInfo& copy) {
  AvatarCustomizeRequestMessage::Avatar::Appearance look;
  look.colorBody1DefId = copy.colorBody1DefID();
  look.colorBody2DefId = copy.colorBody2DefID();
  look.colorPatternDefId = copy.colorPatternDefID();
  look.colorEyeDefId = copy.colorEyeDefID();
  look.colorEye2DefId = copy.colorEye2DefID();
  look.patternDefId = copy.patternDefID();
  look.eyeDefId = copy.eyeDefID();
  look.hasEyelashes = copy.hasEyelashes();
  look.showingTierEffects = copy.ShowingTierEffects();
  look.extraAvatarOptions = copy.ExtraAvatarOptions();
  return look;
}

// The pet look is shorter than the avatar look: it has no pattern, pattern colour, second eye
// colour or eyelashes.
AvatarCustomizeRequestMessage::Pet::Appearance SendPetLook(const PetInfo& copy) {
  AvatarCustomizeRequestMessage::Pet::Appearance look;
  look.colorBody1DefId = copy.colorBody1DefID();
  look.colorBody2DefId = copy.colorBody2DefID();
  look.colorEyeDefId = copy.colorEyeDefID();
  look.eyeDefId = copy.eyeDefID();
  look.showingTierEffects = copy.showingTierEffects;
  look.extraAvatarOptions = copy.ExtraAvatarOptions();
  return look;
}

// The actor that wears a written-back pet: the active pet of the slot, else the local avatar.
ActorBase* SendPetWearer(Avatar_Local& local, bool secondary) {
  ActorBase* pet = secondary ? local.ActivePetSecondary.get() : local.ActivePetPrimary.get();
  return pet ? pet : &local;
}

}  // namespace

// One-sided difference by invId: returns the ids found in `copies` but not in `current`. Callers
// run it twice with the lists swapped to get what was put on and what was taken off. With current
// {1, 2} and copies {2, 3} it gives {3}; swapped, it gives {1}.
UI_AvatarCustomizer::IdList UI_AvatarCustomizer::GetInvIdsfromChangedClothingInfos(
    const ClothingList& current, const ClothingList& copies, UserInfo* owner, InventoryType inventory) {
  IdList changed;
  for (const auto& item : copies) {
    if (!item) continue;
    const bool worn = std::any_of(current.begin(), current.end(),
                                  [&item](const auto& c) { return c && c->invId == item->invId; });
    if (worn) continue;
    // The list is created at the first difference, so an unset result means "no change" and
    // callers can test has_value() alone.
    if (!changed) changed.emplace();
    changed->push_back(item->invId);
    // With an owner, the owner's record of the item is replaced by the copy's item object. If the
    // removal reports false nothing is added, though the id stays in the result. A null owner
    // makes the call a plain comparison.
    if (!owner || !owner->RemoveItemRecord(inventory, item.get())) continue;
    if (inventory == InventoryType::PetAccessory) owner->AddPetAccessory(item);
    else owner->AddAvatarAccessory(item);
  }
  return changed;
}

// Works in a fixed order: check the stage, compare each edited copy with the real record, write
// the copy back, refresh the actors in the world, then send one request. The comparison has to
// come before the write-back because it needs the record's old worn list.
void UI_AvatarCustomizer::SendPlayerChangesToServer() {
  auto me = UserInfo::Me::User();
  RoomManager* rooms = RoomManager::instance();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // Nurturing mode, the contest level and an unfinished stage are ordinary reasons not to send, so
  // they return silently. The checks after them log an error.
  if (!me || _currentMode == Mode::Pet_Nurturing) return;
  if (rooms && rooms->CurrentLevelID() == kContestLevelForSend) return;
  // The request takes its ids from the stage, so it waits until the viewer's spawn callback has
  // set finishedSpawning.
  if (viewer && !viewer->finishedSpawning) return;
  if (Core::IsResetting()) {
    Dbg::LogError("Core.IsResetting");
    return;
  }
  if (!viewer || !viewer->spawnedPlayer || !viewer->avatarInfo) {
    Dbg::LogError("UI_AvatarViewer.instance.spawnedPlayer is NULL");
    return;
  }
  Avatar_Local* local = Avatar_Local::instance();
  if (!local) {
    Dbg::LogError("Avatar_Local.instance is NULL");
    return;
  }
  AvatarCustomizeRequestMessage request;
  // The three ids describe what the stage shows now and are filled in even when nothing was
  // switched. The comparisons below decide whether they count as a change.
  request.newAvatarInvId = viewer->avatarInfo->invId;
  request.newPetInvIdPrimary = SendInvIdOf(viewer->spawnedPetAvatarPrimary.get());
  request.newPetInvIdSecondary = SendInvIdOf(viewer->spawnedPetAvatarSecondary.get());
  const auto currentPrimary = me->CurrentPetInfoPrimary();
  const auto currentSecondary = me->CurrentPetInfoSecondary();
  const bool primarySwitched = SendSwitched(currentPrimary, request.newPetInvIdPrimary);
  const bool secondarySwitched = SendSwitched(currentSecondary, request.newPetInvIdSecondary);
  // Having no current avatar counts as a switch, so the request goes out in that case too.
  const bool avatarSwitched = !me->CurrentAvInfo || request.newAvatarInvId != me->CurrentAvInfo->invId;
  // Becomes true once a copy has been written back into an animal the player currently has out.
  // The account save at the end depends on it.
  bool wroteBackWorn = false;

  for (const auto& [invId, copy] : _avatarCopies) {
    // The current avatar's record may be another object than the list's entry of that id: both
    // take the edits, and the current one is the base the worn list is compared with.
    const auto listed = me->GetAvatarByInvId(invId);
    const auto current = me->CurrentAvInfo && me->CurrentAvInfo->invId == invId ? me->CurrentAvInfo : nullptr;
    const auto real = current ? current : listed;
    // A copy whose id matches no record of the player is dropped: it is neither sent nor written
    // back.
    if (!real) continue;
    auto on = GetInvIdsfromChangedClothingInfos(real->GetEquippedAccessories(), copy->GetEquippedAccessories(),
                                                me.get(), InventoryType::AvatarAccessory);
    // The swapped lists give the items taken off. The null owner keeps this pass from touching the
    // player's item records.
    auto off = GetInvIdsfromChangedClothingInfos(copy->GetEquippedAccessories(), real->GetEquippedAccessories(), nullptr,
                                                 InventoryType::AvatarAccessory);
    const bool looks = _avatarColorChanges.contains(invId);
    // The look stays unset when only clothes changed, so the request can tell a colour edit from a
    // change of accessories.
    std::optional<AvatarCustomizeRequestMessage::Avatar::Appearance> look;
    if (looks) look = SendAvatarLook(*copy);
    const bool clothes = on.has_value() || off.has_value();
    // Only animals with a real difference enter the request, while the write-back below runs for
    // every copy that has a record.
    if (looks || clothes) request.AddAvatar(invId, on, off, look);
    copy->CopyInto(*real);
    if (listed && listed != real) copy->CopyInto(*listed);
    // The avatar in the world is refreshed only if it stays the current one and this copy belongs
    // to it. The refresh follows CopyInto because it rebuilds the actor from its info.
    if (!avatarSwitched && current) {
      if (clothes) local->UpdateAccessoriesFromInfo();
      if (looks) {
        local->UpdateAppearanceFromInfo();
        if (ActorMesh* body = local->Mesh())
          Dbg::ReleaseLog("#Customize# " + local->gameObject()->name() + " takes colours " + body->GetBodyColorDefID(0) +
                          " " + body->GetBodyColorDefID(1));
      }
      wroteBackWorn = true;
    }
  }

  // Pets go through the same compare, add and write-back steps as avatars, but a pet has to be
  // matched to a slot before an actor is refreshed.
  for (const auto& [invId, copy] : _petCopies) {
    auto real = me->GetPetWithInvId(invId);
    if (!real) continue;
    auto on = GetInvIdsfromChangedClothingInfos(real->GetEquippedAccessories(), copy->GetEquippedAccessories(),
                                                me.get(), InventoryType::PetAccessory);
    auto off = GetInvIdsfromChangedClothingInfos(copy->GetEquippedAccessories(), real->GetEquippedAccessories(), nullptr,
                                                 InventoryType::AvatarAccessory);
    const bool looks = _petColorChanges.contains(invId);
    std::optional<AvatarCustomizeRequestMessage::Pet::Appearance> look;
    if (looks) look = SendPetLook(*copy);
    const bool clothes = on.has_value() || off.has_value();
    if (looks || clothes) request.AddPet(invId, on, off, look);
    copy->CopyInto(*real);
    for (const bool secondary : {false, true}) {
      const bool switched = secondary ? secondarySwitched : primarySwitched;
      const auto& current = secondary ? currentSecondary : currentPrimary;
      // This compares objects, not ids: the written record must be the very one the slot holds. A
      // switched slot is skipped, and an empty slot cannot match because `real` is set here.
      if (switched || real != current) continue;
      ActorBase* wearer = SendPetWearer(*local, secondary);
      if (clothes) wearer->UpdateAccessoriesFromInfo();
      if (looks) wearer->UpdateAppearanceFromInfo();
      wroteBackWorn = true;
    }
  }

  // Opening and closing the customizer without a switch or an edit leaves all five conditions
  // false, and no request is sent.
  if (avatarSwitched || primarySwitched || secondarySwitched || request.avatars || request.pets) {
    std::string line = "#Customize# az";
    // Empty elements are logged as "-" so that positions in the log line can still be counted.
    for (const std::string& element : request.ToXtRequest()) line += " " + (element.empty() ? std::string("-") : element);
    Dbg::ReleaseLog(line);
    AvatarXtHandler::RequestCustomize(request);
  }
  // Edits to animals that are not out do not trigger the account save. An avatar that serialises
  // to an empty string is not saved either.
  if ((avatarSwitched || wroteBackWorn) && !viewer->avatarInfo->ToBase64String(nullptr).empty())
    if (auto owner = viewer->avatarInfo->userInfo()) AccountListManager::SaveAvatarInfo(*owner);
}

// --- the contest look ---

void UI_AvatarCustomizer::SetBestDressedPractice(bool inPractice) {
  CloseColorWheels();
  _bestDressedPractice = inPractice;
  Setup = true;
}

// A stage that is still spawning has no complete look to send, so the customizer then just closes.
// When the send path runs to its end, it finishes with the same close step.
void UI_AvatarCustomizer::BestDressedConfirmClose() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (viewer && viewer->finishedSpawning) SendBestDressedChangesToServer();
  else OnCloseWhenDoneSendingBestDressedChangesToServer();
}

// Reads the worn items from the stage mesh, stores them in the records and on the contest avatar,
// and only then sends and closes. Closing strips the stage meshes, so it has to stay last.
void UI_AvatarCustomizer::SendBestDressedChangesToServer() {
  BestDressedGameManager* contest = BestDressedGameManager::instance();
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!contest || !viewer) return;
  const bool pets = BestDressedUtils::IsBestDressedPetsEdition();
  ActorMesh* mesh = pets ? viewer->spawnedPetMeshPrimary.get() : viewer->spawnedPlayer.get();
  // Without a mesh the list is empty, and the message still goes out with an item count of 0.
  const ClothingList worn = mesh ? mesh->GetAllAttachedAccessoryInfos() : ClothingList();
  ActorBase* contestAvatar = contest->bestDressedAvatar.get();
  for (const auto& item : worn) {
    if (pets) {
      if (ActorBase* pet = viewer->spawnedPetAvatarPrimary.get())
        if (pet->info()) pet->info()->EquipAccessoryWithInfo(item);
      if (contestAvatar && contestAvatar->info()) contestAvatar->info()->EquipAccessoryWithInfo(item);
    } else if (_avatarInfo) {
      _avatarInfo->EquipAccessoryWithInfo(item);
    }
  }
  if (contestAvatar) contestAvatar->overrideAccessories = worn;
  if (pets) {
    if (contestAvatar) contestAvatar->UpdateAccessoriesFromInfo();
  } else {
    RecordAvatarColorChange();
  }
  contest->checkForFinishedBuildingAccessories = true;
  // The layout is "pi", then the look, then the item count, then the item ids. The look has seven
  // def ids and an eyelash flag, which puts the count at index 9. The pets edition leaves the look
  // out: items 5 and 9 give "pi", "2", "5", "9".
  std::vector<std::string> elements = {"pi"};
  if (!pets && _avatarInfo) {
    const AvatarInfo& a = *_avatarInfo;
    for (const std::string& v : {a.colorBody1DefID(), a.colorBody2DefID(), a.colorPatternDefID(), a.colorEyeDefID(),
                                 a.colorEye2DefID(), a.patternDefID(), a.eyeDefID()})
      elements.push_back(v);
    elements.emplace_back(a.hasEyelashes() ? "1" : "0");
  }
  elements.push_back(std::to_string(worn.size()));
  // A null item is sent as 0 rather than skipped, so the number of ids matches the count before
  // them.
  for (const auto& item : worn) elements.push_back(std::to_string(item ? item->invId : 0));
  MinigameXtHandler::SendMessage(BestDressedUtils::GetBestDressedMinigameId(), elements);
  OnCloseWhenDoneSendingBestDressedChangesToServer();
}

void UI_AvatarCustomizer::OnCloseWhenDoneSendingBestDressedChangesToServer() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (viewer && viewer->camViewer) viewer->camViewer->gameObject()->SetActive(false);
  // Only the first child is switched off. The customizer's own object stays active.
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
  if (!viewer) return;
  // Strips both stage meshes so that the contest items do not stay attached to them after closing.
  for (ActorMesh* mesh : {viewer->spawnedPlayer.get(), viewer->spawnedPetMeshPrimary.get()}) {
    if (!mesh) continue;
    mesh->ClearAccessories(ActorMeshAccessoryAttachPoint::all);
    mesh->UpdateAttachedAccessoriesForCurrentMesh();
  }
}
