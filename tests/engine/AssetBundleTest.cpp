/*
 * Exercises bundle loading from file, from memory and over frames, and checks both the objects
 * that come out and the lines that land in the log. A few component, data asset and record types
 * are declared first and registered, so that bundle data can name them and fill their fields
 * through their member tables. Fixture tests start with kinds.bundle open on a fresh TestRuntime;
 * the others build their own runtime, which has to exist before a bundle is opened. Expected
 * names, record positions and field values are tied to the contents of the test bundles, so data
 * and expectations change together. Damaged or hand-written bundles are built as bytes inside the
 * tests that need them.
 */
#include "engine/AssetBundle.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Mesh.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/BundleBytes.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"

namespace {

enum class BundlePanelMode : int32_t { Closed = 0, Open = 1, Pinned = 2 };

// A component that templates and scenes of the test bundles fill.
class BundlePanel final : public Engine::Component {
  KVRT_TYPE(BundlePanel, Component, "Tests.BundlePanel")
  KVRT_MEMBERS(BundlePanel)

 public:
  std::string title;
  // Starts at 1 and not 0, so that the broken template can show a field keeping its default when
  // its value does not read.
  int32_t slots = 1;
  float speed = 1.0f;
  Engine::Vector3 offset;
  BundlePanelMode mode = BundlePanelMode::Closed;
  std::vector<std::string> tabs;
  // The four handle types take different lookups: an object by path, a component on the object
  // found, a transform, and an asset by name.
  Engine::Ref<Engine::GameObject> focus;
  Engine::Ref<BundlePanel> partner;
  Engine::Ref<Engine::Transform> anchor;
  Engine::Ref<Engine::Texture2D> icon;
};

// The strings are the keys that bundle data uses under "fields"; the member pointers say where a
// value goes. Renaming a member is free, but renaming a key leaves existing data without a match.
Engine::MemberTable BundlePanel::MakeMemberTable() {
  return Engine::MemberTableBuilder<BundlePanel>("Tests.BundlePanel")
      .Field("title", &BundlePanel::title)
      .Field("slots", &BundlePanel::slots)
      .Field("speed", &BundlePanel::speed)
      .Field("offset", &BundlePanel::offset)
      .Field("mode", &BundlePanel::mode)
      .Field("tabs", &BundlePanel::tabs)
      .Field("focus", &BundlePanel::focus)
      .Field("partner", &BundlePanel::partner)
      .Field("anchor", &BundlePanel::anchor)
      .Field("icon", &BundlePanel::icon)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BundlePanel);

class BundleTuning final : public Engine::DataAsset {
  KVRT_TYPE(BundleTuning, DataAsset, "Tests.BundleTuning")
  KVRT_MEMBERS(BundleTuning)

