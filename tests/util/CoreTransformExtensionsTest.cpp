// Hierarchy searches and restyling: walk order, the name-matching flags, the ignore filter
// (null off, empty text skips every child), layers, paths, angles, tracked material splits, and
// the scene-object and behaviour helpers built on them.
#include "util/CoreTransformExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/routines/WaitController.h"
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "support/TestRuntime.h"
#include "engine/MemberTableBuilder.h"
#include "util/CoreObjectExtensions.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "util/CoreSceneObjectExtensions.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Ext = CoreTransformExtensions;

// Creates one named object, under the parent if given, and returns its transform because the
// finders take and return transforms. Siblings stand in the order of the Node calls, which the
// expected walk orders below depend on.
Transform* Node(const char* name, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  return go->transform();
}

// GoogleTest builds a new fixture for each test, so the runtime exists before a test body creates
// its first object and is torn down after it.
class CoreTransformExtensionsTest : public ::testing::Test {
 protected:
  TestRuntime t_;
};

// The tree is R with children A (holding Hat_2) and hat_1 (holding another R). Depth-first order
// reaches Hat_2 before hat_1, although hat_1 sits closer to the start.
TEST_F(CoreTransformExtensionsTest, FindChildByNameFlags) {
  Transform* r = Node("R");
  Transform* a = Node("A", r);
  Transform* hat2 = Node("Hat_2", a);
  Transform* hat1 = Node("hat_1", r);
  Transform* innerR = Node("R", hat1);
  a->gameObject()->SetActive(false);  // inactive objects are found too
  // One row per combination of flags. Empty text is contained in any name, so it returns whichever
  // object is visited first: the start itself, or A when the start is excluded.
  struct Case {
    const char* label;
    const char* text;
    bool excludeParent, exact, caseSensitive;
    Transform* expected;
  };
  const Case cases[] = {
      {"lowered contains, depth first", "HAT", false, false, false, hat2},
      {"case-sensitive", "HAT", false, false, true, nullptr},
      {"exact", "hat_1", false, true, false, hat1},
      {"exact ignores case by default", "HAT_1", false, true, false, hat1},
      {"exact and case-sensitive", "HAT_1", false, true, true, nullptr},
      {"exclude only the start", "R", true, false, false, innerR},
      {"empty text is the start", "", false, false, false, r},
      {"empty text without the start", "", true, false, false, a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Ext::FindChildByName(r, c.text, c.excludeParent, c.exact, c.caseSensitive), c.expected);
  }
  // A null start gives null instead of failing.
  EXPECT_EQ(Ext::FindChildByName(nullptr, "R"), nullptr);
  // Names beyond ASCII are lowered by the invariant rules too.
  Transform* sleeve = Node("Ärmel_Links", hat1);
  EXPECT_EQ(Ext::FindChildByName(r, "ärmel"), sleeve);
  EXPECT_EQ(Ext::FindChildByName(r, "ÄRMEL_links", false, true), sleeve);
  // A name whose only non-ASCII letter sits in its last bytes (past the first eight) as well.
  Transform* cuff = Node("Cuff_Right_Ä", hat1);
  // The name is eleven ASCII bytes followed by two for "Ä" in UTF-8, so a check of only the first
  // eight bytes would take it for plain ASCII.
  EXPECT_EQ(Ext::FindChildByName(r, "right_ä"), cuff);
  Transform* sash = Node("SashÄ", hat1);  // shorter than a word
  EXPECT_EQ(Ext::FindChildByName(r, "shä"), sash);
}

TEST_F(CoreTransformExtensionsTest, FindChildrenByNameListsEachTextsMatchesInTurn) {
  Transform* root = Node("Root");
  Transform* a1 = Node("a1", root);
  Transform* ab = Node("ab", root);
  Transform* b1 = Node("B1", a1);
  const std::vector<std::string> texts{"b", "a"};
  // The texts are handled in turn, each with its own depth-first walk. "b" finds B1 and then ab;
  // "a" finds a1 and ab again, but ab is already listed and is not repeated.
  EXPECT_EQ(Ext::FindChildrenByName(root, texts), (std::vector<Transform*>{b1, ab, a1}));
  // No texts means no matches, unlike a single empty text, which the search above treats as
  // matching.
  EXPECT_TRUE(Ext::FindChildrenByName(root, std::vector<std::string>{}).empty());
  EXPECT_TRUE(Ext::FindChildrenByName(nullptr, texts).empty());
}

