// The attach-node choice: which nodes of the current model an attached accessory's pieces hang
// from (standard nodes S0..S8 or their "Adj_" twins A0..A8), and the two ways of hanging them.
//
// Differs from the design: a Back node keeps its scale when the recorded scale of the chosen kind
// was never found on the model (the kind's node is missing, so the piece fell back to another
// node), instead of being scaled to zero; a piece that is its own pivot marker is seated in its
// "Adjustment" node without being hung under itself.
#include <array>
#include <string>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "core/logging/Dbg.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "util/CoreTransformExtensions.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using AP = ActorMeshAccessoryAttachPoint;
using Alt = ActorMeshAlternateBackAttachPoint;
using FootAlt = ActorMeshAlternateFootAttachPoint;
using Node = ActorMeshAttachNode;

namespace {

// Compared with the avatar's defID in ParentItemToAttachNodes; a match together with the tail
// attach point turns on the multi-tail path.
constexpr const char* kMultiTailAnimal = "99875";
// Key looked up in two records: the shown model's attributes decide how many tail nodes are
// opened, the controller's own attributes decide how many extra pieces are hung.
constexpr const char* kTailCountAttribute = "100046";

// A null piece counts as having no marker, so callers can pass the raw pointer of an empty Ref.
bool HasPivotMarker(GameObject* piece) {
  return piece && CoreTransformExtensions::FindChildByName(piece->transform(), "Adj_Pivot") != nullptr;
}

// Makes the object coincide with its new parent: whatever local pose it had is overwritten with
// zero position, zero angles and scale one.
void Seat(Transform* object, Transform* parent) {
  object->SetParent(parent, false);
  object->SetLocalPosition(Vector3{});
  object->SetLocalEulerAngles(Vector3{});
  object->SetLocalScale(Vector3::one());
}

}  // namespace

// Maps an attribute value to a tail count. An id outside the list gives 3, which is different from
// a missing attribute: callers treat that as the full nine tails without coming here.
int ActorMesh::GetKitsuneTailCount(const std::string& valueDefId) {
  if (valueDefId == "100124") return 1;
  if (valueDefId == "100125") return 3;
  if (valueDefId == "100126") return 5;
  if (valueDefId == "100127") return 7;
  if (valueDefId == "100128") return 9;
  return 3;
}

// Null covers three cases alike: no node table, no entry for this node, or an entry whose
// reference is empty. Callers therefore test only the pointer.
Transform* ActorMesh::AttachNodeEntry(ActorMeshAttachNode node) {
  const AttachNodeTable* nodes = AttachNodes();
  if (!nodes) return nullptr;
  const auto it = nodes->find(node);
  return it == nodes->end() ? nullptr : it->second.get();
}

// Looks up the requested node and, when it is absent, logs a warning and hands back the caller's
// own choice. The fallback may itself be null, and then the slot stays empty and its piece is not
// hung.
Transform* ActorMesh::GetAlternateAttachNode(ActorMeshAttachNode node, Transform* fallback) {
  if (Transform* found = AttachNodeEntry(node)) return found;
  Dbg::LogWarning("Item is trying to use alternate node '" + std::string(ToString(node)) +
                      "', but it wasn't found on avatar! Using fallback.",
                  this);
  return fallback;
}

// Reparents with the pose-keeping flag, so unlike Seat it does not snap the piece onto the node.
// With a null piece or node nothing happens, not even activation, which lets callers loop over
// slots that are partly empty.
void ActorMesh::ParentToNode(Transform* piece, Transform* node, bool /*mirrored*/) {
  if (!piece || !node) return;
  piece->SetParent(node, true);
  piece->gameObject()->SetActive(true);
}

