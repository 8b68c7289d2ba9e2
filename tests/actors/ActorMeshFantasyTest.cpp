// Fantasy attributes on a built body: trait nodes switched by the record's traits, the size
// trait's scale, the kitsune's counted tails and the staggered tail animations.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "BuiltActorSession.h"
#include "content/cache/CacheManager.h"
#include "core/routines/GCR.h"
#include "data/catalogue/WishDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;
using Engine::Transform;

// Node names of the fantasy model, under its "Root".
const char* const kFantasyNodes[] = {"Wings_Bat", "Wings_Feather", "Wings_Bat_Tip", "Horn_Spiral", "Horn_Crystal",
                                     "Horn_Spiral_Short", "Horn_Spiral_Long", "Tails_Fox"};

// Every test goes the same way: BuiltWith builds a body from a fresh model and a record's
// attributes, and the test then reads which nodes are active. The attribute and trait definitions
// come from defs_, which the replaced ItemDefs hook consults before the hook that was there
// earlier.
class ActorMeshFantasyTest : public actortest::BuiltActorSession {
 protected:
  // The base session is set up first, because the chart and hook edits below work on what it
  // leaves. A fatal failure there ends this set-up early, so nothing is added to a half-made
  // session.
  void SetUp() override {
    BuiltActorSession::SetUp();
    if (HasFatalFailure()) return;
    // The old hook is kept for two uses: the lambda falls through to it for ids not in defs_, and
    // TearDown puts it back.
    previousGetDef_ = ItemDefs::Hooks().getDef;
    // The lookup goes by id alone and ignores the kind, so a trait and an attribute must not share
    // an id here; the later one would replace the earlier in defs_. The lambda captures this and
    // must not outlive the fixture.
    ItemDefs::Hooks().getDef = [this](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = defs_.find(std::string(id));
      if (it != defs_.end()) return it->second;
      return previousGetDef_ ? previousGetDef_(kind, id) : nullptr;
    };
    // Dragon wings; unicorn horn type (with effect nodes) and horn length; kitsune tail type and
    // tail count; the size trait.
    Attribute("88239", {Trait("90001", "Wings_Bat"), Trait("90002", "Wings_Feather")});
    // Trait registers its definition and returns the id while the argument list is being built, so
    // both traits exist before the attribute that lists them.
    Attribute("85375", {Trait("90011", "Horn_Spiral"), Trait("90012", "Horn_Crystal")});
    // These traits hold only name endings, not whole node names. Together with the horn type
    // "Horn_Spiral" they match the model's "Horn_Spiral_Short" and "Horn_Spiral_Long".
    Attribute("85376", {Trait("90021", "_Short"), Trait("90022", "_Long")});
    Attribute("100043", {Trait("90031", "Tails_Fox")});
    Attribute("100046", {Trait("100124", ""), Trait("100126", ""), Trait("100127", ""), Trait("90099", "")});
    Attribute("85374", {Trait("90041", ""), Trait("90042", "")});
    // The def must already be in the chart, as the result is dereferenced at once.
    AvatarChartData::GetDefWithDefID("99875")->isFantasy = true;  // the kitsune
    auto small = std::make_shared<AvatarDef>();
    small->defID = "84331";  // a unicorn of scale 0.75 whose trait "90041" doubles it
    small->defName = "Avatar_84331";
    small->bundleID = "wolf";
    small->fullBundleID = "/avatars/wolf/";
    small->scale = 0.75f;
    small->fittingAvatarDefId = "-1";
    small->petTraitRef = "-1";
    small->isFantasy = true;
    // The size factors are keyed by trait id. With scale 0.75 and factor 2 for "90041", the base
    // ends up at 1.5; "90042" is left out on purpose to test an unlisted trait.
    small->LoadLogic(R"({"sizeTrait":{"90041":2}})");
    AvatarChartData::instance()->CacheDef(small);
    // The copy is made after the unicorn is filled in, so the griffin keeps the same "wolf" bundle
    // and fantasy flag. Only id, name and scale differ, which ties a different treatment of the
    // horn traits to the species.
    auto griffin = std::make_shared<AvatarDef>(*small);
    griffin->defID = "91384";
    griffin->defName = "Avatar_91384";
    griffin->scale = 1;
    AvatarChartData::instance()->CacheDef(griffin);
  }
  // The hook is restored before the base tears down, since the replacement refers to this
  // fixture's map.
  void TearDown() override {
    ItemDefs::Hooks().getDef = previousGetDef_;
    BuiltActorSession::TearDown();
  }
  // Returns the id it was given, so that a call can stand directly inside an Attribute list.
  std::string Trait(const std::string& id, const std::string& node) {
    auto trait = std::make_shared<WishTraitDef>();
    trait->defID = id;
    trait->meshNodeName = node;
    defs_[id] = trait;
    return id;
  }
  // The attribute stores trait ids, not the definitions, so each listed id must be resolvable
  // through the hook.
  void Attribute(const std::string& id, std::vector<std::string> traits) {
    auto attribute = std::make_shared<WishAttributeDef>();
    attribute->defID = id;
    attribute->wishTraits = std::move(traits);
    defs_[id] = attribute;
  }
  // The test model with every trait node active, the fox tails with children Tail1..Tail9 and
  // a tip whose name ends in a letter.
  static GameObject* FantasyModel() {
    // New objects start active, so a node found inactive in a test was switched off by the body's
    // own code.
    GameObject* model = actortest::Model();
    Transform* root = model->transform()->Find("Root");
    for (const char* name : kFantasyNodes) GameObject::Create(name)->transform()->SetParent(root, false);
    Transform* tails = root->Find("Tails_Fox");
    for (int i = 1; i <= 9; ++i)
      GameObject::Create("Tail" + std::to_string(i))->transform()->SetParent(tails, false);
    GameObject::Create("TailTip")->transform()->SetParent(tails, false);
    return model;
  }
  // Puts a new model in the cache under bundle id plus quality, "wolf" + "High", and runs the
  // build to its end. A fresh model per call keeps nodes switched by one build out of the next.
  // Afterwards actor_ points to the newest actor.
  ActorMesh* BuiltWith(const std::string& animalId, const ActorInfo::AttributeMap& attributes) {
    cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", FantasyModel(), false);
    GameObject* go = GameObject::Create("(Avatar) Fantasy");
    actor_ = go->AddComponent<ActorBase>();
    actor_->SetQualities(AssetQualityLevel::High);
    auto record = std::make_shared<AvatarInfo>(1);
    record->setDefID(animalId);
    // The attributes must be on the record before StartBuild, because the build switches the nodes
    // by them.
    record->Attributes = attributes;
    actor_->setInfo(record);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    mesh->SetAvatarDef(AvatarChartData::GetDefWithDefID(animalId));
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a pointer. A failed build is therefore reported, and the mesh is still
    // returned.
    EXPECT_TRUE(Frames([&] { return build.IsFinished(); }));
    EXPECT_TRUE(mesh->finishedBuilding()) << t_->log().Dump();
    return mesh;
  }
  // The name may be a path below "Root", such as "Tails_Fox/Tail3". A missing node gives null, and
  // the tests dereference the result directly, so they may only ask for nodes the model has.
  static GameObject* Node(ActorMesh* mesh, const std::string& name) {
    Transform* found = mesh->MeshObject()->transform()->Find("Root/" + name);
    return found ? found->gameObject() : nullptr;
  }
  // Keeps the order and any repeats of the list, so comparing the result checks both. A node
  // destroyed since it was listed appears as "(gone)" instead of being dereferenced.
  static std::vector<std::string> FantasyNames(const ActorMesh* mesh) {
    std::vector<std::string> names;
    for (const auto& node : mesh->FantasyNodes()) names.push_back(node ? node->gameObject()->name() : "(gone)");
    return names;
  }

