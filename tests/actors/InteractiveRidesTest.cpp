// Slides and teleporters with real actors: the local entry and the node it sends, the remote
// avatar riding the same registered slide, the kick-off drop, den slide names, the level a slide
// leads to, the teleporter's show with its states, camera mode and the pet's longer wait, and the
// gate button's ride.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Pet.h"
#include "actors/MoverRig.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/WaitController.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "dens/DenItem.h"
#include "economy/StatusEffectManager.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Collider.h"
#include "model/DenAccessoryInfo.h"
#include "world/interactive/InteractiveSlide.h"
#include "world/RoomManager.h"
#include "world/interactive/InteractiveGate.h"
#include "world/interactive/InteractiveTeleporter.h"
#include "world/interactive/UI_ButtonLoadInteractive.h"

namespace {

using namespace ActorTests;

class InteractiveRidesTest : public MoverRig {
 protected:
  InteractiveRidesTest() {
    OV::Waiters::WaitController::Init();
    InteractiveSlide::ClearRegistry();
    InteractiveTeleporter::ClearRegistry();
  }
  ~InteractiveRidesTest() override {
    InteractiveSlide::ClearRegistry();
    InteractiveTeleporter::ClearRegistry();
  }

  // A slide at (0, 0, 3) turned 30.7 degrees whose path moves "attach" 8 units ahead in 4 s.
  InteractiveSlide* MakeSlide(const std::string& name, float kickOff) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPositionAndRotation({0, 0, 3}, Engine::Quaternion::Euler(0, 30.7f, 0));
    object->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
    GameObject* path = GameObject::CreateTemplate("RidePath");
    GameObject* attach = GameObject::Create("attach");
    attach->transform()->SetParent(path->transform(), false);
    auto clip = std::make_shared<Engine::AnimationClip>("Ride");
    clip->legacy = true;
    clip->SetCurve("attach", "Transform", "m_LocalPosition.z", Engine::AnimationCurve::Linear(0, 0, 4, 8));
    path->AddComponent<Engine::Animation>()->AddClip(clip);
    auto* slide = object->AddComponent<InteractiveSlide>();
    InteractiveSlideAnimation way;
    way.animationObject = path;
    way.animationObjectParent = object->transform();
    way.kickOff.fireTime = kickOff;
    slide->animations.push_back(way);
    slide->MOnEnable();
    slide->MStart();
    return slide;
  }
  static Engine::Collider* BodyOf(ActorBase* actor) {
    if (auto* body = actor->gameObject()->GetComponent<Engine::Collider>()) return body;
    return actor->gameObject()->AddComponent<Engine::CapsuleCollider>();
  }
  static Engine::Transform* RiderAttach(InteractiveSlide* slide) {
    for (int i = 0; i < slide->transform()->childCount(); ++i)
      if (Engine::Transform* child = slide->transform()->GetChild(i); child->gameObject()->name() == "RidePath")
        return child->Find("attach");
    return nullptr;
  }
};

TEST_F(InteractiveRidesTest, WalkingIntoASlideSendsOneNodeAndTheRemoteAvatarRidesTheSameSlide) {
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  local->transform()->SetRotation(Engine::Quaternion::Euler(0, 271.9f, 0));
  InteractiveSlide* slide = MakeSlide("RideSlide", 2.5f);
  slide->OnTriggerEnter(BodyOf(local));
  EXPECT_EQ(local->CurrentSlide(), slide);
  EXPECT_EQ(mover->State(), ActorMoverState::SlideTransition);
  slide->OnTriggerEnter(BodyOf(local));  // the trigger rests: no second ride
  Step({mover}, 2);
  // The end pose: "attach" 5 units along the slide's turned axis at the kick-off's 2.5 s.
  EXPECT_EQ(TakeMoves(), (std::vector<Strings>{{"3", "0", "0", "0", "271", "2.55", "0", "7.3", "30", "RideSlide"}}));

  Avatar_Network* remote = MakeRemote(12, {0, 0, 0});
  AvatarUpdateNode node;
  node.updateType = AvatarUpdateType::Slide;
  node.slideID = "RideSlide";
  remote->Mover()->AddAvatarUpdateNode(node);
  Step({mover, remote->Mover()}, 60);
  EXPECT_EQ(remote->CurrentSlide(), slide);
  EXPECT_EQ(remote->Mover()->State(), ActorMoverState::Slide);
  EXPECT_EQ(mover->State(), ActorMoverState::Slide);
  ASSERT_NE(local->transform()->parent(), nullptr);
  EXPECT_EQ(local->transform()->parent()->gameObject()->name(), "attach");
  EXPECT_EQ(remote->transform()->parent()->gameObject()->name(), "attach");

  // A node naming no registered slide starts nothing.
  Avatar_Network* other = MakeRemote(13, {1, 0, 0});
  node.slideID = "Nowhere";
  node.pos = {1, 0, 0};
  other->Mover()->AddAvatarUpdateNode(node);
  Step({other->Mover()}, 40);
  EXPECT_EQ(other->CurrentSlide(), nullptr);
  EXPECT_EQ(net_.t().log().Count("Unable to find registered slide with name: Nowhere"), 1u);
}

