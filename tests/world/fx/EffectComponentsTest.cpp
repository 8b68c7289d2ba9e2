// The effect switches and animation helpers: the low-quality collision switch, the game-node
// constraint, effects driven by the actor's speed or by trigger contacts, effects at set clip
// times, random triggers, the walker, random start times, the stop-motion bursts, the look-at
// prop, the calendar pose, the particle hit sound and the prop events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "core/GlobalSettingsManager.h"
#include "core/audio/CoreAudioSource.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MessageHandlers.h"
#include "engine/ParticleCollision.h"
#include "engine/ParentConstraint.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "shared/CoreStatics.h"
#include "support/TestRuntime.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/audio/PlaySoundOnParticleSystem.h"
#include "world/fx/AnimationFX.h"
#include "world/fx/AnimationScripts.h"
#include "world/fx/EffectSwitches.h"
#include "world/fx/LookAtProps.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Checks small effect and animation components one at a time. Each test builds the few objects a
// component needs, then either steps frames or calls its update, start or trigger methods by hand,
// and reads the particle system, animator or transform it acts on. Two helpers supply an animator
// controller with chosen parameters and a particle system that is not playing. Core statics, the
// world clock and the fixed time step outlive a single object, so the tests that change them put
// them back.
std::shared_ptr<Engine::AnimatorController> ControllerWith(std::vector<Engine::AnimatorControllerParameter> parameters) {
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->parameters = std::move(parameters);
  Engine::AnimatorControllerLayer base;
  base.name = "Base Layer";
  base.stateMachine.states.push_back(Engine::AnimatorState{.name = "Idle"});
  controller->layers.push_back(base);
  return controller;
}

// The system must not be playing at the start, or a later isPlaying() would not prove that the
// component under test started it. Stopping with a clear also removes particles already alive.
Engine::ParticleSystem* StoppedSystem(GameObject* on) {
  auto* system = on->AddComponent<Engine::ParticleSystem>();
  system->main().playOnAwake = false;
  system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  return system;
}

class EffectSwitchesTest : public ::testing::Test {
 protected:
  // The settings manager is reached through core statics, so they are reset on both sides of a
  // test to keep one test's quality level out of the next.
  void SetUp() override { ResetCoreStatics(); }
  void TearDown() override { ResetCoreStatics(); }
  void Quality(DeviceQualityLevel level) {
    auto* settings = GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings->InitInternal();
    // Set after InitInternal, so that the level chosen by the test is the one that stands.
    settings->quality = level;
  }
  TestRuntime t_{0.1};
};

TEST_F(EffectSwitchesTest, CollisionGoesOffOnLowQualityDevicesOnly) {
  struct Case {
    DeviceQualityLevel level;
    bool collides;
  } cases[] = {{DeviceQualityLevel::Lowest, false}, {DeviceQualityLevel::Low, false}, {DeviceQualityLevel::Medium, true}};
  for (const Case& c : cases) {
    // Each case needs its own settings manager; the reset drops the one made for the case before.
    ResetCoreStatics();
    Quality(c.level);
    auto* switcher = GameObject::Create("Sparks")->AddComponent<FXLowQualityDisableCollision>();
    auto* system = switcher->gameObject()->AddComponent<Engine::ParticleSystem>();
    // Collision is switched on before MStart, as that is the call that decides whether it stays
    // on.
    system->collision().enabled = true;
    switcher->MStart();
    EXPECT_EQ(system->collision().enabled, c.collides) << static_cast<int>(c.level);
  }
  ResetCoreStatics();
  auto* without = GameObject::Create("NoSettings")->AddComponent<FXLowQualityDisableCollision>();
  auto* system = without->gameObject()->AddComponent<Engine::ParticleSystem>();
  system->collision().enabled = true;
  without->MStart();
  EXPECT_TRUE(system->collision().enabled) << "without settings the device is not low quality";
}

