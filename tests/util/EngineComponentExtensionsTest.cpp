// Extensions over engine components: particle emission values and burst routines, the animator
// parameter cache, camera culling masks, box corners and screen rectangles, texts and paths, the
// simple-type test, and the collider and canvas geometry of the core utilities.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "util/CoreAnimatorExtensions.h"
#include "util/CoreBoundsExtensions.h"
#include "util/CoreCameraExtensions.h"
#include "util/CoreParticleSystemExtensions.h"
#include "util/CoreStringExtensions.h"
#include "util/CoreTypeExtensions.h"
#include "util/DateTime.h"
#include "util/ScreenRect.h"
#include "util/UIRectExtension.h"
#include "util/core/CoreSharedUtils.h"

namespace {

using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Vector2;
using Engine::Vector3;
using PSX = CoreParticleSystemExtensions;

// Adds nothing to Behaviour; the tests need a component on which coroutines can be started.
class ExtensionHost : public Engine::Behaviour {
  KVRT_TYPE(ExtensionHost, Engine::Behaviour, "Tests.ExtensionHost")
};

// A stopped system whose particles outlive the test, so counts only grow by emission.
ParticleSystem* QuietSystem(GameObject* go) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->main().startLifetime = Engine::MinMaxCurve(10000.0f);
  // Far above what any test here emits, so the cap never hides a burst from the counts.
  ps->main().maxParticles = 100000;
  ps->main().playOnAwake = false;
  return ps;
}

class CoreParticleSystemExtensionsTest : public ::testing::Test {
 protected:
  // One frame is 0.125 s, a binary fraction, so timers add up without rounding: two frames are
  // exactly 0.25 and four exactly 0.5. A step such as 0.1 could move a burst to a neighbouring
  // frame and break the counts below.
  TestRuntime t_{0.125};
};

TEST_F(CoreParticleSystemExtensionsTest, SettersWriteTheModulesAndMissingSystemsAreSafeOrRefused) {
  auto* ps = QuietSystem(GameObject::Create("fx"));
  PSX::SetEmissionEnabled(ps, false);
  EXPECT_FALSE(ps->emission().enabled);
  PSX::SetEmissionEnabled(nullptr, true);  // none-safe
  PSX::SetEmissionRate(ps, 12.5f);
  EXPECT_FLOAT_EQ(PSX::GetEmissionRate(ps), 12.5f);
  ps->emission().rateOverTime = Engine::MinMaxCurve(3.0f, 7.0f);
  EXPECT_FLOAT_EQ(PSX::GetEmissionRate(ps), 7.0f) << "the maximum of the constant form";
  PSX::SetStartColor(ps, Engine::Color(0.25f, 0.5f, 0.75f, 1));
  EXPECT_FLOAT_EQ(PSX::GetStartColor(ps).g, 0.5f);
  PSX::SetDuration(ps, 2.5f);
  PSX::SetStartSpeed(ps, 4);
  PSX::SetStartSize(ps, 0.5f);
  EXPECT_FLOAT_EQ(ps->main().duration, 2.5f);
  EXPECT_FLOAT_EQ(ps->main().startSpeed.constant, 4);
  EXPECT_FLOAT_EQ(ps->main().startSize.constant, 0.5f);
  // Unlike SetEmissionEnabled, which ignores a null system, the rate setter and the colour getter
  // throw.
  EXPECT_ANY_THROW(PSX::SetEmissionRate(nullptr, 1));
  EXPECT_ANY_THROW(PSX::GetStartColor(nullptr));
}

