// The attach-node choice on a built body: alternate nodes with their fallbacks, mirrored twins,
// the node scales of back pieces, feet on rings, the multi-tail animal's tail bases, and hanging
// through an "Adjustment" node when a piece carries its own pivot marker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/AvatarAccessoryDataObject.h"
#include "BuiltActorSession.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using AP = ActorMeshAccessoryAttachPoint;
using Alt = ActorMeshAlternateBackAttachPoint;
using Node = ActorMeshAttachNode;

// One tolerance serves positions, scale factors and Euler angles in degrees alike.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// A piece as the attach routine leaves it: inactive under the mesh.
GameObject* Piece(ActorMesh* mesh, const std::string& name) {
  GameObject* piece = GameObject::Create(name);
  piece->transform()->SetParent(mesh->transform(), false);
  // Starting inactive matters to the checks: the attach code activates a piece when it hangs it,
  // so the active flag tells hung pieces from the rest.
  piece->SetActive(false);
  return piece;
}

// The node a piece hangs on; "-" for a piece left unhung (inactive).
std::string ParentName(const Engine::Ref<GameObject>& piece) {
  // The active flag is tested before the parent because an unhung piece still has a parent, the
  // mesh itself, whose name would look like a result.
  Transform* parent = piece && piece->activeSelf() ? piece->transform()->parent() : nullptr;
  return parent ? parent->name() : std::string("-");
}

// Nodes given to Built() stay on the session's cached model: the cases that need a node missing
// come before those that add it.
class ActorMeshAttachNodesTest : public actortest::BuiltActorSession {
 protected:
  // Builds the least a record needs to be hung: a named def, an attach point, options, and the
  // first "centred" of the three centred slots. The count must stay within 0 to 3, the size of the
  // slot arrays; feet pass 0 because they use four slots of their own.
  std::shared_ptr<ActorMeshAttachedAccessory> Record(ActorMesh* mesh, AP point, int centred = 2) {
    auto record = std::make_shared<ActorMeshAttachedAccessory>();
    record->def = std::make_shared<AvatarAccessoryDef>();
    record->def->defName = "Acc_Test";
    record->attachPoint = point;
    record->options.emplace();
    // Pointers to the record's fields let one loop fill each object together with its matching
    // transform, so the two cannot get out of step.
    Engine::Ref<GameObject>* slots[3] = {&record->accObjCentered, &record->accObjCentered2, &record->accObjCentered3};
    Engine::Ref<Transform>* transforms[3] = {&record->accTransCentered, &record->accTransCentered2,
                                             &record->accTransCentered3};
    for (int i = 0; i < centred; ++i) {
      *slots[i] = Piece(mesh, "Piece" + std::to_string(i + 1));
      *transforms[i] = (*slots[i])->transform();
    }
    return record;
  }
};

