#include "actors/ActorMeshLaterSteps.h"

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "core/logging/Dbg.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "util/CoreTransformExtensions.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using AP = ActorMeshAccessoryAttachPoint;
using Node = ActorMeshAttachNode;

std::vector<Node> ActorMeshLaterSteps::StandardNodes(AP attachPoint, bool eightLegs) {
  switch (attachPoint) {
    case AP::head: return {Node::Head_Accessory_Attach};
    case AP::neck: return {Node::Neck_Accessory_Attach, Node::Neck2_Accessory_Attach, Node::Neck3_Accessory_Attach};
    case AP::back: return {Node::Back_Accessory_Attach};
    case AP::tail: return {Node::Tail_Accessory_Attach_Base};
    case AP::face: return {Node::Face_Accessory_Attach, Node::Face_Accessory_Attach};
    case AP::feet:
      if (eightLegs)
        return {Node::LHand_Accessory_Attach,   Node::RHand_Accessory_Attach,   Node::LFoot_Accessory_Attach,
                Node::RFoot_Accessory_Attach,   Node::LFoot02_Accessory_Attach, Node::RFoot02_Accessory_Attach,
                Node::LFoot03_Accessory_Attach, Node::RFoot03_Accessory_Attach};
      return {Node::LHand_Accessory_Attach, Node::RHand_Accessory_Attach, Node::LFoot_Accessory_Attach,
              Node::RFoot_Accessory_Attach};
    default: return {};
  }
}


bool ActorMesh::UsesMovementOffset() const { return _avatarDef && _avatarDef->movementOffset > 0; }

void ActorMesh::SetIsStatic(bool on) {
  _isStatic = on;
  if (Engine::Animator* animator = MeshAnimator()) animator->SetEnabled(!on);
}

bool ActorMesh::HasPetSaddle() const {
  return GetAttachedAccessoryWithDefID("61524") != nullptr || GetAttachedAccessoryWithDefID("64445") != nullptr;
}

void ActorMesh::ParentItemToAttachNodes(ActorMeshAttachedAccessory& record) {
  lookSteps.emplace_back("ParentItemToAttachNodes");
  const AttachNodeTable* nodes = AttachNodes();
  if (!nodes) return;
  const bool eightLegs = _avatarDef && _avatarDef->GetLogicBool("eightLegs");
  const std::vector<Node> slots = ActorMeshLaterSteps::StandardNodes(record.attachPoint, eightLegs);
  std::vector<Ref<GameObject>*> pieces;
  if (record.attachPoint == AP::feet) {
    pieces = {&record.accObjFrontLeft,  &record.accObjFrontRight, &record.accObjBackLeft,  &record.accObjBackRight,
              &record.accObjBackLeft2,  &record.accObjBackRight2, &record.accObjBackLeft3, &record.accObjBackRight3};
  } else {
    pieces = {&record.accObjCentered, &record.accObjCentered2, &record.accObjCentered3};
    if (record.attachPoint == AP::tail) hideTail = true;
  }
  for (size_t i = 0; i < pieces.size() && i < slots.size(); ++i) {
    GameObject* piece = pieces[i]->get();
    const auto it = nodes->find(slots[i]);
    Transform* node = it == nodes->end() ? nullptr : it->second.get();
    if (!piece || !node) continue;
    piece->transform()->SetParent(node, true);
    piece->SetActive(true);
  }
}

void ActorMesh::ApplyItemOffsets(const ActorMeshAttachedAccessory& record, Transform* piece) {
  if (!piece) return;
  Vector3 offset{}, rotation{}, scale = Vector3::one();
  auto mirrored = [](Vector3& o, Vector3& r, Vector3& s) {
    o.x = -o.x;
    s.x = -s.x;
    r.y = -r.y;
    r.z = -r.z;
  };
  if (record.footOptions) {
    const AvatarAccessoryFootOptions& feet = *record.footOptions;
    if (piece == record.accTransFrontLeft.get() || piece == record.accTransFrontRight.get()) {
      offset = feet.frontOffset, rotation = feet.frontRotation, scale = feet.frontScale;
      if (piece == record.accTransFrontRight.get()) mirrored(offset, rotation, scale);
    } else if (piece == record.accTransBackLeft.get() || piece == record.accTransBackRight.get()) {
      offset = feet.backOffset, rotation = feet.backRotation, scale = feet.backScale;
      if (piece == record.accTransBackRight.get()) mirrored(offset, rotation, scale);
    }
  } else if (record.options) {
    offset = record.options->offset, rotation = record.options->rotation, scale = record.options->scale;
    const auto alt = record.options->alternateAttachPoint;
    const bool twin = (record.attachPoint == AP::face && (alt == ActorMeshAlternateBackAttachPoint::MirroredFace ||
                                                          alt == ActorMeshAlternateBackAttachPoint::Earring)) ||
                      (record.attachPoint == AP::back && alt == ActorMeshAlternateBackAttachPoint::Shoulder);
    if (twin && piece == record.accTransCentered2.get()) {
      const float scaleX = scale.x;
      mirrored(offset, rotation, scale);
      if (!record.options->alternateBundleID1.empty()) scale.x = scaleX;
    }
  }
  CoreTransformExtensions::SetLayer(piece, gameObject()->layer());
  piece->SetLocalPosition(offset);
  piece->SetLocalEulerAngles(rotation);
  piece->SetLocalScale(scale);
  if (_avatarDef && _avatarDef->GetLogicBool("eightLegs")) {
    const bool left = piece == record.accTransBackLeft.get();
    const bool right = piece == record.accTransBackRight.get();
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

void ActorMesh::UpdateAttachedAccessoriesForCurrentMesh() {
  if (!gameObject()) return;
  lookSteps.emplace_back("UpdateAttachedAccessoriesForCurrentMesh");
  if (!_finishedBuilding && !_attachedAccessories.empty())
    Dbg::LogError("Update Attach Accessories on an unbuilt avatar: " + gameObject()->name(), this);
  hideEars = hideTail = false;
  shrinkFrontLeftToes = shrinkFrontRightToes = shrinkBackLeftToes = shrinkBackRightToes = false;
  hideCape = true;
  const std::vector<AttachedAccessory> records = _attachedAccessories;
  for (const AttachedAccessory& record : records) {
    if (!record) continue;
    if (record->disableEarLayer) hideEars = true;
    if (record->footOptions && record->footOptions->shrinkToes) {
      shrinkFrontLeftToes |= record->footOptions->frontLeft;
      shrinkFrontRightToes |= record->footOptions->frontRight;
      shrinkBackLeftToes |= record->footOptions->backLeft;
      shrinkBackRightToes |= record->footOptions->backRight;
    }
    if (!AttachNodes()) {
      Dbg::LogError("_attachNodes are NULL!", this);
      continue;
    }
    // The previous pass's fit pivots go before the pieces are hung again (they would stay empty).
    CleanUpUserFitForAccessory(record.get());
    ParentItemToAttachNodes(*record);
    for (const Ref<Transform>* t :
         {&record->accTransCentered, &record->accTransCentered2, &record->accTransCentered3, &record->accTransFrontLeft,
          &record->accTransFrontRight, &record->accTransBackLeft, &record->accTransBackRight})
      ApplyItemOffsets(*record, t->get());
    for (const Ref<Transform>& extra : record->accTransExtras) ApplyItemOffsets(*record, extra.get());
    if (!IsPet()) ApplyUserFitForAccessory(*record);
  }
}