TEST_F(CoreParticleSystemExtensionsTest, BurstCycleFiresEachBurstOnceFromItsTimeThenEnds) {
  GameObject* go = GameObject::Create("fx");
  auto* host = go->AddComponent<ExtensionHost>();
  auto* ps = QuietSystem(go);
  ps->emission().SetBursts({Engine::Burst(0, 3), Engine::Burst(0.5f, 4)});
  // StartCoroutine runs the routine up to its first yield before it returns, so the burst at 0 is
  // counted before any frame has passed.
  Engine::Coroutine c = host->StartCoroutine(PSX::EmitBurstCycle(ps));
  EXPECT_EQ(ps->particleCount(), 3) << "a burst at 0 fires in the first step";
  t_.Frames(3);  // timer 0.125, 0.25, 0.375
  EXPECT_EQ(ps->particleCount(), 3);
  // The fourth frame brings the timer to 4 * 0.125 = 0.5, and the second burst adds 4 to the 3
  // particles already there.
  t_.Frames(1);  // timer 0.5
  EXPECT_EQ(ps->particleCount(), 7);
  // Both bursts have fired, yet the routine notices that nothing is left only when it is resumed
  // in the next frame.
  EXPECT_TRUE(c.IsRunning());
  t_.Frames(1);
  EXPECT_FALSE(c.IsRunning()) << "ends at the step after the last burst";
  EXPECT_EQ(ps->particleCount(), 7);

  ps->emission().enabled = false;
  host->StartCoroutine(PSX::EmitBurstCycle(ps));
  EXPECT_EQ(ps->particleCount(), 7) << "disabled emission ends at once";
}

TEST_F(CoreParticleSystemExtensionsTest, DoBurstEmitDrawsBelowTheMaximumPerCycle) {
  GameObject* go = GameObject::Create("fx");
  auto* host = go->AddComponent<ExtensionHost>();
  auto* ps = QuietSystem(go);
  // A fixed seed makes the draws the same on each run; the set of counts expected below relies on
  // that.
  Engine::Random::InitState(7);
  // Starts at 0.25 s and runs 200 cycles, 0.125 s apart, which is one cycle per frame. The count
  // of 0 is only a placeholder and is replaced by the range 2 to 5 on the next line.
  Engine::Burst burst(0.25f, 0, 200, 0.125f);
  burst.count = Engine::MinMaxCurve(2.0f, 5.0f);
  host->StartCoroutine(PSX::DoBurstEmit(ps, burst));
  EXPECT_EQ(ps->particleCount(), 0) << "waits the burst's time first";
  std::set<int> perCycle;
  int last = 0;
  // The wait takes 2 frames and the 200 cycles one frame each, so 210 frames cover the whole burst
  // with a few to spare.
  for (int frame = 0; frame < 210; ++frame) {
    t_.Frames(1);
    // The growth within one frame is what one cycle emitted. Frames of the initial wait and after
    // the last cycle change nothing and are left out, so 0 never enters the set.
    if (ps->particleCount() != last) perCycle.insert(ps->particleCount() - last);
    last = ps->particleCount();
  }
  // The draw is over whole numbers with the upper end left out: a range of 2 to 5 gives 2, 3 or 4
  // but not 5.
  EXPECT_EQ(perCycle, (std::set<int>{2, 3, 4}));

  // Two cycles of 3 particles make the 6 expected below. With equal ends the exclusive maximum
  // can't apply, as the range would be empty, so the number itself is emitted.
  Engine::Burst exact(0, 3, 2, 0.125f);
  Engine::Burst none(0, 3, 0, 0.125f);
  const int before = ps->particleCount();
  host->StartCoroutine(PSX::DoBurstEmit(ps, exact));
  host->StartCoroutine(PSX::DoBurstEmit(ps, none));
  // Four frames are 0.5 s, more than the two cycles need, so a surplus third cycle would show up
  // in the count.
  t_.Frames(4);
  EXPECT_EQ(ps->particleCount() - before, 6) << "min equal to max emits that number; 0 cycles nothing";
}