TEST_F(CoreTransformExtensionsTest, ContainingNameFindersDifferInCaseAndAnswer) {
  Transform* root = Node("Body_Root");
  root->gameObject()->AddComponent<Engine::SkinnedMeshRenderer>();
  Transform* plainHair = Node("Hair_Plain", root);  // no renderer
  Transform* hair = Node("hair_mesh", root);
  auto* hairRenderer = hair->gameObject()->AddComponent<Engine::SkinnedMeshRenderer>();
  Transform* hat = Node("Hat", root);
  auto* hatRenderer = hat->gameObject()->AddComponent<Engine::MeshRenderer>();
  (void)plainHair;
  // Hair_Plain comes earlier in the walk and its name matches, but without a skinned renderer it
  // is passed over and the search goes on to hair_mesh.
  EXPECT_EQ(Ext::FindSkinnedMeshObjectContainingName(root, "HAIR"), hair) << "ignores case, needs the renderer";
  EXPECT_EQ(Ext::FindSkinnedMeshObjectContainingName(root, "body"), root);
  EXPECT_EQ(Ext::FindSkinnedMeshObjectContainingName(root, "body", true), nullptr);
  EXPECT_EQ(Ext::FindSkinnedMeshObjectContainingName(root, "Hat"), nullptr) << "a plain renderer is not skinned";
  // This finder answers with the renderer component, where the skinned one answers with the
  // transform.
  EXPECT_EQ(Ext::FindRendererObjectContainingName(root, "hair"), hairRenderer);
  EXPECT_EQ(Ext::FindRendererObjectContainingName(root, "HAIR"), nullptr) << "case-sensitive";
  EXPECT_EQ(Ext::FindRendererObjectContainingName(root, "Hat"), hatRenderer);
  EXPECT_EQ(Ext::FindRendererObjectContainingName(nullptr, "Hat"), nullptr);

  Transform* leaf = Node("Leaf", hat);
  // The leaf is switched off to show that an inactive start does not stop the climb to Hat.
  leaf->gameObject()->SetActive(false);
  EXPECT_EQ(Ext::GetComponentInParentOV<Engine::MeshRenderer>(leaf), hatRenderer);
  // The climb begins at the object itself, so Hat finds its own renderer.
  EXPECT_EQ(Ext::GetComponentInParentOV<Engine::MeshRenderer>(hat), hatRenderer);
  EXPECT_EQ(Ext::GetComponentInParentOV<Engine::Rigidbody>(leaf), nullptr);
  EXPECT_EQ(Ext::GetComponentInParentOV<Engine::MeshRenderer>(nullptr), nullptr);
}

// A rigid body counts differently at the start and below it. Root's own body keeps Root from being
// marked, yet the walk still goes on to Wall and Brick, while Ball's body ends the walk at Ball
// and leaves Bell untouched.
TEST_F(CoreTransformExtensionsTest, StaticFlagSkipsRigidBodiesBelowTheStart) {
  Transform* root = Node("Root");
  root->gameObject()->AddComponent<Engine::Rigidbody>();
  Transform* wall = Node("Wall", root);
  Transform* brick = Node("Brick", wall);
  Transform* ball = Node("Ball", root);
  ball->gameObject()->AddComponent<Engine::Rigidbody>();
  Transform* bell = Node("Bell", ball);
  Ext::SetStatic(root, false);
  EXPECT_FALSE(wall->gameObject()->isStatic()) << "false changes nothing";
  Ext::SetStatic(root, true);
  EXPECT_FALSE(root->gameObject()->isStatic()) << "the start has a rigid body";
  EXPECT_TRUE(wall->gameObject()->isStatic());
  EXPECT_TRUE(brick->gameObject()->isStatic());
  EXPECT_FALSE(ball->gameObject()->isStatic());
  EXPECT_FALSE(bell->gameObject()->isStatic()) << "skipped with its body's subtree";
  // Repeated now that Wall is static, since the first call with false had no flag it could have
  // cleared.
  Ext::SetStatic(root, false);
  EXPECT_TRUE(wall->gameObject()->isStatic()) << "never cleared";
  GameObject* copy = GameObject::Instantiate(*wall->gameObject());
  EXPECT_TRUE(copy->isStatic()) << "a copy keeps the flag";
}

