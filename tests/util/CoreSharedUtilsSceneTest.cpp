// CoreSharedUtils on scene objects and the device: activation only on a real change, template
// and component copies, hierarchy clean-up, deferred asset clean-up (requests of one frame carried
// out once in the next frame, immediate ones at once, a loop stopped with the global runner's
// routines not swallowing later requests), line drawing, the UV sprite and the client device class.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "shared/CoreStatics.h"
#include "core/routines/GCR.h"
#include "data/defs/ImageDef.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/CanvasGraphic.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Mesh.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "support/TestRuntime.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// Counts the activation calls the engine makes.
class SceneUtilsProbe : public Engine::Behaviour {
  // Has no KVRT_MEMBERS, so no member table exists for it; the copy test uses that to reach the
  // log message for such classes.
  KVRT_TYPE(SceneUtilsProbe, Engine::Behaviour, "Tests.SceneUtilsProbe")

 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// A component whose members the copy reads through its member table, with the three audio names
// that are never copied.
class SceneUtilsSound : public Engine::Behaviour {
  KVRT_TYPE(SceneUtilsSound, Engine::Behaviour, "Tests.SceneUtilsSound")
  KVRT_MEMBERS(SceneUtilsSound)

 public:
  float pitch = 1;
  std::string clipName = "none";
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v; }
  float minVolume() const { return min_; }
  void SetMinVolume(float v) { min_ = v; }
  float maxVolume() const { return max_; }
  void SetMaxVolume(float v) { max_ = v; }
  float rolloffFactor() const { return rolloff_; }
  void SetRolloffFactor(float v) { rolloff_ = v; }
  float loudness() const { return volume_ * 2; }  // read-only

 private:
  // The copy test relies on these defaults: a skipped member shows up as 0, 1 or 1 on the copy.
  float volume_ = 1, min_ = 0, max_ = 1, rolloff_ = 1;
};

// The copy goes by these names, so renaming an entry can change whether it is skipped. loudness is
// given no setter, which makes it a property that the copy can read but not write.
Engine::MemberTable SceneUtilsSound::MakeMemberTable() {
  return Engine::MemberTableBuilder<SceneUtilsSound>("Tests.SceneUtilsSound")
      .Field("pitch", &SceneUtilsSound::pitch)
      .Field("clipName", &SceneUtilsSound::clipName)
      .Property("volume", &SceneUtilsSound::volume, &SceneUtilsSound::SetVolume)
      .Property("minVolume", &SceneUtilsSound::minVolume, &SceneUtilsSound::SetMinVolume)
      .Property("maxVolume", &SceneUtilsSound::maxVolume, &SceneUtilsSound::SetMaxVolume)
      .Property("rolloffFactor", &SceneUtilsSound::rolloffFactor, &SceneUtilsSound::SetRolloffFactor)
      .Property("loudness", &SceneUtilsSound::loudness)
      .Build();
}
// Makes the class and its table known at run time; CopyComponent logs a message for a class that
// has no registered table.
KVRT_REGISTER_TYPE(SceneUtilsSound);

// CoreSharedUtils keeps static state for its scene helpers, so it is reset after each test.
class CoreSharedUtilsSceneTest : public ::testing::Test {
 protected:
  void TearDown() override { CoreSharedUtils::ResetSceneStatics(); }
  TestRuntime t;
};