 public:
  int32_t lives = 0;
  float gravity = 0;
  std::string difficulty;
};

// The key "name" fills difficulty, not the asset's own name. The data therefore yields difficulty
// "hard" while name() still answers "tuning", which shows that the two do not collide.
Engine::MemberTable BundleTuning::MakeMemberTable() {
  return Engine::MemberTableBuilder<BundleTuning>("Tests.BundleTuning")
      .Field("lives", &BundleTuning::lives)
      .Field("gravity", &BundleTuning::gravity)
      .Field("name", &BundleTuning::difficulty)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(BundleTuning);

// A data asset with handles to other assets of its bundle.
class BundleLinks final : public Engine::DataAsset {
  KVRT_TYPE(BundleLinks, DataAsset, "Tests.BundleLinks")
  KVRT_MEMBERS(BundleLinks)

 public:
  // Typed as the base Object, so it takes a handle to an asset of another kind; the data asset
  // test puts a template here.
  Engine::Ref<Engine::Object> asset;
  // Entries that cannot be resolved stay in the list as empty handles, so indexes keep matching
  // the data.
  std::vector<Engine::Ref<Engine::TextAsset>> notes;
};

Engine::MemberTable BundleLinks::MakeMemberTable() {
  return Engine::MemberTableBuilder<BundleLinks>("Tests.BundleLinks")
      .Field("asset", &BundleLinks::asset)
      .Field("notes", &BundleLinks::notes)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(BundleLinks);

// A record with handles, held once and in a list by BundleSlots.
struct BundleSlot {
  // Has a member table but neither a type declaration nor a registration, because bundle data does
  // not name this record by type: it is reached through the fields of BundleSlots.
  KVRT_MEMBERS(BundleSlot)

 public:
  std::string label;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Engine::TextAsset> note;
};

Engine::MemberTable BundleSlot::MakeMemberTable() {
  return Engine::MemberTableBuilder<BundleSlot>("Tests.BundleSlot")
      .Field("label", &BundleSlot::label)
      .Field("target", &BundleSlot::target)
      .Field("note", &BundleSlot::note)
      .Build();
}

class BundleSlots final : public Engine::Component {
  KVRT_TYPE(BundleSlots, Component, "Tests.BundleSlots")
  KVRT_MEMBERS(BundleSlots)

 public:
  BundleSlot main;
  std::vector<BundleSlot> slots;
};

// Both fields lead into the table of BundleSlot, one directly and one through a list. A handle
// that fails inside a record is logged with the record's field name but the component as owner, as
// in 'target' of Slots.Tests.BundleSlots.
Engine::MemberTable BundleSlots::MakeMemberTable() {
  return Engine::MemberTableBuilder<BundleSlots>("Tests.BundleSlots")
      .Field("main", &BundleSlots::main)
      .Field("slots", &BundleSlots::slots)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BundleSlots);

using namespace Engine;

// Runs frames until `done` holds, sleeping a little between them so that pool workers get on;
// false after about five seconds.
template <class F>
bool FramesUntil(TestRuntime& t, F done) {
  for (int i = 0; i < 5000; ++i) {
    if (done()) return true;
    t.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// Written in lower case because that is how a bundle lists its names; tests append the rest of the
// path.
const std::string kKinds = "assets/bundledassets/test/kinds/";
const std::string kLevelScene = "assets/bundledassets/test/level/bundletestlevel.scene";

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty vector, so callers check the size before they index into it.
std::vector<uint8_t> ReadBundleBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts a valid checksum on edited bytes, so that the check behind it is the one that answers.
void Reseal(std::vector<uint8_t>& bytes) {
  const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size() - 4));
  for (size_t i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here keeps the test body from running, so the tests can use bundle_
    // without checking it again.
    bundle_ = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("kinds.bundle"));
    ASSERT_NE(bundle_, nullptr) << t_.log().Dump();
  }
  // Declared before bundle_ and built before SetUp, so the runtime and its log are there when the
  // bundle is opened.
  TestRuntime t_;
  // Not owned by the fixture. Unloading ends the bundle, so a test that does so clears this
  // pointer or stops using it.
  AssetBundle* bundle_ = nullptr;
};

TEST_F(AssetBundleTest, ListsLowerCaseProjectPathsWithTheMainAssetFirst) {
  // Comparing whole vectors checks the order too. window.prefab leads although broken.prefab sorts
  // before it, since it is the main asset; the others follow alphabetically. Later tests lean on
  // these positions: index 2 is the texture and index 4 the text.
  EXPECT_EQ(bundle_->GetAllAssetNames(), (std::vector<std::string>{
                                             kKinds + "window.prefab",
                                             kKinds + "broken.prefab",
                                             kKinds + "icons/badge.png",
                                             kKinds + "icons/badge.sprite",
                                             kKinds + "notes.txt",
                                             kKinds + "quad.mesh",
                                             kKinds + "tuning.asset",
                                         }));
  EXPECT_FALSE(bundle_->isStreamedSceneAssetBundle());
  EXPECT_TRUE(bundle_->GetAllScenePaths().empty());
  EXPECT_EQ(bundle_->name(), "kinds.bundle");
  // Lookup ignores letter case but wants the full project path; a bare file name is not enough.
  EXPECT_TRUE(bundle_->Contains("Assets/BundledAssets/Test/Kinds/Notes.txt"));
  EXPECT_FALSE(bundle_->Contains("notes.txt"));
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<AssetBundle*>{bundle_});
}

TEST_F(AssetBundleTest, TemplateKeepsItsHierarchyTransformsAndComponentFields) {
  auto* root = bundle_->LoadAsset<GameObject>(kKinds + "window.prefab");
  ASSERT_NE(root, nullptr) << t_.log().Dump();
  EXPECT_EQ(root->name(), "UI_TestWindow");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->tag(), "Window");
  // These numbers have exact binary forms, so they can be compared without a tolerance.
  EXPECT_EQ(root->transform()->localPosition(), Vector3(1.5f, -2.0f, 0.25f));
  EXPECT_EQ(root->transform()->localScale(), Vector3(2.0f, 2.0f, 1.0f));
  EXPECT_EQ(root->transform()->localRotation(), Quaternion::Euler(0, 90, 0));