TEST_F(CoreTransformExtensionsTest, MeshCollidersGetKinematicBodiesAndEmissionSwitches) {
  Transform* root = Node("Root");
  auto* own = root->gameObject()->AddComponent<Engine::MeshCollider>();
  Transform* child = Node("Child", root);
  auto* bare = child->gameObject()->AddComponent<Engine::MeshCollider>();
  auto* body = root->gameObject()->AddComponent<Engine::Rigidbody>();
  // The list follows the walk, parent before child.
  EXPECT_EQ(Ext::GetAllChildMeshColliders(root), (std::vector<Engine::MeshCollider*>{own, bare}));
  EXPECT_EQ(child->gameObject()->GetComponent<Engine::Rigidbody>(), nullptr) << "no body without the flag";
  // The result is ignored here; the call is made for its side effect of giving a body to each
  // collider object that lacks one.
  Ext::GetAllChildMeshColliders(root, true);
  auto* added = child->gameObject()->GetComponent<Engine::Rigidbody>();
  ASSERT_NE(added, nullptr);
  // Kinematic and without gravity, so the added body does not start to fall or get pushed by
  // forces.
  EXPECT_TRUE(added->isKinematic());
  EXPECT_FALSE(added->useGravity());
  EXPECT_TRUE(body->useGravity()) << "an existing body is left alone";
  // Root already had a body, so no second one may appear on it.
  EXPECT_EQ(root->gameObject()->GetComponents<Engine::Rigidbody>().size(), 1u);

  // One system sits two levels down and the other on the start itself, so the switch has to reach
  // both ends of the walk.
  auto* sparks = Node("Sparks", child)->gameObject()->AddComponent<Engine::ParticleSystem>();
  auto* smoke = root->gameObject()->AddComponent<Engine::ParticleSystem>();
  Ext::SetRecursiveEmission(root, false);
  EXPECT_FALSE(sparks->emission().enabled);
  EXPECT_FALSE(smoke->emission().enabled);
  Ext::SetRecursiveEmission(root, true);
  EXPECT_TRUE(sparks->emission().enabled);
}

TEST_F(CoreTransformExtensionsTest, ParentsRootsAndPaths) {
  Transform* top = Node("Top");
  Transform* mid = Node("Mid", top);
  Transform* leaf = Node("Leaf", mid);
  // The path starts with a slash, runs from the topmost object down to the given one, and has no
  // slash at the end.
  EXPECT_EQ(Ext::GetPath(leaf), "/Top/Mid/Leaf");
  EXPECT_EQ(Ext::GetPath(top), "/Top");
  EXPECT_EQ(Ext::FindRootParent(leaf), top);
  EXPECT_EQ(Ext::FindParentContainingName(leaf, "mid"), mid);
  // The search begins with the object itself and ignores case, so Mid finds itself.
  EXPECT_EQ(Ext::FindParentContainingName(mid, "MID"), mid);
  EXPECT_EQ(Ext::FindParentContainingName(mid, "top"), nullptr) << "the topmost object is never tested";
  // Despite the name, the start is part of the list and comes first.
  EXPECT_EQ(Ext::GetAllChildTransforms(top), (std::vector<Transform*>{top, mid, leaf}));
}

TEST_F(CoreTransformExtensionsTest, AngleToInTheXYPlane) {
  Transform* origin = Node("Origin");
  // Angles run counterclockwise from straight up and stay positive: left is 90 and right is 270.
  // The last target lies 45 degrees clockwise from up, giving 360 - 45 = 315, and its z of 9 has
  // no influence.
  const std::pair<Engine::Vector3, float> cases[] = {
      {{0, 5, 0}, 0.0f}, {{-5, 0, 0}, 90.0f}, {{0, -5, 0}, 180.0f}, {{5, 0, 0}, 270.0f}, {{5, 5, 9}, 315.0f}};
  for (const auto& [target, expected] : cases) {
    SCOPED_TRACE(testing::Message() << target.x << "," << target.y);
    EXPECT_NEAR(Ext::AngleTo(origin, target), expected, 1e-4f);
  }
}

