// The placing pass: every worn accessory's body flags, nodes, offsets, fit and material on the
// current model, and the accessory materials and effect of a potion or ghost set.
#include <algorithm>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/fx/EffectMaterials.h"
#include "actors/fx/FXApplyParentAccessoryColor.h"
#include "actors/fx/SkinnedParticles.h"
#include "core/logging/Dbg.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "economy/PotionManager.h"
#include "economy/StatusEffectManager.h"
#include "engine/Animator.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using AP = ActorMeshAccessoryAttachPoint;

namespace {

constexpr const char* kGhostEffect = "71924";
// Clothing upgrades whose effect emits from the accessory: over its surface, or from its meshes.
constexpr const char* kSurfaceParticlesUpgrade = "101193";
constexpr const char* kMeshShapeUpgrade = "89900";

// The plain effect's first particle system fades with the brightness of its start colour.
void FadeByBrightness(Engine::ParticleSystem& particles) {
  // A reference into the main module, so the new alpha takes effect without being written back.
  Engine::Color& start = particles.main().startColor;
  float h = 0, s = 0, v = 0;
  Engine::Color::RGBToHSV(start, h, s, v);
  // The brighter the colour, the more transparent: brightness 0 gives alpha 1, 0.5 gives 0.575 and
  // 1 gives 0.15, so the effect never fades out completely.
  start.a = 1 - 0.85f * std::clamp(v, 0.0f, 1.0f);
}

// Renderers that are neither skinned nor plain mesh leave the shape's type and source as they
// were. A later call overrides an earlier one, so the last matching renderer of a piece is the one
// that emits.
void BindShape(Engine::ParticleSystem& particles, Engine::Renderer* renderer) {
  Engine::ParticleShapeModule& shape = particles.shape();
  if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer)) {
    shape.shapeType = Engine::ParticleSystemShapeType::SkinnedMeshRenderer;
    shape.skinnedMeshRenderer = skinned;
  } else if (dynamic_cast<Engine::MeshRenderer*>(renderer)) {
    shape.shapeType = Engine::ParticleSystemShapeType::MeshRenderer;
    shape.meshRenderer = renderer;
  }
  shape.useMeshColors = false;
}

// Reflects a pose across the plane x = 0: offset (0.2, 1, 0) with rotation (10, 30, 5) becomes
// (-0.2, 1, 0) with (10, -30, -5). Rotation about x is unaffected by such a reflection.
void Mirror(Vector3& offset, Vector3& rotation) {
  offset.x = -offset.x;
  rotation.y = -rotation.y;
  rotation.z = -rotation.z;
}

}  // namespace

// Writes the whole local pose from the item's options and not relative to the current one, so
// repeated passes do not add up. The piece's role is found by comparing it with the record's
// slots; without options it gets zero offset, zero rotation and scale one.
void ActorMesh::ApplyItemOffsets(const ActorMeshAttachedAccessory& record, Transform* piece) {
  if (!piece) return;
  Vector3 offset{}, rotation{}, scale = Vector3::one();
  if (record.footOptions) {
    const AvatarAccessoryFootOptions& feet = *record.footOptions;
    const bool front = piece == record.accTransFrontLeft.get() || piece == record.accTransFrontRight.get();
    const bool back = piece == record.accTransBackLeft.get() || piece == record.accTransBackRight.get();
    if (front) offset = feet.frontOffset, rotation = feet.frontRotation, scale = feet.frontScale;
    if (back) offset = feet.backOffset, rotation = feet.backRotation, scale = feet.backScale;
    // Options hold one pose for the front pair and one for the back pair. The left piece uses it
    // as given, and the right one is mirrored with a negative x scale, so scale (1, 1, 1) becomes
    // (-1, 1, 1).
    if (piece == record.accTransFrontRight.get() || piece == record.accTransBackRight.get()) {
      Mirror(offset, rotation);
      scale.x = -scale.x;
    }
  } else if (record.options) {
    offset = record.options->offset, rotation = record.options->rotation, scale = record.options->scale;
    const auto alt = record.options->alternateAttachPoint;
    // Only these attach choices show a matching pair of centred pieces. The second piece is the
    // one mirrored, while the first keeps the pose from the options.
    const bool twin = (record.attachPoint == AP::face && (alt == ActorMeshAlternateBackAttachPoint::MirroredFace ||
                                                          alt == ActorMeshAlternateBackAttachPoint::Earring)) ||
                      (record.attachPoint == AP::back && alt == ActorMeshAlternateBackAttachPoint::Shoulder);
    if (twin && piece == record.accTransCentered2.get()) {
      Mirror(offset, rotation);
      // The main model shown twice is mirrored whole; a model of its own keeps its scale sign.
      if (record.options->alternateBundleID1.empty()) scale.x = -scale.x;
    }
  }
  CoreTransformExtensions::SetLayer(piece, gameObject()->layer());
  piece->SetLocalPosition(offset);
  piece->SetLocalEulerAngles(rotation);
  piece->SetLocalScale(scale);
  if (_avatarDef && _avatarDef->GetLogicBool("eightLegs")) {
    const bool left = piece == record.accTransBackLeft.get();
    const bool right = piece == record.accTransBackRight.get();
    // For any piece that is not the back left one this picks the right-hand copies, so the left ||
    // right test below must stay, or front and centred pieces would move them.
    GameObject* copies[2] = {left ? record.accObjBackLeft2.get() : record.accObjBackRight2.get(),
                             left ? record.accObjBackLeft3.get() : record.accObjBackRight3.get()};
    if (left || right)
      for (GameObject* copy : copies) {
        if (!copy) continue;
        CoreTransformExtensions::SetLayer(copy->transform(), gameObject()->layer());
        copy->transform()->SetLocalPosition(offset);
        copy->transform()->SetLocalEulerAngles(rotation);
        copy->transform()->SetLocalScale(scale);
        copy->SetActive(true);
      }
  }
}

