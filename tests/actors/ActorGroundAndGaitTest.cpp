// The mover's grounding and gait on the flat test room: the ground cast over a climbable item,
// the physics step of a flyer, the fall back to the spawn point or the origin, the yaw clamp of
// a child, the "MoveSpeed" blend of walking and running speeds, the gait of the surface underfoot,
// the status effects' playback speed, a non-finite speed, dirt from mud and a trampoline's bounce.
#include <gtest/gtest.h>

#include "actors/MoverRig.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "actors/ActorPhysics.h"
#include "actors/Actor_Mover_World.h"
#include "actors/ClampTransformToNDirections.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/WorldSurfaceChartData.h"
#include "data/defs/GlobalDef.h"
#include "data/features/WorldSurfaceDef.h"
#include "economy/StatusEffectManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "util/TextUtf16.h"
#include "world/InteractiveTrampoline.h"
#include "world/LevelBase.h"
#include "support/GlobalFloats.h"

namespace {

using namespace ActorTests;
using Engine::Quaternion;

class ActorGroundAndGaitTest : public MoverRig {
 protected:
  // A box whose top face lies at `top`, 10 by 10 units.
  GameObject* Slab(const char* name, int32_t layer, float top) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Engine::BoxCollider>();
    go->SetLayer(layer);
    go->transform()->SetPosition({0, top - 0.5f, 0});
    go->transform()->SetLocalScale({10, 1, 10});
    return go;
  }
  // The local avatar with a collision capsule, built.
  Avatar_Local* MakeLocalWithCapsule(Vector3 at) {
    GameObject* go = GameObject::Create("(Avatar_Local) me");
    go->transform()->SetPosition(at);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    go->AddComponent<Engine::CharacterController>();
    auto* local = go->AddComponent<Avatar_Local>();
    local->SetQualities(AssetQualityLevel::High);
    EXPECT_TRUE(Build(mesh));
    local->Mover()->MStart();
    return local;
  }
  void SetGlobalFloat(const char* id, float value) { TestSupport::SetGlobalFloat(globals_, id, value); }
  // A surface of the world-surface chart (made the instance on the first call).
  void AddSurface(const char* defId, const char* name, WorldSurfaceType type, ActorMoverRunType moveType,
                  float moveSpeed = 1, float playback = 1, float walkType = 0.5f, float runType = 0) {
    if (!surfaces_) {
      surfaces_ = GameObject::Create("surfaces")->AddComponent<WorldSurfaceChartData>();
      surfaces_->SetInstance();
    }
    auto def = std::make_shared<WorldSurfaceDef>();
    def->defID = defId;
    def->defName = name;
    def->surfaceType = type;
    def->moveType = moveType;
    def->_moveSpeedMultiplier = moveSpeed;
    def->_animationSpeedMultiplier = playback;
    def->controllerWalkType = walkType;
    def->controllerRunType = runType;
    def->mudColor = Engine::Color(0.4f, 0.25f, 0.1f, 1);
    surfaces_->CacheDef(def);
  }
  // The body's animator gets a controller with the gait parameters, so that they can be read.
  static Engine::Animator* GaitAnimator(ActorMesh* mesh) {
    Engine::Animator* animator = mesh->MeshAnimator();
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const char* name : {"MoveSpeed", "WalkType", "RunType"}) controller->parameters.push_back({name});
    animator->SetRuntimeAnimatorController(controller);
    return animator;
  }
  // The ground under the actor, cast as the mover's ground step does while it walks by itself
  // (these actors are moved from outside).
  static void CastGround(ActorBase* actor) {
    Vector3 point, normal;
    actor->Mover()->RaycastToGround(actor->transform(), Vector3::zero(), point, normal);
  }
  // Moves the remote actor along x at `speed` for 40 frames.
  void Walk(Avatar_Network* remote, float speed) {
    Step({remote->Mover()});
    for (int frame = 1; frame <= 40; ++frame) {
      remote->transform()->SetPosition({speed * static_cast<float>(frame * kFrame), 0, 0});
      CastGround(remote);
      Step({remote->Mover()});
    }
  }

  GlobalChartData* globals_ = nullptr;
  WorldSurfaceChartData* surfaces_ = nullptr;
};