TEST_F(CoreTransformExtensionsTest, LayersOutsideTheRangeChangeNothing) {
  Transform* root = Node("Root");
  Transform* child = Node("Child", root);
  child->gameObject()->SetActive(false);
  // These are the values just outside the valid range 0..31. Both must leave the layer as it was,
  // while 31 below is still accepted.
  for (int32_t layer : {32, -1}) {
    Ext::SetLayer(root, layer);
    EXPECT_EQ(child->gameObject()->layer(), 0) << layer;
  }
  Ext::SetLayer(root, 31);
  EXPECT_EQ(root->gameObject()->layer(), 31);
  // The child is inactive and still takes the layer, so the walk does not skip objects that are
  // switched off.
  EXPECT_EQ(child->gameObject()->layer(), 31);
}

TEST_F(CoreTransformExtensionsTest, ActivatesFXObjectsWithoutDescending) {
  Transform* root = Node("Body");
  Transform* fx = Node("FX", root);
  Transform* nested = Node("FX", fx);
  Transform* other = Node("fx", root);
  // Once an FX object is switched, the walk does not go below it. activeSelf reads an object's own
  // flag, so the nested FX still reports true although its parent is off.
  Ext::SetActiveFXRecursively(root, false);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_TRUE(nested->gameObject()->activeSelf()) << "never visited";
  EXPECT_TRUE(other->gameObject()->activeSelf()) << "exact, case-sensitive name";
}

// A two-object hierarchy together with the materials first given to its renderers. A helper may
// give a renderer its own copy, so these pointers let a test tell a write to the original from a
// split.
struct Styled {
  Transform* root;
  Engine::Material* rootMaterial;
  Engine::Material* childMaterial;
};
// Root and Child get separate materials on one shader, so a test can see which of the two objects
// a change reached. Each call makes new ones, so two pairs in one test do not affect each other.
Styled StyledPair() {
  auto* shader = Engine::Asset::Make<Engine::Shader>("Plain");
  Styled s{Node("Root"), Engine::Asset::Make<Engine::Material>(shader), Engine::Asset::Make<Engine::Material>(shader)};
  s.root->gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({s.rootMaterial});
  Node("Child", s.root)->gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({s.childMaterial});
  return s;
}

TEST_F(CoreTransformExtensionsTest, IgnoreFilterOnlyNullSwitchesOff) {
  const Engine::Color red{1, 0, 0, 1};
  Styled empty = StyledPair();
  // The filter is not applied to the start, so the root is coloured even though the empty text is
  // contained in every name.
  Ext::SetAllChildShaderColor(empty.root, "_Tint", red, "");
  EXPECT_EQ(empty.rootMaterial->GetColor("_Tint"), red);
  EXPECT_NE(empty.childMaterial->GetColor("_Tint"), red) << "the empty text skips every child";
  Styled none = StyledPair();
  Ext::SetAllChildShaderColor(none.root, "_Tint", red, nullptr);
  EXPECT_EQ(none.childMaterial->GetColor("_Tint"), red);
}

TEST_F(CoreTransformExtensionsTest, QualityKeywordsSkipFXObjects) {
  Styled s = StyledPair();
  // It uses the same shader as the others, which leaves the object name FX as the reason for being
  // skipped.
  auto* fxMaterial = Engine::Asset::Make<Engine::Material>(s.rootMaterial->shader());
  Node("FX", s.root)->gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({fxMaterial});
  // Quality 15 switches the high setting on and 10 switches it off, so the threshold lies above 10
  // and no higher than 15.
  Ext::SetAllChildMultiShaderQuality(s.root, 15);
  EXPECT_TRUE(s.childMaterial->IsKeywordEnabled("HQ_ON"));
  EXPECT_FALSE(fxMaterial->IsKeywordEnabled("HQ_ON"));
  Ext::SetAllChildMultiShaderQuality(s.root, 10);
  // Comparing the whole list shows that the pair is exclusive: HQ_ON is removed when HQ_OFF is
  // set.
  EXPECT_EQ(s.childMaterial->shaderKeywords(), (std::vector<std::string>{"HQ_OFF"}));
  Ext::SetAllChildMultiShaderDirty(s.root, true);
  EXPECT_TRUE(s.rootMaterial->IsKeywordEnabled("DIRTY_ON"));
  EXPECT_FALSE(s.rootMaterial->IsKeywordEnabled("DIRTY_OFF"));
}

