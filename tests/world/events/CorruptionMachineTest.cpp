// The corruption machine's cut-scene (held on its last frame, the view on, ended by the view's
// switch-off at once, the pending end call cancelled, or at its length), the environment-gated
// objects by server tier, and the spin-and-bob that never sinks below its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/GlobalSettingsEnums.h"
#include "core/routines/WaitController.h"
#include "engine/BundleAssets.h"
#include "engine/GameObject.h"
#include "engine/PlayableDirector.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/events/BounceAndSpin.h"
#include "world/events/BuildEnvironmentEnablingObject.h"
#include "world/events/CorruptionMachine.h"
#include "world/level/LevelPlayerVirtualCamera.h"

namespace {

using Engine::GameObject;
using OV::Waiters::WaitController;

// The name goes on both the timeline and the asset around it, because Playing() identifies the
// running cut-scene by the asset's name. The fixed duration is what the end call is timed by: 5 s
// for "giveOrb".
Engine::PlayableAsset* TimelineOf(const char* name, double seconds) {
  auto timeline = std::make_shared<Engine::TimelineAsset>();
  timeline->name = name;
  timeline->fixedDuration = seconds;
  return Engine::Asset::Make<Engine::PlayableAsset>(name, timeline);
}

class CorruptionMachineTest : public ::testing::Test {
 protected:
  // Order matters here: the wait controller has to exist before anything schedules a wait, and the
  // director, both assets and the view have to be in place before MStart, which leaves the machine
  // idling as the first test expects.
  CorruptionMachineTest() {
    WaitController::Init();
    machine_ = GameObject::Create("Machine")->AddComponent<CorruptionMachine>();
    machine_->director = machine_->gameObject()->AddComponent<Engine::PlayableDirector>();
    machine_->assetIdle = TimelineOf("idle", 2);
    machine_->assetGiveOrb = TimelineOf("giveOrb", 5);
    view_ = GameObject::Create("View")->AddComponent<LevelPlayerVirtualCamera>();
    machine_->cameraGiveOrb = view_;
    machine_->MStart();
    t_.Frames(1);  // the wait controller starts
  }
  // The runtime steps 0.1 s, so ten frames make a second. Adding 0.5 rounds to the nearest frame;
  // without it a product just under 47 for 4.7 s would be cut down to 46.
  void Seconds(float seconds) { t_.Frames(static_cast<int>(seconds * 10 + 0.5f)); }
  // The asset may be null, so it is tested before its name is read. The right asset on a stopped
  // or paused director does not count as playing.
  bool Playing(const char* asset) const {
    Engine::PlayableAsset* current = machine_->director->timelineAsset().get();
    return current && current->name() == asset && machine_->director->state() == Engine::PlayState::Playing;
  }