// Hangs the piece so that its origin lands where its marker would be if the piece sat exactly on
// the node. With a marker at (0, 2, 0) inside an unrotated, unscaled piece, "Adjustment" gets the
// local position (0, 2, 0) and the piece sits at its origin. A piece without a marker is left as
// it was, and is not activated.
void ActorMesh::ParentToNodeAdjust(GameObject* piece, Transform* node, bool mirrored) {
  if (!piece || !node) return;
  Transform* marker = CoreTransformExtensions::FindChildByName(piece->transform(), "Adj_Pivot");
  if (!marker) return;
  Transform* pieceTransform = piece->transform();
  const bool self = marker == pieceTransform;
  // The marker is borrowed as a temporary parent below, so its parent and local pose are saved
  // now; once it has been moved these values can no longer be read from it.
  Transform* markerParent = marker->parent();
  const Vector3 markerPosition = marker->localPosition();
  const Vector3 markerAngles = marker->localEulerAngles();
  const Vector3 markerScale = marker->localScale();
  Seat(pieceTransform, node);
  // The marker's pose under the node is now its pose inside the piece (the identity for a piece
  // that is its own marker).
  Vector3 position{}, angles{}, scale = Vector3::one();
  if (!self) {
    // The marker keeps its place while moving from the piece to the node, and only then does the
    // piece go under the marker. The marker has to leave the piece first, otherwise the two would
    // be each other's ancestor.
    marker->SetParent(node, true);
    Seat(pieceTransform, marker);
    position = marker->localPosition();
    angles = marker->localEulerAngles();
    scale = marker->localScale();
  }
  Transform* adjustment = nullptr;
  // Only direct children of the node are searched. An "Adjustment" left by an earlier call is
  // reused, and its whole pose is overwritten below, so nothing of the earlier item's offset
  // remains.
  for (int i = 0; i < node->childCount() && !adjustment; ++i)
    if (node->GetChild(i)->name() == "Adjustment") adjustment = node->GetChild(i);
  if (!adjustment) {
    adjustment = GameObject::Create("Adjustment")->transform();
    adjustment->SetParent(node, true);
  }
  adjustment->SetLocalPosition(position);
  adjustment->SetLocalEulerAngles(angles);
  adjustment->SetLocalScale(scale);
  // For a piece with a separate marker, "Adjustment" now has the same pose as that marker, so
  // moving the piece across while keeping its pose leaves it at the identity under "Adjustment".
  pieceTransform->SetParent(adjustment, true);
  // The marker can return only after the piece has left it for "Adjustment", since its old parent
  // is the piece or something inside it. Putting back the saved local pose leaves the piece's
  // inner hierarchy as it was, so a later call measures the same offset.
  if (!self) {
    marker->SetParent(markerParent, false);
    marker->SetLocalPosition(markerPosition);
    marker->SetLocalEulerAngles(markerAngles);
    marker->SetLocalScale(markerScale);
  }
  // Reflects the offset across the node's local YZ plane: position (1, 2, 3) with angles (10, 20,
  // 30) becomes (-1, 2, 3) with (10, -20, -30). The piece already hangs under "Adjustment" and
  // moves with it.
  if (mirrored) {
    Vector3 p = adjustment->localPosition();
    Vector3 e = adjustment->localEulerAngles();
    p.x = -p.x;
    e.y = -e.y;
    e.z = -e.z;
    adjustment->SetLocalPosition(p);
    adjustment->SetLocalEulerAngles(e);
  }
  piece->SetActive(true);
}