TEST_F(CoreTransformExtensionsTest, ShaderReplacementStopsBelowTheTargetShader) {
  auto* old = Engine::Asset::Make<Engine::Shader>("Game/Old");
  auto* target = Engine::Asset::Make<Engine::Shader>("Game/New");
  auto* other = Engine::Asset::Make<Engine::Shader>("Game/Other");
  Transform* root = Node("Root");
  std::vector<Engine::Material*> materials;
  // Gives an object its own material and records it, so the index into materials follows the order
  // of the dress calls: root, Done, Below, Else, Leaf.
  auto dress = [&](Transform* t, Engine::Shader* shader) {
    materials.push_back(Engine::Asset::Make<Engine::Material>(shader));
    t->gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({materials.back()});
  };
  dress(root, old);
  Transform* done = Node("Done", root);
  dress(done, target);
  dress(Node("Below", done), old);  // under an object that already has the target: not visited
  dress(Node("Else", root), other);
  Transform* deep = Node("Deep", root);
  dress(Node("Leaf", deep), old);  // an object without a renderer is walked through
  Ext::ReplaceAllChildShaders(root, "Game/Old", "Game/New");
  // Root and Leaf change from old to target. Done already had the target, which ends the walk
  // there and leaves Below on the old shader, and Else keeps a shader that was not asked for.
  const std::vector<const Engine::Shader*> want = {target, target, old, other, target};
  ASSERT_EQ(materials.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(materials[i]->shader(), want[i]);
  }

  Styled s = StyledPair();
  // "Chi" is only part of the name "Child", and that is enough for the filter to skip it.
  Ext::SetAllChildShaders(s.root, other, "Chi");
  EXPECT_EQ(s.rootMaterial->shader(), other);
  EXPECT_NE(s.childMaterial->shader(), other) << "the ignore filter";
}

TEST_F(CoreTransformExtensionsTest, SetTextureTouchesOnlyTheStartAndOnlyAnExistingProperty) {
  Styled s = StyledPair();
  auto* texture = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  Ext::SetTexture(s.root, "_Decal", texture);
  EXPECT_FALSE(s.rootMaterial->HasProperty("_Decal")) << "no such property: nothing written";
  // Setting null still defines the property, so the next call finds it and writes. The child gets
  // it as well, so its later null shows that it was not visited, not that the property was
  // missing.
  s.rootMaterial->SetTexture("_Decal", nullptr);
  s.childMaterial->SetTexture("_Decal", nullptr);
  Ext::SetTexture(s.root, "_Decal", texture);
  EXPECT_EQ(s.rootMaterial->GetTexture("_Decal"), texture);
  EXPECT_EQ(s.childMaterial->GetTexture("_Decal"), nullptr) << "no walk";
  // _Other was never defined on either material, yet this variant writes it.
  Ext::SetAllChildTextures(s.root, "_Other", texture);
  EXPECT_EQ(s.childMaterial->GetTexture("_Other"), texture) << "unchecked, the whole hierarchy";
}

TEST_F(CoreTransformExtensionsTest, GetAllMaterialsFiltersByShaderName) {
  Styled s = StyledPair();
  s.childMaterial->SetShader(Engine::Asset::Make<Engine::Shader>("Game/Toon Hair"));
  const auto all = Ext::GetAllMaterials(s.root);
  ASSERT_EQ(all.size(), 2u);
  // The filter ignores case and matches part of the shader's name: "toon" is found in "Game/Toon
  // Hair".
  const auto hair = Ext::GetAllMaterials(s.root, "toon");
  ASSERT_EQ(hair.size(), 1u);
  // Checked by shader name because the returned material is a copy and cannot be compared with
  // childMaterial by pointer.
  EXPECT_EQ(hair[0]->shader()->name(), "Game/Toon Hair");
  EXPECT_NE(hair[0], s.childMaterial) << "the renderer's own copy";
}

TEST_F(CoreTransformExtensionsTest, ColoursCloserThanTheEngineEqualityAreNotWritten) {
  Styled s = StyledPair();
  const Engine::Color base{0.5f, 0.5f, 0.5f, 1};
  s.childMaterial->SetColor("_Color", base);
  // Near 0.5 neighbouring floats are about 0.00000006 apart, so even the small offset gives a
  // different number. The exact comparison of r below can therefore tell a skipped write from one
  // that was made.
  const std::pair<float, bool> cases[] = {{0.000001f, false}, {0.0001f, true}};
  for (const auto& [offset, written] : cases) {
    SCOPED_TRACE(offset);
    // Reset on each pass so that a written colour does not become the starting point of the next
    // case.
    s.childMaterial->SetColor("_Color", base);
    Ext::SetAllChildColors(s.root, "_Color", {0.5f + offset, 0.5f, 0.5f, 1});
    EXPECT_EQ(s.childMaterial->GetColor("_Color").r == base.r, !written);
  }
}