TEST_F(ActorGroundAndGaitTest, TheGroundCastStandsOnAClimbableItemOnlyWhenItIsHigherThanTheFloor) {
  struct Case {
    const char* name;
    float floorTop, itemTop;
    bool aboveAccessory;
    float groundY;
  };
  const Case cases[] = {
      {"item 0.4 above the floor", 0.0f, 0.4f, true, 0.4f},
      {"floor 0.2 above the item", 0.6f, 0.4f, false, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Slab("Collision_Mud", GetLayer::TouchCollision(), c.floorTop);
    GameObject* item = Slab("Stool", GetLayer::InteractableCollision(), c.itemTop);
    item->transform()->SetLocalScale({1, 1, 1});
    Avatar_Local* local = MakeLocal(true);
    Actor_Mover_World* mover = local->Mover();
    Vector3 point{0, -99, 0}, normal;
    mover->RaycastToGround(local->transform(), Vector3::zero(), point, normal);
    EXPECT_EQ(mover->IsAboveAccessory(), c.aboveAccessory);
    EXPECT_NEAR(point.y, c.groundY, 1e-4f);
    EXPECT_EQ(mover->CurrentGroundCollisionName(), c.aboveAccessory ? "stool" : "collision_mud");
    // Nothing below: the name is cleared and the point kept.
    Engine::Object::DestroyImmediate(floor);
    Engine::Object::DestroyImmediate(item);
    mover->RaycastToGround(local->transform(), Vector3::zero(), point, normal);
    EXPECT_FALSE(mover->IsAboveAccessory());
    EXPECT_EQ(mover->CurrentGroundCollisionName(), "");
    EXPECT_NEAR(point.y, c.groundY, 1e-4f);
    Engine::Object::DestroyImmediate(local->gameObject());
  }
}

TEST_F(ActorGroundAndGaitTest, ThePhysicsStepSinksAFlyerByItsHeightAndLeavesAStillActorAlone) {
  Slab("Ground", GetLayer::WorldCollision(), 0);
  GameObject* body = GameObject::Create("flyer");
  body->transform()->SetPosition({0, 0.75f, 0});
  ActorPhysics physics(nullptr, body->transform());
  // Still: no velocity, nothing stored, not even gravity acts.
  physics.Execute(true, false, 0.1f);
  EXPECT_EQ(physics.velocity(), Vector3::zero());
  // A flyer 0.75 above the ground sinks at 8 × 0.75 / 3.
  physics.SetHorizontalVelocity({1, 0, 0});
  physics.Execute(true, true, 0.1f);
  EXPECT_NEAR(physics.velocity().y, -2.0f, 1e-4f);
  EXPECT_NEAR(physics.velocity().x, 0.1f, 1e-6f) << "a tenth of the sideways speed is kept";
  EXPECT_NEAR(body->transform()->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(body->transform()->position().y, 0.75f, 1e-6f) << "no capsule: never pulled down";
  // Without the local avatar nothing moves.
  physics.AddForce({5, 0, 0});
  physics.Execute(false, true, 0.1f);
  EXPECT_NEAR(body->transform()->position().x, 0.1f, 1e-5f);
  // Higher than 3 units the sink grows by 8 per second up to 8.
  body->transform()->SetPosition({0, 5, 0});
  ActorPhysics high(nullptr, body->transform());
  high.SetHorizontalVelocity({1, 0, 0});
  high.Execute(true, true, 0.5f);
  EXPECT_NEAR(high.velocity().y, -4.0f, 1e-5f);
  high.SetHorizontalVelocity({1, 0, 0});
  high.Execute(true, true, 0.75f);
  EXPECT_NEAR(high.velocity().y, -8.0f, 1e-5f);
}

TEST_F(ActorGroundAndGaitTest, AnAvatarWithNoGroundBelowIsRescuedToTheSpawnPointOrTheOrigin) {
  SetGlobalFloat("35207", 0.5f);
  for (const bool withSpawn : {true, false}) {
    SCOPED_TRACE(withSpawn ? "spawn point" : "no spawn point");
    GameObject* root = GameObject::Create("Level");
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform()->SetPosition({3, 0, 4});
    if (withSpawn) {
      root->SetActive(false);
      LevelBase* level = root->AddComponent<LevelBase>();
      level->defaultSpawnPoint = spawn->transform();
      root->SetActive(true);
    }
    Avatar_Local* local = MakeLocalWithCapsule({30, -50, 30});
    Actor_Mover_World* mover = local->Mover();
    EXPECT_FLOAT_EQ(mover->FallTime(), 0.5f);
    Step({mover}, 25);
    EXPECT_NEAR(local->transform()->position().x, 30, 1e-3f) << "not yet: 0.42 s of falling";
    Step({mover}, 10);
    const Vector3 expected = withSpawn ? Vector3{3, 0, 4} : Vector3{0, 0, 0};
    EXPECT_NEAR(local->transform()->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(local->transform()->position().z, expected.z, 1e-3f);
    Engine::Object::DestroyImmediate(local->gameObject());
    Engine::Object::DestroyImmediate(root);
    Engine::Object::DestroyImmediate(spawn);
  }
}

TEST_F(ActorGroundAndGaitTest, AClampedChildFacesTheNearestOfNHeadings) {
  struct Case {
    int32_t directions;
    float parentYaw, localYaw;
  };
  const Case cases[] = {
      {8, 30, 15},    {8, 22.5f, -22.5f}, {8, 67.5f, 22.5f},  // halves round to the even step
      {4, 100, -10},  {4, 135, 45},       {4, 45, -45},       {4, 450, -0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.directions) + " directions, yaw " + std::to_string(c.parentYaw));
    EXPECT_NEAR(ClampTransformToNDirections::TargetLocalYaw(c.parentYaw, c.directions), c.localYaw, 1e-4f);
  }
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform(), false);
  auto* clamp = parent->AddComponent<ClampTransformToNDirections>();
  clamp->target = child->transform();
  clamp->directions = 4;
  parent->transform()->SetRotation(Quaternion::Euler(0, 100, 0));
  clamp->LateUpdate();
  float heading = std::fmod(child->transform()->eulerAngles().y + 360.0f, 360.0f);
  EXPECT_NEAR(heading, 90, 1e-3f);
}

TEST_F(ActorGroundAndGaitTest, WalkingAndRunningSpeedsBlendToTheirGait) {
  struct Case {
    float speed;
    float speedPercent;
    float blend;
  };
  // navMaxSpeed 8: 0.6 of it runs.
  const Case cases[] = {{4.8f, 0.6f, 1.0f}, {4.4f, 0.55f, 0.5f}, {0.3f, 0.0375f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " units per second");
    Avatar_Network* remote = MakeRemote(21, {0, 0, 0});
    Actor_Mover_World* mover = remote->Mover();
    mover->navMaxSpeed = 8;
    Step({mover});
    for (int frame = 1; frame <= 40; ++frame) {
      remote->transform()->SetPosition({c.speed * static_cast<float>(frame * kFrame), 0, 0});
      Step({mover});
    }
    EXPECT_NEAR(mover->SpeedPercent(), c.speedPercent, 1e-3f);
    EXPECT_NEAR(mover->BlendToAnimSpeed(), c.blend, 1e-4f);
    EXPECT_EQ(mover->NavCurrentRunType(), ActorMoverRunType::WalkAndRun);
    Engine::Object::DestroyImmediate(remote->gameObject());
  }
}

TEST_F(ActorGroundAndGaitTest, AForcedSpeedOverridesTheFactorAndPlaybackButOneCountsAsNone) {
  Avatar_Network* remote = MakeRemote(22, {0, 0, 0});
  Actor_Mover_World* mover = remote->Mover();
  mover->GroundAndAccessorySpeedStep();
  EXPECT_FALSE(mover->NavCurrentOverrideAnimationSpeed().has_value());
  mover->ForceWalk(true);
  mover->GroundAndAccessorySpeedStep();
  EXPECT_FLOAT_EQ(mover->NavCurrentSpeedMultiplier(), 0.4f);
  mover->ForcedSpeedOverride = 1.6f;
  mover->GroundAndAccessorySpeedStep();
  EXPECT_FLOAT_EQ(mover->NavCurrentSpeedMultiplier(), 1.6f);
  EXPECT_EQ(mover->NavCurrentOverrideAnimationSpeed(), std::optional<float>(1.6f));
  mover->ForcedSpeedOverride = 1;
  mover->ForceWalk(false);
  mover->GroundAndAccessorySpeedStep();
  EXPECT_FLOAT_EQ(mover->NavCurrentSpeedMultiplier(), 1.0f);
  EXPECT_FALSE(mover->NavCurrentOverrideAnimationSpeed().has_value());
}

// The surface def of the ground's lower-cased name sets the speed, the playback speed, the run type
// and the controller's walk and run variants; a ground name with no def walks with the defaults.
TEST_F(ActorGroundAndGaitTest, TheSurfaceUnderfootChoosesTheGaitAndAGroundWithoutADefFallsBack) {
  AddSurface("42010", "Collision_Sprint", WorldSurfaceType::Normal, ActorMoverRunType::Run, 1.5f, 1.25f, 2, 3);
  MakeLocal(false);  // surfaces apply while a local avatar is on the ground
  struct Case {
    const char* ground;
    float factor;
    std::optional<float> playback;
    ActorMoverRunType runType;
    float walkVariant, runVariant;
    float blend;  // at 0.05 of the top speed
  };
  const Case cases[] = {
      {"Collision_Sprint", 1.5f, 1.25f, ActorMoverRunType::Run, 2, 3, 1.0f},
      {"Collision_Nowhere", 1.0f, std::nullopt, ActorMoverRunType::WalkAndRun, 0.5f, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground);
    GameObject* ground = Slab(c.ground, GetLayer::TouchCollision(), 0);
    Avatar_Network* remote = MakeRemote(31, {0, 0, 0});
    Engine::Animator* animator = GaitAnimator(remote->Mesh());
    Actor_Mover_World* mover = remote->Mover();
    mover->navMaxSpeed = 8;
    Walk(remote, 0.4f);
    EXPECT_EQ(mover->CurrentGroundCollisionName(), TextUtf16::ToLowerInvariant(c.ground));
    EXPECT_NEAR(mover->SpeedPercent(), 0.05f, 1e-3f);
    EXPECT_EQ(mover->NavCurrentRunType(), c.runType);
    EXPECT_FLOAT_EQ(mover->NavCurrentSpeedMultiplier(), c.factor);
    EXPECT_EQ(mover->NavCurrentOverrideAnimationSpeed(), c.playback);
    EXPECT_NEAR(mover->BlendToAnimSpeed(), c.blend, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkType"), c.walkVariant);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunType"), c.runVariant);
    EXPECT_FLOAT_EQ(animator->speed, c.playback.value_or(1.0f));
    Engine::Object::DestroyImmediate(remote->gameObject());
    Engine::Object::DestroyImmediate(ground);
  }
}