  std::map<std::string, std::shared_ptr<BaseDef>> defs_;
  std::function<std::shared_ptr<BaseDef>(InventoryType, std::string_view)> previousGetDef_;
};

// The attribute lists both wing traits and the record chooses "90002". Its node is shown, the node
// of the unchosen "90001" is hidden, and both are listed in the attribute's order.
TEST_F(ActorMeshFantasyTest, ADragonsWingTraitShowsItsExactNodeAndHidesItsSiblings) {
  ActorMesh* mesh = BuiltWith("87807", {{"88239", "90002"}});
  EXPECT_TRUE(Node(mesh, "Wings_Feather")->activeSelf());
  EXPECT_FALSE(Node(mesh, "Wings_Bat")->activeSelf());
  EXPECT_TRUE(Node(mesh, "Wings_Bat_Tip")->activeSelf()) << "a name that only contains the trait's is left alone";
  EXPECT_EQ(FantasyNames(mesh), (std::vector<std::string>{"Wings_Bat", "Wings_Feather"}));
  // The next build starts the list again.
  mesh->SetAttributes();
  // A second pass that appended to the old list would give four names here.
  EXPECT_EQ(FantasyNames(mesh), (std::vector<std::string>{"Wings_Bat", "Wings_Feather"}));
}

TEST_F(ActorMeshFantasyTest, AUnicornsHornTypeSwitchesItsEffectNodesAndItsLength) {
  ActorMesh* mesh = BuiltWith("84336", {{"85375", "90011"}, {"85376", "90022"}});
  // Effect nodes under the "Animated" base beside the model.
  Transform* base = mesh->baseTransform();
  ASSERT_NE(base, nullptr);
  // The effect nodes can only be added once the build has made the base, so SetAttributes has to
  // run again to switch them. Each is named "FX_" plus the node name of its horn trait.
  for (const char* name : {"FX_Horn_Spiral", "FX_Horn_Crystal"}) GameObject::Create(name)->transform()->SetParent(base, false);
  mesh->SetAttributes();
  EXPECT_TRUE(Node(mesh, "Horn_Spiral")->activeSelf());
  EXPECT_FALSE(Node(mesh, "Horn_Crystal")->activeSelf());
  EXPECT_TRUE(base->Find("FX_Horn_Spiral")->gameObject()->activeSelf());
  EXPECT_FALSE(base->Find("FX_Horn_Crystal")->gameObject()->activeSelf());
  // The length applies to the chosen horn type: "Horn_Spiral" with "_Long" leaves the long horn
  // shown and hides the short one.
  EXPECT_TRUE(Node(mesh, "Horn_Spiral_Long")->activeSelf());
  EXPECT_FALSE(Node(mesh, "Horn_Spiral_Short")->activeSelf());
  // The switch of "85375" appends every node containing "Horn_Spiral" whose name is exactly it;
  // the length appends the short and long horns; effect nodes are not listed.
  EXPECT_EQ(FantasyNames(mesh),
            (std::vector<std::string>{"Horn_Spiral", "Horn_Crystal", "Horn_Spiral_Short", "Horn_Spiral_Long"}));
}