TEST_F(CoreSharedUtilsSceneTest, SetActiveActsOnlyOnARealChange) {
  Engine::GameObject* parent = Engine::GameObject::Create("Parent");
  Engine::GameObject* child = Engine::GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  auto* probe = child->AddComponent<SceneUtilsProbe>();
  // One frame lets the first OnEnable happen, so the baseline below already contains it.
  t.Frames(1);
  const int enablesBefore = probe->enables;

  CoreSharedUtils::SetActive(child, true);  // already active
  // The casts choose between the GameObject and Transform overloads, which a bare nullptr could
  // not do. Null is accepted and does nothing.
  CoreSharedUtils::SetActive(static_cast<Engine::GameObject*>(nullptr), false);
  CoreSharedUtils::SetActive(static_cast<Engine::Transform*>(nullptr), false);
  EXPECT_EQ(probe->enables, enablesBefore);
  EXPECT_EQ(probe->disables, 0);

  // Two calls but one OnDisable: the second finds the object already inactive and does not reach
  // the engine.
  CoreSharedUtils::SetActive(child->transform(), false);
  CoreSharedUtils::SetActive(child->transform(), false);
  EXPECT_EQ(probe->disables, 1);

  // Switched on below an inactive parent: its own flag is set, it stays hidden.
  parent->SetActive(false);
  // The list form passes over null entries. The child's own flag changes, but OnEnable stays away
  // while the parent is inactive.
  CoreSharedUtils::SetActive(std::vector<Engine::Transform*>{child->transform(), nullptr}, true);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(probe->enables, enablesBefore);

  // Switching on the parent is enough, because the child's own flag was set above; it becomes
  // visible and gets exactly one OnEnable.
  CoreSharedUtils::SetActiveUIGroup({parent, nullptr}, true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(probe->enables, enablesBefore + 1);
}

TEST_F(CoreSharedUtilsSceneTest, CopiesOfTemplates) {
  EXPECT_EQ(CoreSharedUtils::Instance(nullptr), nullptr);
  EXPECT_EQ(CoreSharedUtils::Instantiate<SceneUtilsProbe>(nullptr), nullptr);
  // One message for each of the two null templates; neither call throws.
  EXPECT_EQ(t.log().Count("********* Trying to spawn null object!"), 2u);

  Engine::GameObject* original = Engine::GameObject::Create("Original");
  original->transform()->SetPositionAndRotation(Engine::Vector3(5, 5, 5), Engine::Quaternion::Euler(0, 90, 0));
  auto* probe = original->AddComponent<SceneUtilsProbe>();
  // The copy starts at the origin without rotation, not at the template's (5, 5, 5) and 90-degree
  // turn.
  Engine::GameObject* copy = CoreSharedUtils::Instance(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->transform()->position(), Engine::Vector3(0, 0, 0));
  EXPECT_EQ(copy->transform()->rotation(), Engine::Quaternion::identity());

  // Given a component, the whole object is copied, and the matching component on the new object
  // comes back.
  SceneUtilsProbe* placed =
      CoreSharedUtils::Instantiate(probe, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity());
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed->gameObject(), original);
  EXPECT_EQ(placed->transform()->position(), Engine::Vector3(1, 2, 3));
}

// Copies member by member through the table. minVolume, maxVolume and rolloffFactor are skipped by
// name, while the similar volume is copied.
TEST_F(CoreSharedUtilsSceneTest, CopyComponentSkipsTheAudioNamesAndOtherClasses) {
  Engine::GameObject* a = Engine::GameObject::Create("A");
  auto* source = a->AddComponent<SceneUtilsSound>();
  // Each value differs from its default, so a member that was copied can be told from one that was
  // not.
  source->pitch = 0.5f;
  source->clipName = "splash";
  source->SetVolume(0.25f);
  source->SetMinVolume(0.1f);
  source->SetMaxVolume(0.9f);
  source->SetRolloffFactor(3);

  Engine::GameObject* b = Engine::GameObject::Create("B");
  SceneUtilsSound* copy = CoreSharedUtils::AddComponentCopy(b, source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject(), b);
  EXPECT_EQ(copy->pitch, 0.5f);
  EXPECT_EQ(copy->clipName, "splash");
  EXPECT_EQ(copy->volume(), 0.25f);
  EXPECT_EQ(copy->minVolume(), 0.0f);
  EXPECT_EQ(copy->maxVolume(), 1.0f);
  EXPECT_EQ(copy->rolloffFactor(), 1.0f);

  // Different run-time classes: nothing copied, nothing answered.
  auto* other = b->AddComponent<SceneUtilsProbe>();
  // Both pointers have the static type Behaviour, so the compiler accepts the pair; the mismatch
  // can be found just by comparing the run-time classes.
  Engine::Behaviour* asBehaviour = other;
  const Engine::Behaviour* sourceBehaviour = source;
  EXPECT_EQ(CoreSharedUtils::CopyComponent<Engine::Behaviour>(asBehaviour, sourceBehaviour), nullptr);
  EXPECT_EQ(CoreSharedUtils::CopyComponent<SceneUtilsSound>(copy, static_cast<const SceneUtilsSound*>(nullptr)), nullptr);

  // A class without a member table: nothing to copy, said in the log.
  auto* second = a->AddComponent<SceneUtilsProbe>();
  // Without a table the target itself is returned, although nothing was copied. Null is the answer
  // for a class mismatch or a missing source.
  EXPECT_EQ(CoreSharedUtils::CopyComponent<SceneUtilsProbe>(other, static_cast<const SceneUtilsProbe*>(second)), other);
  EXPECT_EQ(t.log().Count("CopyComponent: no member table registered for Tests.SceneUtilsProbe"), 1u);
}

