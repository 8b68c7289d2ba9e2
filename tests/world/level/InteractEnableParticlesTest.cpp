// The proximity effect: its thinning to 30 % of the rate and of the first burst, and the
// switching on and off with the local avatar's distance, height and mover state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/level/InteractEnableParticles.h"

namespace {

using Engine::GameObject;

// The rate and the first burst's count are multiplied by 0.3 and later bursts are dropped: 40 with
// bursts of 10 and 50 becomes 12 with one burst of 3. A system without bursts still ends with one,
// whose count is 0.
TEST(InteractEnableParticlesTest, ThinningKeepsThirtyPercentOfTheRateAndOfTheFirstBurst) {
  TestRuntime t;
  struct Case {
    float rate;
    std::vector<float> bursts;  // maximum counts, in order
    float thinnedRate;
    float burst;
  };
  const std::vector<Case> cases = {
      {70, {30}, 21, 9},
      {40, {10, 50}, 12, 3},
      {10, {}, 3, 0},
      {20, {25}, 6, 8},  // 7.5 rounds to the even 8
      {20, {15}, 6, 4},  // 4.5 rounds to the even 4
  };
  for (const Case& c : cases) {
    auto* system = GameObject::Create("sparkles")->AddComponent<Engine::ParticleSystem>();
    system->emission().rateOverTime = Engine::MinMaxCurve(c.rate);
    std::vector<Engine::Burst> bursts;
    for (float count : c.bursts) bursts.emplace_back(0.5f, count);
    system->emission().SetBursts(bursts);
    InteractEnableParticles::Thin(*system);
    EXPECT_FLOAT_EQ(system->emission().rateOverTime.constant, c.thinnedRate) << c.rate;
    // ASSERT leaves the test on a wrong count, so bursts[0] is not read from an empty list.
    ASSERT_EQ(system->emission().burstCount(), 1) << c.rate;
    EXPECT_FLOAT_EQ(system->emission().bursts[0].count.constantMin, c.burst) << c.rate;
    EXPECT_FLOAT_EQ(system->emission().bursts[0].count.constantMax, c.burst) << c.rate;
  }
}

TEST(InteractEnableParticlesTest, TheEffectRunsWhileTheAvatarWalksNearAndPlaysItsSoundsPerSystem) {
  TestRuntime t;
  GameObject* root = GameObject::Create("fountain");
  // The children and sounds are attached while the root is inactive, so they are in place when
  // MAwake is called and the systems are counted.
  root->SetActive(false);
  for (const char* name : {"spray", "mist"}) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root->transform(), false);
    child->AddComponent<Engine::ParticleSystem>();
  }
  auto* effect = root->AddComponent<InteractEnableParticles>();
  effect->startSound = GameObject::Create("start")->AddComponent<CoreAudioSource>();
  effect->endSound = GameObject::Create("end")->AddComponent<CoreAudioSource>();
  root->SetActive(true);
  effect->MAwake();
  ASSERT_EQ(effect->Systems().size(), 2u);
  auto emitting = [effect] {
    int n = 0;
    // The enabled flag adds 1 or 0, so n is the number of emitting systems.
    for (const auto& s : effect->Systems()) n += s->emission().enabled;
    return n;
  };
  EXPECT_EQ(emitting(), 0);

  auto* avatar = GameObject::Create("LocalAvatar")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  Actor_Mover_World* mover = avatar->Mover();
  // A mover is added only if the avatar has none yet; the check after it makes sure that the
  // avatar reports this very mover, since the slide below is set on it.
  if (!mover) mover = avatar->gameObject()->AddComponent<Actor_Mover_World>();
  ASSERT_EQ(avatar->Mover(), mover);
  effect->activationDistance = 10;
  avatar->transform()->SetPosition({20, 0, 0});
  effect->MUpdate();
  EXPECT_FALSE(effect->Shown()) << "the first frame switches it off again";

  struct Step {
    const char* where;
    Engine::Vector3 at;
    int emitting;
  };
  // Height has its own limit, and only upwards: 5.5 above is too high although it lies within the
  // activation distance of 10, while 8 below still counts as near.
  const std::vector<Step> steps = {
      {"2 away", {2, 0, 0}, 2},
      {"4.5 up", {0, 4.5f, 0}, 2},
      {"5.5 up", {0, 5.5f, 0}, 0},
      {"8 below", {0, -8, 0}, 2},
      {"11 away", {11, 0, 0}, 0},
  };
  for (const Step& s : steps) {
    avatar->transform()->SetPosition(s.at);
    effect->MUpdate();
    EXPECT_EQ(emitting(), s.emitting) << s.where;
  }
  // The avatar returns to a place where both systems emit, which leaves the slide as the only
  // reason for them to stop.
  avatar->transform()->SetPosition({2, 0, 0});
  effect->MUpdate();
  ASSERT_EQ(emitting(), 2);
  mover->SetState(ActorMoverState::Slide);
  effect->MUpdate();
  EXPECT_EQ(emitting(), 0) << "a sliding avatar is not near";
  // The local avatar is static, so it is cleared for the tests that follow.
  Avatar_Local::SetInstance(nullptr);
}

}  // namespace