// Counts only active centred pieces that have a parent. The walk upwards reports the real attach
// node and not one of the helper objects placed between it and the piece.
void ActorMesh::LogAlternatePieces(const ActorMeshAttachedAccessory& record) const {
  std::string hung;
  for (const Ref<GameObject>* piece : {&record.accObjCentered, &record.accObjCentered2, &record.accObjCentered3}) {
    GameObject* found = piece->get();
    Transform* node = found && found->activeSelf() ? found->transform()->parent() : nullptr;
    if (!node) continue;
    // Past the fit pivots and the adjustment, to the attach node.
    while (node->parent() && (node->name() == "Pivot A" || node->name() == "Pivot B" || node->name() == "Adjustment"))
      node = node->parent();
    hung += (hung.empty() ? "" : ", ") + found->name() + " on " + node->name();
  }
  DBG_LOG("#Acc# " + gameObject()->name() + " wears " + (record.def ? record.def->defName : std::string("?")) + ": " +
          (hung.empty() ? std::string("nothing hung") : hung));
}

// One pass over all worn accessories, in a fixed order for each: body flags, old fit removed,
// pieces hung, offsets, user fit, then material. An unbuilt avatar with accessories is logged, but
// the pass still runs.
void ActorMesh::UpdateAttachedAccessoriesForCurrentMesh() {
  if (!gameObject()) return;
  if (!_finishedBuilding && !_attachedAccessories.empty())
    Dbg::LogError("Update Attach Accessories on an unbuilt avatar: " + gameObject()->name(), this);
  // The loop below only ever switches the ear and toe flags on, so they must start from false;
  // otherwise an accessory taken off would keep its parts hidden.
  hideEars = hideTail = false;
  shrinkFrontLeftToes = shrinkFrontRightToes = shrinkBackLeftToes = shrinkBackRightToes = false;
  hideCape = true;

  // The ghost set for a player under the ghost effect; a pet without an owner and a world
  // without status effects take the item's potion upgrade.
  ActorBase* actor = actorBase();
  const auto* pet = dynamic_cast<Actor_Pet*>(actor);
  StatusEffectManager* effects = StatusEffectManager::instance();
  bool ghost = false;
  if (!(pet && !pet->OwnerActor()) && effects) {
    const std::shared_ptr<ActorInfo> shown = actor ? actor->info() : nullptr;
    const std::shared_ptr<UserInfo> user = shown ? shown->userInfo() : nullptr;
    // An actor without a user record is looked up with the id -1.
    ghost = effects->IsActiveStatusEffect(kGhostEffect, user ? user->sfsUserId() : -1);
  }
  PotionManager* potions = PotionManager::instance();

  // Iterates over a copy, so a call inside the loop that changes _attachedAccessories cannot
  // invalidate the iteration.
  const std::vector<AttachedAccessory> records = _attachedAccessories;
  for (const AttachedAccessory& record : records) {
    if (!record) continue;
    if (record->disableEarLayer) hideEars = true;
    if (record->footOptions) {
      if (record->footOptions->shrinkToes) {
        // Combined with |= so that several accessories can each shrink their own feet without
        // undoing another's choice.
        shrinkFrontLeftToes |= record->footOptions->frontLeft;
        shrinkFrontRightToes |= record->footOptions->frontRight;
        shrinkBackLeftToes |= record->footOptions->backLeft;
        shrinkBackRightToes |= record->footOptions->backRight;
      }
      // Shows the toes' new size at once, without waiting for the next LateUpdate.
      ApplyToeScale();
    }
    if (AttachNodes()) {
      // The previous pass's fit pivots go before the pieces are hung again (they would stay empty).
      CleanUpUserFitForAccessory(record.get());
      // Hanging comes before the offsets because these are local to the parent, which must already
      // be the right attach node.
      ParentItemToAttachNodes(*record);
      for (const Ref<Transform>* t :
           {&record->accTransCentered, &record->accTransCentered2, &record->accTransCentered3,
            &record->accTransFrontLeft, &record->accTransFrontRight, &record->accTransBackLeft,
            &record->accTransBackRight})
        ApplyItemOffsets(*record, t->get());
      for (const Ref<Transform>& extra : record->accTransExtras) ApplyItemOffsets(*record, extra.get());
      // Pets wear the item with its plain offsets and take no user fit.
      if (!IsPet()) ApplyUserFitForAccessory(*record);
      if (record->options && record->options->alternateAttachPoint != ActorMeshAlternateBackAttachPoint::Normal)
        LogAlternatePieces(*record);
    } else {
      Dbg::LogError("_attachNodes are NULL!", this);
    }
    if (!potions) continue;
    // The ghost set takes the place of the item's own potion upgrade, so the two are not combined.
    const PotionManager::PotionMaterialContainer set =
        ghost ? potions->CreateGhostContainer()
              : potions->GetClothingPotionUpgradeMaterialForItem(record->info.get(), record->def.get());
    // The mesh material decides: without it neither the other materials nor the effect is applied.
    if (!set.IsNull() && set.meshMaterial)
      ApplyMaterialToAttachedAccessory(*record, set.meshMaterial, set.skinnedMeshMaterial, set.particleMaterial,
                                       set.effectTemplate);
  }

  // The materials are already in place here; without an animator only the dirt colours and the
  // ghost refresh are skipped.
  if (!_meshAnimator) return;
  if (Actor_Mover_World* mover = Mover()) mover->ForceUpdateDirtColors();
  if (effects && Avatar_Local::instance() && Avatar_Local::instance()->Mesh() == this)
    effects->UpdateGhostStatusEffects(this);
}