TEST_F(EffectSwitchesTest, TheEffectFollowsTheNearestGameNodeWithoutBecomingItsChild) {
  GameObject* root = GameObject::Create("Arcade_game_node");
  GameObject* node = GameObject::Create("Board_GameNode");
  node->transform()->SetParent(root->transform(), false);
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetParent(node->transform(), false);
  GameObject* effect = GameObject::Create("Glow");
  effect->transform()->SetParent(holder->transform(), false);
  auto* constrain = effect->AddComponent<FX_ConstrainToGameNode>();
  EXPECT_EQ(constrain->FindGameNode(), node->transform()) << "\"GameNode\" wins over a nearer \"Game_Node\"";
  // MStart adds the constraint with the node as its only source, at full weight, and activates it;
  // the effect's parent is not touched.
  constrain->MStart();
  auto* constraint = effect->GetComponent<Engine::ParentConstraint>();
  ASSERT_NE(constraint, nullptr);
  ASSERT_EQ(constraint->sourceCount(), 1);
  EXPECT_EQ(constraint->sources()[0].sourceTransform.get(), node->transform());
  EXPECT_FLOAT_EQ(constraint->sources()[0].weight, 1);
  EXPECT_TRUE(constraint->constraintActive);

  // The holder sits 5 units beside the node, so an effect that merely followed its parent would
  // end at {6, 2, 3}. The constraint has to bring it to the node's {1, 2, 3}.
  holder->transform()->SetLocalPosition({5, 0, 0});
  node->transform()->SetPosition({1, 2, 3});
  t_.Frames(1);
  EXPECT_EQ(effect->transform()->parent(), holder->transform());
  EXPECT_NEAR(Vector3::Distance(effect->transform()->position(), {1, 2, 3}), 0, 1e-5);

  GameObject* loose = GameObject::Create("Loose");
  // With no parent at all the search finds nothing: one message is logged and no constraint is
  // added.
  auto* alone = loose->AddComponent<FX_ConstrainToGameNode>();
  alone->MStart();
  EXPECT_EQ(t_.log().Count("Could not find GameNode transform to constrain Loose to"), 1u);
  EXPECT_EQ(loose->GetComponent<Engine::ParentConstraint>(), nullptr);
}

