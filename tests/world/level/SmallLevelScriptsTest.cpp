// The small level scripts: the random component switch's chances, the random texture offset, the
// particle timer's cycle (a short on time stops each system at once), the pop-in object, the mesh
// effect and facing the local avatar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Asset.h"
#include "engine/Mesh.h"
#include "engine/Shader.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/level/SmallLevelScripts.h"

namespace {

using Engine::GameObject;

// Apply takes the roll as an argument, so the comparison can be tested at its exact edges before
// the random path is run.
TEST(SmallLevelScriptsTest, TheRandomSwitchEnablesGroupOneExactlyBelowTheChance) {
  TestRuntime t;
  auto* sw = GameObject::Create("switch")->AddComponent<RandomComponentEnable>();
  struct Case {
    int chance, roll;
    bool first;
  };
  // Group one wins when the roll is strictly below the chance: 49 < 50 does, 50 < 50 does not.
  // With rolls up to 100, a chance of 100 can still lose, so certainty takes 101.
  for (const Case& c : std::vector<Case>{{50, 49, true}, {50, 50, false}, {0, 0, false}, {101, 100, true}, {100, 100, false}}) {
    // The switch type itself serves as a convenient behaviour to turn on and off; these two have
    // no groups of their own.
    auto* g1 = GameObject::Create("g1")->AddComponent<RandomComponentEnable>();
    auto* g2 = GameObject::Create("g2")->AddComponent<RandomComponentEnable>();
    sw->group1 = {Engine::Ref<Engine::Behaviour>(g1)};
    sw->group2 = {Engine::Ref<Engine::Behaviour>(g2)};
    sw->group1ActiveChance = c.chance;
    sw->Apply(c.roll);
    EXPECT_EQ(g1->enabled(), c.first) << c.chance << " " << c.roll;
    EXPECT_EQ(g2->enabled(), !c.first) << c.chance << " " << c.roll;
  }
  // Every roll lies in 0..100: chance 0 always gives group 2, chance 101 always group 1.
  for (int chance : {0, 101}) {
    sw->group1ActiveChance = chance;
    // OnEnable draws its own roll, so many repeats are used to make a wrong bound likely to show.
    // The groups are those left from the last case above.
    for (int i = 0; i < 200; ++i) {
      sw->OnEnable();
      EXPECT_EQ(sw->group1[0]->enabled(), chance == 101);
    }
  }
}

TEST(SmallLevelScriptsTest, TheRandomTextureOffsetSetsOneOfItsOffsetsOnTheNamedTexture) {
  TestRuntime t;
  GameObject* rock = GameObject::Create("rock");
  auto* renderer = rock->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard")));
  auto* offset = rock->AddComponent<RandomTextureOffset>();
  offset->shaderVarName = "_DetailTex";
  // With a single entry the random choice has one possible result, so the offset can be checked
  // exactly.
  offset->randomOffsetValues = {{0.25f, 0.5f}};
  offset->MStart();
  // The offset is read from the renderer's material under the configured name, which is not the
  // default main texture.
  EXPECT_EQ(renderer->material()->GetTextureOffset("_DetailTex"), Engine::Vector2(0.25f, 0.5f));

  GameObject* bare = GameObject::Create("bare");
  bare->AddComponent<RandomTextureOffset>()->MStart();  // no renderer: nothing, no crash
}

TEST(SmallLevelScriptsTest, AParticleTimerCyclesAndAShortOnTimeStopsEachSystemAtOnce) {
  TestRuntime t(0.1);
  GameObject* root = GameObject::Create("geyser");
  GameObject* spray = GameObject::Create("spray");
  // The system is added while its object is inactive and play on awake is turned off before
  // activation. Any playing seen later then comes from the timer.
  spray->SetActive(false);
  auto* system = spray->AddComponent<Engine::ParticleSystem>();
  system->main().playOnAwake = false;
  spray->SetActive(true);
  auto* timer = root->AddComponent<ParticleTimer>();
  timer->particles = {system};
  // Equal ends make each random range a fixed number: 1 s on, 2 s off, a start delay of 0.5 s and
  // an end delay of 0.8 s.
  timer->onTimerRange = {1, 1};
  timer->offTimerRange = {2, 2};
  timer->particleStartDelayRange = {0.5f, 0.5f};
  timer->particleEndDelayRange = {0.8f, 0.8f};  // 0.5 + 0.8 > 1
  timer->startOn = true;
  t.Frames(1);  // the start
  EXPECT_TRUE(timer->particlesOn);
  EXPECT_FALSE(system->isPlaying()) << "waits its start delay";
  // Seven frames in all reach 0.7 s, past the 0.5 s start delay but before the 1 s on time ends. A
  // normal stop would not be due yet.
  t.Frames(6);
  EXPECT_TRUE(system->isStopped()) << "played after 0.5 s and stopped at once";
  // Twelve frames make 1.2 s, past the on time. Twenty more make 3.2 s, past 1 + 2 = 3, where the
  // next cycle begins.
  t.Frames(5);
  EXPECT_FALSE(timer->particlesOn) << "off after 1 s";
  t.Frames(20);
  EXPECT_TRUE(timer->particlesOn) << "on again after 2 s off";
}

TEST(SmallLevelScriptsTest, ARandomAppearingObjectStartsHiddenAndPopsInAndOut) {
  TestRuntime t(0.1);
  GameObject* flower = GameObject::Create("flower");
  flower->transform()->SetLocalScale({2, 2, 2});
  GameObject* root = GameObject::Create("spot");
  // The object stays inactive until its fields are set, because activation is what starts the
  // cycle and hides the flower.
  root->SetActive(false);
  auto* appear = root->AddComponent<RandomAppearingObject>();
  appear->objectToControl = flower;
  appear->delayBetweenAppearance = {1, 1};
  appear->lifeTime = {2, 2};
  appear->tweenInDuration = 0.5f;
  root->SetActive(true);
  EXPECT_FALSE(flower->activeSelf()) << "gone at once on creation";
  EXPECT_EQ(flower->transform()->localScale(), Engine::Vector3::zero());
  // The 1.7 s that have passed cover the 1 s delay and the 0.5 s tween, so the scale must be
  // exactly whole again.
  t.Frames(17);
  EXPECT_TRUE(flower->activeSelf());
  EXPECT_EQ(flower->transform()->localScale(), Engine::Vector3(2, 2, 2)) << "back at its own scale";
  // The total is now 3.9 s, beyond 1 + 0.5 + 2 = 3.5 s for delay, tween and life time.
  t.Frames(22);
  EXPECT_FALSE(flower->activeSelf()) << "out after its life time";
  // The flower is not a child of this object, so it survives and can still be examined.
  Engine::Object::Destroy(root);
  // Three seconds is longer than the delay and tween together, so a loop that kept running would
  // have had time to show the flower again.
  t.Frames(30);
  EXPECT_FALSE(flower->activeSelf()) << "the loop stops with it";

  GameObject* empty = GameObject::Create("empty");
  empty->AddComponent<RandomAppearingObject>()->Appear(true);  // nothing to control: nothing
}

TEST(SmallLevelScriptsTest, AMeshEffectNeedsAMeshAndSwitchesItsEmission) {
  TestRuntime t;
  GameObject* bare = GameObject::Create("bare");
  auto* none = bare->AddComponent<MeshFX>();
  none->MStart();
  EXPECT_TRUE(t.log().Contains("MeshFX script attached to a gameobject that does not contain a mesh!"));
  // Without a mesh the start logs and creates no effect, leaving the reference empty.
  EXPECT_FALSE(none->spawnedEffect);

  GameObject* rock = GameObject::Create("rock");
  // The parent's scale of 3 makes the later check meaningful: the spawned effect has a local scale
  // of 1 and takes its size from the parent.
  rock->transform()->SetLocalScale({3, 3, 3});
  auto* filter = rock->AddComponent<Engine::MeshFilter>();
  filter->SetSharedMesh(Engine::Asset::Make<Engine::Mesh>("rock"));
  GameObject* templ = GameObject::Create("sparks");
  auto* fx = rock->AddComponent<MeshFX>();
  fx->effectTemplate = templ->AddComponent<Engine::ParticleSystem>();
  fx->MStart();
  Engine::ParticleSystem* spawned = fx->spawnedEffect.get();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->transform()->parent(), rock->transform());
  EXPECT_EQ(spawned->transform()->localScale(), Engine::Vector3::one());
  // The emitter shape uses the very mesh of the filter, compared by pointer.
  EXPECT_EQ(spawned->shape().mesh.get(), filter->sharedMesh());
  EXPECT_FALSE(spawned->emission().enabled) << "startOn is off";
  // Starting and stopping toggle the emission on the effect already spawned, so the same pointer
  // stays valid for both checks.
  fx->StartFX();
  EXPECT_TRUE(spawned->emission().enabled);
  fx->StopFX();
  EXPECT_FALSE(spawned->emission().enabled);
}

TEST(SmallLevelScriptsTest, ASignFacesTheLocalAvatarKeepingWorldUp) {
  TestRuntime t;
  auto* sign = GameObject::Create("sign")->AddComponent<LookAtLocalPlayer>();
  sign->Update();  // no avatar: nothing
  auto* avatar = GameObject::Create("LocalAvatar")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  // From the sign at the origin the direction is (5, 0, 0), which normalises to (1, 0, 0), the
  // forward vector expected below.
  avatar->transform()->SetPosition({5, 0, 0});
  sign->Update();
  const Engine::Vector3 forward = sign->transform()->forward();
  EXPECT_NEAR(forward.x, 1, 1e-4);
  EXPECT_NEAR(forward.z, 0, 1e-4);
  EXPECT_NEAR(sign->transform()->up().y, 1, 1e-4);
  // The instance is static, so it is cleared to keep later tests from finding this avatar.
  Avatar_Local::SetInstance(nullptr);
}

}  // namespace