// The search finds inactive objects too but drops those with a hide flag. Each hidden object
// carries a single flag, so a filter that forgot one of the six would let its object through.
TEST_F(CoreSharedUtilsSceneTest, ObjectsWithHideFlagsAreLeftOut) {
  Engine::GameObject* shown = Engine::GameObject::Create("Shown");
  auto* visible = shown->AddComponent<SceneUtilsProbe>();
  shown->SetActive(false);
  const Engine::HideFlags hidden[] = {Engine::HideFlags::NotEditable,     Engine::HideFlags::HideInHierarchy,
                                      Engine::HideFlags::HideInInspector, Engine::HideFlags::DontSaveInEditor,
                                      Engine::HideFlags::DontSaveInBuild, Engine::HideFlags::DontUnloadUnusedAsset};
  for (const Engine::HideFlags flags : hidden)
    Engine::GameObject::Create("Hidden")->AddComponent<SceneUtilsProbe>()->hideFlags = flags;
  EXPECT_EQ(CoreSharedUtils::GetObjectsOfTypeInScene<SceneUtilsProbe>(), (std::vector<SceneUtilsProbe*>{visible}))
      << "inactive objects count, any hide flag drops an object";
  // None has no bits, so asking for it is false even on an object without flags.
  EXPECT_FALSE(CoreSharedUtils::HasFlag(visible, Engine::HideFlags::None));
  visible->hideFlags = Engine::HideFlags::NotEditable;
  EXPECT_FALSE(CoreSharedUtils::HasFlag(visible, Engine::HideFlags::HideInInspector));
  // One shared bit is enough: the object has just NotEditable, which is part of HideAndDontSave.
  EXPECT_TRUE(CoreSharedUtils::HasFlag(visible, Engine::HideFlags::HideAndDontSave));
  EXPECT_FALSE(CoreSharedUtils::HasFlag(nullptr, Engine::HideFlags::HideAndDontSave));
}

// Runs the same clean-up in both forms. The deferred one still counts 5 children until a frame has
// passed, the immediate one has 0 at once.
TEST_F(CoreSharedUtilsSceneTest, DestroyingChildren) {
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "immediate" : "deferred");
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    // Immediate removal shrinks the list while it is being walked. A plain forward index would
    // take the first, third and fifth child and leave two, which a single child would not reveal.
    for (int i = 0; i < 5; ++i) Engine::GameObject::Create("Child")->transform()->SetParent(parent->transform());
    if (immediate) {
      CoreSharedUtils::DestroyChildrenImmediate(parent->transform());
    } else {
      CoreSharedUtils::DestroyChildren(parent->transform());
      EXPECT_EQ(parent->transform()->childCount(), 5) << "deferred to the end of the frame";
      t.Frames(1);
    }
    EXPECT_EQ(parent->transform()->childCount(), 0);
  }
  // A null parent is ignored, and empty or null input counts as not visible.
  CoreSharedUtils::DestroyChildren(nullptr);
  EXPECT_FALSE(CoreSharedUtils::IsVisible({}));
  EXPECT_FALSE(CoreSharedUtils::IsVisible({nullptr}));
}