TEST_F(CoreTransformExtensionsTest, TrackedSplitsOncePerRootAndDropsDestroyedRoots) {
  Styled s = StyledPair();
  auto* renderer = s.root->gameObject()->GetComponent<Engine::Renderer>();
  // Counts are checked relative to this value, so the test does not depend on the tracker starting
  // empty.
  const size_t before = Ext::SplitMaterialsTrackedCount();
  Ext::SplitAllMaterialsTracked(s.root);
  Engine::Material* own = renderer->sharedMaterial();
  EXPECT_NE(own, s.rootMaterial) << "split into an own copy";
  // The second call must do nothing: the renderer keeps the same copy and the count does not rise
  // again.
  Ext::SplitAllMaterialsTracked(s.root);
  EXPECT_EQ(renderer->sharedMaterial(), own);
  EXPECT_EQ(Ext::SplitMaterialsTrackedCount(), before + 1);
  // Destroyed at once, not at the end of a frame, so the root is already gone when the next split
  // runs. The count then goes up by one for Other and down by one for the old root.
  Engine::Object::DestroyImmediate(s.root->gameObject());
  Ext::SplitAllMaterialsTracked(Node("Other"));
  EXPECT_EQ(Ext::SplitMaterialsTrackedCount(), before + 1) << "the destroyed root dropped, the new one added";
}

TEST_F(CoreTransformExtensionsTest, ParentUIResetsThePoseAndTakesTheLayer) {
  Transform* window = Node("Window");
  window->gameObject()->SetLayer(5);
  // With the window at x = 10 and the item at (3, 4, 5), keeping the world position would give a
  // local position of (-7, 4, 5). The zero checked below shows that the pose is reset instead.
  window->SetPosition({10, 0, 0});
  Transform* item = Node("Item");
  Transform* part = Node("Part", item);
  item->SetPosition({3, 4, 5});
  Ext::SetParentUI(item, window);
  EXPECT_EQ(item->parent(), window);
  EXPECT_EQ(item->localPosition(), (Engine::Vector3{0, 0, 0}));
  // The layer reaches the item's children, not just the item.
  EXPECT_EQ(part->gameObject()->layer(), 5);
}

TEST_F(CoreTransformExtensionsTest, SceneObjectsByLayerAndTemplates) {
  Transform* root = Node("Root");
  Transform* a = Node("A", root);
  Transform* b = Node("B", a);
  CoreSceneObjectExtensions::SetLayerRecursively(root->gameObject(), 4);
  b->gameObject()->SetLayer(2);
  // The last argument inverts the choice: true returns the objects that are not on the layer, here
  // only B, and false returns those that are.
  EXPECT_EQ(CoreSceneObjectExtensions::GetSceneObjectsWithLayer(root->gameObject(), 4, true),
            (std::vector<GameObject*>{b->gameObject()}));
  EXPECT_EQ(CoreSceneObjectExtensions::GetSceneObjectsWithLayer(root->gameObject(), 4, false),
            (std::vector<GameObject*>{root->gameObject(), a->gameObject()}));
  EXPECT_TRUE(CoreSceneObjectExtensions::GetSceneObjectsWithLayer(root->gameObject(), 9, false).empty());
  EXPECT_FALSE(CoreGameObjectExtensions::IsTemplate(root->gameObject()));
  EXPECT_TRUE(CoreGameObjectExtensions::IsTemplate(GameObject::CreateTemplate("Hat")));

  auto* first = CoreSceneObjectExtensions::GetOrAddComponent<Engine::MeshRenderer>(a->gameObject());
  EXPECT_EQ(CoreSceneObjectExtensions::GetOrAddComponent<Engine::MeshRenderer>(a->gameObject()), first);
  // Destroying the same object twice, or null, must be harmless. The frame that follows gives the
  // removal time to take effect before the children are counted.
  CoreSceneObjectExtensions::SafeDestroy(a->gameObject());
  CoreSceneObjectExtensions::SafeDestroy(a->gameObject());
  CoreSceneObjectExtensions::SafeDestroy(nullptr);
  t_.Frames(1);
  EXPECT_EQ(root->childCount(), 0);
}

