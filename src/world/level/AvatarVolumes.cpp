/*
 * Dresses avatars in a fixed set of accessories while they stay in a volume, and hides name tags
 * inside another kind of volume. ForcedAccessoryVolume resolves its ids once in MStart; its
 * trigger handlers then work from those lists and from saved_, which maps an avatar's object to
 * the records taken off it. An entry in saved_ also marks that avatar as inside, so enter creates
 * it and exit erases it. LevelHidePlayerNametagCollider keeps no list: it sets a flag on the
 * overlay of the actor that owns the collider.
 */
#include "world/level/AvatarVolumes.h"

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/ClothingInfo.h"
#include "util/GetLayer.h"
// The volumes dress and mark actors and switch HUD buttons, all of layers above the world.
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Avatar_Local.h"
#include "ui/hud/UI_Actor.h"
#include "ui/hud/UI_HUD.h"

namespace {

// Enter uses this to pick which forced pieces a pet gets; forced pieces for other points are
// skipped for it.
bool PetPiece(ActorMeshAccessoryAttachPoint point) {
  return point == ActorMeshAccessoryAttachPoint::head || point == ActorMeshAccessoryAttachPoint::back;
}

// Attaching is a coroutine, so it needs the GCR runner; without one the piece is not attached. The
// record is shared, not cloned, so avatars dressed by one volume hold the same ClothingInfo
// objects.
void Attach(ActorMesh* mesh, std::shared_ptr<ClothingInfo> info, bool rebuildNow) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(mesh->AttachAccessoryWithInfo(std::move(info), nullptr, rebuildNow));
}

}  // namespace

Engine::MemberTable ForcedAccessoryVolume::MakeMemberTable() {
  using C = ForcedAccessoryVolume;
  return Engine::MemberTableBuilder<C>("ForcedAccessoryVolume")
      .Field("AllowPets", &C::AllowPets)
      .Field("RemoveAllOtherAccessories", &C::RemoveAllOtherAccessories)
      .Field("ForcedAccessoryDefIds", &C::ForcedAccessoryDefIds)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ForcedAccessoryVolume);

ForcedAccessoryVolume::~ForcedAccessoryVolume() = default;

// Fills forcedInfos_ and forcedDefs_ side by side: index i in both is the same accessory, which
// OnTriggerEnter relies on. A skipped id adds to neither list, so the indexes stay matched.
void ForcedAccessoryVolume::MStart() {
  ManagedBehaviour::MStart();
  for (const std::string& id : ForcedAccessoryDefIds) {
    std::shared_ptr<AvatarAccessoryDef> def = AvatarAccessoryChartData::GetDefWithDefID(id, false);
    if (!def) {
      Dbg::LogWarning("#ForcedAccessoryVolume# no accessory def " + id + ", skipped");
      continue;
    }
    forcedInfos_.push_back(std::make_shared<ClothingInfo>(def, "", "", "", ""));
    // Read the attach point before the next line moves def away and leaves it null.
    affectedPoints_.insert(def->attachPoint);
    forcedDefs_.push_back(std::move(def));
  }
}

// The pointer leads into saved_, so it is good only until that avatar's exit erases the entry. An
// avatar that is inside but had nothing taken off gives an empty list, not null.
const std::vector<std::shared_ptr<ClothingInfo>>* ForcedAccessoryVolume::SavedFor(const Engine::GameObject* avatar) const {
  const auto it = saved_.find(avatar);
  return it == saved_.end() ? nullptr : &it->second;
}

// Accepts the local avatar by its own object, whatever layer that is on, and anything else only on
// the player layer. Enter and exit both go through here, so they use the same object as the key of
// saved_.
Engine::Transform* ForcedAccessoryVolume::AvatarOf(Engine::Collider* other) {
  if (!other) return nullptr;
  Avatar_Local* local = Avatar_Local::instance();
  if (local && other->gameObject() == local->gameObject()) return local->transform();
  return other->gameObject()->layer() == GetLayer::Player() ? other->transform() : nullptr;
}

void ForcedAccessoryVolume::SetHudButtons(bool enabled) {
  UI_HUD* hud = UI_HUD::instance();
  if (!hud) return;
  for (const auto& button : {hud->avatarButton, hud->avatarSwitchButton})
    if (Engine::UIButton* b = button.get()) b->isEnabled = enabled;
}