  auto* panel = root->GetComponent<BundlePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, "Shop");
  EXPECT_EQ(panel->slots, 6);
  EXPECT_EQ(panel->speed, 0.5f);
  EXPECT_EQ(panel->offset, Vector3(1, 2, 3));
  EXPECT_EQ(panel->mode, BundlePanelMode::Pinned);
  EXPECT_EQ(panel->tabs, (std::vector<std::string>{"hats", "shoes"}));

  ASSERT_EQ(root->children().size(), 2u);
  GameObject* header = root->children()[0].get();
  EXPECT_EQ(header->name(), "Header");
  EXPECT_EQ(root->children()[1]->name(), "Body");
  ASSERT_EQ(header->children().size(), 1u);
  // Two levels below the root, which makes the focus handle below prove that a path can pass
  // through a child and not just name a direct one.
  GameObject* label = header->children()[0].get();
  EXPECT_EQ(label->name(), "Label");
  EXPECT_FALSE(label->activeSelf());
  EXPECT_EQ(label->transform()->localPosition(), Vector3(0, 10, 0));
  ASSERT_NE(label->GetComponent<BundlePanel>(), nullptr);  // found by its short name
  EXPECT_EQ(label->GetComponent<BundlePanel>()->title, "Label");

  // Handles: an object by its path below the root, the first component of the field's type on it,
  // the root's transform, an asset of the bundle.
  EXPECT_EQ(panel->focus.get(), label);
  EXPECT_EQ(panel->partner.get(), label->GetComponent<BundlePanel>());
  EXPECT_EQ(panel->anchor.get(), root->transform());
  // Loading the same name again returns the object already made, so equal pointers mean that the
  // template shares the bundle's texture and has no private one.
  EXPECT_EQ(panel->icon.get(), bundle_->LoadAsset<Texture2D>(kKinds + "icons/badge.png"));

  // A template is copied like any other: the copy is awake in the active scene, and its handles
  // point into the copy.
  GameObject* copy = GameObject::Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<BundlePanel>();
  EXPECT_EQ(copied->tabs, (std::vector<std::string>{"hats", "shoes"}));
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(copied->focus.get(), copy->children()[0]->children()[0].get());
  // The icon is an asset outside the hierarchy, so unlike focus it is not redirected: copy and
  // template share one texture.
  EXPECT_EQ(copied->icon.get(), panel->icon.get());
  // An empty log is part of the result, since fields or handles that cannot be read are reported
  // there while the load itself still succeeds.
  EXPECT_TRUE(t_.log().Lines().empty()) << t_.log().Dump();
}

// A fault in a template costs the part it sits in and not the whole load: the root comes back,
// readable fields are filled, and a log line tells what was dropped.
TEST_F(AssetBundleTest, TemplateLeavesOutWhatDoesNotReadAndSaysSo) {
  auto* root = bundle_->LoadAsset<GameObject>(kKinds + "broken.prefab");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(t_.log().Contains("the component type 'Game.NotRegistered' of 'Broken' is not registered")) << t_.log().Dump();
  auto* panel = root->GetComponent<BundlePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, "kept");
  EXPECT_EQ(panel->slots, 1);  // "many" is not a number: left as it was
  EXPECT_TRUE(t_.log().Contains("'layer' is not a layer number 0..31")) << t_.log().Dump();
  ASSERT_EQ(root->children().size(), 1u);
  EXPECT_EQ(root->children()[0]->name(), "GoodChild");
  // Rotations are made unit length; one of no length turns nothing.
  EXPECT_EQ(root->children()[0]->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
  // A zero-length quaternion cannot be normalized, so identity takes its place.
  EXPECT_EQ(root->transform()->localRotation(), Quaternion::identity());

  // The owner in these messages is the object's name, a dot and the component's registered name,
  // here Broken.Tests.BundlePanel. The four messages cover a missing object, an object without the
  // wanted component, an asset of another type and a malformed handle.
  const std::string prefix = "AssetBundle: 'assets/bundledassets/test/kinds/broken.prefab': the field ";
  EXPECT_TRUE(t_.log().Contains(prefix + "'focus' of Broken.Tests.BundlePanel is left empty: no object 'Nowhere'"));
  EXPECT_TRUE(t_.log().Contains(prefix + "'partner' of Broken.Tests.BundlePanel is left empty: the object 'GoodChild' has nothing of the field's type"));
  EXPECT_TRUE(t_.log().Contains(prefix + "'icon' of Broken.Tests.BundlePanel is left empty: the asset 'assets/bundledassets/test/kinds/notes.txt' is not of the field's type"));
  EXPECT_TRUE(t_.log().Contains(prefix + "'anchor' of Broken.Tests.BundlePanel is left empty: a handle is {\"ref\": path} or {\"asset\": name}"))
      << t_.log().Dump();
  // Any filled handle makes the whole expression true, so it passes just when all four are empty.
  EXPECT_FALSE(panel->focus || panel->partner || panel->icon || panel->anchor);
}