TEST_F(CoreParticleSystemExtensionsTest, EmitBurstsStartsOneRoutinePerBurstOnItsHost) {
  GameObject* go = GameObject::Create("fx");
  auto* host = go->AddComponent<ExtensionHost>();
  auto* ps = QuietSystem(go);
  ps->emission().SetBursts({Engine::Burst(0, 2), Engine::Burst(0.25f, 5)});
  PSX::EmitBursts(ps, nullptr);
  // Three frames reach 0.375 s, past the later burst at 0.25 s, so a routine started without a
  // host would have been seen by now.
  t_.Frames(3);
  EXPECT_EQ(ps->particleCount(), 0) << "no host, nothing";
  PSX::EmitBursts(ps, host);
  // Each burst waits for its own time in its own routine; after 0.375 s both have fired, 2 + 5 =
  // 7.
  t_.Frames(3);
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(CoreParticleSystemExtensionsTest, EmissionByRangeFollowsThePlayerAndEndsWhenDeactivated) {
  GameObject* go = GameObject::Create("fx");
  auto* ps = QuietSystem(go);
  GameObject* hostObject = GameObject::Create("host");
  auto* host = hostObject->AddComponent<ExtensionHost>();
  Engine::Transform* player = GameObject::Create("player")->transform();
  // A 3-4-5 triangle puts the player exactly 5 from the system at the origin, which tests that the
  // range includes its limit.
  player->SetPosition(Vector3(3, 0, 4));
  Engine::Coroutine c = host->StartCoroutine(PSX::SetEmissionByRange(ps, player, 5, 0.25f));
  EXPECT_TRUE(ps->emission().enabled) << "distance 5 is within range 5";
  // The distance is now 6, out of range, but the change shows only at the next check: one frame is
  // 0.125 s, two make up the 0.25 s interval.
  player->SetPosition(Vector3(6, 0, 0));
  t_.Frames(1);
  EXPECT_TRUE(ps->emission().enabled) << "checked every 0.25 s only";
  t_.Frames(1);
  EXPECT_FALSE(ps->emission().enabled);
  // Deactivates the particle system's object, not the host's. The host stays active, so the
  // routine has to notice the change itself, at its next check two frames later.
  go->SetActive(false);
  t_.Frames(2);
  EXPECT_FALSE(c.IsRunning());
}

class CoreAnimatorExtensionsTest : public ::testing::Test {
 protected:
  // The parameter cache belongs to the class and not to the fixture, so it is emptied before each
  // test; a hit left by an earlier one could otherwise answer in its place.
  void SetUp() override { CoreAnimatorExtensions::ResetCache(); }
  // Builds a controller with the given parameter names and one default layer. An empty list gives
  // an animator without parameters, which the tests use to make a lookup miss.
  static std::shared_ptr<Engine::AnimatorController> Controller(std::vector<std::string> names) {
    auto c = std::make_shared<Engine::AnimatorController>();
    for (auto& n : names) c->parameters.push_back({n});
    c->layers.emplace_back();
    return c;
  }
  TestRuntime t_;
};

TEST_F(CoreAnimatorExtensionsTest, HitsAreKeptPerAnimatorAndMissesReadAgain) {
  auto* a = GameObject::Create("a")->AddComponent<Engine::Animator>();
  auto* b = GameObject::Create("b")->AddComponent<Engine::Animator>();
  a->SetRuntimeAnimatorController(Controller({"Speed"}));
  b->SetRuntimeAnimatorController(Controller({}));
  // Without this check a controller that never reached the animator would look like a fault of the
  // lookup.
  ASSERT_EQ(a->parameterCount(), 1);
  EXPECT_TRUE(CoreAnimatorExtensions::HasParamater(a, "Speed"));
  EXPECT_FALSE(CoreAnimatorExtensions::HasParamater(a, "speed")) << "exact names";
  EXPECT_FALSE(CoreAnimatorExtensions::HasParamater(b, "Speed")) << "another animator's hit is not shared";
  // A hit is not read again: the cached answer stays after the parameter goes.
  a->SetRuntimeAnimatorController(Controller({}));
  EXPECT_TRUE(CoreAnimatorExtensions::HasParamater(a, "Speed"));
  // A miss is read again every time.
  b->SetRuntimeAnimatorController(Controller({"Speed"}));
  EXPECT_TRUE(CoreAnimatorExtensions::HasParamater(b, "Speed"));
  // A null animator counts as having no parameter and does not throw.
  EXPECT_FALSE(CoreAnimatorExtensions::HasParamater(nullptr, "Speed"));
}

class CoreCameraExtensionsTest : public ::testing::Test {
 protected:
  TestRuntime t_;
};

TEST_F(CoreCameraExtensionsTest, MaskOperationsAndTheSignedIncludeTest) {
  auto* cam = GameObject::Create("cam")->AddComponent<Engine::Camera>();
  using X = CoreCameraExtensions;
  // The masks are written in binary so that each step can be followed by eye. Every call works on
  // the result of the one before, so the order of the steps matters.
  cam->cullingMask = 0b0101;
  // Showing sets bits and leaves the others alone: 0101 with 0010 gives 0111.
  X::LayerCullingShow(cam, 0b0010);
  EXPECT_EQ(cam->cullingMask, 0b0111);
  // Hiding clears just the given bits: 0111 without 0100 gives 0011.
  X::LayerCullingHide(cam, 0b0100);
  EXPECT_EQ(cam->cullingMask, 0b0011);
  // Without a third argument each given bit is flipped: 0011 with 1001 turns bit 0 off and bit 3
  // on, giving 1010.
  X::LayerCullingToggle(cam, 0b1001);
  EXPECT_EQ(cam->cullingMask, 0b1010);
  // With a third argument the call sets a state instead of flipping: true shows the layers, false
  // hides them, and repeating it changes nothing.
  X::LayerCullingToggle(cam, 0b1000, true);
  EXPECT_EQ(cam->cullingMask, 0b1010) << "already shown: unchanged";
  X::LayerCullingToggle(cam, 0b0001, false);
  EXPECT_EQ(cam->cullingMask, 0b1010) << "already hidden: unchanged";
  X::LayerCullingToggle(cam, 0b1000, false);
  EXPECT_EQ(cam->cullingMask, 0b0010);

  // All 32 bits are set, so every layer is shown. ANDed with bit 31 this gives the smallest
  // int32_t, which is below zero, and the test answers false although the bit is set.
  cam->cullingMask = -1;
  const int32_t bit31 = static_cast<int32_t>(1u << 31);
  EXPECT_FALSE(X::LayerCullingIncludes(cam, bit31)) << "the AND is negative as a signed integer";
  // An unknown layer name ends up as bit 31, so looking it up by name is answered with false even
  // against a full mask.
  EXPECT_EQ(X::LayerMaskOf("no such layer"), bit31);
  EXPECT_FALSE(X::LayerCullingIncludes(cam, "no such layer"));
  const int water = Engine::LayerMask::NameToLayer("Water");
  // The expected mask below shifts by this index, and shifting by a negative number is undefined,
  // so the test stops if the layer doesn't exist.
  ASSERT_GE(water, 0);
  X::LayerCullingHide(cam, "Water");
  EXPECT_FALSE(X::LayerCullingIncludes(cam, "Water"));
  EXPECT_EQ(cam->cullingMask, ~(1 << water));
}

TEST(CoreBoundsExtensionsTest, CornersInTheirOrder) {
  // Given as centre and size: half of (2, 4, 6) on either side of (1, 2, 3) makes the box run from
  // (0, 0, 0) to (2, 4, 6).
  const Engine::Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
  const auto p = CoreBoundsExtensions::GetBoundPoints(box);
  // The minimum and maximum come first, then the corners that take one coordinate from the maximum
  // (z, y, x), then those that keep one from the minimum (x, y, z). Callers that pick corners by
  // index depend on this order.
  const std::array<Vector3, 8> expected{Vector3(0, 0, 0), Vector3(2, 4, 6), Vector3(0, 0, 6), Vector3(0, 4, 0),
                                        Vector3(2, 0, 0), Vector3(0, 4, 6), Vector3(2, 0, 6), Vector3(2, 4, 0)};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i], expected[i]);
  }
}