// The surface found for a ground name stands until the name changes or another chart's surfaces
// take over (the first chart and its defs gone); without a live chart the defaults apply.
TEST_F(ActorGroundAndGaitTest, TheSurfaceIsFoundAgainWhenTheGroundOrTheChartChanges) {
  AddSurface("42010", "Collision_Sprint", WorldSurfaceType::Normal, ActorMoverRunType::Run, 1.5f, 1.25f, 2, 3);
  AddSurface("42011", "Collision_Stroll", WorldSurfaceType::Normal, ActorMoverRunType::Walk, 0.5f, 0.75f, 1, 0);
  MakeLocal(false);
  Avatar_Network* remote = MakeRemote(33, {0, 0, 0});
  Engine::Animator* animator = GaitAnimator(remote->Mesh());
  Actor_Mover_World* mover = remote->Mover();
  struct Expect {
    float factor;
    std::optional<float> playback;
    ActorMoverRunType runType;
    float walkVariant, runVariant;
  };
  const auto check = [&](const Expect& e) {
    mover->GroundAndAccessorySpeedStep();
    EXPECT_FLOAT_EQ(mover->NavCurrentSpeedMultiplier(), e.factor);
    EXPECT_EQ(mover->NavCurrentOverrideAnimationSpeed(), e.playback);
    EXPECT_EQ(mover->NavCurrentRunType(), e.runType);
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkType"), e.walkVariant);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunType"), e.runVariant);
  };
  GameObject* ground = Slab("Collision_Sprint", GetLayer::TouchCollision(), 0);
  CastGround(remote);
  check({1.5f, 1.25f, ActorMoverRunType::Run, 2, 3});
  check({1.5f, 1.25f, ActorMoverRunType::Run, 2, 3});
  Engine::Object::DestroyImmediate(ground);
  ground = Slab("Collision_Stroll", GetLayer::TouchCollision(), 0);
  CastGround(remote);
  check({0.5f, 0.75f, ActorMoverRunType::Walk, 1, 0});

  WorldSurfaceChartData* first = surfaces_;
  surfaces_ = GameObject::Create("surfaces again")->AddComponent<WorldSurfaceChartData>();
  surfaces_->SetInstance();
  Engine::Object::DestroyImmediate(first->gameObject());
  AddSurface("42012", "Collision_Stroll", WorldSurfaceType::Normal, ActorMoverRunType::WalkAndRun, 2, 1.5f, 4, 5);
  check({2, 1.5f, ActorMoverRunType::WalkAndRun, 4, 5});

  Engine::Object::DestroyImmediate(surfaces_->gameObject());
  surfaces_ = nullptr;
  check({1, std::nullopt, ActorMoverRunType::WalkAndRun, 0.5f, 0});
  Engine::Object::DestroyImmediate(ground);
}