TEST_F(AssetBundleTest, TexturesSpritesMeshesTextsAndDataAssetsReadBack) {
  auto* texture = bundle_->LoadAsset<Texture2D>(kKinds + "icons/badge.png");
  ASSERT_NE(texture, nullptr) << t_.log().Dump();
  // The name is the file name without folder and extension.
  EXPECT_EQ(texture->name(), "badge");
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->wrapMode, TextureWrapMode::Clamp);
  EXPECT_EQ(texture->filterMode, FilterMode::Point);
  // The file's first row is the top one: red, green, blue, white over a transparent row.
  EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));
  EXPECT_EQ(texture->GetPixel(3, 1), Color(1, 1, 1, 1));
  EXPECT_EQ(texture->GetPixel(2, 0), Color(0, 0, 0, 0));

  auto* sprite = bundle_->LoadAsset<Sprite>(kKinds + "icons/badge.sprite");
  ASSERT_NE(sprite, nullptr) << t_.log().Dump();
  // The sprite refers to the texture by asset, and resolving it gives the very object loaded above
  // instead of a second copy.
  EXPECT_EQ(sprite->texture(), texture);
  // On the texture 4 pixels wide, x = 1 with width 2 covers columns 1 and 2; the full height of 2
  // is used.
  EXPECT_EQ(sprite->rect().x, 1.0f);
  EXPECT_EQ(sprite->rect().width, 2.0f);
  EXPECT_EQ(sprite->rect().height, 2.0f);
  EXPECT_EQ(sprite->pivot(), Vector2(1.0f, 0.0f));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);

  auto* mesh = bundle_->LoadAsset<Mesh>(kKinds + "quad.mesh");
  ASSERT_NE(mesh, nullptr) << t_.log().Dump();
  EXPECT_EQ(mesh->name(), "quad");
  EXPECT_EQ(mesh->vertices(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh->uv()[2], Vector2(1, 1));
  // Two triangles share the diagonal between vertices 0 and 2. Index order matters as well as
  // content, because it sets which way a face looks.
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
  // The centre is the midpoint of the vertex extents: x and y run from 0 to 1, giving 0.5, and z
  // is flat at 0.
  EXPECT_EQ(mesh->bounds().center, Vector3(0.5f, 0.5f, 0));

  auto* text = bundle_->LoadAsset<TextAsset>(kKinds + "notes.txt");
  ASSERT_NE(text, nullptr);
  // The escaped bytes are the UTF-8 form of one non-ASCII letter, so this also checks that text
  // passes through byte for byte, the final newline included.
  EXPECT_EQ(text->text(), "line one\nzweite Zeile \xc3\xa4\n");

  auto* tuning = bundle_->LoadAsset<BundleTuning>(kKinds + "tuning.asset");
  ASSERT_NE(tuning, nullptr) << t_.log().Dump();
  EXPECT_EQ(tuning->name(), "tuning");
  EXPECT_EQ(tuning->lives, 3);
  EXPECT_EQ(tuning->gravity, -9.5f);
  EXPECT_EQ(tuning->difficulty, "hard");
  EXPECT_TRUE(t_.log().Lines().empty()) << t_.log().Dump();
}

TEST_F(AssetBundleTest, LoadsAnAssetOnceAndAnswersNoneForAnotherType) {
  // The mixed-case path makes the first load and the lower-case one asks again; equal pointers
  // show that the case is folded before the lookup for loaded objects.
  Object* first = bundle_->LoadAsset("Assets/BundledAssets/Test/Kinds/Icons/Badge.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(bundle_->LoadAsset<Texture2D>(kKinds + "icons/badge.png"), first);
  // The asset exists but is no Mesh, so the answer is null and not a wrongly typed pointer.
  EXPECT_EQ(bundle_->LoadAsset<Mesh>(kKinds + "icons/badge.png"), nullptr);

  EXPECT_EQ(bundle_->LoadAsset(kKinds + "missing.png"), nullptr);
  EXPECT_TRUE(t_.log().Contains("AssetBundle: 'kinds.bundle' has no asset 'assets/bundledassets/test/kinds/missing.png'"));

  // Results come in the order of GetAllAssetNames, hence the texture at index 2, and objects that
  // were already loaded are reused instead of made anew.
  const std::vector<Object*> all = bundle_->LoadAllAssets();
  EXPECT_EQ(all.size(), 7u);
  EXPECT_EQ(all[2], first);
  EXPECT_EQ(bundle_->LoadAllAssets(Texture2D::StaticType()), std::vector<Object*>{first});
}

TEST_F(AssetBundleTest, LoadAssetAsyncCompletesInTheNextFrame) {
  // The request is queued, not run: it has no asset until a frame passes, even though the bundle
  // is already open.
  auto request = bundle_->LoadAssetAsync(kKinds + "notes.txt", TextAsset::StaticType());
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->asset(), nullptr);
  t_.Frames(1);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->asset(), bundle_->LoadAsset(kKinds + "notes.txt"));

  // A bundle closed before the load runs gives none.
  auto late = bundle_->LoadAssetAsync(kKinds + "quad.mesh");
  // Must come between the request and the frame, so that the load finds its bundle gone. The
  // request still finishes, with no asset, and whoever waits on isDone does not hang.
  bundle_->Unload(false);
  t_.Frames(1);
  EXPECT_TRUE(late->isDone());
  EXPECT_EQ(late->asset(), nullptr);
}