TEST(CoreBoundsExtensionsTest, ScreenRectangleCountsYFromTheTop) {
  TestRuntime t;
  Engine::Screen::SetSize(200, 100);
  auto* cam = GameObject::Create("cam")->AddComponent<Engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;  // 10 units high: 10 px per unit
  cam->transform()->SetPosition(Vector3(0, 0, -10));
  // The box covers x -2 to 2 and y -1 to 1. At 10 px per unit around the screen centre (100, 50)
  // the left edge is 100 - 20 = 80, the top 50 - 10 = 40, and the size 40 by 20.
  const Engine::Bounds box(Vector3(0, 0, 0), Vector3(4, 2, 2));
  const Engine::Rect r = CoreBoundsExtensions::ToScreenSpace(box, cam);
  EXPECT_NEAR(r.x, 80, 1e-3);
  EXPECT_NEAR(r.y, 40, 1e-3);
  EXPECT_NEAR(r.width, 40, 1e-3);
  EXPECT_NEAR(r.height, 20, 1e-3);
  // Without a camera the result is an empty rectangle at 0.
  const Engine::Rect none = CoreBoundsExtensions::ToScreenSpace(box, nullptr);
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.x, 0);
}

TEST(CoreStringExtensionsTest, LettersPathsAndReplacement) {
  using S = CoreStringExtensions;
  struct Case {
    std::string got, expected;
  };
  // A slash at the very start doesn't split a path, while one at the end leaves an empty last
  // element. Search text and replacement are taken literally: "." finds only a dot and "$1" is
  // inserted as it stands. Case is ignored beyond ASCII as well, and an empty search text leaves
  // the input unchanged.
  const std::vector<Case> cases{
      {S::FirstCharToLowerCase("Hello"), "hello"},
      {S::FirstCharToLowerCase("hello"), "hello"},
      {S::FirstCharToLowerCase(""), ""},
      {S::FirstCharToLowerCase("Ärmel"), "ärmel"},
      {S::ToLowerInvariant("ÄBC İ"), "äbc İ"},
      {S::LastPathElement("a/b/c"), "c"},
      {S::LastPathElement("/abc"), "/abc"},
      {S::LastPathElement("abc/"), ""},
      {S::LastPathElement("abc"), "abc"},
      {S::LastSystemPathElement("x/y"), "y"},
      {S::ReplaceCaseInsensitiveFind("pet Pet PET", "pet", ""), "  "},
      {S::ReplaceCaseInsensitiveFind("My PET rex", "pet", "$1"), "My $1 rex"},
      {S::ReplaceCaseInsensitiveFind("a.b", ".", "-"), "a-b"},
      {S::ReplaceCaseInsensitiveFind("ÄÄä", "ä", "x"), "xxx"},
      {S::ReplaceCaseInsensitiveFind("abc", "", "x"), "abc"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].got, cases[i].expected);
  }
}

