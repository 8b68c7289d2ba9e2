// Extra options and joint offsets from the animal's JSON on a built body, applied by the late
// step every frame after the animation: shown and hidden options, the joints' offset and own
// poses, the colour-morphing option and the scale-based hiding of the tail.
#include <gtest/gtest.h>

#include <string>

#include "BuiltActorSession.h"
#include "actors/ActorMeshOptions.h"
#include "actors/ActorMesh_JointOffset.h"
#include "actors/fx/ChameleonColors.h"
#include "engine/Renderer.h"

namespace {

using actortest::BuiltActorSession;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

constexpr const char* kJson = R"({
  "extraAvatarOptions": [
    {"index": 1, "defaultState": true, "name": "ManeOption", "offsetJointsArray": [
      {"jointName": "JawJoint", "vector3Offset": {"x": 0, "y": 1, "z": 0},
       "vector3Rotation": {"x": 0, "y": 90, "z": 0}, "vector3Scale": {"x": 0, "y": 0, "z": 0}}]},
    {"index": 4, "defaultState": true, "name": "ColorMorphing"},
    {"index": 33, "name": "FrillOption"}],
  "offsetJointsArray": [
    {"jointName": "NeckJoint", "vector3Offset": {"x": 0, "y": 0.5, "z": 0}, "vector3Scale": {"x": 2, "y": 2, "z": 2}}]
})";

void ExpectVector(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ActorMeshOptionsTest : public BuiltActorSession {
 protected:
  Transform* Node(ActorMesh* mesh, const char* name, Transform* parent = nullptr) {
    GameObject* node = GameObject::Create(name);
    node->transform()->SetParent(parent ? parent : mesh->MeshObject()->transform(), false);
    return node->transform();
  }
};

TEST_F(ActorMeshOptionsTest, OptionsShowAndHideTheirNodesAndMoveTheirJoints) {
  AvatarChartData::GetDefWithDefID("150")->jsonString = kJson;
  ActorMesh* mesh = Built();
  Transform* mane = Node(mesh, "ManeOption");
  mane->gameObject()->AddComponent<Engine::SkinnedMeshRenderer>();
  Transform* jaw = Node(mesh, "JawJoint", mane);
  jaw->SetLocalPosition({0.2f, 0, 0});
  jaw->SetLocalScale({1.5f, 1.5f, 1.5f});
  Transform* neck = Node(mesh, "NeckJoint");
  Transform* morphing = Node(mesh, "ColorMorphing");
  morphing->SetLocalScale({3, 3, 3});
  auto* chameleon = mesh->MeshObject()->AddComponent<ChameleonColors>();
  chameleon->SetEnabled(false);
  mesh->ResetFastFindChildByName();
  mesh->ResetNodeSearches();  // as a build does: the options search the model again

  mesh->UpdateOptionalNodes(18);  // options 1 and 4
  t_->Frames(1);
  EXPECT_EQ(mesh->ExtraOptionNodes().size(), 3u);
  EXPECT_EQ(mesh->OffsetJointNodes().size(), 1u);
  EXPECT_NE(jaw->gameObject()->GetComponent<ActorMesh_JointOffset>(), nullptr);
  EXPECT_NE(neck->gameObject()->GetComponent<ActorMesh_JointOffset>(), nullptr);
  ExpectVector(mane->localScale(), {1, 1, 1});
  EXPECT_TRUE(mane->gameObject()->GetComponent<Engine::Renderer>()->enabled());
  ExpectVector(jaw->localPosition(), {0, 1, 0});
  ExpectVector(jaw->localEulerAngles(), {0, 90, 0});
  ExpectVector(jaw->localScale(), {1.5f, 1.5f, 1.5f});  // a zero offset scale keeps its own
  ExpectVector(neck->localPosition(), {0, 0.5f, 0});
  ExpectVector(neck->localScale(), {2, 2, 2});
  EXPECT_TRUE(chameleon->enabled());
  ExpectVector(morphing->localScale(), {3, 3, 3});  // the morphing node only toggles its component

  // Switched off: the option's node at zero, its joint back to its own pose; the permanent
  // joint stays; only the shown states change.
  mesh->UpdateOptionalNodes(0);
  t_->Frames(1);
  EXPECT_EQ(mesh->ExtraOptionNodes().size(), 3u);
  ExpectVector(mane->localScale(), {0, 0, 0});
  EXPECT_FALSE(mane->gameObject()->GetComponent<Engine::Renderer>()->enabled());
  ExpectVector(jaw->localPosition(), {0.2f, 0, 0});
  ExpectVector(jaw->localEulerAngles(), {0, 0, 0});
  ExpectVector(jaw->localScale(), {1.5f, 1.5f, 1.5f});
  ExpectVector(neck->localScale(), {2, 2, 2});
  EXPECT_FALSE(chameleon->enabled());
  ExpectVector(morphing->localScale(), {3, 3, 3});
}

TEST_F(ActorMeshOptionsTest, AJointKeepsItsScenePoseWhenItsDataOverridesTheJson) {
  AvatarChartData::GetDefWithDefID("150")->jsonString = kJson;
  ActorMesh* mesh = Built();
  Transform* neck = Node(mesh, "NeckJoint");
  auto* offset = neck->gameObject()->AddComponent<ActorMesh_JointOffset>();
  offset->_overrideJsonData = true;
  offset->_offsetLocalPosition = {0, 0, 4};
  mesh->ResetFastFindChildByName();
  mesh->ResetNodeSearches();
  mesh->UpdateOptionalNodes(0);
  t_->Frames(1);
  ExpectVector(neck->localPosition(), {0, 0, 4});
  ExpectVector(neck->localScale(), {1, 1, 1});
}

TEST_F(ActorMeshOptionsTest, TheLateStepHidesTheTailAfterTheAnimationEveryFrame) {
  ActorMesh* mesh = Built();
  Transform* tail = mesh->TailNode();
  ASSERT_NE(tail, nullptr);
  mesh->hideTail = true;
  t_->Frames(1);
  ExpectVector(tail->localScale(), {0.001f, 0.001f, 0.001f});
  tail->SetLocalScale({1, 1, 1});  // as an animation would write it
  t_->Frames(1);
  ExpectVector(tail->localScale(), {0.001f, 0.001f, 0.001f});
  mesh->hideTail = false;
  t_->Frames(1);
  ExpectVector(tail->localScale(), {1, 1, 1});
}

TEST_F(ActorMeshOptionsTest, UnreadableJsonIsLoggedAndGivesNoOptions) {
  AvatarChartData::GetDefWithDefID("150")->jsonString = "{not json";
  ActorMesh* mesh = Built();
  EXPECT_EQ(t_->log().Count("Cannot deserialize json from Conditional Chart Avatar_150"), 1u);
  EXPECT_TRUE(mesh->ExtraOptionNodes().empty());
  EXPECT_TRUE(mesh->OffsetJointNodes().empty());
}

}  // namespace