// A potion's multiplier scales the playback speed a surface or a forced speed has set, and leaves
// an unset one unset.
TEST_F(ActorGroundAndGaitTest, ThePotionMultiplierScalesOnlyAPlaybackSpeedThatIsSet) {
  StatusEffectManager effects;
  StatusEffectManager::SetInstance(&effects);
  effects.speedMultipliers[32] = 2;
  Avatar_Network* remote = MakeRemote(32, {0, 0, 0});
  Actor_Mover_World* mover = remote->Mover();
  struct Case {
    float forced;
    std::optional<float> playback;
  };
  for (const Case& c : {Case{1, std::nullopt}, Case{1.5f, 3.0f}}) {
    SCOPED_TRACE(c.forced);
    mover->ForcedSpeedOverride = c.forced;
    mover->GroundAndAccessorySpeedStep();
    mover->StatusEffectSpeedStep();
    EXPECT_EQ(mover->NavCurrentOverrideAnimationSpeed(), c.playback);
    EXPECT_FLOAT_EQ(mover->NavCurrentSpeedMultiplier(), c.forced) << "the walking speed is not the potion's";
  }
  StatusEffectManager::SetInstance(nullptr);
}

// A smoothed speed that is not a number is reset before use, and so is a measured one: a
// position of no number (a bad movement node) never leaves the gait at no number.
TEST_F(ActorGroundAndGaitTest, ANonFiniteSpeedCountsAsStandingStill) {
  Avatar_Network* remote = MakeRemote(33, {0, 0, 0});
  Actor_Mover_World* mover = remote->Mover();
  mover->navMaxSpeed = 8;
  Step({mover}, 2);
  mover->CurrentSmoothVelocity = std::numeric_limits<float>::quiet_NaN();
  mover->MovementAnimationStep();
  EXPECT_FLOAT_EQ(mover->CurrentSmoothVelocity, 0);
  EXPECT_FLOAT_EQ(mover->SpeedPercent(), 0);
  remote->transform()->SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
  mover->MovementAnimationStep();
  EXPECT_FLOAT_EQ(mover->CurrentSmoothVelocity, 0);
  EXPECT_FLOAT_EQ(mover->SpeedPercent(), 0);
  EXPECT_FLOAT_EQ(mover->BlendToAnimSpeed(), 0);
}