TEST_F(InteractiveRidesTest, TheKickOffDropsTheRiderInTheFrameThatCrossesItsTime) {
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  InteractiveSlide* slide = MakeSlide("KickSlide", 2.5f);
  slide->OnTriggerEnter(BodyOf(local));
  Engine::Transform* attach = nullptr;
  double rideTime = -1, lastRideTime = -1;
  for (int frame = 0; frame < 400 && rideTime < 0; ++frame) {
    Step({mover});
    if (!attach) attach = RiderAttach(slide);
    if (!attach) continue;
    Engine::AnimationState* state = attach->parent()->gameObject()->GetComponent<Engine::Animation>()->FirstState();
    if (state->enabled && local->transform()->parent() == attach) lastRideTime = state->time;
    if (lastRideTime >= 0 && local->transform()->parent() != attach) rideTime = state->time;
  }
  // The path's clip started a frame before the ride's clock (its time runs one frame ahead, and
  // the clock sums frame times): the drop comes in the frame after the last ridden one, within
  // the frames around 2.5 s of the clip, not at its end (4 s).
  ASSERT_GT(rideTime, 0) << "never dropped";
  EXPECT_NEAR(rideTime - lastRideTime, kFrame, 1e-4);
  EXPECT_GE(rideTime, 2.5);
  EXPECT_LT(rideTime, 2.5 + 3 * kFrame);
  EXPECT_EQ(mover->State(), ActorMoverState::MoveInWorld);
  // The path plays out after the drop; the rider is free a frame later.
  Step({mover}, 2);
  EXPECT_EQ(local->CurrentSlide(), nullptr);
}

TEST_F(InteractiveRidesTest, ARideWithoutAnAttachNodeLeavesTheTransitionAndADenSlideIsNamedAfterItsItem) {
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  InteractiveSlide* slide = MakeSlide("BrokenSlide", 0);
  slide->animations.front().animationObject = GameObject::CreateTemplate("NoPath");
  slide->OnTriggerEnter(BodyOf(local));
  Step({mover}, 30);
  EXPECT_EQ(net_.t().log().Count("Unable to find attach node on slide BrokenSlide"), 1u);
  EXPECT_EQ(mover->State(), ActorMoverState::MoveInWorld);
  EXPECT_EQ(local->CurrentSlide(), nullptr);

  GameObject* item = GameObject::Create("Tube");
  auto* den = item->AddComponent<DenItem>();
  den->denAccessoryInfo = std::make_shared<DenAccessoryInfo>();
  den->denAccessoryInfo->invId = 7731;
  GameObject* part = GameObject::Create("Slide");
  part->transform()->SetParent(item->transform(), false);
  part->AddComponent<Engine::BoxCollider>();
  auto* denSlide = part->AddComponent<InteractiveSlide>();
  denSlide->MOnEnable();
  denSlide->MStart();
  EXPECT_EQ(part->name(), "IDI-77310");
  EXPECT_EQ(InteractiveSlide::GetRegisteredSlideWithName("IDI-77310"), denSlide);
}

// A slide naming a level: one whose level def is unknown cannot be entered; after a ride on one
// whose level exists the rider is sent there.
TEST_F(InteractiveRidesTest, ASlideWithALevelLoadsItAfterTheRideAndAnUnknownLevelKeepsItShut) {
  auto* levels = GameObject::Create("LevelChartData")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto grove = std::make_shared<LevelDef>();
  grove->defID = "1448";
  levels->CacheDef(grove);
  RoomManager::LevelLoads().clear();
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();

  InteractiveSlide* shut = MakeSlide("ShutSlide", 0);
  shut->localizationDefID = "99999";
  shut->OnTriggerEnter(BodyOf(local));
  EXPECT_EQ(local->CurrentSlide(), nullptr);
  EXPECT_EQ(mover->State(), ActorMoverState::MoveInWorld);

  InteractiveSlide* linked = MakeSlide("LinkSlide", 0);
  linked->localizationDefID = "1448";
  linked->OnTriggerEnter(BodyOf(local));
  EXPECT_EQ(local->CurrentSlide(), linked);
  Step({mover}, 20);
  EXPECT_TRUE(RoomManager::LevelLoads().empty()) << "not before the ride ends";
  Step({mover}, 300);
  EXPECT_EQ(local->CurrentSlide(), nullptr);
  EXPECT_EQ(RoomManager::LevelLoads(), Strings{"1448"});
  RoomManager::LevelLoads().clear();
}

