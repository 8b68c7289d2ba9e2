/*
 * Steps particle systems through whole frames of 0.02 s and compares the number of live particles
 * with what rate, lifetime, bursts and distance predict. Systems are built by one helper and then
 * adjusted through their modules before the frames run. Continuous emission is checked with a
 * tolerance of one particle, since a birth or death may fall on either side of a frame, while
 * bursts and direct emission are checked exactly. The tests also follow the playing, paused and
 * stopped states, including what a stop, a pause or a deactivation does to particles already
 * alive.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// 50 frames per second, so a second is 50 frames.
constexpr double kStep = 0.02;

// The component is added before its settings are written, so callers make further changes before
// running a frame: the first frame is where play on awake starts the system.
ParticleSystem* MakeSystem(const char* name, float rate, float lifetime) {
  auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
  ps->main().startLifetime = MinMaxCurve(lifetime);
  ps->emission().rateOverTime = MinMaxCurve(rate);
  return ps;
}

}  // namespace

TEST(ParticleSystemTest, ARateKeepsAboutRateTimesLifetimeAliveAndStopLetsThemDie) {
  TestRuntime t(kStep);
  ParticleSystem* ps = MakeSystem("smoke", 10, 1);
  t.Frames(1);  // play on awake
  EXPECT_TRUE(ps->isPlaying());
  // 100 frames are 2 s, twice the lifetime, so births and deaths have balanced at 10 per second ×
  // 1 s = 10 particles.
  t.Frames(100);
  EXPECT_NEAR(ps->particleCount(), 10, 1);

  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  // After 25 frames (0.5 s) the particles born in the last half second before the stop are still
  // alive. The next 26 frames bring the total to 1.02 s, past the lifetime of even the youngest.
  t.Frames(25);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());
  t.Frames(26);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  t.Frames(10);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystemTest, PrewarmStartsAsIfAWholeLoopHadPlayed) {
  TestRuntime t(kStep);
  ParticleSystem* cold = MakeSystem("cold", 10, 1);
  ParticleSystem* warm = MakeSystem("warm", 10, 1);
  ParticleSystem* once = MakeSystem("once", 10, 1);
  for (ParticleSystem* ps : {cold, warm, once}) ps->main().duration = 2;
  warm->main().prewarm = true;
  once->main().prewarm = true;
  once->main().loop = false;
  // Stopping with a clear and playing again makes the systems start with the settings just
  // written. The counts are read with no frame in between, so the prewarmed particles have to come
  // from Play itself.
  for (ParticleSystem* ps : {cold, warm, once}) {
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
  }
  EXPECT_EQ(cold->particleCount(), 0);
  EXPECT_NEAR(warm->particleCount(), 10, 1) << "rate × lifetime, at once";
  EXPECT_EQ(once->particleCount(), 0) << "only looping systems prewarm";
  t.Frames(25);
  EXPECT_NEAR(warm->particleCount(), 10, 1) << "and it stays there";
  EXPECT_NEAR(cold->particleCount(), 5, 1);
}

TEST(ParticleSystemTest, BurstsCountCyclesAndProbability) {
  TestRuntime t(kStep);
  // The expected totals are count × cycles: 3 particles at 0.1 s and again at 0.3 s make 6. A
  // probability of 0 suppresses all three cycles of the last case.
  const struct {
    const char* what;
    Burst burst;
    float probability;
    int expected;
  } cases[] = {
      {"3 in 2 cycles", Burst(0.1f, 3, 2, 0.2f), 1, 6},
      {"one cycle", Burst(0, 4, 1), 1, 4},
      {"never", Burst(0, 4, 3, 0.1f), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rate 0 leaves the burst as the only source, and a lifetime of 10 s outlasts the 60 frames
    // (1.2 s), so the live count equals the total emitted.
    ParticleSystem* ps = MakeSystem("burst", 0, 10);
    Burst b = c.burst;
    b.probability = c.probability;
    ps->emission().SetBursts({b});
    ps->main().loop = false;
    ps->main().duration = 1;
    t.Frames(60);
    EXPECT_EQ(ps->particleCount(), c.expected);
  }
}

TEST(ParticleSystemTest, NonLoopingSystemRunsItsStopActionAfterItsLastParticle) {
  TestRuntime t(kStep);
  ParticleSystem* ps = MakeSystem("puff", 0, 0.5f);
  ps->emission().SetBursts({Burst(0, 5)});
  ps->main().loop = false;
  ps->main().duration = 0.2f;
  ps->main().stopAction = ParticleSystemStopAction::Destroy;
  // The reference turns false once the object is destroyed. After the second run of frames only
  // this reference is tested, because ps belongs to the destroyed object.
  Ref<GameObject> go(ps->gameObject());
  t.Frames(12);  // duration over at 0.2 s, particles live to about 0.5 s
  EXPECT_TRUE(go);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 5);
  // The total is now 32 frames, or 0.64 s, past the 0.5 s lifetime of the burst, so the stop
  // action has had its turn.
  t.Frames(20);
  EXPECT_FALSE(go);

  ParticleSystem* cb = MakeSystem("callback", 0, 0.1f);
  cb->emission().SetBursts({Burst(0, 1)});
  cb->main().loop = false;
  cb->main().duration = 0.1f;
  cb->main().stopAction = ParticleSystemStopAction::Callback;
  int calls = 0;
  cb->stopped().Add([&] { ++calls; });
  // 30 frames are 0.6 s, well beyond both duration and lifetime, so a callback repeated on later
  // frames would raise the count above 1.
  t.Frames(30);
  EXPECT_EQ(calls, 1);
}

TEST(ParticleSystemTest, EmitSimulateAndPause) {
  TestRuntime t(kStep);
  ParticleSystem* ps = MakeSystem("sparks", 0, 1);
  ps->main().playOnAwake = false;
  // The cap trims a request instead of refusing it: with 5 alive, a further 5 adds only 2.
  ps->main().maxParticles = 7;
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);  // at once, while stopped
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 7);  // capped
  t.Frames(55);
  EXPECT_EQ(ps->particleCount(), 0);  // emitted particles age even when stopped

  ps->emission().rateOverTime = MinMaxCurve(10);
  // Simulate advances by 0.5 s × 10 per second = 5 particles and leaves the system paused. The 50
  // frames that follow equal a full lifetime, so any ageing during the pause would lower the
  // count.
  ps->Simulate(0.5f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), 5);
  t.Frames(50);
  EXPECT_EQ(ps->particleCount(), 5);  // paused: nothing ages
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystemTest, SeededLifetimesRepeatAndChildrenCount) {
  TestRuntime t(kStep);
  // Every call builds a new system and samples its survivors at 0.5, 1, 1.5 and 2 s. Equal seeds
  // must give equal lists even though the second run begins later in the runtime's time.
  auto lifetimes = [&](uint32_t seed) {
    ParticleSystem* ps = MakeSystem("ranged", 0, 1);
    ps->main().playOnAwake = false;
    ps->main().startLifetime = MinMaxCurve(0.1f, 2.0f);
    // The automatic seed is switched off before the fixed one is set and before Emit draws the
    // lifetimes.
    ps->SetUseAutoRandomSeed(false);
    ps->SetRandomSeed(seed);
    ps->Emit(20);
    std::vector<int> alive;
    for (int i = 0; i < 4; ++i) {
      t.Frames(25);
      alive.push_back(ps->particleCount());
    }
    return alive;
  };
  const auto first = lifetimes(7);
  EXPECT_EQ(lifetimes(7), first);
  EXPECT_GT(first.front(), first.back());  // the range spreads the deaths
  EXPECT_LT(first.front(), 20);

  ParticleSystem* parent = MakeSystem("parent", 0, 1);
  ParticleSystem* child = MakeSystem("child", 10, 1);
  child->transform()->SetParent(parent->transform());
  t.Frames(5);
  EXPECT_TRUE(parent->IsAlive(true));  // the child emits
  EXPECT_TRUE(parent->IsAlive(false));  // looping: it emits nothing yet still plays
  // The first argument extends the stop to the children, which is why the child is no longer
  // emitting either.
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent->IsAlive(true));
  EXPECT_FALSE(child->isEmitting());
}

TEST(ParticleSystemTest, UnscaledTimeAndDistanceRate) {
  TestRuntime t(kStep);
  ParticleSystem* scaled = MakeSystem("scaled", 10, 100);
  ParticleSystem* unscaled = MakeSystem("unscaled", 10, 100);
  unscaled->main().useUnscaledTime = true;
  // The one frame at normal speed yields 0.02 s × 10 = 0.2 of a particle, less than a whole one,
  // so the scaled system still has none after the time scale drops to 0.
  t.Frames(1);
  Time::SetTimeScale(0);
  t.Frames(50);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_NEAR(unscaled->particleCount(), 10, 1);
  Time::SetTimeScale(1);

  ParticleSystem* dust = MakeSystem("dust", 0, 100);
  dust->emission().rateOverDistance = MinMaxCurve(2);
  // A frame at the starting place comes before any movement, so the distance is measured from
  // there. Each later move of 0.5 units then makes one particle.
  t.Frames(1);
  for (int i = 0; i < 10; ++i) {
    dust->transform()->SetPosition({static_cast<float>(i + 1) * 0.5f, 0, 0});
    t.Frames(1);
  }
  EXPECT_EQ(dust->particleCount(), 10);  // 5 units × 2 per unit
}

TEST(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
  TestRuntime t(kStep);
  ParticleSystem* ps = MakeSystem("fx", 10, 1);
  t.Frames(30);
  EXPECT_GT(ps->particleCount(), 0);
  ps->gameObject()->SetActive(false);
  t.Frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  ps->gameObject()->SetActive(true);
  t.Frames(30);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);

  // A system on an ordinary object plays on awake by default, as the first test shows. On a
  // template it must stay idle even after ten frames.
  auto* tmpl = GameObject::CreateTemplate("template");
  auto* inTemplate = tmpl->AddComponent<ParticleSystem>();
  t.Frames(10);
  EXPECT_FALSE(inTemplate->isPlaying());
  Object::Destroy(tmpl);
  t.Frames(1);
}