// Mud dirties the local avatar at 0.5 a second; water washes it at 0.25 a second and, once the
// amount is down to 0.25, the dirt look goes and the server is asked to remove effect "52190".
// A clean actor on a plain surface never turns the look on.
TEST_F(ActorGroundAndGaitTest, MudDirtiesTheAvatarAndWaterWashesItUntilTheEffectIsRemoved) {
  AddSurface("42020", "Collision_Grass", WorldSurfaceType::Normal, ActorMoverRunType::WalkAndRun);
  AddSurface("42021", "Collision_Mud", WorldSurfaceType::Mud, ActorMoverRunType::WalkAndRun);
  AddSurface("42022", "Collision_Pond", WorldSurfaceType::Water, ActorMoverRunType::WalkAndRun);
  const auto sent = [this](const char* command) {
    size_t n = 0;
    for (const SentRequest& r : net_.Sent())
      if (r.command == command) ++n;
    return n;
  };
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  local->Mesh()->finishedBuildingAccessories = true;
  // The ground is cast while the actor moves: it creeps along x. The late step (dirt) follows
  // each frame's update.
  const auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      local->transform()->SetPosition(local->transform()->position() + Vector3{0.005f, 0, 0});
      CastGround(local);
      Step({mover});
      mover->LateUpdate();
    }
  };
  GameObject* ground = Slab("Collision_Grass", GetLayer::TouchCollision(), 0);
  walk(60);
  EXPECT_EQ(mover->CurrentGroundCollisionName(), "collision_grass");
  EXPECT_FALSE(mover->DirtShaderEnabled());
  EXPECT_FLOAT_EQ(mover->DirtCurrentLerp(), 0);

  Engine::Object::DestroyImmediate(ground);
  ground = Slab("Collision_Mud", GetLayer::TouchCollision(), 0);
  walk(150);  // 2.5 s: fully dirty after 2
  EXPECT_TRUE(mover->DirtShaderEnabled());
  EXPECT_FLOAT_EQ(mover->DirtCurrentLerp(), 1);
  EXPECT_FLOAT_EQ(mover->DirtAccel(), 0.5f);
  EXPECT_GE(sent("=su"), 1u) << "the dirt is reported while it grows";

  Engine::Object::DestroyImmediate(ground);
  ground = Slab("Collision_Pond", GetLayer::TouchCollision(), 0);
  walk(171);  // 2.85 s of washing: 1 - 0.7125
  EXPECT_FLOAT_EQ(mover->DirtAccel(), -0.25f);
  EXPECT_TRUE(mover->DirtShaderEnabled());
  EXPECT_EQ(sent("=sr"), 0u);
  walk(30);
  EXPECT_FALSE(mover->DirtShaderEnabled());
  EXPECT_FLOAT_EQ(mover->DirtAccel(), 0);
  EXPECT_EQ(sent("=sr"), 1u);
  walk(60);
  EXPECT_EQ(sent("=sr"), 1u) << "asked once";
  EXPECT_FALSE(mover->DirtShaderEnabled());
  Engine::Object::DestroyImmediate(ground);
}