TEST(CoreStringExtensionsTest, AssetPathsAgainstTheDataFolder) {
  TestRuntime t;
  using S = CoreStringExtensions;
  const std::string data = Engine::Application::dataPath().generic_string();
  // The next line takes 6 from an unsigned size, which would wrap around for a shorter path.
  ASSERT_GT(data.size(), 6u);
  const std::string root = data.substr(0, data.size() - 6);  // the folder's name is taken as "Assets"
  EXPECT_EQ(S::MakePathRelativeToAssets(data + "/Art/a.png"), "Assets/Art/a.png");
  // A path outside the data folder only has its backslashes turned into slashes.
  EXPECT_EQ(S::MakePathRelativeToAssets("other\\x.png"), "other/x.png");
  EXPECT_EQ(S::MakePathNotRelativeToAssets("Assets/Art/a.png"), root + "Assets/Art/a.png");
  // A path that is already absolute under the data folder comes back unchanged.
  EXPECT_EQ(S::MakePathNotRelativeToAssets(data + "/x"), data + "/x");
  // The part after the bundled folder keeps its leading slash, whereas a path without that folder
  // gets none.
  EXPECT_EQ(S::MakePathRelativeToBundledAssets(data + "/BundledAssets/ui/icon.png"), "/ui/icon.png");
  EXPECT_EQ(S::MakePathRelativeToBundledAssets("ui\\icon.png"), "ui/icon.png");
}