TEST_F(InteractiveRidesTest, AShrinkingSlideAsksForTheEffectAfterItsDelayAndTheNextRideEndsIt) {
  StatusEffectManager effects;
  StatusEffectManager::SetInstance(&effects);
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  InteractiveSlide* slide = MakeSlide("ShrinkSlide", 0.5f);
  slide->shrinkToggle = true;
  slide->shrinkToggleDelay = 0.25f;
  const auto shrinkRequests = [&] {
    std::vector<Strings> out;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "=su") out.push_back(r.parameters);
    return out;
  };
  slide->OnTriggerEnter(BodyOf(local));
  Step({mover}, 10);
  EXPECT_TRUE(shrinkRequests().empty()) << "before the delay";
  Step({mover}, 10);
  EXPECT_EQ(shrinkRequests(), (std::vector<Strings>{{"70861", "100", "-1", "-1"}}));
  EXPECT_TRUE(effects.IsActiveStatusEffectLocalNew("70861"));
  Step({mover}, 200);  // the ride ends and the trigger rests no more
  ASSERT_EQ(local->CurrentSlide(), nullptr);
  slide->OnTriggerEnter(BodyOf(local));
  Step({mover}, 20);
  EXPECT_FALSE(effects.IsActiveStatusEffectLocalNew("70861"));
  EXPECT_EQ(shrinkRequests().size(), 1u) << "ending the effect asks for nothing";
  StatusEffectManager::SetInstance(nullptr);
}

TEST_F(InteractiveRidesTest, TheTeleporterShowRunsItsStatesAndCameraAndMovesTheAvatarToTheTarget) {
  EXPECT_EQ(InteractiveTeleporter::WholeDegrees(271.9f), 271);
  EXPECT_EQ(InteractiveTeleporter::WholeDegrees(-45.7f), -45);

  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  local->transform()->SetRotation(Engine::Quaternion::Euler(0, 271.9f, 0));
  GameObject* pad = GameObject::Create("Pad");
  pad->transform()->SetPosition({0, 0, 1});
  auto* teleporter = pad->AddComponent<InteractiveTeleporter>();
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPositionAndRotation({6, 0, 6}, Engine::Quaternion::Euler(0, 90.4f, 0));
  teleporter->targetPosition = target->transform();
  // Its ride sound and its effects' sounds: a source starts setting itself up when first played.
  const auto soundsOf = [](InteractiveTeleporter* owner) {
    owner->zephraAudio = GameObject::Create("Zephra")->AddComponent<CoreAudioSource>();
    InteractiveTeleporterEffect sparkle;
    sparkle.teleportSound = GameObject::Create("Sparkle")->AddComponent<CoreAudioSource>();
    owner->startEffects = {sparkle};
    return std::vector<CoreAudioSource*>{owner->zephraAudio.get(), sparkle.teleportSound.get()};
  };
  const std::vector<CoreAudioSource*> sounds = soundsOf(teleporter);
  teleporter->MOnEnable();

  // Sliding: nothing starts and nothing is sent.
  mover->SetState(ActorMoverState::Slide);
  teleporter->OnTriggerEnter(BodyOf(local));
  Step({mover}, 2);
  EXPECT_TRUE(TakeMoves().empty());
  EXPECT_EQ(local->CurrentTeleporter(), nullptr);

  mover->SetState(ActorMoverState::MoveInWorld);
  GameObject* petObject = GameObject::Create("(Pet) rex");
  petObject->AddComponent<Actor_Mover_World>();
  auto* pet = petObject->AddComponent<Actor_Pet>();
  teleporter->OnTriggerEnter(BodyOf(local));
  teleporter->StartTeleporter(pet);
  EXPECT_EQ(mover->State(), ActorMoverState::SlideTransition);
  PlayerCamera* camera = PlayerCamera::instance();
  struct Check {
    double at;
    ActorMoverState local, pet;
    PlayerCameraMode camera;
  };
  const Check checks[] = {
      {0.3, ActorMoverState::SlideTransition, ActorMoverState::SlideTransition, PlayerCameraMode::TargetLocalPlayer},
      {1.0, ActorMoverState::Slide, ActorMoverState::Slide, PlayerCameraMode::TargetLocalPlayerNoCollide},
      {2.2, ActorMoverState::Slide, ActorMoverState::Slide, PlayerCameraMode::TargetLocalPlayerNoCollide},
      {2.45, ActorMoverState::MoveInWorld, ActorMoverState::Slide, PlayerCameraMode::TargetLocalPlayer},
      {2.75, ActorMoverState::MoveInWorld, ActorMoverState::MoveInWorld, PlayerCameraMode::TargetLocalPlayer},
  };
  double now = 0;
  for (const Check& c : checks) {
    SCOPED_TRACE(c.at);
    while (now + 1e-9 < c.at) {
      Step({mover});
      now += kFrame;
    }
    EXPECT_EQ(mover->State(), c.local);
    EXPECT_EQ(pet->Mover()->State(), c.pet);
    EXPECT_EQ(camera->Mode(), c.camera);
  }
  EXPECT_EQ(TakeMoves(), (std::vector<Strings>{{"4", "0", "0", "0", "271", "6", "0", "6", "90", "Pad"}}));
  EXPECT_NEAR(local->transform()->position().x, 6, 1e-4);
  EXPECT_NEAR(local->transform()->position().z, 6, 1e-4);
  EXPECT_EQ(local->CurrentTeleporter(), nullptr);
  EXPECT_NEAR(local->Mesh()->OffsetBase()->localScale().x, 1, 1e-4);
  for (CoreAudioSource* sound : sounds) EXPECT_TRUE(sound->_initialized) << sound->gameObject()->name();

  // Another player's pet riding alone sounds nothing: the sounds are the local player's only.
  auto* other = GameObject::Create("Pad2")->AddComponent<InteractiveTeleporter>();
  other->targetPosition = target->transform();
  const std::vector<CoreAudioSource*> silent = soundsOf(other);
  other->MOnEnable();
  other->StartTeleporter(pet);
  Step({mover}, 200);
  EXPECT_EQ(pet->Mover()->State(), ActorMoverState::MoveInWorld);
  for (CoreAudioSource* sound : silent) EXPECT_FALSE(sound->_initialized) << sound->gameObject()->name();
}