TEST_F(AssetBundleTest, UnloadClosesTheBundleAndDestroysMadeAssetsOnlyWhenAsked) {
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "unload with loaded objects" : "unload keeping loaded objects");
    // The first round uses the bundle from SetUp. The second opens it anew, because the round
    // before set the pointer to null.
    if (!bundle_) bundle_ = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("kinds.bundle"));
    ASSERT_NE(bundle_, nullptr);
    // Handles turn empty when their object is destroyed, which makes them fit for asking after an
    // unload; raw pointers could not tell.
    Ref<AssetBundle> bundle(bundle_);
    Ref<Texture2D> texture(bundle_->LoadAsset<Texture2D>(kKinds + "icons/badge.png"));
    Ref<Sprite> sprite(bundle_->LoadAsset<Sprite>(kKinds + "icons/badge.sprite"));
    Ref<GameObject> templ(bundle_->LoadAsset<GameObject>(kKinds + "window.prefab"));
    Ref<GameObject> copy(GameObject::Instantiate(*templ));
    ASSERT_TRUE(texture && sprite && templ && copy);

    bundle_->Unload(all);
    bundle_ = nullptr;
    EXPECT_FALSE(bundle);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // With all = false the expected value is true, so the assets must survive; with all = true
    // they must be gone.
    EXPECT_EQ(static_cast<bool>(texture), !all);
    EXPECT_EQ(static_cast<bool>(sprite), !all);
    EXPECT_EQ(static_cast<bool>(templ), !all);
    EXPECT_TRUE(copy);  // copies belong to the scene
    if (!all) {
      EXPECT_EQ(texture->width(), 4);
      // Opened again, the bundle makes new objects.
      AssetBundle* again = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("kinds.bundle"));
      ASSERT_NE(again, nullptr);
      EXPECT_NE(again->LoadAsset<Texture2D>(kKinds + "icons/badge.png"), texture.get());
      // Has to be closed before the next round, which expects no open bundle after its own unload.
      // Destroying this bundle's objects leaves the texture of the first opening alone, since a
      // closed bundle made it.
      again->Unload(true);
      EXPECT_TRUE(texture);
    }
  }
}

// What a bundle unloaded without its objects leaves is freed by the next clean-up once no handle
// points at it; handles that a template's components hold into the template itself do not count.
TEST_F(AssetBundleTest, UnusedAssetsFreesWhatAnUnloadedBundleLeftOnceNothingHoldsIt) {
  // A raw pointer on purpose: a Ref held by the test would count as a use and keep the template
  // from being freed.
  GameObject* templ = bundle_->LoadAsset<GameObject>(kKinds + "window.prefab");
  ASSERT_NE(templ, nullptr);
  ASSERT_NE(bundle_->LoadAsset<Sprite>(kKinds + "icons/badge.sprite"), nullptr);
  Ref<GameObject> copy(GameObject::Instantiate(*templ));  // its icon is the bundle's texture
  Ref<BundlePanel> childPanel(templ->children()[0]->children()[0]->GetComponent<BundlePanel>());
  ASSERT_TRUE(copy && childPanel);
  bundle_->Unload(false);
  bundle_ = nullptr;
  // The template, its icon texture and the sprite.
  EXPECT_EQ(Resources::leftAssetCount(), 3u);

  // A handle to a component deep in the template keeps the whole template.
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(childPanel);
  EXPECT_EQ(Resources::leftAssetCount(), 2u);  // the sprite went
  childPanel = nullptr;

  // The copy's handle keeps the texture, not the template.
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::leftAssetCount(), 1u);
  ASSERT_TRUE(copy->GetComponent<BundlePanel>()->icon);
  EXPECT_EQ(copy->GetComponent<BundlePanel>()->icon->width(), 4);

  // The copy held the last handle to the texture, so destroying it lets the third clean-up bring
  // the count to 0.
  Object::DestroyImmediate(copy.get());
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::leftAssetCount(), 0u);
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 3u);
}

TEST_F(AssetBundleTest, UnloadAllClosesEveryBundle) {
  // Opened next to the fixture's bundle, so that two are open and one of them has a scene
  // registered; closing all must undo that registration too.
  AssetBundle* level = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("level.bundle"));
  ASSERT_NE(level, nullptr);
  Ref<TextAsset> text(bundle_->LoadAsset<TextAsset>(kKinds + "notes.txt"));
  AssetBundle::UnloadAllAssetBundles(true);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_FALSE(text);
  EXPECT_FALSE(SceneManager::HasScene("BundleTestLevel"));
}