void ForcedAccessoryVolume::OnTriggerEnter(Engine::Collider* other) {
  Engine::Transform* avatar = AvatarOf(other);
  ActorMesh* mesh = avatar ? avatar->GetComponentInChildren<ActorMesh>() : nullptr;
  if (!mesh) return;
  const bool pet = mesh->IsPet();
  if (pet && !AllowPets) return;
  // Entered again without having left (its colliders were switched off and on): it already wears
  // the forced set, which must not be saved as its own pieces.
  if (saved_.count(avatar->gameObject())) {
    Dbg::Log("#ForcedAccessoryVolume# " + avatar->gameObject()->name() + " is already dressed");
    return;
  }
  // The entry is created even if nothing is taken off; without it OnTriggerExit would not know the
  // avatar and would leave the forced pieces on.
  std::vector<std::shared_ptr<ClothingInfo>>& saved = saved_[avatar->gameObject()];
  for (const ActorMesh::AttachedAccessory& worn : mesh->GetAllAttachedAccessories()) {
    if (!worn || !(RemoveAllOtherAccessories || affectedPoints_.count(worn->attachPoint))) continue;
    // A worn piece without a record is still removed, but there is nothing to put back for it
    // later.
    if (worn->info) saved.push_back(worn->info);
    mesh->RemoveAttachedAccessory(worn);
  }
  for (size_t i = 0; i < forcedInfos_.size(); ++i) {
    if (pet && !PetPiece(forcedDefs_[i]->attachPoint)) continue;
    // Only the last forced piece asks for a rebuild: with three pieces the flags are false, false,
    // true. A pet asks for it with each piece, because the last one in the list may be one that it
    // skips.
    Attach(mesh, forcedInfos_[i], pet || i + 1 == forcedInfos_.size());
  }
  Dbg::Log("#ForcedAccessoryVolume# " + avatar->gameObject()->name() + " dressed in " +
           std::to_string(forcedInfos_.size()) + " forced accessories, " + std::to_string(saved.size()) + " kept");
  SetHudButtons(false);
}

void ForcedAccessoryVolume::OnTriggerExit(Engine::Collider* other) {
  Engine::Transform* avatar = AvatarOf(other);
  if (!avatar) return;
  const auto it = saved_.find(avatar->gameObject());
  if (it == saved_.end()) return;
  if (ActorMesh* mesh = avatar->GetComponentInChildren<ActorMesh>()) {
    // The forced pieces go first, so that a kept piece does not join a forced one on the same
    // point. Kept pieces from other points, taken with RemoveAllOtherAccessories, come back in the
    // same loop.
    for (ActorMeshAccessoryAttachPoint point : affectedPoints_) mesh->ClearAccessories(point);
    for (const auto& info : it->second) Attach(mesh, info, true);
  }
  Dbg::Log("#ForcedAccessoryVolume# " + avatar->gameObject()->name() + " leaves, " + std::to_string(it->second.size()) +
           " accessories back");
  // Erased last, since the loop and the log above still read through the iterator. This also lets
  // the next entry dress the avatar again.
  saved_.erase(it);
  SetHudButtons(true);
}

// --- hidden name tags ---

Engine::MemberTable LevelHidePlayerNametagCollider::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelHidePlayerNametagCollider>("LevelHidePlayerNametagCollider").Build();
}
KVRT_BUNDLE_COMPONENT(LevelHidePlayerNametagCollider);

void LevelHidePlayerNametagCollider::MStart() {
  ManagedBehaviour::MStart();
  const int layer = GetLayer::InteractivePhysObject();
  // A negative layer means there is none to use, so the object then keeps the layer it has.
  if (layer >= 0) gameObject()->SetLayer(layer);
  if (Engine::Collider* collider = GetComponent<Engine::Collider>()) collider->SetIsTrigger(true);
  if (Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
}

// The collider may sit on a child, so the actor is looked up through its parents. Colliders on
// other layers, without an actor or whose actor has no overlay are ignored.
void LevelHidePlayerNametagCollider::OnTriggerEnter(Engine::Collider* other) {
  if (!other || other->gameObject()->layer() != GetLayer::InteractivePhysObject()) return;
  ActorBase* actor = other->GetComponentInParent<ActorBase>();
  UI_Actor* overlay = actor ? actor->ActorUI() : nullptr;
  if (!overlay) return;
  overlay->ForceNameTagOff = true;
  Dbg::Log("#NametagCollider# " + actor->gameObject()->name() + " name tag hidden");
}

void LevelHidePlayerNametagCollider::OnTriggerExit(Engine::Collider* other) {
  if (!other || other->gameObject()->layer() != GetLayer::InteractivePhysObject()) return;
  // An actor's body collider sits below the object that carries its mesh.
  if (!other->GetComponentInParent<ActorMesh>()) return;
  ActorBase* actor = other->GetComponentInParent<ActorBase>();
  UI_Actor* overlay = actor ? actor->ActorUI() : nullptr;
  if (!overlay) return;
  overlay->ForceNameTagOff = false;
  Dbg::Log("#NametagCollider# " + actor->gameObject()->name() + " name tag shown");
}
