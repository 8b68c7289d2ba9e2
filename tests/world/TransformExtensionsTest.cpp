// The hierarchy material walks (filter by name fragments, subtree skip, slot 0 only for the glow),
// the transparency table, the tweener collection, mirroring, the approximate time comparison and
// the one extension host.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"
#include "world/ExtensionObject.h"
#include "world/TimelineExtensions.h"
#include "world/TransformExtensions.h"

namespace {

using Engine::GameObject;
using Engine::Transform;

// Checks the transform, timeline and host helpers on small hierarchies built by hand. Node, Mat
// and Rendered create the objects and materials, and the tests then read back render queues,
// keywords, transforms or director times. Frames last 0.1 s and pass only when a test asks for
// them, which makes the reverse playback and the delayed removal of a host exact to check. The
// extension host is static state, so the fixture resets it after each test.
class TransformExtensionsTest : public ::testing::Test {
 protected:
  ~TransformExtensionsTest() override { ExtensionObject::ResetStatics(); }
  Transform* Node(const char* name, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->transform()->SetParent(parent, false);
    return o->transform();
  }
  Engine::Material* Mat(const char* name) {
    auto* m = Engine::Asset::Make<Engine::Material>(shader_);
    m->SetName(name);
    return m;
  }
  Engine::Material* Rendered(Transform* node, const char* material) {
    Engine::Material* m = Mat(material);
    node->gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({m});
    return m;
  }

  TestRuntime t_{0.1};
  // Declared after the runtime because members are initialised in order, so the runtime is up
  // before the first asset is made.
  Engine::Shader* shader_ = Engine::Asset::Make<Engine::Shader>("Multi");
};

TEST_F(TransformExtensionsTest, TheFilteredWalkSkipsAFailingChildWithItsSubtree) {
  Transform* root = Node("Root");
  Engine::Material* rootM = Rendered(root, "Body");
  Transform* leaf = Node("LeafA", root);
  Engine::Material* leafM = Rendered(leaf, "Green");
  // Neither Stem nor Brown contains Leaf, so only the skipped parent can keep this material from
  // being changed.
  Engine::Material* underLeaf = Rendered(Node("Stem", leaf), "Brown");
  Engine::Material* skipped = Rendered(Node("Other", root), "LeafSkin");
  // An empty fragment is contained in every name. Root still gets its queue below, so the walk has
  // to ignore empty entries rather than match them.
  const std::vector<std::string> ignore = {"Leaf", ""};
  TransformExtensions::SetAllChildMultiShaderQueue(root, 2450, &ignore);
  EXPECT_EQ(rootM->renderQueue(), 2450);
  EXPECT_NE(leafM->renderQueue(), 2450);
  EXPECT_NE(underLeaf->renderQueue(), 2450) << "under a skipped child, though its own name passes";
  EXPECT_NE(skipped->renderQueue(), 2450) << "the material's name fails";

  // A null list means no filter, so the materials skipped before are reached now.
  TransformExtensions::SetAllChildMultiShaderQueue(root, 2600, nullptr);
  for (Engine::Material* m : {rootM, leafM, underLeaf, skipped}) EXPECT_EQ(m->renderQueue(), 2600) << m->name();
}

TEST_F(TransformExtensionsTest, GlowChangesSlotZeroOnlyAndOpaqueAlwaysWritesQueue2000) {
  Transform* root = Node("Pet");
  Engine::Material* first = Mat("A");
  Engine::Material* second = Mat("B");
  root->gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({first, second});
  Engine::Material* fx = Rendered(Node("SparkFX", root), "C");
  TransformExtensions::SetAllChildMultiShaderGlow(root, true);
  EXPECT_TRUE(first->IsKeywordEnabled("GLOW_ON"));
  EXPECT_FALSE(second->IsKeywordEnabled("GLOW_ON"));
  EXPECT_FALSE(fx->IsKeywordEnabled("GLOW_ON")) << "effect objects keep their look";
  // On and off are two separate keywords, so switching has to set one and clear the other.
  TransformExtensions::SetAllChildMultiShaderGlow(root, false);
  EXPECT_TRUE(first->IsKeywordEnabled("GLOW_OFF"));
  EXPECT_FALSE(first->IsKeywordEnabled("GLOW_ON"));

  TransformExtensions::SetAllChildMultiShaderAlpha(root, true, 0.4f);
  // The second slot is checked on purpose: transparency reaches every slot here, while the glow
  // stopped at the first.
  EXPECT_TRUE(second->IsKeywordEnabled("ALPHA_ON"));
  EXPECT_EQ(second->GetInt("_SrcBlend"), 5);
  EXPECT_EQ(second->GetInt("_DstBlend"), 10);
  EXPECT_EQ(second->renderQueue(), 3005);
  EXPECT_FLOAT_EQ(second->GetFloat("_Alpha"), 0.4f);
  // A queue other than 2000 and 3005 shows that the opaque call overwrites whatever was set and
  // does not restore an earlier value.
  second->SetRenderQueue(2450);
  TransformExtensions::SetAllChildMultiShaderAlpha(root, false, 1);
  EXPECT_TRUE(second->IsKeywordEnabled("ALPHA_OFF"));
  EXPECT_EQ(second->GetInt("_SrcBlend"), 1);
  EXPECT_EQ(second->GetInt("_DstBlend"), 0);
  EXPECT_EQ(second->renderQueue(), 2000);
}

TEST_F(TransformExtensionsTest, TweenersOfTheGroupOrOfAnyGroupAreListedOnce) {
  Transform* root = Node("Panel");
  auto* any = root->gameObject()->AddComponent<Engine::UITweenScale>();
  // Group -1 answers to any requested group, so this tweener is found for 2 and also for 7, which
  // no tweener has.
  any->tweenGroup = -1;
  Transform* child = Node("Child", root);
  auto* mine = child->gameObject()->AddComponent<Engine::UITweenScale>();
  mine->tweenGroup = 2;
  Node("Other", root)->gameObject()->AddComponent<Engine::UITweenScale>()->tweenGroup = 3;
  // The vectors compare in order, so the parent's tweener has to come before the child's.
  EXPECT_EQ(TransformExtensions::GetAllChildWidgetTweeners(root, 2), (std::vector<Engine::UITweener*>{any, mine}));
  EXPECT_EQ(TransformExtensions::GetAllChildWidgetTweeners(root, 7), (std::vector<Engine::UITweener*>{any}));
}

TEST_F(TransformExtensionsTest, MirroringTwiceRestoresTheTransform) {
  Transform* source = Node("Left");
  source->SetLocalPosition({1, 2, 3});
  source->SetLocalEulerAngles({10, 20, 30});
  source->SetLocalScale({1, 2, 3});
  Transform* once = Node("Right");
  Transform* twice = Node("Back");
  TransformExtensions::MirrorTransform(source, once);
  EXPECT_EQ(once->localPosition(), (Engine::Vector3{-1, 2, 3}));
  EXPECT_EQ(once->localScale(), (Engine::Vector3{-1, 2, 3}));
  TransformExtensions::MirrorTransform(once, twice);
  // Position and scale only flip the sign of x, so two mirrorings return the exact values. The
  // angles are compared within 1e-3 instead.
  EXPECT_EQ(twice->localPosition(), source->localPosition());
  EXPECT_EQ(twice->localScale(), source->localScale());
  const Engine::Vector3 back = twice->localEulerAngles();
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 20, 1e-3);
  EXPECT_NEAR(back.z, 30, 1e-3);
}