// The white pixels of a 4 x 4 texture after one line.
std::set<std::pair<int, int>> SceneUtilsLine(Engine::Vector2 p1, Engine::Vector2 p2) {
  // Starts from opaque black, so a red channel of exactly 1 marks a pixel the line has set.
  Engine::Texture2D texture(4, 4, Engine::TextureFormat::RGBA32, false);
  texture.SetPixels(std::vector<Engine::Color>(16, Engine::Color(0, 0, 0, 1)));
  CoreSharedUtils::DrawLineOnTexture(&texture, p1, p2, Engine::Color(1, 1, 1, 1));
  std::set<std::pair<int, int>> white;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (texture.GetPixel(x, y).r == 1) white.insert({x, y});
  return white;
}

TEST_F(CoreSharedUtilsSceneTest, LinesOnTextures) {
  using Pixels = std::set<std::pair<int, int>>;
  // Coordinates are cut down to whole pixels. In the first case both ends fall on (2, 3), and a
  // line that starts on its end pixel draws nothing. In "backwards" the end 0.5 becomes column 0,
  // and both ends are part of the line.
  struct Case {
    const char* name;
    Engine::Vector2 p1, p2;
    Pixels want;
  } cases[] = {
      {"one pixel: nothing", {2.7f, 3.9f}, {2.2f, 3.1f}, {}},
      {"along x", {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"backwards", {3, 1}, {0.5f, 1}, {{3, 1}, {2, 1}, {1, 1}, {0, 1}}},
      {"diagonal", {0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SceneUtilsLine(c.p1, c.p2), c.want);
  }
  // A null texture is ignored.
  CoreSharedUtils::DrawLineOnTexture(nullptr, {0, 0}, {1, 1}, Engine::Color(1, 1, 1, 1));
}

TEST_F(CoreSharedUtilsSceneTest, UVSpriteOfAMesh) {
  Engine::Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // UVs are scaled by the texture size: 0.75 * 4 = 3, so the triangle's corners land on pixels (0,
  // 0), (3, 0) and (0, 3).
  mesh.SetUVs(0, std::vector<Engine::Vector2>{{0, 0}, {0.75f, 0}, {0, 0.75f}});
  mesh.SetTriangles({0, 1, 2});
  Engine::Sprite* sprite = CoreSharedUtils::GenerateUVSpriteFromMesh(&mesh, 4);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->pixelsPerUnit(), 4.0f);
  // The pivot is in pixels, the middle of the 4 x 4 texture.
  EXPECT_EQ(sprite->pivot(), Engine::Vector2(2, 2));
  const Engine::Texture2D* texture = sprite->texture();
  std::set<std::pair<int, int>> white;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Engine::Color c = texture->GetPixel(x, y);
      EXPECT_EQ(c.a, 1.0f);
      if (c.r == 1) white.insert({x, y});
    }
  // The bottom row and left column are two edges. The slanted edge adds just (1, 1): unit steps
  // from (3, 0) towards (0, 3) pass about (2.3, 0.7), (1.6, 1.4) and (0.9, 2.1), which cut down to
  // (2, 0), (1, 1) and (0, 2).
  const std::set<std::pair<int, int>> want = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {0, 1}, {0, 2}, {0, 3}};
  EXPECT_EQ(white, want);
}