TEST_F(ActorMeshFantasyTest, AKitsunesTailCountShowsThatManyNumberedTails) {
  struct Case {
    const char* trait;
    int shown;
  } cases[] = {{"100126", 5}, {"100127", 7}, {"90099", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trait);
    ActorMesh* mesh = BuiltWith("99875", {{"100043", "90031"}, {"100046", c.trait}});
    // For "100126" the limit is 5: Tail1 to Tail5 must be active and Tail6 to Tail9 inactive.
    for (int i = 1; i <= 9; ++i)
      EXPECT_EQ(Node(mesh, "Tails_Fox/Tail" + std::to_string(i))->activeSelf(), i <= c.shown) << "tail " << i;
    EXPECT_TRUE(Node(mesh, "Tails_Fox/TailTip")->activeSelf());
    std::vector<std::string> expected = {"Tails_Fox"};  // the switch of "100043"
    // Only shown tails are listed, unlike the wing and horn switches, which list hidden siblings
    // too. For "90099" the list is Tails_Fox, Tail1, Tail2, Tail3.
    for (int i = 1; i <= c.shown; ++i) expected.push_back("Tail" + std::to_string(i));
    EXPECT_EQ(FantasyNames(mesh), expected) << "the tip is no fantasy node";
    // Removed at once, so the next case does not build beside this actor.
    Engine::Object::DestroyImmediate(mesh->gameObject());
  }
}

TEST_F(ActorMeshFantasyTest, TheSizeTraitScalesTheAnimalAndOtherSpeciesIgnoreUnicornTraits) {
  ActorMesh* unicorn = BuiltWith("84331", {{"85374", "90041"}});
  EXPECT_FLOAT_EQ(unicorn->FantasySizeScale(), 2);
  // Def scale 0.75 times the trait's factor 2.
  EXPECT_FLOAT_EQ(unicorn->baseTransform()->localScale().x, 1.5f);
  // A size trait the def does not list gives 1, and the base shows the animal scale alone.
  actor_->info()->Attributes = {{"85374", "90042"}};
  unicorn->SetAttributes();
  EXPECT_FLOAT_EQ(unicorn->FantasySizeScale(), 1);
  // The scale is worked out anew from the def: 0.75 times 1. Multiplying the new factor onto the
  // old result would have left 1.5.
  EXPECT_FLOAT_EQ(unicorn->baseTransform()->localScale().x, 0.75f);
  // A griffin holding the unicorn's horn type leaves the horn nodes as they are.
  ActorMesh* griffin = BuiltWith("91384", {{"85375", "90012"}});
  // The trait "90012" names "Horn_Crystal", so on a unicorn it would hide "Horn_Spiral". Here both
  // stay active and nothing is listed.
  EXPECT_TRUE(Node(griffin, "Horn_Spiral")->activeSelf());
  EXPECT_TRUE(Node(griffin, "Horn_Crystal")->activeSelf());
  EXPECT_TRUE(griffin->FantasyNodes().empty());
}