TEST(AssetBundleLevelTest, ScenesAreLoadableByNameWhileTheBundleIsOpen) {
  TestRuntime t;
  AssetBundle* bundle = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("level.bundle"));
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
  EXPECT_TRUE(bundle->GetAllAssetNames().empty());
  EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{kLevelScene});
  // The scene name keeps its capitals although the listed path is lower case, so it cannot be cut
  // out of that path.
  EXPECT_EQ(bundle->GetAllSceneNames(), std::vector<std::string>{"BundleTestLevel"});
  EXPECT_TRUE(bundle->Contains(kLevelScene));
  // Contains answers true for the scene path, yet a scene does not load as an asset: it is reached
  // through SceneManager.
  EXPECT_EQ(bundle->LoadAsset(kLevelScene), nullptr);
  ASSERT_TRUE(SceneManager::HasScene("BundleTestLevel"));

  // The same scene twice cannot be registered: a second open is refused.
  EXPECT_EQ(AssetBundle::LoadFromFile(TestSupport::TestBundlePath("level.bundle")), nullptr);
  EXPECT_TRUE(t.log().Contains("refused: the scene 'BundleTestLevel' is already registered")) << t.log().Dump();

  auto op = SceneManager::LoadSceneAsync("BundleTestLevel");
  t.Frames(1);
  ASSERT_TRUE(op->isDone());
  GameObject* spawn = GameObject::Find("Spawn");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->scene()->name(), "BundleTestLevel");
  EXPECT_EQ(spawn->transform()->localPosition(), Vector3(4, 0, -3));
  ASSERT_NE(spawn->GetComponent<BundlePanel>(), nullptr);
  EXPECT_EQ(spawn->GetComponent<BundlePanel>()->title, "spawn");
  EXPECT_NE(GameObject::Find("Spawn/Marker"), nullptr);
  EXPECT_NE(GameObject::Find("Sky"), nullptr);
  // A scene's paths name a root first; a scene is no asset.
  EXPECT_EQ(spawn->GetComponent<BundlePanel>()->focus.get(), GameObject::Find("Sky"));
  EXPECT_EQ(spawn->GetComponent<BundlePanel>()->anchor.get(), GameObject::Find("Spawn/Marker")->transform());
  EXPECT_FALSE(spawn->GetComponent<BundlePanel>()->icon);
  EXPECT_TRUE(t.log().Contains("the field 'icon' of Spawn.Tests.BundlePanel is left empty: no asset 'assets/bundledassets/test/level/bundletestlevel.scene'"))
      << t.log().Dump();

  // Unloading takes the scene's name out of the registry but does not touch objects of a scene
  // that is already loaded, so a later load by name fails with a log line.
  bundle->Unload(false);
  EXPECT_FALSE(SceneManager::HasScene("BundleTestLevel"));
  EXPECT_NE(GameObject::Find("Spawn"), nullptr);  // the loaded scene stays
  SceneManager::LoadScene("BundleTestLevel");
  t.Frames(1);
  EXPECT_TRUE(t.log().Contains("Scene 'BundleTestLevel' couldn't be loaded because it is not registered"));
}

TEST(AssetBundleOpenTest, OpensOverFramesOnThePool) {
  // With no workers the open must still finish while frames run; with two it may finish on another
  // thread at a moment the test cannot predict.
  for (const int workers : {0, 2}) {
    SCOPED_TRACE("workers " + std::to_string(workers));
    RuntimeOptions options;
    options.threadPoolWorkers = workers;
    // Built inside the loop, so every round begins with its own pool, an empty log and no open
    // bundle.
    TestRuntime t(1.0 / 60.0, options);
    auto request = AssetBundle::LoadFromFileAsync(TestSupport::TestBundlePath("kinds.bundle"));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->assetBundle(), nullptr);
    // Waits on the condition instead of a fixed number of frames, because the time the pool needs
    // varies.
    ASSERT_TRUE(FramesUntil(t, [&] { return request->isDone(); }));
    ASSERT_NE(request->assetBundle(), nullptr) << t.log().Dump();
    EXPECT_EQ(request->assetBundle()->GetAllAssetNames().size(), 7u);
    EXPECT_EQ(request->progress(), 1.0f);

    // A failed open also ends as done. Callers tell it from success by the null bundle, and the
    // reason is in the log.
    auto refused = AssetBundle::LoadFromFileAsync(t.dataRoot() / "missing.bundle");
    ASSERT_TRUE(FramesUntil(t, [&] { return refused->isDone(); }));
    EXPECT_EQ(refused->assetBundle(), nullptr);
    EXPECT_TRUE(t.log().Contains("missing.bundle' refused: cannot be read")) << t.log().Dump();
  }
}