TEST_F(TransformExtensionsTest, ApproxEqualsUsesTheRelativeToleranceAndTheSmallestFloat) {
  EXPECT_TRUE(TimelineExtensions::ApproxEquals(3.0, 3.000001f));
  // Together with the line above, this places the tolerance at 3 between about 1e-6 and 1e-5.
  EXPECT_FALSE(TimelineExtensions::ApproxEquals(3.0, 3.00001f));
  EXPECT_TRUE(TimelineExtensions::ApproxEquals(0.0, 0.0));
  EXPECT_FALSE(TimelineExtensions::ApproxEquals(0.0, 1e-40)) << "machine epsilon would call these equal";
  // Near zero a relative tolerance shrinks to nothing, so a tiny fixed floor takes over. It admits
  // the smallest float, about 1.4e-45, but not 1e-40.
  EXPECT_TRUE(TimelineExtensions::ApproxEquals(0.0, static_cast<double>(std::numeric_limits<float>::denorm_min())));
}

TEST_F(TransformExtensionsTest, ReversePlayRunsFromTheEndToZeroThenRestoresTheModeAndStops) {
  ExtensionObject::Init();
  auto asset = std::make_shared<Engine::TimelineAsset>();
  asset->fixedDuration = 3;
  auto* director = GameObject::Create("Intro")->AddComponent<Engine::PlayableDirector>();
  director->playOnAwake = false;
  director->playableAsset = asset;
  // Starting at 1 s tells the two behaviours apart: stepping back from here would give 0.9 s after
  // a frame, while starting from the end gives 2.9 s.
  director->SetTime(1);
  TimelineExtensions::ReversePlay(director);
  EXPECT_EQ(director->timeUpdateMode, Engine::DirectorUpdateMode::Manual);
  EXPECT_DOUBLE_EQ(director->time(), 1) << "half-way: the first step jumps to the end";
  t_.Frames(1);
  EXPECT_NEAR(director->time(), 2.9, 1e-5) << "3 s less one frame";
  // About 29 frames remain from 2.9 s, so 40 run past the start and show that the time stops at 0
  // instead of going negative.
  t_.Frames(40);
  EXPECT_DOUBLE_EQ(director->time(), 0);
  EXPECT_EQ(director->timeUpdateMode, Engine::DirectorUpdateMode::GameTime);
  EXPECT_EQ(director->state(), Engine::PlayState::Paused);
}

TEST_F(TransformExtensionsTest, ASecondHostRemovesItsOwnObject) {
  ExtensionObject::Init();
  ExtensionObject* host = ExtensionObject::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject()->name(), "ExtensionObject");
  // Held by a Ref because the object is expected to be gone one frame later.
  Engine::Ref<GameObject> extra = GameObject::Create("Extra");
  extra->AddComponent<ExtensionObject>();
  t_.Frames(1);
  EXPECT_FALSE(extra);
  EXPECT_EQ(ExtensionObject::Instance(), host);
}

}  // namespace
