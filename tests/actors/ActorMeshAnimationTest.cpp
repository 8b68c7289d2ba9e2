// Actor animation on a built body with the sample world controller (placeholder clips named like
// the group clips): states triggered after their group is bound, one-shots back to "Movement",
// the shared pending mark, the release of a group once the actor moves again, the inactive mesh,
// the hand props, parameters and speed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuiltActorSession.h"
#include "actors/ActorAnimationClipsDataObject.h"
#include "engine/AnimatorController.h"

namespace {

using actortest::BuiltActorSession;
using Engine::GameObject;

// A group object as its bundle holds it: the clips data with clips of the given names (an empty
// name makes an empty entry) of two seconds each.
GameObject* Group(const std::string& name, const std::vector<std::string>& clips) {
  GameObject* group = GameObject::Create(name);
  auto* data = group->AddComponent<ActorAnimationClipsDataObject>();
  for (const std::string& clipName : clips) {
    if (clipName.empty()) {
      data->animationClips.push_back(nullptr);
      continue;
    }
    auto clip = std::make_shared<Engine::AnimationClip>(clipName);
    // Two seconds put the 90 % mark of a one-shot at 1.8 s, and the length lets a test tell this
    // clip from the placeholder it covers.
    clip->SetLength(2);
    data->animationClips.push_back(clip);
  }
  return group;
}

// Cache keys carry a prefix, as in "wolf_Action", while the mesh lists the same group as plain
// "Action"; the checks below use both forms.
class ActorMeshAnimationTest : public BuiltActorSession {
 protected:
  void CacheGroup(const std::string& key, GameObject* group) {
    // Before "::" only types and namespaces are looked up, so CacheGroup here names the type,
    // although this method has the same name.
    cache_->SetInstanceWithHash(CacheGroup::ActorAnimationGroup, key, group, false);
  }
  static std::shared_ptr<Engine::AnimatorOverrideController> Override(ActorMesh* mesh) {
    // The cast gives null when the mesh runs another kind of controller, which is why the first
    // test asserts the result before it reads a slot.
    return std::dynamic_pointer_cast<Engine::AnimatorOverrideController>(mesh->MeshAnimatorController());
  }
  static bool InState(ActorMesh* mesh, const std::string& state) {
    return mesh->MeshAnimator()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  size_t References(const std::string& key) {
    // A key that is not cached counts as zero references, so 0 does not tell a released group from
    // one that has left the cache.
    const CachedInstance* cached = cache_->GetCachedInstanceWithHash(CacheGroup::ActorAnimationGroup, key);
    return cached ? cached->references.size() : 0;
  }
};

TEST_F(ActorMeshAnimationTest, AOneShotBindsItsGroupPlaysAndReturnsToMovementThenReleasesTheGroup) {
  CacheGroup("wolf_Action", Group("ActionGroup", {"Action_Wave", "Action_Dance"}));
  ActorMesh* mesh = Built();
  ASSERT_TRUE(Override(mesh));
  mesh->PlayAnim("Action_Wave", true);
  // The requested name changes within PlayAnim, before a frame has run. The animator enters the
  // state later, so name and state are checked apart.
  EXPECT_EQ(mesh->CurrentAnimationName(), "Action_Wave");
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Action_Wave"); })) << t_->log().Dump();
  ASSERT_TRUE(mesh->LoadedAnimationGroups().contains("Action"));
  ASSERT_TRUE(Override(mesh)->Get("Action_Wave"));
  EXPECT_EQ(Override(mesh)->Get("Action_Wave")->length(), 2.0f) << "the group's clip is bound over the placeholder";
  EXPECT_EQ(References("wolf_Action"), 1u);

  // At 90 % of the two-second clip the mesh asks for "Movement".
  ASSERT_TRUE(Frames([&] { return mesh->CurrentAnimationName() == "Movement"; }));
  // The name already says "Movement" while the state info still describes the one-shot. The window
  // of 0.9 to 0.95 is 1.8 s to 1.9 s of the clip, so the request may come at most 0.1 s late.
  const double at = mesh->MeshAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_GE(at, 0.9);
  EXPECT_LT(at, 0.95);
  // Back in "Movement" the group goes in the mesh's next update (its manager's pass; none runs
  // here), its slots back to placeholders.
  mesh->MUpdate();
  // Name, slot and reference have to go together: a reference left behind would still count this
  // mesh as a user of the shared object.
  EXPECT_FALSE(mesh->LoadedAnimationGroups().contains("Action"));
  EXPECT_EQ(Override(mesh)->Get("Action_Wave"), nullptr);
  EXPECT_EQ(References("wolf_Action"), 0u);
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Movement"); }));

  // Asked again, the one-shot replays (its group bound again).
  mesh->PlayAnim("Action_Wave", true);
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Action_Wave"); }));
  // The release gave the first reference back, so binding the same cached group again makes one
  // reference, not two.
  EXPECT_EQ(References("wolf_Action"), 1u);
}

TEST_F(ActorMeshAnimationTest, ASecondMeshWaitsOnThePendingMark) {
  ActorMesh* first = Built();
  ActorMesh* second = Built();
  // The test sets the mark itself and starts no load, so both meshes see the group as being loaded
  // elsewhere and have to hold their state back.
  cache_->SetPendingWithHash(CacheGroup::ActorAnimationGroup, "wolf_Action");
  first->PlayAnim("Action_Dance", false);
  second->PlayAnim("Action_Dance", false);
  t_->Frames(20);
  EXPECT_TRUE(InState(first, "Movement")) << "waiting for the other load";
  EXPECT_TRUE(InState(second, "Movement"));
  // Storing the object is enough to let both meshes go on; the test does not clear the mark
  // itself.
  CacheGroup("wolf_Action", Group("ActionGroup", {"Action_Dance"}));
  ASSERT_TRUE(Frames([&] { return InState(first, "Action_Dance") && InState(second, "Action_Dance"); }));
  EXPECT_EQ(References("wolf_Action"), 2u) << "one shared object, one reference per mesh";

}

TEST_F(ActorMeshAnimationTest, GroupsComeFromTheirBundlesAndAMissingOneStillPlays) {
  ActorMesh* mesh = Built();
  EXPECT_TRUE(mesh->LoadedAnimationGroups().contains("World")) << "loaded with the body";
  // The group is the part of the state name before the underscore: "Social_Chat" needs "Social"
  // and "Action_Wave" needs "Action".
  mesh->PlayAnim("Social_Chat", false);
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Social_Chat"); })) << t_->log().Dump();
  EXPECT_TRUE(mesh->LoadedAnimationGroups().contains("Social"));
  ASSERT_TRUE(Override(mesh)->Get("Social_Chat"));
  // The "Action" group has no bundle: the state is triggered anyway and the mark is dropped.
  mesh->PlayAnim("Action_Wave", false);
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Action_Wave"); })) << t_->log().Dump();
  // A mark left behind would make later meshes wait for this group, as the two meshes do in the
  // test above.
  EXPECT_FALSE(cache_->IsPendingWithHash(CacheGroup::ActorAnimationGroup, "wolf_Action"));
  EXPECT_FALSE(mesh->LoadedAnimationGroups().contains("Action"));
  EXPECT_EQ(t_->log().Count("Animation group wolf_Action could not be loaded"), 1u);
}

TEST_F(ActorMeshAnimationTest, UnloadingReportsAnEmptyClipEntryAndGoesOn) {
  // The empty entry comes first, so the slot of "Action_Wave" is cleared only if the unload
  // continues past it.
  CacheGroup("wolf_Action", Group("ActionGroup", {"", "Action_Wave"}));
  ActorMesh* mesh = Built();
  mesh->PlayAnim("Action_Wave", false);
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Action_Wave"); }));
  mesh->UnloadAnimationGroup("Action");
  EXPECT_EQ(t_->log().Count("Null clip found on Avatar_150 AnimationClipsData"), 1u);
  EXPECT_EQ(Override(mesh)->Get("Action_Wave"), nullptr);
}

TEST_F(ActorMeshAnimationTest, AnInactiveMeshKeepsTheStatePendingUntilItIsActive) {
  ActorMesh* mesh = Built();
  mesh->gameObject()->SetActive(false);
  mesh->PlayAnim("Social_Chat", false);
  EXPECT_EQ(mesh->CurrentAnimationName(), "Social_Chat");
  // Repeating the request while the mesh is inactive must not lose the pending state.
  mesh->PlayAnim("Social_Chat", false);
  mesh->gameObject()->SetActive(true);
  // Activating the object and running frames does not trigger the state; that takes the MOnEnable
  // call below.
  t_->Frames(2);
  EXPECT_TRUE(InState(mesh, "Movement"));
  mesh->MOnEnable();  // what its manager delivers on enabling
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Social_Chat"); })) << t_->log().Dump();
}

TEST_F(ActorMeshAnimationTest, StateNamesAndTheMovementFlag) {
  ActorMesh* mesh = Built();
  EXPECT_TRUE(mesh->IsMovementAnimation());
  // This changes the stored name without playing anything, and the idle and movement checks follow
  // that name.
  mesh->SetCurrentAnimationName("World_Idle02");
  EXPECT_TRUE(mesh->IsIdleAnimation());
  EXPECT_FALSE(mesh->IsMovementAnimation());
  mesh->SetCurrentAnimationName("World_idle02");
  EXPECT_FALSE(mesh->IsIdleAnimation()) << "case-sensitive";
  // The name is "World_idle02" at this point, so the movement flag read below can be true only
  // because this call changed the state.
  mesh->SetIsMovementAnimation(false);
  EXPECT_EQ(t_->log().Count("Movement State cannot be set false, play an animation to achieve this"), 1u);
  EXPECT_TRUE(mesh->IsMovementAnimation()) << "either value plays Movement";
  EXPECT_EQ(ActorMesh::AnimationIDMoveSpeed(), Engine::Animator::StringToHash("MoveSpeed"));
  EXPECT_EQ(ActorMesh::GetCachedAnimationIDWithName("Movement"), Engine::Animator::StringToHash("Movement"));
}

TEST_F(ActorMeshAnimationTest, FloatsAreSentOnChangeAndForgottenWhenAStateIsTriggered) {
  CacheGroup("wolf_Action", Group("ActionGroup", {"Action_Wave"}));
  ActorMesh* mesh = Built();
  const int id = ActorMesh::AnimationIDWalkType();
  EXPECT_TRUE(mesh->SetAnimationFloat(id, 0.75f));
  EXPECT_FALSE(mesh->SetAnimationFloat(id, 0.75f));
  EXPECT_FLOAT_EQ(mesh->MeshAnimator()->GetFloat("WalkType"), 0.75f);
  mesh->PlayAnim("Action_Wave", false);
  ASSERT_TRUE(Frames([&] { return InState(mesh, "Action_Wave"); }));
  // The same value was refused as unchanged before the state was triggered. It is accepted now
  // because the trigger dropped the remembered values.
  EXPECT_TRUE(mesh->SetAnimationFloat(id, 0.75f));
}

TEST_F(ActorMeshAnimationTest, ARawSpeedHoldsUntilMinusOneHandsItBack) {
  ActorMesh* mesh = Built();
  mesh->SetAnimationSpeedRaw(0.5f);
  // While the raw speed of 0.5 holds, this ordinary request for 2 has no effect on the animator.
  mesh->SetAnimationSpeed(2);
  EXPECT_FLOAT_EQ(mesh->MeshAnimator()->speed, 0.5f);
  // -1 is a release signal and not a speed; the ordinary setter works again after it.
  mesh->SetAnimationSpeedRaw(-1);
  mesh->SetAnimationSpeed(2);
  EXPECT_FLOAT_EQ(mesh->MeshAnimator()->speed, 2.0f);
  mesh->PauseAnimator();
  EXPECT_FALSE(mesh->MeshAnimator()->enabled());
  mesh->UnPauseAnimator();
  EXPECT_TRUE(mesh->MeshAnimator()->enabled());
}

TEST_F(ActorMeshAnimationTest, PropsAreShownWithoutCopiesAndHiddenByEveryAcceptedState) {
  ActorMesh* mesh = Built();
  Engine::Transform* root = mesh->MeshObject()->transform();
  GameObject* node = GameObject::Create("PropNodes_Prop_Attach_02");
  node->transform()->SetParent(root, false);
  GameObject* held = GameObject::Create("Cup(Clone)");
  held->transform()->SetParent(node->transform(), false);
  // The child starts hidden, so finding it active later proves that AttachProp showed it.
  held->SetActive(false);
  GameObject* other = GameObject::Create("Spoon");
  other->transform()->SetParent(node->transform(), false);
  // The node was added after the body was built, so the lookup by name is reset before AttachProp
  // searches for it.
  mesh->ResetFastFindChildByName();
  GameObject* cup = GameObject::Create("Cup");

  mesh->AttachProp(1, "PropNodes_Prop_Attach_02", cup);
  EXPECT_TRUE(held->activeSelf());
  EXPECT_EQ(node->transform()->childCount(), 2) << "the matching child is shown, no copy";
  // A first argument of 0 hides the matching child only: "Cup" matches "Cup(Clone)", and "Spoon"
  // stays visible.
  mesh->AttachProp(0, "PropNodes_Prop_Attach_02", cup);
  EXPECT_FALSE(held->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  GameObject* plate = GameObject::Create("Plate");
  mesh->AttachProp(1, "PropNodes_Prop_Attach_02", plate);
  ASSERT_EQ(node->transform()->childCount(), 3) << "no match: a copy under the node";
  EXPECT_EQ(node->transform()->GetChild(2)->name(), "Plate");

  // Any accepted state, "Movement" too, hides every prop of the three nodes.
  mesh->SetCurrentAnimationName("World_Idle01");
  mesh->PlayAnim("Movement", false);
  // The loop covers "Spoon" too, which no AttachProp call named, so hiding goes by node and not by
  // attached prop.
  for (int i = 0; i < node->transform()->childCount(); ++i)
    EXPECT_FALSE(node->transform()->GetChild(i)->gameObject()->activeSelf()) << i;
}

}  // namespace