// The callback must run exactly once on each path, with null when no sprite can be found, so that
// a caller waiting for it is not left hanging.
TEST_F(CoreSharedUtilsSceneTest, SpritesOfImageDefsWithoutAnAsset) {
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  int calls = 0;
  // The outer optional tells "not called yet" from "called with null"; a plain pointer could not.
  std::optional<Engine::Sprite*> got;
  auto callback = [&](Engine::Sprite* sprite) {
    ++calls;
    got = sprite;
  };
  // No path: answered with nothing before any frame.
  CoreSharedUtils::SetSpriteUsingImageDef(nullptr, owner, callback);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, std::optional<Engine::Sprite*>(nullptr));

  // A path nothing delivers (no object cache here), and an owner gone during the frame's wait.
  auto def = std::make_shared<ImageDef>();
  def->bundleID = "/Images/Star/";
  for (const bool destroyOwner : {false, true}) {
    SCOPED_TRACE(destroyOwner ? "owner destroyed" : "owner kept");
    calls = 0;
    got.reset();
    Engine::GameObject* requester = destroyOwner ? Engine::GameObject::Create("Gone") : owner;
    CoreSharedUtils::SetSpriteUsingImageDef(def, requester, callback);
    // The requester goes away between the request and its answer. The callback still comes once,
    // with null, and the missing asset is logged as for a living owner.
    if (destroyOwner) Engine::Object::Destroy(requester);
    EXPECT_EQ(calls, 0) << "waits a frame first";
    t.Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, std::optional<Engine::Sprite*>(nullptr));
  }
  EXPECT_EQ(t.log().Count("Could not find asset for Image: /Images/Star/"), 2u);
}

// With setTexture on, the old sprite is removed at once, so a stale icon is not shown during the
// wait. With it off, the image is not touched, even when the request fails.
TEST_F(CoreSharedUtilsSceneTest, IconOfAnImageDefClearsTheImageFirst) {
  auto* texture = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  Engine::Sprite* old = Engine::Asset::Make<Engine::Sprite>(texture, Engine::Rect{0, 0, 4, 4}, Engine::Vector2{0.5f, 0.5f}, 100.0f,
                                                          Engine::Vector4{});
  auto* image = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();
  auto def = std::make_shared<ImageDef>();
  def->bundleID = "/Images/Star/";
  for (const bool setTexture : {true, false}) {
    SCOPED_TRACE(setTexture);
    // Put back for each pass, because the first pass clears it.
    image->sprite = old;
    int calls = 0;
    CoreSharedUtils::SetIconUsingImageDef(def, image, CoreSharedUtils::EImageQuality::LQ, [&](Engine::Sprite* sprite) {
      ++calls;
      EXPECT_EQ(sprite, nullptr);
    }, setTexture);
    // Checked before a frame runs: clearing belongs to the call itself, not to the later answer.
    EXPECT_EQ(image->sprite.get(), setTexture ? nullptr : old);
    t.Frames(2);
    EXPECT_EQ(calls, 1) << "nothing delivers here (no object cache)";
    EXPECT_EQ(image->sprite.get(), setTexture ? nullptr : old);
  }
  EXPECT_TRUE(t.log().Contains("Could not find asset for Image: /Images/Star/"));
}

// The device class is 1 for a phone, 2 for a tablet, 0 for a desktop and -1 otherwise. IsTablet
// looks at the diagonal alone, so a desktop of about 22.9 inches counts as one. Exactly 6.5 inches
// (650 / 100) is a tablet here, while CorePlatformUtils::DeviceType calls the same screen a phone;
// keep the two limits apart.
TEST_F(CoreSharedUtilsSceneTest, ClientDeviceClass) {
  struct Case {
    const char* name;
    Engine::DeviceType kind;
    int width, height;
    float dpi;
    int32_t want;
    bool tablet;
  } cases[] = {
      {"phone", Engine::DeviceType::Handheld, 1080, 1920, 420, 1, false},
      {"tablet", Engine::DeviceType::Handheld, 1600, 2560, 240, 2, true},
      {"exactly 6.5 inches", Engine::DeviceType::Handheld, 390, 520, 100, 2, true},
      {"0 dpi", Engine::DeviceType::Handheld, 1080, 1920, 0, 2, true},
      {"desktop", Engine::DeviceType::Desktop, 1920, 1080, 96, 0, true},
      {"console", Engine::DeviceType::Console, 1920, 1080, 96, -1, true},
      {"unknown", Engine::DeviceType::Unknown, 1080, 1920, 420, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.rt().device().deviceType = c.kind;
    t.rt().device().screenDpi = c.dpi;
    Engine::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(CoreSharedUtils::GetClientDeviceType(), c.want);
    EXPECT_EQ(CoreSharedUtils::IsTablet(), c.tablet);
  }
}

// Holds both counters, so one comparison checks unloads and collections together and a failure in
// either is caught.
struct CleanUps {
  size_t unloads, collections;
  friend bool operator==(const CleanUps&, const CleanUps&) = default;
};
// Reads the engine's running totals. The tests compare absolute numbers, so they need both to
// start at zero.
CleanUps Now() { return {Engine::Resources::unloadUnusedAssetsCount(), Engine::GC::collectCount()}; }

// Pending requests and the clean-up loop live in static state, so the core statics are reset on
// both sides of each test.
class ClearAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreStatics(); }
  void TearDown() override { ResetCoreStatics(); }
  TestRuntime t_;
};