  TestRuntime t_{0.1};
  CorruptionMachine* machine_ = nullptr;
  LevelPlayerVirtualCamera* view_ = nullptr;
};

TEST_F(CorruptionMachineTest, TheCutSceneHoldsItsLastFrameAndEndsAtItsLength) {
  EXPECT_TRUE(Playing("idle")) << "the view's set-up switches it off, which idles";
  // This test goes in through the request flag, which a single MUpdate must consume; the next test
  // calls SetGiveOrb directly.
  machine_->giveOrb = true;
  machine_->MUpdate();
  EXPECT_FALSE(machine_->giveOrb) << "the request flag is taken";
  EXPECT_TRUE(machine_->GivingOrb());
  EXPECT_TRUE(Playing("giveOrb"));
  EXPECT_EQ(machine_->director->extrapolationMode, Engine::DirectorWrapMode::Hold);
  EXPECT_TRUE(view_->camEnabled);
  EXPECT_EQ(WaitController::GetWaitersWithID("giveOrb").size(), 1u);
  // The two waits stop at 4.7 s and 5.2 s, one on each side of the 5 s timeline.
  Seconds(4.7f);
  EXPECT_TRUE(machine_->GivingOrb());
  Seconds(0.5f);
  EXPECT_FALSE(machine_->GivingOrb());
  EXPECT_FALSE(view_->camEnabled);
  EXPECT_TRUE(Playing("idle"));
  EXPECT_EQ(machine_->director->extrapolationMode, Engine::DirectorWrapMode::Loop);
}

TEST_F(CorruptionMachineTest, SwitchingTheViewOffEndsTheCutSceneAtOnce) {
  machine_->SetGiveOrb();
  Seconds(1.5f);
  // The view is switched off, not the machine, so the machine has to learn of it from its camera
  // and finish within the same call; no frame runs before the checks.
  view_->Set(false);
  EXPECT_FALSE(machine_->GivingOrb());
  EXPECT_TRUE(Playing("idle"));
  // A new cut-scene at 1.5 s: the first one's end call (due at 5 s) must not end it.
  machine_->SetGiveOrb();
  // This wait reaches 5.5 s, past the old due time and short of the new one; the later 1.2 s
  // reaches 6.7 s.
  Seconds(4);
  EXPECT_TRUE(machine_->GivingOrb()) << "the cancelled end call stays silent";
  EXPECT_TRUE(view_->camEnabled);
  Seconds(1.2f);
  EXPECT_FALSE(machine_->GivingOrb()) << "ended by its own call at 6.5 s";
}

TEST(BuildEnvironmentTest, GatedObjectsStayOnlyOnTheirTiers) {
  using Type = BuildEnvironmentEnablingObject::EnvironmentType;
  struct Case {
    Type type;
    ServerTier tier;
    bool kept;
  };
  // KeptOn depends only on its two arguments, so the table runs before any runtime exists.
  for (const Case& c : {Case{Type::Dev, ServerTier::DEV, true}, Case{Type::Dev, ServerTier::LOCAL, true},
                        Case{Type::Dev, ServerTier::STAGE, false}, Case{Type::Dev, ServerTier::PROD, false},
                        Case{Type::Dev_And_Stage, ServerTier::DEV, true}, Case{Type::Dev_And_Stage, ServerTier::STAGE, true},
                        Case{Type::Dev_And_Stage, ServerTier::PROD, false}}) {
    EXPECT_EQ(BuildEnvironmentEnablingObject::KeptOn(c.type, c.tier), c.kept)
        << static_cast<int>(c.type) << " on " << static_cast<int>(c.tier);
  }
  TestRuntime t(0.1);
  auto* gated = GameObject::Create("DevOnly")->AddComponent<BuildEnvironmentEnablingObject>();
  gated->environmentType = Type::Dev_And_Stage;
  // The reference is taken before MAwake because the object is destroyed by the next frame. A raw
  // pointer would dangle then, while the Ref turns false.
  Engine::Ref<GameObject> object(gated->gameObject());
  gated->MAwake();
  t.Frames(1);
  EXPECT_FALSE(object) << "without a server the tier is production";
}

TEST(BounceAndSpinTest, ItSpinsAndBobsNeverBelowItsStart) {
  TestRuntime t(0.05);
  GameObject* object = GameObject::Create("Orb");
  // The position is set before the component is added, so whatever moment it records its start,
  // startPos.y is 2.
  object->transform()->SetPosition({1, 2, 3});
  auto* bob = object->AddComponent<BounceAndSpin>();
  bob->bobHeight = 0.3f;
  bob->bobSpeed = 2;
  float lowest = 100, highest = -100;
  // 80 frames of 0.05 s make 4 s, time enough for the bob to reach its top at 2 + 0.3.
  for (int i = 0; i < 80; ++i) {
    t.Frames(1);
    const Engine::Vector3 p = object->transform()->position();
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 3);
  }
  EXPECT_GE(lowest, 2 - 1e-5f);
  EXPECT_NEAR(highest, 2.3f, 0.01f);
  EXPECT_NEAR(bob->startPos.y, 2, 1e-6);
  // 50 degrees a second for about 4 s: turned about 200 degrees.
  const Engine::Vector3 ahead = object->transform()->forward();
  // Sine and cosine of 200 degrees. One frame turns 2.5 degrees and shifts x by about 0.041, so
  // the tolerance allows for one frame more or less.
  EXPECT_NEAR(ahead.x, -0.342f, 0.05f);
  EXPECT_NEAR(ahead.z, -0.940f, 0.05f);
}

}  // namespace