// Stands for a plain value struct, which counts as simple although it is neither a number, an
// enumeration nor a text.
struct PlainRecord {
  int a;
  float b;
};
TEST(CoreTypeExtensionsTest, ValuesAndTextsAreSimpleReferencesAreNot) {
  // These are decided while compiling, so a wrong answer breaks the build instead of failing a
  // run. Pointers, shared pointers and vectors must come out as not simple.
  static_assert(CoreTypeExtensions::IsSimpleType<int>());
  static_assert(CoreTypeExtensions::IsSimpleType<double>());
  static_assert(CoreTypeExtensions::IsSimpleType<Engine::RenderMode>());
  static_assert(CoreTypeExtensions::IsSimpleType<PlainRecord>());
  static_assert(CoreTypeExtensions::IsSimpleType<std::string>());
  static_assert(CoreTypeExtensions::IsSimpleType<DateTime>());
  static_assert(!CoreTypeExtensions::IsSimpleType<GameObject*>());
  static_assert(!CoreTypeExtensions::IsSimpleType<std::shared_ptr<int>>());
  static_assert(!CoreTypeExtensions::IsSimpleType<std::vector<int>>());
  SUCCEED();
}

TEST(ScreenRectTest, ContainsOnTheEdgesAndClampsEachAxis) {
  // The four numbers are xMin, xMax, yMin, yMax, not a position and a size; the two corners on the
  // next line describe the same rectangle.
  const ScreenRect r(10, 20, 30, 40);
  const ScreenRect fromCorners(Vector2(10, 30), Vector2(20, 40));
  EXPECT_EQ(fromCorners.xMax, 20);
  EXPECT_EQ(fromCorners.yMin, 30);
  // One point on each edge and one corner: both ends of both axes belong to the rectangle.
  for (Vector2 p : {Vector2(10, 35), Vector2(20, 35), Vector2(15, 30), Vector2(15, 40), Vector2(10, 30)}) {
    SCOPED_TRACE(p.x * 100 + p.y);
    EXPECT_TRUE(r.Contains(p));
  }
  EXPECT_FALSE(r.Contains(Vector2(9.99f, 35)));
  EXPECT_FALSE(r.Contains(Vector2(15, 40.01f)));
  EXPECT_EQ(r.Clamp(Vector2(0, 50)), Vector2(10, 40)) << "left of and above: (xMin, yMax)";
  // Each axis is clamped by itself: 25 falls to xMax 20 and 5 rises to yMin 30.
  EXPECT_EQ(r.Clamp(Vector2(25, 5)), Vector2(20, 30));
  EXPECT_EQ(r.Clamp(Vector2(12, 33)), Vector2(12, 33));
}

TEST(UIRectExtensionTest, OverlayCornersAreScreenPixels) {
  TestRuntime t;
  GameObject* canvasObject = GameObject::Create("canvas");
  auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
  auto* rect = GameObject::Create("panel")->AddComponent<Engine::RectTransform>();
  rect->transform()->SetParent(canvasObject->transform(), false);
  rect->SetSizeDelta(Vector2(100, 50));
  rect->transform()->SetPosition(Vector3(300, 200, 0));
  // The panel is 100 by 50 around (300, 200), so it spans 250 to 350 across and 175 to 225
  // upwards, with no camera involved.
  const ScreenRect r = UIRectExtension::GetScreenRect(*rect, *canvas);
  EXPECT_FLOAT_EQ(r.xMin, 250);
  EXPECT_FLOAT_EQ(r.xMax, 350);
  EXPECT_FLOAT_EQ(r.yMin, 175);
  EXPECT_FLOAT_EQ(r.yMax, 225);
}