// Three deferred requests merge into one unload in the next frame. One of them asks for a
// collection, and that is enough to have one run.
TEST_F(ClearAssetsTest, RequestsOfAFrameCostOneUnloadAndAtMostOneCollection) {
  CoreSharedUtils::ClearAssets(false, true);
  CoreSharedUtils::ClearAssets(true, true);
  CoreSharedUtils::ClearAssets(false, true);
  EXPECT_EQ(Now(), (CleanUps{0, 0})) << "deferred";
  t_.Frames(1);
  EXPECT_EQ(Now(), (CleanUps{1, 1}));
  // The earlier wish for a collection must not carry over: this request adds an unload alone, and
  // the extra frames add nothing more.
  CoreSharedUtils::ClearAssets(false, true);
  t_.Frames(3);
  EXPECT_EQ(Now(), (CleanUps{2, 1})) << "no collection asked";
}

TEST_F(ClearAssetsTest, ImmediateRequestsRunAtOnce) {
  // The first argument asks for a collection, the second defers the work; with false it is done
  // before the call returns.
  CoreSharedUtils::ClearAssets(false, false);
  EXPECT_EQ(Now(), (CleanUps{1, 0}));
  CoreSharedUtils::ClearAssets(true, false);
  EXPECT_EQ(Now(), (CleanUps{2, 1}));
}

// A stopped request is dropped, not postponed: two frames later both counters are still zero.
TEST_F(ClearAssetsTest, StoppingForgetsPendingRequests) {
  CoreSharedUtils::ClearAssets(true, true);
  CoreSharedUtils::StopClearAssetsCoroutine();
  t_.Frames(2);
  EXPECT_EQ(Now(), (CleanUps{0, 0}));
}

// The first request starts the loop and costs one unload. After the stop, the second must bring
// one more unload and its collection, which gives {2, 1}.
TEST_F(ClearAssetsTest, ALoopStoppedWithTheRunnersRoutinesIsStartedAgain) {
  CoreSharedUtils::ClearAssets(false, true);
  t_.Frames(1);
  // Ends the loop from outside, without telling CoreSharedUtils. If the next request trusted the
  // old loop to be running, it would wait forever.
  GCR::instance()->StopAllCoroutines();
  CoreSharedUtils::ClearAssets(true, true);
  t_.Frames(1);
  EXPECT_EQ(Now(), (CleanUps{2, 1}));
}

// Uses a local TestRuntime and no fixture, as SetActive leaves no static state that needs a reset
// here.
TEST(CoreSharedUtilsSetActiveTest, ChangesOnlyAnExistingObjectsOwnFlag) {
  TestRuntime t;
  Engine::GameObject* parent = Engine::GameObject::Create("Parent");
  Engine::GameObject* child = Engine::GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  CoreSharedUtils::SetActive(child, true);
  EXPECT_TRUE(child->activeSelf()) << "own flag, whatever the parent";
  // The parent is inactive, so the child is already hidden. A check against activeInHierarchy
  // would see nothing to do here and leave the child's own flag on.
  CoreSharedUtils::SetActive(child, false);
  EXPECT_FALSE(child->activeSelf());
  CoreSharedUtils::SetActive(static_cast<Engine::GameObject*>(nullptr), true);
}

}  // namespace