void ActorMesh::ApplyMaterialToAttachedAccessory(ActorMeshAttachedAccessory& record, Engine::Material* meshMaterial,
                                                 Engine::Material* skinnedMeshMaterial,
                                                 Engine::Material* particleMaterial, GameObject* effectTemplate) {
  // Skinned renderers fall back to the mesh material when the set has none for them.
  Engine::Material* skinned = skinnedMeshMaterial ? skinnedMeshMaterial : meshMaterial;
  std::vector<GameObject*> pieces;
  for (const Ref<GameObject>* piece :
       {&record.accObjCentered, &record.accObjCentered2, &record.accObjCentered3, &record.accObjFrontLeft,
        &record.accObjFrontRight, &record.accObjBackLeft, &record.accObjBackRight, &record.accObjBackLeft2,
        &record.accObjBackLeft3, &record.accObjBackRight2, &record.accObjBackRight3})
    if (GameObject* found = piece->get()) pieces.push_back(found);
  for (const Ref<GameObject>& extra : record.accObjExtras)
    if (GameObject* found = extra.get()) pieces.push_back(found);
  const bool surfaceParticles = record.info && record.info->hasUpgrade(kSurfaceParticlesUpgrade);
  const bool meshShape = record.info && record.info->hasUpgrade(kMeshShapeUpgrade);
  // The first surface target found takes the renderers of its piece and of every later one.
  SkinnedParticles* surfaceTarget = nullptr;
  for (GameObject* piece : pieces) {
    std::vector<Engine::ParticleSystem*> shaped;
    if (effectTemplate) {
      // The container on the piece remembers the current effect, so applying a set again destroys
      // the old effect and does not pile a second one on top.
      auto* holder = piece->GetComponent<ClothingFXContainer>();
      if (!holder) holder = piece->AddComponent<ClothingFXContainer>();
      if (GameObject* shown = holder->FXParticleSystemTemplate.get()) Engine::Object::Destroy(shown);
      GameObject* effect = GameObject::Instantiate(*effectTemplate, piece->transform());
      holder->FXParticleSystemTemplate = effect;
      // The two are exclusive: with the surface upgrade, the effect's accessory tint is not looked
      // for.
      if (surfaceParticles) {
        if (!surfaceTarget) surfaceTarget = effect->GetComponentInChildren<SkinnedParticles>(true);
      } else if (auto* tint = effect->GetComponentInChildren<FXApplyParentAccessoryColor>(true)) {
        tint->ApplyColorFromActorAccessory(record);
      }
      // With the mesh shape upgrade all particle systems of the effect are collected to be bound
      // below, and none is faded. Otherwise only the first system is faded and shaped stays empty.
      if (meshShape) shaped = effect->GetComponentsInChildren<Engine::ParticleSystem>(true);
      else if (auto* particles = effect->GetComponentInChildren<Engine::ParticleSystem>(true))
        FadeByBrightness(*particles);
    }
    // The effect was created as a child of the piece, so this walk also reaches the effect's own
    // renderers, inactive ones included.
    for (Engine::Renderer* renderer : piece->GetComponentsInChildren<Engine::Renderer>(true)) {
      for (Engine::ParticleSystem* particles : shaped) BindShape(*particles, renderer);
      if (surfaceTarget) surfaceTarget->targetRenderers.emplace_back(renderer);
      const bool isSkinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) != nullptr;
      // The particle material goes along with the mesh or skinned one on each call, since the list
      // can hold renderers of different kinds.
      SharedUtils::ApplyMaterialToRenderer(renderer, isSkinned ? skinned : meshMaterial, particleMaterial);
    }
  }
}