TEST_F(EffectSwitchesTest, MovingRaisesTheEmissionOverTheRampAndStoppingEndsItOnlyAtZero) {
  GameObject* actor = GameObject::Create("Actor");
  auto* animator = actor->AddComponent<Engine::Animator>();
  animator->SetRuntimeAnimatorController(ControllerWith({{"MoveSpeed", Engine::AnimatorControllerParameterType::Float}}));
  GameObject* dust = GameObject::Create("Dust");
  dust->transform()->SetParent(actor->transform(), false);
  Engine::ParticleSystem* system = StoppedSystem(dust);
  auto* fx = dust->AddComponent<FX_EnableByAvatarAnimState>();
  fx->scaleEmission = true;
  fx->emissionMin = 10;
  fx->emissionMax = 30;
  fx->timeToMaxEmission = 2;
  // The ramp rate is worked out here from timeToMaxEmission, so the fields have to be set first: 1
  // / 2 s gives 0.5 per second.
  fx->MOnEnable();
  EXPECT_FLOAT_EQ(fx->emissionIncreaseRate, 0.5f);
  // MUpdate is called by hand below and reads the frame time, which this frame sets to 0.1.
  t_.Frames(1);  // frame time 0.1

  animator->SetFloat("MoveSpeed", 0.6f);
  // One update adds 0.5 * 0.1 = 0.05 to the scale, so the rate becomes 10 + 0.05 * 20 = 11.
  fx->MUpdate();
  EXPECT_TRUE(system->isPlaying());
  EXPECT_NEAR(system->emission().rateOverTime.constant, 11, 1e-4);
  // Unbounded, 26 updates would take the scale to 1.3; it is held at 1, which gives the maximum
  // rate of 30.
  for (int i = 0; i < 25; ++i) fx->MUpdate();
  EXPECT_FLOAT_EQ(fx->currentEmissionScale, 1);
  EXPECT_FLOAT_EQ(system->emission().rateOverTime.constant, 30);

  animator->SetFloat("MoveSpeed", 0.5f);  // not above the threshold
  // 19 steps of 0.05 down from 1 leave 0.05, so the rate is 11 again and the system has to keep
  // playing.
  for (int i = 0; i < 19; ++i) fx->MUpdate();
  EXPECT_TRUE(system->isPlaying()) << "still ramping down";
  EXPECT_NEAR(system->emission().rateOverTime.constant, 11, 1e-3);
  // Twenty steps of 0.05 add up to 1 only roughly in floats; the second update makes sure that
  // zero is reached.
  fx->MUpdate();
  fx->MUpdate();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_FLOAT_EQ(system->emission().rateOverTime.constant, 10);

  // A controller without the float leaves the effect alone.
  animator->SetRuntimeAnimatorController(ControllerWith({{"Speed", Engine::AnimatorControllerParameterType::Float}}));
  // Started by hand with the scale at 0. If the missing float were read as "not moving", the next
  // update would stop the system.
  system->Play();
  fx->MUpdate();
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(EffectSwitchesTest, TheRememberedSolidColliderAloneStartsAndStopsTheEffects) {
  GameObject* pool = GameObject::Create("Pool");
  auto* fx = pool->AddComponent<FX_EnableByCollision>();
  Engine::ParticleSystem* splash = StoppedSystem(GameObject::Create("Splash"));
  Engine::ParticleSystem* ripple = StoppedSystem(GameObject::Create("Ripple"));
  // One system plays already, to show that MOnEnable stops it, and the list holds a null entry
  // that starting and stopping must both pass over.
  splash->Play();
  fx->FXToEnable = {splash, ripple, nullptr};
  fx->MOnEnable();
  EXPECT_FALSE(splash->isPlaying()) << "enabling stops them";

  auto* ghost = GameObject::Create("Ghost")->AddComponent<Engine::SphereCollider>();
  // Only solid colliders are remembered, so this one neither starts the effects nor takes the
  // place of another.
  ghost->SetIsTrigger(true);
  auto* rock = GameObject::Create("Rock")->AddComponent<Engine::SphereCollider>();
  auto* stick = GameObject::Create("Stick")->AddComponent<Engine::SphereCollider>();
  fx->OnTriggerEnter(ghost);
  EXPECT_FALSE(splash->isPlaying()) << "a trigger collider does not count";
  fx->OnTriggerEnter(rock);
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_TRUE(ripple->isPlaying());
  // The component remembers a single collider. The stick replaces the rock, so the rock's exit no
  // longer matches and the effects go on until the stick leaves.
  fx->OnTriggerEnter(stick);
  fx->OnTriggerExit(rock);
  EXPECT_TRUE(splash->isPlaying()) << "the newer entry replaced the rock";
  fx->OnTriggerExit(stick);
  EXPECT_FALSE(splash->isPlaying());
  EXPECT_FALSE(ripple->isPlaying());
  EXPECT_EQ(fx->collidedObj.get(), nullptr);
}

TEST(SyncFXWithAnimationTest, TimesFireOncePerLoopAndAJumpAcrossTheWrapSkipsTheLate) {
  TestRuntime t;
  GameObject* prop = GameObject::Create("Prop");
  auto clip = std::make_shared<Engine::AnimationClip>("Spin");
  // A length of 1 makes the state's time easy to read: 1.25 is the second loop at 0.25.
  clip->SetLength(1);
  auto* player = prop->AddComponent<Engine::Animation>();
  player->AddClip(clip, "Spin");
  GameObject* effect = GameObject::Create("Puff");
  Engine::ParticleSystem* system = StoppedSystem(effect);
  effect->SetActive(false);
  auto* sync = prop->AddComponent<SyncFXWithAnimation>();
  sync->clip = clip;
  sync->fx = effect;
  sync->times = {0.2f, 0.9f};
  ASSERT_TRUE(player->Play("Spin"));
  Engine::AnimationState* state = player->GetState("Spin");
  int fired = 0;
  // Each step hides and stops the effect before the update, so a hit counts only if this very
  // update shows and plays it. The component keeps the previous time between calls, so the steps
  // must run in order.
  auto at = [&](double time) {
    state->time = time;
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    effect->SetActive(false);
    sync->Update();
    if (effect->activeSelf() && system->isPlaying()) ++fired;
  };
  // A time fires when a step passes it: 0.1 to 0.3 passes 0.2, and 0.85 to 0.95 passes 0.9. From
  // 1.1 to 1.25 the 0.2 fires again in the second loop. The step from 1.85 to 2.05 passes 0.9 and
  // the wrap at once, and that 0.9 is dropped; 2.3 then fires the 0.2 of the third loop.
  const std::vector<std::pair<double, int>> steps = {{0.1, 0}, {0.3, 1}, {0.85, 1}, {0.95, 2}, {1.1, 2}, {1.25, 3},
                                                     {1.85, 3}, {2.05, 3}, {2.3, 4}};
  for (const auto& [time, expected] : steps) {
    at(time);
    EXPECT_EQ(fired, expected) << time;
  }
}

TEST(RandomAnimationTest, AMatchingTriggerIsSetAfterTheDelayAndTheEventShowsItsEffect) {
  TestRuntime t{0.1};
  GameObject* critter = GameObject::Create("Critter");
  auto* animator = critter->AddComponent<Engine::Animator>();
  animator->SetRuntimeAnimatorController(ControllerWith({{"Hop", Engine::AnimatorControllerParameterType::Trigger}}));
  GameObject* effect = GameObject::Create("Leaves");
  Engine::ParticleSystem* system = StoppedSystem(effect);
  effect->SetActive(false);
  auto* random = critter->AddComponent<RandomAnimation>();
  random->animator = animator;
  random->animations = {{"Hop", nullptr, effect}};
  // Equal bounds take the chance out of the delay: 0.45 s lies between the 3 frames of the first
  // check and the 6 of the second.
  random->animDelayMin = random->animDelayMax = 0.45f;
  random->MStart();
  t.Frames(3);
  EXPECT_FALSE(animator->GetTriggerSet("Hop")) << "still waiting";
  t.Frames(3);
  EXPECT_TRUE(animator->GetTriggerSet("Hop"));
  // Called by hand in place of the clip's event; it shows and plays the effect of the animation
  // chosen last.
  random->OnPlayFX();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(system->isPlaying());

  // The controller has no transition that would use up the trigger, so it must be reset before its
  // absence can mean anything.
  animator->ResetTrigger("Hop");
  random->animations = {{"Missing", nullptr, nullptr}};
  // 2 s cover several delays of 0.45 s, so the routine has met the unknown name by then.
  t.Frames(20);
  EXPECT_FALSE(animator->GetTriggerSet("Hop")) << "a name no parameter carries sets nothing";
}

TEST(AnimatedCritterTest, TheSpeedFlagFollowsTheStepAndTheTurnIsBounded) {
  TestRuntime t{0.1};
  GameObject* critter = GameObject::Create("Beetle");
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(critter->transform(), false);
  auto* animator = body->AddComponent<Engine::Animator>();
  animator->SetRuntimeAnimatorController(ControllerWith({{"Speed", Engine::AnimatorControllerParameterType::Float}}));
  auto* walker = critter->AddComponent<AnimatedCritter>();
  t.Frames(1);
  // The walker compares its position with that of the frame before, so moving the transform
  // between two frames counts as a step.
  critter->transform()->SetPosition({1, 0, 0});  // a step to the right of a critter facing +z
  t.Frames(1);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1);
  // The full turn would be 90 degrees, but 5 radians a second over 0.1 s allow 0.5 radians, about
  // 28.6 degrees.
  EXPECT_NEAR(Vector3::Angle(critter->transform()->forward(), {0, 0, 1}), 0.5f * 57.29578f, 0.05f)
      << "at most 5 radians a second";
  // A step of 0.004 is too small to count as walking. moveSpeed holds the distance per frame; per
  // second it would be 0.04.
  critter->transform()->SetPosition({1.004f, 0, 0});
  t.Frames(1);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
  EXPECT_NEAR(walker->moveSpeed, 0.004f, 1e-6);

  // The message is logged as soon as the component is added, with no frame in between.
  GameObject::Create("Lonely")->AddComponent<AnimatedCritter>();
  EXPECT_EQ(t.log().Count("AnimatedCritter: Could not find Animator component in children!"), 1u);
}