// A record with two serialisable fields and one the table leaves out.
struct CloneRecord {
  KVRT_MEMBERS(CloneRecord)

 public:
  int32_t count = 0;
  std::vector<std::string> tags;
  int32_t cache = 0;
};

// This table decides what a clone carries over. A new field in the struct is not copied until it
// is listed here, as cache shows.
Engine::MemberTable CloneRecord::MakeMemberTable() {
  return Engine::MemberTableBuilder<CloneRecord>("Tests.CloneRecord")
      .Field("count", &CloneRecord::count)
      .Field("tags", &CloneRecord::tags)
      .Build();
}

TEST(CoreObjectExtensionsTest, ClonesCopyOnlyTheSerialisableFields) {
  const CloneRecord source{7, {"a", "b"}, 99};
  const auto copy = CoreObjectExtensions::CloneThroughJson(&source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->count, 7);
  EXPECT_EQ(copy->tags, (std::vector<std::string>{"a", "b"}));
  // The copy starts from the default values, so cache is 0 and not the source's 99.
  EXPECT_EQ(copy->cache, 0) << "not a serialisable field";
  EXPECT_EQ(CoreObjectExtensions::CloneThroughJson<CloneRecord>(nullptr), nullptr);

  // Starts with values unlike both the source and the defaults, so the 5 left in cache proves that
  // an unlisted field is neither copied nor reset.
  CloneRecord target{1, {}, 5};
  const CloneRecord* const before = &target;
  CoreObjectExtensions::CloneThroughJsonWithOverwrite(&source, &target);
  EXPECT_EQ(&target, before);
  EXPECT_EQ(target.count, 7);
  EXPECT_EQ(target.tags, source.tags);
  EXPECT_EQ(target.cache, 5);
  // A null on either side makes the call do nothing.
  CoreObjectExtensions::CloneThroughJsonWithOverwrite<CloneRecord>(nullptr, &target);
  CoreObjectExtensions::CloneThroughJsonWithOverwrite<CloneRecord>(&source, nullptr);
  EXPECT_EQ(target.count, 7);
}

// Adds nothing of its own; the deferred calls below only need a behaviour to be registered under.
struct Owner : Engine::Behaviour {};

TEST_F(CoreTransformExtensionsTest, DeferredCallsOfABehaviour) {
  // The controller is set up and given one frame before any waiter is added.
  OV::Waiters::WaitController::Init();
  t_.Frames(1);
  auto* mine = GameObject::Create("Mine")->AddComponent<Owner>();
  auto* other = GameObject::Create("Other")->AddComponent<Owner>();
  std::vector<std::string> log;
  const int start = Engine::Time::frameCount();
  // The logged number is the distance from the frame of the call: a wait of five frames runs its
  // action in the sixth.
  CoreSceneBehaviourExtensions::DoAfterFrames(mine, 5, [&] { log.push_back("five@" + std::to_string(Engine::Time::frameCount() - start)); });
  // Eight frames cover the sixth-frame action, so it is logged before the waiters of mine are
  // cancelled below.
  t_.Frames(8);
  CoreSceneBehaviourExtensions::DoAfterWait(mine, 0.0f, [&] { log.push_back("mine"); });
  CoreSceneBehaviourExtensions::DoAfterWait(mine, 0.5f, [&] { log.push_back("mine later"); });
  CoreSceneBehaviourExtensions::DoAfterWait(other, 0.0f, [&] { log.push_back("other"); });
  // No frame has run since the waits were added, so this also shows that a wait of zero seconds
  // does not run inside the call itself. Only waiters registered under mine are dropped.
  OV::Waiters::WaitController::CancelWaitersWithID(mine);
  // A destroyed behaviour's waiter still runs; the action holds a Ref, never the raw pointer.
  Engine::Ref<Owner> ref(other);
  // The log is captured by reference, which holds because the frames run while it is still in
  // scope. The Ref is captured by value and turns false once its object is destroyed.
  CoreSceneBehaviourExtensions::DoNextFrame(other, [&log, ref] { log.push_back(ref ? "alive" : "gone"); });
  Engine::Object::DestroyImmediate(other->gameObject());
  t_.Frames(5);
  // The zero wait of other was added before its destruction and still runs, ahead of the
  // next-frame action that was added after it.
  EXPECT_EQ(log, (std::vector<std::string>{"five@6", "other", "gone"}));
}

}  // namespace