// The gate's button: a click starts the action, whose path carries the avatar (a second click
// while it plays starts nothing); when the clip ends the avatar is back under its parent with its
// mover running, the copy is gone and the gate's button hidden. A button without a gate ends the
// same way and says so.
TEST_F(InteractiveRidesTest, TheGateButtonCarriesTheAvatarAlongItsPathAndThenHidesItself) {
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  GameObject* ride = GameObject::CreateTemplate("GateRide");
  GameObject* attach = GameObject::Create("Attach_Rider");
  attach->transform()->SetParent(ride->transform(), false);
  auto clip = std::make_shared<Engine::AnimationClip>("Ride");
  clip->legacy = true;
  clip->SetCurve("Attach_Rider", "Transform", "m_LocalPosition.z", Engine::AnimationCurve::Linear(0, 0, 1, -3));
  auto* animation = ride->AddComponent<Engine::Animation>();
  animation->AddClip(clip);
  animation->clip = clip;

  GameObject* gateObject = GameObject::Create("Gate");
  auto* gate = gateObject->AddComponent<InteractiveGate>();
  GameObject* buttonObject = GameObject::Create("GateButton");
  auto* button = buttonObject->AddComponent<UI_ButtonLoadInteractive>();
  button->actionTemplate = ride;
  button->m_interactiveGate = gate;
  gate->button = button;
  buttonObject->SetActive(false);
  gate->OnTriggerEnter(BodyOf(local));
  EXPECT_TRUE(buttonObject->activeSelf()) << "the avatar's arrival shows the button";

  // Frames of the action, at most `frames`, until it ends.
  const auto play = [&](UI_ButtonLoadInteractive* acting, int frames) {
    for (int frame = 0; frame < frames && acting->m_inAction; ++frame) {
      Step({mover});
      acting->MUpdate();
    }
  };
  button->onClick();
  button->onClick();
  EXPECT_FALSE(mover->enabled());
  play(button, 30);
  ASSERT_NE(local->transform()->parent(), nullptr);
  EXPECT_EQ(local->transform()->parent()->gameObject()->name(), "Attach_Rider");
  play(button, 60);
  EXPECT_FALSE(button->m_inAction);
  EXPECT_EQ(local->transform()->parent(), nullptr);
  EXPECT_TRUE(mover->enabled());
  EXPECT_NEAR(local->transform()->position().z, -3.0f, 0.1f);
  EXPECT_FALSE(buttonObject->activeSelf());
  EXPECT_EQ(net_.t().log().Count("#Gate# GateButton action starts"), 1u);
  EXPECT_EQ(net_.t().log().Count("Missing Interactive Gate on: "), 0u);

  GameObject* loneObject = GameObject::Create("LoneButton");
  auto* lone = loneObject->AddComponent<UI_ButtonLoadInteractive>();
  lone->actionTemplate = ride;
  lone->onClick();
  play(lone, 90);
  EXPECT_FALSE(lone->m_inAction);
  EXPECT_EQ(local->transform()->parent(), nullptr);
  EXPECT_TRUE(mover->enabled());
  EXPECT_EQ(net_.t().log().Count("Missing Interactive Gate on: LoneButton"), 1u);
}

}  // namespace