class CoreSharedUtilsGeometryTest : public ::testing::Test {
 protected:
  TestRuntime t_;
};

TEST_F(CoreSharedUtilsGeometryTest, SphereSurfaceIsInsideBoxFaceIsOutside) {
  GameObject* go = GameObject::Create("shapes");
  go->transform()->SetPosition(Vector3(10, 0, 0));
  go->transform()->SetLocalScale(Vector3(2, 2, 2));
  auto* sphere = go->AddComponent<Engine::SphereCollider>();
  sphere->SetRadius(1);
  auto* box = go->AddComponent<Engine::BoxCollider>();
  box->SetSize(Vector3(1, 1, 1));
  // Position and scale move this centre to (10, 3, 0) in the world and double the unit box, so it
  // spans x 9 to 11 and y 2 to 4.
  box->SetCenter(Vector3(0, 1.5f, 0));
  struct Case {
    const char* label;
    Vector3 point;
    bool inSphere, inBox;
  };
  // The points are in world space while the shapes are local. At x = 12 the local distance is (12
  // - 10) / 2 = 1, equal to the radius and still inside. At x = 11 it is 0.5, equal to half the
  // box, and already outside; 10.99 gives 0.495 and is inside.
  const std::vector<Case> cases{
      {"centre", Vector3(10, 0, 0), true, false},
      {"sphere surface (local radius 1 at scale 2)", Vector3(12, 0, 0), true, false},
      {"just beyond the sphere", Vector3(12.01f, 0, 0), false, false},
      {"box centre", Vector3(10, 3, 0), false, true},
      {"box face", Vector3(11, 3, 0), false, false},
      {"just inside the box face", Vector3(10.99f, 3, 0), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(CoreSharedUtils::IsInside(c.point, *sphere), c.inSphere);
    EXPECT_EQ(CoreSharedUtils::IsInside(c.point, *box), c.inBox);
  }
}

TEST_F(CoreSharedUtilsGeometryTest, WorldToCanvasPositionFromThePivot) {
  Engine::Screen::SetSize(200, 100);
  auto* cam = GameObject::Create("cam")->AddComponent<Engine::Camera>();
  cam->orthographic = true;
  cam->transform()->SetPosition(Vector3(0, 0, -10));
  auto* canvas = GameObject::Create("canvas")->AddComponent<Engine::RectTransform>();
  canvas->SetSizeDelta(Vector2(200, 100));
  // The camera looks straight at the origin, so it lands in the middle of the canvas, which is
  // position (0, 0) from the pivot.
  EXPECT_EQ(CoreSharedUtils::WorldToCanvasPosition(*canvas, *cam, Vector3(0, 0, 0)), Vector2(0, 0));
  // Orthographic size 5 on a 2:1 screen: x spans -10..10 and y -5..5.
  const Vector2 corner = CoreSharedUtils::WorldToCanvasPosition(*canvas, *cam, Vector3(5, 2.5f, 0));
  // World x 5 lies at 0.75 of the view's width, and (0.75 - 0.5) * 200 = 50; in the same way y 2.5
  // gives 0.25 * 100 = 25.
  EXPECT_NEAR(corner.x, 50, 1e-3);
  EXPECT_NEAR(corner.y, 25, 1e-3);
  const Vector2 centred = CoreSharedUtils::WorldToCanvasPosition(*canvas, *cam, Vector3(5, 2.5f, 0), true);
  EXPECT_NEAR(centred.x, 50, 1e-3);
  EXPECT_EQ(centred.y, 0) << "the viewport y is ignored";
}

}  // namespace