TEST_F(ActorMeshAttachNodesTest, AlternateAttachPointsChooseTheirNodesOrFallBack) {
  struct Case {
    const char* name;
    AP point;
    Alt alternate;
    std::vector<std::string> extraNodes;
    // Expected parents of the first and second centred piece, with "-" for a piece that has to
    // stay unhung.
    std::string first, second;
    const char* warnedNode;  // the alternate node that fell back, or none
  };
  // "chest missing" has to run before "chest", which adds the node to the cached model for good.
  // The fallbacks differ: a missing chest node hangs only the first piece on the back node, while
  // a missing nose node puts both on the face node. The helmet case falls back to the plain head
  // node even though the model has the adjusted one.
  const Case cases[] = {
      {"chest missing", AP::back, Alt::Chest, {}, "Back_Accessory_Attach", "-", "Chest_Accessory_Attach"},
      {"chest", AP::back, Alt::Chest, {"Chest_Accessory_Attach"}, "Chest_Accessory_Attach", "-", nullptr},
      {"sides", AP::back, Alt::Side, {"LSide_Accessory_Attach", "RSide_Accessory_Attach"}, "LSide_Accessory_Attach",
       "RSide_Accessory_Attach", nullptr},
      {"shoulders", AP::back, Alt::Shoulder, {"LShoulder_Accessory_Attach", "RShoulder_Accessory_Attach"},
       "LShoulder_Accessory_Attach", "RShoulder_Accessory_Attach", nullptr},
      {"helmet missing", AP::head, Alt::Helmet, {"Adj_Head_Accessory_Attach"}, "Head_Accessory_Attach", "-",
       "Helmet_Accessory_Attach"},
      {"earrings", AP::face, Alt::Earring, {"LEarring_Accessory_Attach", "REarring_Accessory_Attach"},
       "LEarring_Accessory_Attach", "REarring_Accessory_Attach", nullptr},
      {"mirrored face", AP::face, Alt::MirroredFace, {}, "Face_Accessory_Attach", "Face_Accessory_Attach", nullptr},
      {"nose missing", AP::face, Alt::Nose, {}, "Face_Accessory_Attach", "Face_Accessory_Attach",
       "Nose_Accessory_Attach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorMesh* mesh = Built("150", false, c.extraNodes);
    auto record = Record(mesh, c.point);
    record->options->alternateAttachPoint = c.alternate;
    // The log is shared by the cases of this loop, so it is cleared just before the call to make
    // the counts below belong to one case.
    t_->log().Clear();
    mesh->ParentItemToAttachNodes(*record);
    EXPECT_EQ(ParentName(record->accObjCentered), c.first);
    EXPECT_EQ(ParentName(record->accObjCentered2), c.second);
    EXPECT_EQ(record->accObjCentered->activeSelf(), true);
    // The warning comes once per record and not once per piece: "nose missing" hangs two pieces
    // and still expects a count of 1.
    if (c.warnedNode)
      EXPECT_EQ(t_->log().Count(std::string("Item is trying to use alternate node '") + c.warnedNode +
                                "', but it wasn't found on avatar! Using fallback."),
                1u)
          << t_->log().Dump();
    else
      EXPECT_EQ(t_->log().Count("Item is trying to use alternate node"), 0u);
  }
}

TEST_F(ActorMeshAttachNodesTest, BackPiecesTakeTheRecordedScaleOfTheirKind) {
  // Side pieces: the left node gets the side scale, the right one the back scale.
  ActorMesh* mesh = Built("150", false, {"LSide_Accessory_Attach", "RSide_Accessory_Attach"},
                          {{"LSide_Accessory_Attach", {0.5f, 0.5f, 0.5f}}, {"Back_Accessory_Attach", {2, 2, 2}}});
  Transform* left = mesh->GetAccessoryAttachNodeTransform(Node::LSide_Accessory_Attach);
  Transform* right = mesh->GetAccessoryAttachNodeTransform(Node::RSide_Accessory_Attach);
  ASSERT_TRUE(left && right);
  // 3 is neither a recorded scale nor the neutral 1, so the values checked below can only have
  // been written by the attach call.
  left->SetLocalScale({3, 3, 3});
  right->SetLocalScale({3, 3, 3});
  auto record = Record(mesh, AP::back);
  record->options->alternateAttachPoint = Alt::Side;
  mesh->ParentItemToAttachNodes(*record);
  ExpectNear(left->localScale(), {0.5f, 0.5f, 0.5f});
  // The right side node has no recorded scale in this setup, and it takes the 2 recorded for the
  // back node rather than the left node's 0.5.
  ExpectNear(right->localScale(), {2, 2, 2});
  // Ignoring the scale means resetting it: the nodes go from 0.5 and 2 to 1, and do not keep what
  // the pass before left on them.
  record->options->ignoreAttachScale = true;
  mesh->ParentItemToAttachNodes(*record);
  ExpectNear(left->localScale(), {1, 1, 1});
  ExpectNear(right->localScale(), {1, 1, 1});

  // Balloon missing: the piece falls back to the back node, which keeps its scale (no balloon
  // scale was ever recorded).
  ActorMesh* plain = Built("150", false, {}, {{"Back_Accessory_Attach", {2, 2, 2}}});
  auto balloon = Record(plain, AP::back, 1);
  balloon->options->alternateAttachPoint = Alt::Balloon;
  plain->ParentItemToAttachNodes(*balloon);
  EXPECT_EQ(ParentName(balloon->accObjCentered), "Back_Accessory_Attach");
  // The missing balloon scale must not overwrite the fallback node, so the recorded 2 survives and
  // is not reset to 1.
  ExpectNear(plain->GetAccessoryAttachNodeTransform(Node::Back_Accessory_Attach)->localScale(), {2, 2, 2});
}

TEST_F(ActorMeshAttachNodesTest, FeetNeedTheirDataAndFollowTheFrontAlternate) {
  ActorMesh* mesh = Built("150", false, {"Ring_Accessory_Attach"});
  auto record = Record(mesh, AP::feet, 0);
  // Feet have one slot per limb. The four pieces share a name because the checks look only at the
  // node each one hangs on.
  for (auto* slot : {&record->accObjFrontLeft, &record->accObjFrontRight, &record->accObjBackLeft,
                     &record->accObjBackRight})
    *slot = Piece(mesh, "Boot");
  record->def->defName = "Acc_Boots";
  // Without the foot data object nothing is hung.
  mesh->ParentItemToAttachNodes(*record);
  // The message names the def, which is why defName is set before the first call.
  EXPECT_EQ(t_->log().Count("No foot data found for foot item 'Acc_Boots'!"), 1u);
  EXPECT_EQ(ParentName(record->accObjFrontLeft), "-");

  // The same record is used again with its foot data filled in, which shows that the failed pass
  // left the pieces fit to be hung later.
  record->footData = Engine::Asset::Make<AvatarAccessoryFootDataObject>();
  record->footOptions.emplace();
  mesh->ParentItemToAttachNodes(*record);
  // The front pair hangs on the hand nodes and the back pair on the foot nodes.
  EXPECT_EQ(ParentName(record->accObjFrontLeft), "LHand_Accessory_Attach");
  EXPECT_EQ(ParentName(record->accObjFrontRight), "RHand_Accessory_Attach");
  EXPECT_EQ(ParentName(record->accObjBackLeft), "LFoot_Accessory_Attach");
  EXPECT_EQ(ParentName(record->accObjBackRight), "RFoot_Accessory_Attach");
  // Only the front alternate is set, yet it moves all four pieces, the back pair included, onto
  // the single ring node.
  record->footOptions->frontAlternateAttachPoint = ActorMeshAlternateFootAttachPoint::Ring;
  mesh->ParentItemToAttachNodes(*record);
  for (const auto* slot : {&record->accObjFrontLeft, &record->accObjFrontRight, &record->accObjBackLeft,
                           &record->accObjBackRight})
    EXPECT_EQ(ParentName(*slot), "Ring_Accessory_Attach");
}

TEST_F(ActorMeshAttachNodesTest, TheMultiTailAnimalHangsOneExtraPerTailOnTheNextBases) {
  std::vector<std::string> tails;
  // Bases 2 to 9 make eight nodes for the eight extras. The first tail uses the unnumbered base,
  // which carries the centred piece.
  for (int i = 2; i <= 9; ++i) tails.push_back("Tail" + std::to_string(i) + "_Accessory_Attach_Base");
  struct Case {
    const char* count;  // the tail-count trait, empty for none
    std::vector<std::string> extraParents;
  };
  // The centred piece covers one tail, so a count of n hangs n - 1 extras: "100127" means 7 tails,
  // which fills Tail2 to Tail7 and leaves two extras unhung, and "100124" means 1 tail and hangs
  // none. Without the trait all eight extras hang, which differs from the 3 that
  // GetKitsuneTailCount returns for an empty value.
  const Case cases[] = {
      {"100127", {"Tail2_Accessory_Attach_Base", "Tail3_Accessory_Attach_Base", "Tail4_Accessory_Attach_Base",
                  "Tail5_Accessory_Attach_Base", "Tail6_Accessory_Attach_Base", "Tail7_Accessory_Attach_Base", "-",
                  "-"}},
      {"100126", {"Tail2_Accessory_Attach_Base", "Tail3_Accessory_Attach_Base", "Tail4_Accessory_Attach_Base",
                  "Tail5_Accessory_Attach_Base", "-", "-", "-", "-"}},
      {"100124", {"-", "-", "-", "-", "-", "-", "-", "-"}},
      {"", {"Tail2_Accessory_Attach_Base", "Tail3_Accessory_Attach_Base", "Tail4_Accessory_Attach_Base",
            "Tail5_Accessory_Attach_Base", "Tail6_Accessory_Attach_Base", "Tail7_Accessory_Attach_Base",
            "Tail8_Accessory_Attach_Base", "Tail9_Accessory_Attach_Base"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ActorMesh* mesh = Built("99875", false, tails);
    // The trait is set after the body is built and before the pieces are hung, since the hanging
    // depends on it. An empty count leaves the attribute unwritten.
    if (*c.count) actor_->info()->Attributes["100046"] = c.count;
    auto record = Record(mesh, AP::tail, 1);
    for (int i = 0; i < 8; ++i) record->accObjExtras.emplace_back(Piece(mesh, "Extra" + std::to_string(i)));
    // The flag is cleared first so that the final check proves the call set it, even in the
    // one-tail case where no extra is hung.
    mesh->hideTail = false;
    mesh->ParentItemToAttachNodes(*record);
    EXPECT_EQ(ParentName(record->accObjCentered), "Tail_Accessory_Attach_Base");
    std::vector<std::string> parents;
    for (const auto& extra : record->accObjExtras)
      parents.push_back(extra->activeSelf() ? ParentName(extra) : std::string("-"));
    EXPECT_EQ(parents, c.extraParents);
    EXPECT_TRUE(mesh->hideTail);
  }
}

TEST_F(ActorMeshAttachNodesTest, APivotMarkerHangsThroughAnAdjustmentNode) {
  // Gives a piece a child marker with the wanted pose. The name is a parameter so that the test
  // can vary its case.
  auto withMarker = [](GameObject* piece, Vector3 position, Vector3 angles, const char* name) {
    GameObject* marker = GameObject::Create(name);
    marker->transform()->SetParent(piece->transform(), false);
    marker->transform()->SetLocalPosition(position);
    marker->transform()->SetLocalEulerAngles(angles);
    return marker->transform();
  };
  // No adjusted head node: through "Adjustment" with the marker's pose (any case of the name).
  ActorMesh* mesh = Built();
  auto record = Record(mesh, AP::head, 1);
  Transform* marker = withMarker(record->accObjCentered.get(), {0.1f, 0.2f, 0.3f}, {0, 30, 0}, "adj_pivot");
  mesh->ParentItemToAttachNodes(*record);
  // The piece's direct parent is now the extra node, which sits between the piece and the head
  // node and carries the marker's pose.
  Transform* adjustment = record->accObjCentered->transform()->parent();
  ASSERT_NE(adjustment, nullptr);
  EXPECT_EQ(adjustment->name(), "Adjustment");
  EXPECT_EQ(adjustment->parent()->name(), "Head_Accessory_Attach");
  ExpectNear(adjustment->localPosition(), {0.1f, 0.2f, 0.3f});
  ExpectNear(adjustment->localEulerAngles(), {0, 30, 0});
  EXPECT_EQ(marker->parent(), record->accObjCentered->transform()) << "the marker goes back into the piece";
  ExpectNear(marker->localPosition(), {0.1f, 0.2f, 0.3f});
  EXPECT_TRUE(record->accObjCentered->activeSelf());
  // A second pass reuses the one "Adjustment".
  mesh->ParentItemToAttachNodes(*record);
  // A new "Adjustment" on each pass would leave two children here and pile up nodes whenever an
  // item is hung again.
  EXPECT_EQ(mesh->GetAccessoryAttachNodeTransform(Node::Head_Accessory_Attach)->childCount(), 1);

  // Mirrored: x, and Euler y and z negated.
  Transform* node = mesh->GetAccessoryAttachNodeTransform(Node::Neck_Accessory_Attach);
  GameObject* piece = Piece(mesh, "Mirrored");
  withMarker(piece, {0.1f, 0.2f, 0.3f}, {0, 30, 20}, "Adj_Pivot");
  mesh->ParentToNodeAdjust(piece, node, true);
  ExpectNear(piece->transform()->parent()->localPosition(), {-0.1f, 0.2f, 0.3f});
  // Angles read back in the range 0 to 360, so the mirrored y of -30 appears as 330 and the z of
  // -20 as 340.
  ExpectNear(piece->transform()->parent()->localEulerAngles(), {0, 330, 340});
  // Without a marker nothing is hung or shown.
  GameObject* bare = Piece(mesh, "Bare");
  // The call returns with the piece still under the mesh and inactive, so a caller has to hang an
  // unmarked piece another way.
  mesh->ParentToNodeAdjust(bare, node, false);
  EXPECT_EQ(bare->transform()->parent(), mesh->transform());
  EXPECT_FALSE(bare->activeSelf());

  // A model with the adjusted node: a marked piece hangs plainly on the standard node, an
  // unmarked one on the adjusted node.
  ActorMesh* adjusted = Built("150", false, {"Adj_Head_Accessory_Attach"});
  auto marked = Record(adjusted, AP::head, 1);
  withMarker(marked->accObjCentered.get(), {0.1f, 0, 0}, {0, 0, 0}, "Adj_Pivot");
  adjusted->ParentItemToAttachNodes(*marked);
  // The marker's offset of 0.1 brings in no "Adjustment" here: the piece's direct parent is the
  // standard head node.
  EXPECT_EQ(ParentName(marked->accObjCentered), "Head_Accessory_Attach");
  auto unmarked = Record(adjusted, AP::head, 1);
  adjusted->ParentItemToAttachNodes(*unmarked);
  EXPECT_EQ(ParentName(unmarked->accObjCentered), "Adj_Head_Accessory_Attach");
}

TEST(ActorMeshTailCount, TraitValuesGiveTheirTails) {
  // The five known values step from 1 to 9 tails by two. Other input falls back to 3, shown by an
  // empty string and by "100046", which the test above uses as the attribute's key and not as a
  // value.
  const std::pair<const char*, int> cases[] = {{"100124", 1}, {"100125", 3}, {"100126", 5},
                                               {"100127", 7}, {"100128", 9}, {"100046", 3}, {"", 3}};
  for (const auto& [value, tails] : cases) EXPECT_EQ(ActorMesh::GetKitsuneTailCount(value), tails) << value;
}

}  // namespace