TEST(AssetBundleOpenTest, RefusesDamagedFilesWithTheFault) {
  TestRuntime t;
  const std::vector<uint8_t> good = ReadBundleBytes(TestSupport::TestBundlePath("kinds.bundle"));
  // The cases below index into these bytes, and the last part writes the first 100 of them to a
  // file, so a short or unread file has to stop the test here.
  ASSERT_GT(good.size(), 100u);
  // Gives the offset of the first occurrence. The name must be in the file: a miss returns
  // good.size(), which is past the last byte. It searches the untouched bytes, so edits to a copy
  // do not move the result.
  const auto nameAt = [&](std::string_view name) {
    const auto it = std::search(good.begin(), good.end(), name.begin(), name.end());
    return static_cast<size_t>(it - good.begin());
  };
  struct Case {
    // Also passed as the bundle's name when loading, which is why it turns up in the expected log
    // line.
    const char* label;
    std::vector<uint8_t> bytes;
    const char* fault;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "truncated: 0 bytes is shorter than a header"});
  cases.push_back({"cut in the header", {good.begin(), good.begin() + 20}, "truncated: 20 bytes"});
  // The checksum no longer fits either, but the length is compared first and gives the message.
  cases.push_back({"cut in the data", {good.begin(), good.end() - 10}, "truncated or padded"});
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  cases.push_back({"one byte more", longer, "truncated or padded"});
  std::vector<uint8_t> flipped = good;
  // Turns over one bit and keeps the length, and the bytes are not resealed, so the checksum is
  // what answers.
  flipped[good.size() - 20] ^= 0x40;
  cases.push_back({"a flipped byte", flipped, "corrupt: the checksum does not match"});
  std::vector<uint8_t> magic = good;
  // Left without a new checksum, yet the fault named is the magic: it is tested before the
  // checksum.
  magic[0] = 'X';
  cases.push_back({"another magic", magic, "not a bundle file"});
  std::vector<uint8_t> version = good;
  version[8] = 2;
  Reseal(version);
  cases.push_back({"version 2", version, "format version 2, this program reads version 1"});
  std::vector<uint8_t> upper = good;
  // Records are numbered from 0, so notes.txt, fifth in the listing, is record 4.
  upper[nameAt("notes.txt")] = 'N';
  Reseal(upper);
  cases.push_back({"an upper-case name", upper, "record 4 has a name that is not a lower-case project path"});
  std::vector<uint8_t> climbing = good;
  std::memcpy(&climbing[nameAt("notes.txt")], "..", 2);
  // Starts one byte early, on the slash before the name, and so overwrites the two dots with the
  // same dots. The path ends in "kinds/../es.txt", as long as before, so no length in the file has
  // to change.
  std::memcpy(&climbing[nameAt("notes.txt") - 1], "/../", 4);
  Reseal(climbing);
  cases.push_back({"a name with ..", climbing, "record 4 has a name that is not a lower-case project path"});
  std::vector<uint8_t> kind = good;
  // Byte 32 is where the first record begins, with its kind.
  kind[32] = 15;
  Reseal(kind);
  cases.push_back({"an unknown kind", kind, "record 0 has the unknown kind 15"});
  std::vector<uint8_t> longBlob = good;
  // The length starts at byte 40 with its lowest byte first, so byte 43 is the highest and 0x10
  // there adds 0x10000000.
  longBlob[32 + 8 + 3] = 0x10;  // the first record's blob length grows by 256 MiB
  Reseal(longBlob);
  cases.push_back({"a record past the data", longBlob, "the data ends inside record 'assets/bundledassets/test/kinds/window.prefab'"});
  std::vector<uint8_t> flags = good;
  flags[12] = 1;
  Reseal(flags);
  cases.push_back({"the level flag on assets", flags, "a level bundle without a scene"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared for every case, so that the count below sees the lines of this one alone. One error
    // means that loading stops at the first fault.
    t.log().Clear();
    EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, c.label), nullptr);
    EXPECT_TRUE(t.log().Contains("AssetBundle: '" + std::string(c.label) + "' refused: " + c.fault)) << t.log().Dump();
    EXPECT_EQ(t.log().Count("refused", LogLevel::Error), 1u);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  }

  // The file road gives the same answers.
  const auto path = t.dataRoot() / "cut.bundle";
  // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
  // before the load. 100 bytes are enough for a whole header, hence the length fault and not the
  // one about a short header.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 100);
  t.log().Clear();
  EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr);
  EXPECT_TRUE(t.log().Contains("cut.bundle' refused: truncated or padded")) << t.log().Dump();
  EXPECT_EQ(AssetBundle::LoadFromFile(t.dataRoot() / "none.bundle"), nullptr);
  EXPECT_TRUE(t.log().Contains("none.bundle' refused: cannot be read")) << t.log().Dump();
}

TEST(AssetBundleOpenTest, SampleBundlesOpen) {
  TestRuntime t;
  // A window template of plain objects (the sample loading window names the game's classes).
  AssetBundle* window = AssetBundle::LoadFromFile(TestSupport::TestBundlePath("window.bundle"));
  ASSERT_NE(window, nullptr) << t.log().Dump();
  ASSERT_FALSE(window->GetAllAssetNames().empty());
  EXPECT_EQ(window->GetAllAssetNames()[0], "assets/bundledassets/ui/windows/ui_globalwindow_loading/ui_globalwindow_loading.prefab");
  // The first name in the list is the main asset, so the window can be loaded without spelling its
  // path again.
  auto* root = window->LoadAsset<GameObject>(window->GetAllAssetNames()[0]);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "UI_GlobalWindow_Loading");
  AssetBundle* level = AssetBundle::LoadFromFile(TestSupport::SampleBundlePath("android_levels_forest.bundle"));
  ASSERT_NE(level, nullptr) << t.log().Dump();
  EXPECT_TRUE(SceneManager::HasScene("Forest"));
  EXPECT_TRUE(t.log().Lines().empty()) << t.log().Dump();
}

}  // namespace