// Works in two stages. The switch fills S with plain nodes and A with adjusted twins, by attach
// point and options; the tail of the function then compares whether the item has a pivot marker
// with whether A[0] is set, and picks S, A or the "Adjustment" route. Slots left null mean that
// their piece is skipped.
void ActorMesh::ParentItemToAttachNodes(ActorMeshAttachedAccessory& record) {
  std::array<Transform*, 9> S{}, A{};
  bool pivot = record.AdjustedPivot() != nullptr;
  const AvatarAccessoryOptions options = record.options ? *record.options : AvatarAccessoryOptions{};
  const Alt alternate = options.alternateAttachPoint;
  const bool eightLegs = _avatarDef && _avatarDef->GetLogicBool("eightLegs");
  const bool multiTail = _avatarDef && _avatarDef->defID == kMultiTailAnimal && record.attachPoint == AP::tail;
  auto entry = [this](Node node) { return AttachNodeEntry(node); };
  auto alt = [this](Node node, Transform* fallback) { return GetAlternateAttachNode(node, fallback); };
  auto pivotOf = [](const Ref<GameObject>& piece) { return HasPivotMarker(piece.get()); };

  switch (record.attachPoint) {
    case AP::head:
      S[0] = entry(Node::Head_Accessory_Attach);
      A[0] = entry(Node::Adj_Head_Accessory_Attach);
      // The comma expression clears A[0] even when the helmet node is missing and S[0] stays on
      // the head node. Clearing A[0] is how a case declares that its choice has no adjusted twin.
      if (alternate == Alt::Helmet) S[0] = alt(Node::Helmet_Accessory_Attach, S[0]), A[0] = nullptr;
      break;
    case AP::neck:
      S[0] = entry(Node::Neck_Accessory_Attach);
      S[1] = entry(Node::Neck2_Accessory_Attach);
      S[2] = entry(Node::Neck3_Accessory_Attach);
      A[0] = entry(Node::Adj_Neck_Accessory_Attach);
      A[1] = entry(Node::Adj_Neck2_Accessory_Attach);
      A[2] = entry(Node::Adj_Neck3_Accessory_Attach);
      // With the first bundle disabled, the marker question is put to the second piece, or to the
      // third when the second is disabled too. If all three are disabled, the earlier answer
      // stands.
      if (alternate == Alt::NeckMulti && options.bundleID == "Disable") {
        if (options.alternateBundleID1 != "Disable") pivot = pivotOf(record.accObjCentered2);
        else if (options.alternateBundleID2 != "Disable") pivot = pivotOf(record.accObjCentered3);
      }
      break;
    case AP::back: {
      S[0] = entry(Node::Back_Accessory_Attach);
      A[0] = entry(Node::Adj_Back_Accessory_Attach);
      switch (alternate) {
        case Alt::Chest: S[0] = alt(Node::Chest_Accessory_Attach, S[0]), A[0] = nullptr; break;
        case Alt::Waist:
          // Waist is the one alternate here with a twin of its own. Its fallback is null, so a
          // model without the twin counts as not adjusted instead of using the twin of the back
          // node.
          S[0] = alt(Node::Waist_Accessory_Attach, S[0]);
          A[0] = alt(Node::Adj_Waist_Accessory_Attach, nullptr);
          break;
        case Alt::Shoulder:
          // Two pieces are placed here, the left in slot 0 and the right in slot 1. S[1] is still
          // null at this point, so a missing right node leaves the second piece unhung, while a
          // missing left node falls back to the back node.
          S[0] = alt(Node::LShoulder_Accessory_Attach, S[0]);
          S[1] = alt(Node::RShoulder_Accessory_Attach, S[1]);
          A[0] = nullptr;
          break;
        case Alt::Side:
          S[0] = alt(Node::LSide_Accessory_Attach, S[0]);
          S[1] = alt(Node::RSide_Accessory_Attach, S[1]);
          A[0] = nullptr;
          break;
        case Alt::Balloon: S[0] = alt(Node::Balloon_Accessory_Attach, S[0]), A[0] = nullptr; break;
        default: break;
      }
      // A combo item sends its second piece to a point of its own, overriding slot 1 from the
      // switch above. The Shoulder combo needs a pair and takes slots 1 and 2, which belong to the
      // second and third centred pieces.
      if (options.comboItem) {
        switch (options.comboAttachPoint) {
          case Alt::Normal: S[1] = alt(Node::Back_Accessory_Attach, S[1]), A[1] = nullptr; break;
          case Alt::Chest: S[1] = alt(Node::Chest_Accessory_Attach, S[1]), A[1] = nullptr; break;
          case Alt::Shoulder:
            S[1] = alt(Node::LShoulder_Accessory_Attach, S[1]);
            S[2] = alt(Node::RShoulder_Accessory_Attach, S[2]);
            A[1] = nullptr;
            break;
          default: break;
        }
      }
      // Node scales: the kind's recorded scale, when the model had that node.
      auto scaleTo = [this](Transform* node, Node kind) {
        if (!node) return;
        const auto it = _originalAttachScales.find(kind);
        if (it != _originalAttachScales.end()) node->SetLocalScale(it->second);
      };
      // Scales are written to the model's nodes, not to the pieces, so they outlast this item. The
      // other branch writes the recorded scales back, which also undoes a scale of one left by an
      // earlier item.
      if (options.ignoreAttachScale) {
        for (Transform* node : {S[0], A[0], S[1], A[1]})
          if (node) node->SetLocalScale(Vector3::one());
      } else {
        Node kind0 = Node::Back_Accessory_Attach, kind1 = Node::Back_Accessory_Attach;
        switch (alternate) {
          case Alt::Waist: kind0 = kind1 = Node::Waist_Accessory_Attach; break;
          case Alt::Balloon: kind0 = kind1 = Node::Balloon_Accessory_Attach; break;
          case Alt::Chest: kind0 = Node::Chest_Accessory_Attach; break;
          case Alt::Shoulder: kind0 = kind1 = Node::LShoulder_Accessory_Attach; break;
          case Alt::Side: kind0 = Node::LSide_Accessory_Attach; break;
          default: break;
        }
        scaleTo(S[0], kind0);
        scaleTo(A[0], Node::Adj_Back_Accessory_Attach);
        scaleTo(S[1], kind1);
        scaleTo(A[1], Node::Adj_Back_Accessory_Attach);
      }
      // When the first side piece is disabled, the second one decides whether the item has a pivot
      // marker.
      if (alternate == Alt::Side && options.bundleID == "Disable" && options.alternateBundleID1 != "Disable")
        pivot = pivotOf(record.accObjCentered2);
      break;
    }
    case AP::feet: {
      if (!record.footData) {
        Dbg::LogError("No foot data found for foot item '" + record.ToString() + "'!", this);
        return;
      }
      // Left and right alternate, with hands first and then the foot pairs. The adjusted table and
      // the feet array further down keep the same order, and the mirroring test relies on odd
      // indexes being right-hand nodes.
      const Node standard[8] = {Node::LHand_Accessory_Attach,   Node::RHand_Accessory_Attach,
                                Node::LFoot_Accessory_Attach,   Node::RFoot_Accessory_Attach,
                                Node::LFoot02_Accessory_Attach, Node::RFoot02_Accessory_Attach,
                                Node::LFoot03_Accessory_Attach, Node::RFoot03_Accessory_Attach};
      const Node adjusted[8] = {Node::Adj_LHand_Accessory_Attach,   Node::Adj_RHand_Accessory_Attach,
                                Node::Adj_LFoot_Accessory_Attach,   Node::Adj_RFoot_Accessory_Attach,
                                Node::Adj_LFoot02_Accessory_Attach, Node::Adj_RFoot02_Accessory_Attach,
                                Node::Adj_LFoot03_Accessory_Attach, Node::Adj_RFoot03_Accessory_Attach};
      // On four-legged models slots 4 to 7 stay null, so pieces for the additional legs are
      // skipped.
      const size_t legs = eightLegs ? 8 : 4;
      for (size_t i = 0; i < legs; ++i) S[i] = entry(standard[i]), A[i] = entry(adjusted[i]);
      const FootAlt front = record.footOptions ? record.footOptions->frontAlternateAttachPoint : FootAlt::Normal;
      if (front == FootAlt::Side) {
        S[0] = alt(Node::LSide_Accessory_Attach, S[0]);
        S[1] = alt(Node::RSide_Accessory_Attach, S[1]);
        // Only A[0] is tested later, so clearing it turns off the adjusted nodes for all the feet,
        // not just for the front left one.
        A[0] = nullptr;
      } else if (front == FootAlt::Arm) {
        S[0] = alt(Node::LArm_Accessory_Attach, S[0]);
        S[1] = alt(Node::RArm_Accessory_Attach, S[1]);
        S[2] = alt(Node::LShin_Accessory_Attach, S[2]);
        S[3] = alt(Node::RShin_Accessory_Attach, S[3]);
        A[0] = nullptr;
        if (eightLegs) {
          // These four are looked up without a fallback: a missing shin node replaces the foot
          // node with null, and that piece is not hung.
          S[4] = entry(Node::LShin02_Accessory_Attach);
          S[5] = entry(Node::RShin02_Accessory_Attach);
          S[6] = entry(Node::LShin03_Accessory_Attach);
          S[7] = entry(Node::RShin03_Accessory_Attach);
        }
      } else if (front == FootAlt::Ring) {
        for (size_t i = 0; i < 4; ++i) S[i] = alt(Node::Ring_Accessory_Attach, S[i]);
        A[0] = nullptr;
      }
      break;
    }
    case AP::tail: {
      S[0] = entry(Node::Tail_Accessory_Attach_Base);
      A[0] = entry(Node::Adj_Tail_Accessory_Attach_Base);
      if (multiTail) {
        // Nine is kept when there is no owner, no shown model or no tail attribute, so every tail
        // node is tried.
        int count = 9;
        if (ActorBase* owner = actorBase())
          if (const std::shared_ptr<ActorInfo> shown = owner->CurrentModelInfo())
            if (const auto it = shown->Attributes.find(kTailCountAttribute); it != shown->Attributes.end())
              count = GetKitsuneTailCount(it->second);
        const Node tails[8] = {Node::Tail2_Accessory_Attach_Base, Node::Tail3_Accessory_Attach_Base,
                               Node::Tail4_Accessory_Attach_Base, Node::Tail5_Accessory_Attach_Base,
                               Node::Tail6_Accessory_Attach_Base, Node::Tail7_Accessory_Attach_Base,
                               Node::Tail8_Accessory_Attach_Base, Node::Tail9_Accessory_Attach_Base};
        const Node twins[8] = {Node::Adj_Tail2_Accessory_Attach_Base, Node::Adj_Tail3_Accessory_Attach_Base,
                               Node::Adj_Tail4_Accessory_Attach_Base, Node::Adj_Tail5_Accessory_Attach_Base,
                               Node::Adj_Tail6_Accessory_Attach_Base, Node::Adj_Tail7_Accessory_Attach_Base,
                               Node::Adj_Tail8_Accessory_Attach_Base, Node::Adj_Tail9_Accessory_Attach_Base};
        // Counts of 3 or more open Tail2 and Tail3; above 4, 6 and 8 two more each.
        const size_t open = count < 3 ? 0 : count > 8 ? 8 : count > 6 ? 6 : count > 4 ? 4 : 2;
        // Slot 0 is the base, so the tables are shifted by one. A count of 5 opens 4 more: Tail2
        // to Tail5 go into slots 1 to 4.
        for (size_t i = 0; i < open; ++i) S[i + 1] = entry(tails[i]), A[i + 1] = entry(twins[i]);
      }
      // Set for every tail item, whether or not a tail node was found.
      hideTail = true;
      break;
    }
    case AP::face:
      // Both slots start on the same face node, so a two-piece item has a place for its second
      // piece even when no alternate applies.
      S[0] = S[1] = entry(Node::Face_Accessory_Attach);
      A[0] = A[1] = entry(Node::Adj_Face_Accessory_Attach);
      if (alternate == Alt::Chin || alternate == Alt::Nose) {
        S[0] = alt(alternate == Alt::Chin ? Node::Chin_Accessory_Attach : Node::Nose_Accessory_Attach, S[0]);
        A[0] = nullptr;
        if (options.comboItem) {
          switch (options.comboAttachPoint) {
            case Alt::Normal: S[1] = alt(Node::Face_Accessory_Attach, S[1]), A[1] = nullptr; break;
            case Alt::Chin: S[1] = alt(Node::Chin_Accessory_Attach, S[1]), A[1] = nullptr; break;
            case Alt::Nose: S[1] = alt(Node::Nose_Accessory_Attach, S[1]), A[1] = nullptr; break;
            default: break;
          }
        }
      } else if (alternate == Alt::Earring) {
        S[0] = alt(Node::LEarring_Accessory_Attach, S[0]);
        S[1] = alt(Node::REarring_Accessory_Attach, S[1]);
        A[0] = nullptr;
      }
      break;
    default: return;
  }

  // A[0] speaks for the whole item; the other entries of A are not consulted for this decision.
  const bool adjusted = A[0] != nullptr;
  auto transformOf = [](const Ref<GameObject>& piece) { return piece ? piece->transform() : nullptr; };
  Ref<GameObject>* feet[8] = {&record.accObjFrontLeft,  &record.accObjFrontRight, &record.accObjBackLeft,
                              &record.accObjBackRight,  &record.accObjBackLeft2,  &record.accObjBackRight2,
                              &record.accObjBackLeft3,  &record.accObjBackRight3};
  Ref<GameObject>* centred[3] = {&record.accObjCentered, &record.accObjCentered2, &record.accObjCentered3};
  // The multi-tail animal: the main piece on the base, the extras on the next bases, as many as
  // the controller's record has tails beyond the first (8 without the attribute).
  auto hangTails = [&](const std::array<Transform*, 9>& slots) {
    ParentToNode(transformOf(record.accObjCentered), slots[0], false);
    size_t extras = 8;
    if (ActorBase* owner = actorBase(); owner && owner->info()) {
      const auto& attributes = owner->info()->Attributes;
      if (const auto it = attributes.find(kTailCountAttribute); it != attributes.end()) {
        const int count = GetKitsuneTailCount(it->second);
        // The test for 2 keeps the subtraction from going below zero before the cast to an
        // unsigned type.
        extras = count >= 2 ? static_cast<size_t>(count - 1) : 0;
      }
    }
    // The loop stops at the smallest of the tail count, the pieces the item has and the slots
    // available. With a count of 5 and eight extras, four are hung, in slots 1 to 4.
    for (size_t i = 0; i < extras && i < record.accObjExtras.size() && i + 1 < 9; ++i)
      ParentToNode(transformOf(record.accObjExtras[i]), slots[i + 1], false);
  };

  // Marker and twin both present, or both absent: the plain nodes S. Twin but no marker: the
  // adjusted nodes A. Marker but no twin: neither test holds, and the code after this block builds
  // the offset itself.
  if (pivot == adjusted || !pivot) {
    const std::array<Transform*, 9>& slots = pivot == adjusted ? S : A;
    if (multiTail) hangTails(slots);
    else if (record.attachPoint == AP::feet)
      for (size_t i = 0; i < 8; ++i) ParentToNode(transformOf(*feet[i]), slots[i], false);
    else
      for (size_t i = 0; i < 3; ++i) ParentToNode(transformOf(*centred[i]), slots[i], false);
    return;
  }
  // A pivot marker on a model without the adjusted node: through "Adjustment".
  if (multiTail) {
    // Multi-tail pieces are hung directly on the plain nodes even here, without an "Adjustment"
    // node.
    hangTails(S);
  } else if (record.attachPoint == AP::feet) {
    // Odd indexes are the right-hand slots, and their offset is mirrored.
    for (size_t i = 0; i < 8; ++i) ParentToNodeAdjust(feet[i]->get(), S[i], i % 2 == 1);
  } else {
    ParentToNodeAdjust(record.accObjCentered.get(), S[0], false);
    // On the back's Side alternate the second piece goes to the right side node, so only there is
    // its offset mirrored.
    ParentToNodeAdjust(record.accObjCentered2.get(), S[1], record.attachPoint == AP::back && alternate == Alt::Side);
    ParentToNodeAdjust(record.accObjCentered3.get(), S[2], false);
  }
}