TEST(AnimationOffsetsTest, RandomStartsStayWithinEachClipAndStopMotionAdvancesInBursts) {
  TestRuntime t;
  GameObject* prop = GameObject::Create("Flag");
  auto* player = prop->AddComponent<Engine::Animation>();
  for (const char* name : {"Wave", "Flap"}) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetLength(2);
    player->AddClip(clip, name);
  }
  // The start times are random, so the test can only check their bounds: from 0 to the clip length
  // of 2 s, for each state of the player.
  auto* offset = prop->AddComponent<AnimationRandomOffset>();
  offset->anim = player;
  t.Frames(1);
  for (Engine::AnimationState* state : player->states()) {
    EXPECT_GE(state->time, 0);
    EXPECT_LE(state->time, 2);
  }

  auto* animator = prop->AddComponent<Engine::Animator>();
  auto* stop = prop->AddComponent<FakeStopMotion>();
  stop->Animator = animator;
  std::vector<float> speeds;
  // Three steps of 0.04 s make 0.12, just under 0.125; the fourth makes 0.16 and passes it. The
  // 0.035 left over is carried on, so 0.155 is reached after three more steps, at the seventh.
  // Starting again from 0 would move the second burst to the eighth.
  Engine::Time::SetFixedDeltaTime(0.04f);
  for (int i = 0; i < 7; ++i) {
    stop->FixedUpdate();
    // The speed is 0 on the steps between, which holds the animator still until the next burst.
    speeds.push_back(animator->speed);
  }
  // 1/8 s per frame: the fourth and the seventh step of 0.04 s pass it.
  const std::vector<float> expected = {0, 0, 0, 7.5f, 0, 0, 7.5f};
  EXPECT_EQ(speeds, expected);
  // The fixed step is global and would otherwise stay at 0.04 for the tests that follow.
  Engine::Time::SetFixedDeltaTime(0.02f);
}

}  // namespace