TEST_F(ActorMeshFantasyTest, TheTailPiecesStartStaggeredWithTheMiddleOneLast) {
  // A tail accessory on the multi-tail animal with nine tails: eight extra pieces.
  const std::string data = "assets/bundledassets/avataraccessories/tail/data/";
  // The bundles are written to their cache paths before the accessory is attached, because
  // attaching reads them. This one names "Model1" as the default, which leads to the quality
  // bundle written next, whose "hq" entry gives the prefab's path.
  WriteBytes(*Def("android_avataraccessories_tail_data")->BundleCacheFilePath(),
             EncodeBundle({{7, data + "data.asset", R"({"type":"AvatarAccessoryDataObject"})",
                            R"({"defaultBundleID":"Model1"})"}}));
  const std::string quality = "assets/bundledassets/avataraccessories/tail/model1/dataquality/";
  WriteBytes(*Def("android_avataraccessories_tail_model1_dataquality")->BundleCacheFilePath(),
             EncodeBundle({{7, quality + "dataquality.asset", R"({"type":"DataQuality"})",
                            R"({"hq":{"asset":")" + quality + R"(piece.prefab"}})"},
                           {1, quality + "piece.prefab", "", R"({"name":"Tail"})"}}));
  auto def = std::make_shared<AvatarAccessoryDef>();
  def->defID = "9401";
  def->defName = "Acc_tail_9401";
  def->bundleID = "tail";
  def->fullBundleID = "/avataraccessories/tail/";
  def->attachPoint = ActorMeshAccessoryAttachPoint::tail;
  def->attachPoint2 = def->attachPoint3 = ActorMeshAccessoryAttachPoint::none;
  def->belongsToSet = "-1";
  AvatarAccessoryChartData::instance()->CacheDef(def);
  ActorMesh* mesh = BuiltWith("99875", {{"100046", "100128"}});
  auto info = std::make_shared<ClothingInfo>(def, "2965", "2966", "2967", "-1");
  info->invId = 1;
  // The callback writes to this local by reference, so the coroutine has to finish before the test
  // goes on. It stays null if no accessory is delivered.
  ActorMeshAttachedAccessory* tail = nullptr;
  const Engine::Coroutine run = GCR::instance()->StartCoroutine(
      mesh->AttachAccessoryWithInfo(info, [&tail](ActorMeshAttachedAccessory* r) { tail = r; }, false));
  ASSERT_TRUE(Frames([&] { return run.IsFinished(); }));
  ASSERT_NE(tail, nullptr);
  ASSERT_EQ(tail->accObjExtras.size(), 8u);
  // Four more pieces, one of them without an animation; every animated one gets a clip below it.
  for (int i = 0; i < 4; ++i) tail->accObjExtras.emplace_back(GameObject::Create("Extra" + std::to_string(i)));
  std::vector<Engine::Animation*> animations;
  for (size_t k = 0; k < tail->accObjExtras.size(); ++k) {
    if (k == 8) {
      // The null entry keeps this list in step with accObjExtras and with the expected times.
      animations.push_back(nullptr);
      continue;
    }
    // The animation sits on a child of the piece, so it is found only if the search goes below the
    // piece itself.
    GameObject* holder = GameObject::Create("Sway");
    holder->transform()->SetParent(tail->accObjExtras[k]->transform(), false);
    auto* animation = holder->AddComponent<Engine::Animation>();
    for (const char* name : {"Sway", "Curl"}) {
      auto clip = std::make_shared<Engine::AnimationClip>(name);
      clip->legacy = true;
      animation->AddClip(clip);
    }
    animations.push_back(animation);
  }
  mesh->ApplyAnimationDelayToKitsuneTailAnimations();
  // A clip starting at -0.3 needs 0.3 seconds to reach its beginning, so piece 4 moves last. The
  // times rise by 0.1 for every two places away from it: pieces 3 and 2 have -0.2, pieces 1 and 0
  // have -0.1. The entry for piece 8 is never compared, as it has no animation.
  const double expected[] = {-0.1, -0.1, -0.2, -0.2, -0.3, -0.2, -0.2, -0.1, 0, 0, 0, 0.1};
  for (size_t k = 0; k < animations.size(); ++k) {
    if (!animations[k]) continue;
    for (const char* name : {"Sway", "Curl"}) EXPECT_NEAR(animations[k]->GetState(name)->time, expected[k], 1e-9) << k << name;
  }
}

}  // namespace