namespace {

TEST(AssetBundleRecordHandlesTest, HandlesInsideRecordsAndListsOfRecordsAreResolved) {
  TestRuntime t;
  const std::string root = "assets/bundledassets/test/slots/";
  // The raw strings are joined around root so that asset handles carry full project paths. "Body"
  // names a child, "Missing" names nothing, and the empty path stands for the root object itself.
  const std::string slots =
      R"({"name":"Slots","components":[{"type":"Tests.BundleSlots","fields":{)"
      R"("main":{"label":"main","target":{"ref":"Body"},"note":{"asset":")" + root + R"(a.txt"}},)"
      R"("slots":[{"label":"one","note":{"asset":")" + root + R"(b.txt"}},)"
      R"({"label":"two","target":{"ref":"Missing"}},)"
      R"({"label":"three","target":{"ref":""}}]}}],"children":[{"name":"Body"}]})";
  // An entry is kind, name, meta text and blob. Here kind 1 gives a template and kind 6 a text;
  // neither needs meta text.
  const std::string bytes = TestSupport::EncodeBundle(
      {{1, root + "slots.prefab", "", slots}, {6, root + "a.txt", "", "note a"}, {6, root + "b.txt", "", "note b"}});
  AssetBundle* bundle = AssetBundle::LoadFromMemory(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "slots");
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  auto* made = bundle->LoadAsset<GameObject>(root + "slots.prefab");
  ASSERT_NE(made, nullptr) << t.log().Dump();
  const auto* component = made->GetComponent<BundleSlots>();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->main.target.get(), made->transform()->GetChild(0)->gameObject());
  ASSERT_TRUE(component->main.note);
  EXPECT_EQ(component->main.note->text(), "note a");
  // The record whose target is missing keeps its place with an empty handle, so the list still has
  // three entries.
  ASSERT_EQ(component->slots.size(), 3u);
  EXPECT_EQ(component->slots[0].label, "one");
  ASSERT_TRUE(component->slots[0].note);
  EXPECT_EQ(component->slots[0].note->text(), "note b");
  EXPECT_FALSE(component->slots[1].target);
  EXPECT_TRUE(t.log().Contains("the field 'target' of Slots.Tests.BundleSlots is left empty: no object 'Missing'"));
  // The empty path resolved to the object that carries the component.
  EXPECT_EQ(component->slots[2].target.get(), made);

  // A copy's handles point into the copy; asset handles stay on the asset.
  GameObject* copy = GameObject::Instantiate(*made);
  const auto* copied = copy->GetComponent<BundleSlots>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->slots[0].note.get(), component->slots[0].note.get());
  EXPECT_EQ(copied->main.target.get(), copy->transform()->GetChild(0)->gameObject());
  // In the copy, the handle that pointed at the template's root points at the copy's root.
  EXPECT_EQ(copied->slots[2].target.get(), copy);
  bundle->Unload(true);
}

}  // namespace

namespace {

TEST(AssetBundleRecordHandlesTest, DataAssetHandlesNameAssetsOfTheirBundle) {
  TestRuntime t;
  const std::string root = "assets/bundledassets/test/links/";
  // The first handle writes Model.prefab while the record is named model.prefab, so it resolves
  // just when letter case is ignored. Of the three notes, one exists, one names no asset and one
  // is a path to an object.
  const std::string links = R"({"asset":{"asset":")" + root + R"(Model.prefab"},"notes":[{"asset":")" + root +
                            R"(a.txt"},{"asset":")" + root + R"(none.txt"},{"ref":"Body"}]})";
  // A data asset names its type in the meta text and has its fields in the blob, whereas a
  // component has both in the template's JSON.
  const std::string bytes = TestSupport::EncodeBundle({{7, root + "links.asset", R"({"type":"Tests.BundleLinks"})", links},
                                                       {1, root + "model.prefab", "", R"({"name":"Model"})"},
                                                       {6, root + "a.txt", "", "note a"}});
  AssetBundle* bundle = AssetBundle::LoadFromMemory(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "links");
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  auto* made = bundle->LoadAsset<BundleLinks>(root + "links.asset");
  ASSERT_NE(made, nullptr) << t.log().Dump();
  // The field is a Ref to Object, so the cast is what proves that a template was found.
  auto* model = dynamic_cast<GameObject*>(made->asset.get());
  ASSERT_NE(model, nullptr) << "a template named in any letter case";
  EXPECT_EQ(model->name(), "Model");
  ASSERT_EQ(made->notes.size(), 3u);
  ASSERT_TRUE(made->notes[0]);
  EXPECT_EQ(made->notes[0]->text(), "note a");
  EXPECT_FALSE(made->notes[1]);
  EXPECT_FALSE(made->notes[2]) << "a data asset has no objects to path into";
  EXPECT_TRUE(t.log().Contains("is left empty: no asset '" + root + "none.txt'")) << t.log().Dump();
  bundle->Unload(true);
}

}  // namespace