namespace {

TEST(CameraFollowRotationTest, ThePropTurnsOnlyWithinItsRangeAndCanFollowTheHeight) {
  TestRuntime t{0.1};
  GameObject* owl = GameObject::Create("Owl");
  auto* follow = owl->AddComponent<CameraFollow_Rotation>();
  t.Frames(1);  // start: forward +z
  const Vector3 aside{10, -0.8f, 0.0001f};  // at the owl's height, 90 degrees to the right
  // A target at 90 degrees has a cosine close to 0: under this minimum of 0.5 it is out of range,
  // under the -1 set below it is within.
  follow->rotationMin = 0.5f;
  follow->rotationMax = 1;
  follow->Follow(aside, 0.1f);
  EXPECT_NEAR(Vector3::Angle(owl->transform()->forward(), {0, 0, 1}), 0, 1e-3) << "outside its field of regard";

  follow->rotationMin = -1;
  follow->lockRotationX = true;
  follow->charMove = true;
  // Deliberately above the maximum of 1, to show that Follow brings it back into the range.
  follow->rotationY = 3;
  // The target's height is taken 0.8 higher than given: -0.8 was level with the owl, and 9.2 is 10
  // units above it. A tenth of that gap lifts the owl to 1, while x stays at 0.
  follow->Follow({10, 9.2f, 0.0001f}, 0.1f);
  EXPECT_FLOAT_EQ(follow->rotationY, 1) << "kept within the range";
  EXPECT_NEAR(owl->transform()->eulerAngles().x, 0, 1e-3) << "the pitch is removed";
  const float turned = Vector3::Angle(owl->transform()->forward(), {0, 0, 1});
  EXPECT_GT(turned, 70) << "15 x 0.1 of the way: the whole way, clamped to 1";
  EXPECT_NEAR(owl->transform()->position().y, 1, 1e-4) << "a tenth of the 10-unit gap to the raised target";
  EXPECT_NEAR(owl->transform()->position().x, 0, 1e-6);
}

TEST(AnimateByCalendarRangeTest, ThePoseShowsHowFarTheRangeHasRunAndFollowsTheClock) {
  TestRuntime t{0.5};
  DateTime now{2026, 12, 11};
  // The clock reads the local variable by reference, so assigning to it moves the world's date.
  // For the same reason the clock must be taken away again before the test returns.
  CoreDateUtils::SetWorldClock([&now] { return now; });
  auto* calendars = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
  // The instance has to be in place before MStart, which looks up the def by its id.
  calendars->SetInstance();
  auto def = std::make_shared<CalendarDef>();
  def->defID = "800";
  def->dateType = CalendarDef::EDate::RANGE;
  // The range is 20 days long and the clock stands 10 days into it, so the pose is taken at half
  // of the 2-s clip, where the curve from 0 to 10 has reached 5.
  def->SetRange(DateTime(2026, 12, 1).Ticks(), DateTime(2026, 12, 21).Ticks());
  calendars->CacheDef(def);

  GameObject* tree = GameObject::Create("Tree");
  auto clip = std::make_shared<Engine::AnimationClip>("Grow");
  clip->SetCurve("", "Transform", "m_LocalPosition.x", Engine::AnimationCurve::Linear(0, 0, 2, 10));
  auto* player = tree->AddComponent<Engine::Animation>();
  // Without this the clip could play by itself and move the tree, and the position would no longer
  // show the calendar pose alone.
  player->playAutomatically = false;
  player->clip = clip;
  auto* pose = tree->AddComponent<AnimateByCalendarRange>();
  pose->calendarDefid = "800";
  pose->liveUpdate = true;
  pose->updateRate = 1;
  pose->MStart();
  EXPECT_NEAR(tree->transform()->localPosition().x, 5, 0.05f) << "half the range: half the clip";

  now = DateTime(2026, 12, 25);
  // 1.5 s of frames, so one live update at the 1-s rate has come due. The new date lies four days
  // past the end, and the progress is held at the full clip.
  t.Frames(3);
  EXPECT_NEAR(tree->transform()->localPosition().x, 10, 0.05f) << "past the end: the last pose";

  auto* missing = GameObject::Create("Stump")->AddComponent<AnimateByCalendarRange>();
  // No def is cached under this id; MStart logs the id together with the object's name.
  missing->calendarDefid = "999";
  missing->MStart();
  EXPECT_EQ(t.log().Count("AnimateByCalendarRange: no calendar def 999 on Stump"), 1u);
  CoreDateUtils::SetWorldClock({});
}

TEST(ParticleSoundTest, TheCollisionSoundGoesToTheFirstHitsPoint) {
  TestRuntime t;
  GameObject* hose = GameObject::Create("Hose");
  auto* system = hose->AddComponent<Engine::ParticleSystem>();
  system->collision().enabled = true;
  auto* sounds = hose->AddComponent<PlaySoundOnParticleSystem>();
  auto* splash = GameObject::Create("Splash")->AddComponent<CoreAudioSource>();
  sounds->emitCollisionSound = splash;
  sounds->_particleSystem = system;
  GameObject* wall = GameObject::Create("Wall");
  // Away from both hit points, so the position tells whether the sound went to a hit or fell back
  // to the hit object.
  wall->transform()->SetPosition({9, 9, 9});
  // Both hits are kept in the event list, but the sound moves only to the first.
  Engine::ParticleCollisions::Report(*system, wall, {{{1, 2, 3}, {0, 1, 0}, {}, nullptr}, {{4, 5, 6}, {0, 1, 0}, {}, nullptr}});
  EXPECT_EQ(splash->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(sounds->_particleSystemCollisionEvents.size(), 2u);
  Engine::ParticleCollisions::Report(*system, wall);
  EXPECT_EQ(splash->transform()->position(), Vector3(9, 9, 9)) << "a report without points: the hit object";
}

}  // namespace

namespace {

TEST(AnimationEventReceiverTest, TheClipEventReachesTheReceiverAndAnUnbuiltMeshTakesNoProp) {
  TestRuntime t;
  GameObject* actor = GameObject::Create("Actor");
  // The mesh is added but never built in this test, which is why the node below stays empty
  // although its name matches the event.
  actor->AddComponent<ActorMesh>();
  GameObject* node = GameObject::Create("Prop_Hand_R");
  node->transform()->SetParent(actor->transform(), false);
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(actor->transform(), false);
  model->AddComponent<AnimationEventReceiver>();
  GameObject* loose = GameObject::Create("Loose");
  loose->AddComponent<AnimationEventReceiver>();

  Engine::MessageArgument event;
  event.intParameter = 1;
  event.stringParameter = "Prop_Hand_R";
  event.objectReferenceParameter = GameObject::Create("Wand");
  // Send returns how many receivers took the message. It is 1 in both cases: the event arrives
  // even where nothing can be attached.
  EXPECT_EQ(Engine::MessageHandlers::Send(*model, "AttachProp", event), 1);
  EXPECT_EQ(Engine::MessageHandlers::Send(*loose, "AttachProp", event), 1) << "without a mesh above: nothing to attach to";
  EXPECT_EQ(node->transform()->childCount(), 0) << "the mesh finds its prop nodes only once built";
}

}  // namespace