// A trampoline under the actor starts a bounce: while it runs the mesh base rides its height, the
// gait is a walk at 0.3 of the speed and "MoveSpeed" reads 0; it is dropped once back at 0.
TEST_F(ActorGroundAndGaitTest, ATrampolineBouncesTheActorAtAWalkUntilItLandsAgain) {
  GameObject* pad = Slab("collision_trampoline", GetLayer::TouchCollision(), 0);
  auto* trampoline = pad->AddComponent<InteractiveTrampoline>();
  trampoline->bounceHeight = 2;
  trampoline->bounceTime = 0.5f;
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  Vector3 point, normal;
  mover->RaycastToGround(local->transform(), Vector3::zero(), point, normal);
  mover->GroundAndAccessorySpeedStep();
  ASSERT_NE(mover->trampolineBounce(), nullptr);
  Step({}, 15);  // a quarter second: the top of the arc
  mover->GroundAndAccessorySpeedStep();
  EXPECT_FLOAT_EQ(mover->NavCurrentSpeedMultiplier(), 0.3f);
  EXPECT_EQ(mover->NavCurrentRunType(), ActorMoverRunType::Walk);
  EXPECT_NEAR(mover->CurrentMovementOffset(), 2.0f, 0.05f);
  Engine::Object::DestroyImmediate(pad);
  Step({}, 16);
  mover->GroundAndAccessorySpeedStep();
  EXPECT_EQ(mover->trampolineBounce(), nullptr) << "back on the ground";
  EXPECT_FLOAT_EQ(mover->CurrentMovementOffset(), 0.0f);
}

}  // namespace
