/*
 * Runs animators and legacy animations on small hand-built clips in a stepped runtime and checks
 * poses, state and callbacks after exact frame counts. The helpers build clips that move local x
 * and wire them into states, controllers and game objects; a test then steps frames and reads the
 * transform. A held x value tells which clip is playing, and a value in between gives the blend
 * weight. An Animator spends its first pass entering a state or starting a transition at time 0,
 * so most animator tests step one frame more than the time they measure. Small behaviours count
 * the messages and state callbacks that reach them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
// Builds a clip with one linear curve on local x, from x0 at time 0 to x1 at the given seconds, so
// that span is also the clip's length. An empty path means the animated object itself, otherwise a
// child such as "Seat". Passing x0 equal to x1 gives a fixed pose that identifies the state
// playing it.
AnimationClipPtr MoveClip(const char* name, const char* path, float x0, float x1, float seconds, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetCurve(path, "Transform", "m_LocalPosition.x", AnimationCurve::Linear(0, x0, seconds, x1));
  clip->loopTime = loop;
  return clip;
}

// The clip may be null: tests use that for states that have a blend tree or whose pose doesn't
// matter.
AnimatorState MakeState(const char* name, AnimationClipPtr clip) {
  AnimatorState s;
  s.name = name;
  s.clip = std::move(clip);
  return s;
}

// The transition's single condition is the trigger being set. The duration is in seconds, and 0
// still takes two passes, one to start and one to finish.
AnimatorStateTransition OnTrigger(const char* to, const char* trigger, float seconds) {
  AnimatorStateTransition t;
  t.destinationState = to;
  t.conditions.push_back({AnimatorConditionMode::If, trigger, 0});
  t.duration = seconds;
  return t;
}

// Idle (x = 0) → Jump (x = 10) on trigger "Jump" over 0.25 s; "Other" is a trigger nothing takes.
std::shared_ptr<AnimatorController> JumpController() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters.push_back({"Jump", AnimatorControllerParameterType::Trigger});
  c->parameters.push_back({"Other", AnimatorControllerParameterType::Trigger});
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  // Idle goes in first and no default state is named, so animators start in it. Its transition has
  // to be added before the push_back below, which copies the state.
  AnimatorState idle = MakeState("Idle", MoveClip("idle", "", 0, 0, 1, true));
  idle.transitions.push_back(OnTrigger("Jump", "Jump", 0.25f));
  layer.stateMachine.states.push_back(idle);
  layer.stateMachine.states.push_back(MakeState("Jump", MoveClip("jump", "", 10, 10, 1, false)));
  c->layers.push_back(layer);
  return c;
}

// Sets the trigger in Update and reads the animator in LateUpdate of the same frame, which shows
// that the animator pass runs between the two. The default frame of -1 keeps it quiet until a test
// picks one.
class TriggerOnUpdate : public Behaviour {
  KVRT_TYPE(TriggerOnUpdate, Behaviour, "Tests.TriggerOnUpdate")

 public:
  Animator* animator = nullptr;
  int fireInFrame = -1;
  bool sawTransitionInLateUpdate = false;

 protected:
  void Update() override {
    if (Time::frameCount() == fireInFrame) animator->SetTrigger("Jump");
  }
  void LateUpdate() override {
    if (Time::frameCount() == fireInFrame) sawTransitionInLateUpdate = animator->IsInTransition(0);
  }
};

struct StateCalls {
  int enter = 0, update = 0, exit = 0;
};
// The counts are global because the state behaviours are made by a registered factory and the
// tests hold no pointer to them. A test must reset the counts before it steps its animator.
StateCalls gStateCalls;

class CountingStateBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
    // The tests attach this behaviour to Idle alone, so being entered under another name means a
    // callback went to the wrong state.
    EXPECT_TRUE(s.IsName("Idle"));
    ++gStateCalls.enter;
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++gStateCalls.update; }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++gStateCalls.exit; }
};

// Receives the "OnLaunch" clip event through a handler that the test registers, and counts the
// deliveries.
class Launcher : public Behaviour {
  KVRT_TYPE(Launcher, Behaviour, "Tests.Launcher")

 public:
  int launches = 0;
  std::string lastText;
};

// The animator belongs to the new game object, so the returned pointer is good only until that
// object is destroyed. The controller is set before the first frame, so the first pass enters its
// default state.
Animator* AnimatedObject(const char* name, std::shared_ptr<RuntimeAnimatorController> c) {
  auto* a = GameObject::Create(name)->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(std::move(c));
  return a;
}
}  // namespace

// The transition starts in the frame that sets the trigger and uses the trigger up there. That
// frame adds no blend time: 7 more frames give (7/60) / 0.25 = 7/15 of the way from 0 to 10, about
// 4.67, and the 15th ends the transition.
TEST(AnimatorTest, TriggerStartsTheTransitionInItsFrameAndIsSpentWhenTaken) {
  TestRuntime t;
  Animator* a = AnimatedObject("pet", JumpController());
  auto* driver = a->gameObject()->AddComponent<TriggerOnUpdate>();
  driver->animator = a;
  t.Frames(2);
  // The driver compares with the frame count inside Update, so the coming frame is the current
  // count plus one.
  driver->fireInFrame = Time::frameCount() + 1;
  t.Frames(1);
  EXPECT_TRUE(driver->sawTransitionInLateUpdate);
  EXPECT_FALSE(a->GetTriggerSet("Jump"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Jump"));
  t.Frames(7);  // 7/60 s of the 0.25 s: half-way the pose is blended
  EXPECT_NEAR(a->transform()->localPosition().x, 10.0f * 7 / 15, 1e-3);
  t.Frames(7);
  EXPECT_TRUE(a->IsInTransition(0));
  // During a transition the current state is still the source, and the target is reported as the
  // next state. Jump becomes current only when the blend ends.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  t.Frames(1);  // 15 frames = 0.25 s
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 10.0f);

  // A trigger nothing takes stays set until reset.
  a->SetTrigger("Other");
  t.Frames(30);
  EXPECT_TRUE(a->GetTriggerSet("Other"));
  a->ResetTrigger(Animator::StringToHash("Other"));
  EXPECT_FALSE(a->GetTriggerSet("Other"));
}

// Animators of one controller run one compiled form of it; a controller edited before the next
// animator takes it must reach that animator, while the first one and its parameters stay its own.
TEST(AnimatorTest, AnimatorsOfOneControllerKeepTheirOwnStateAndSeeItsEdits) {
  TestRuntime t;
  auto controller = JumpController();
  Animator* first = AnimatedObject("first", controller);
  Animator* second = AnimatedObject("second", controller);
  t.Frames(1);
  first->SetTrigger("Jump");
  t.Frames(1);
  EXPECT_TRUE(first->IsInTransition(0));
  EXPECT_FALSE(second->IsInTransition(0));
  EXPECT_FALSE(second->GetTriggerSet("Jump"));

  // Jump now goes to a new state Land (x = -5) after 0 s.
  controller->layers[0].stateMachine.states.push_back(MakeState("Land", MoveClip("land", "", -5, -5, 1, false)));
  // This reference is taken after the push_back above, which may move the states to new storage
  // and would leave an earlier reference dangling.
  AnimatorStateTransition& jump = controller->layers[0].stateMachine.states[0].transitions[0];
  jump.destinationState = "Land";
  jump.duration = 0;
  Animator* third = AnimatedObject("third", controller);
  t.Frames(1);
  third->SetTrigger("Jump");
  // Two passes for the 0 s transition: the first starts it, the second makes Land current.
  t.Frames(2);
  EXPECT_TRUE(third->GetCurrentAnimatorStateInfo(0).IsName("Land"));
  EXPECT_FLOAT_EQ(third->transform()->localPosition().x, -5.0f);
  EXPECT_TRUE(third->HasState(0, Animator::StringToHash("Base Layer.Land")));
  EXPECT_FALSE(first->HasState(0, Animator::StringToHash("Base Layer.Land")));
  // Only 3 frames, 0.05 s of the 0.25 s, have passed since the first animator's transition
  // started, so it is still under way and still heads for Jump, not for the edited target.
  EXPECT_TRUE(first->GetNextAnimatorStateInfo(0).IsName("Jump"));
}

// Growing the controller moves its states, layers and parameters to new storage and the blend
// tree loses its children; animators built before keep playing what they were built with, also
// across Rebind, and a new animator takes the grown controller.
TEST(AnimatorTest, AnimatorsRunningOnAControllerSurviveItGrowingAndRebind) {
  TestRuntime t;
  auto controller = JumpController();
  controller->parameters.push_back({"Mix", AnimatorControllerParameterType::Float});
  AnimatorState lean = MakeState("Lean", nullptr);
  // Lean blends between x = 2 at Mix 0 and x = 4 at Mix 1, so its pose shows whether an animator
  // still has the children after they are cleared below.
  lean.blendTree = std::make_shared<BlendTree>();
  lean.blendTree->blendParameter = "Mix";
  lean.blendTree->children.push_back({MoveClip("left", "", 2, 2, 1, true), 0});
  lean.blendTree->children.push_back({MoveClip("right", "", 4, 4, 1, true), 1});
  controller->layers[0].stateMachine.states.push_back(lean);
  Animator* jumper = AnimatedObject("jumper", controller);
  Animator* leaner = AnimatedObject("leaner", controller);
  t.Frames(1);
  jumper->SetTrigger("Jump");
  leaner->Play("Lean");
  t.Frames(1);
  ASSERT_TRUE(jumper->IsInTransition(0));

  // The reference points into the layers vector, so it must not be used once the loop below
  // appends layers.
  AnimatorStateMachine& machine = controller->layers[0].stateMachine;
  // Index 2 is Lean, after Idle and Jump. The tree is held by a shared pointer, so clearing it
  // here changes the very object the leaner was built from.
  machine.states[2].blendTree->children.clear();
  for (int i = 0; i < 64; ++i) machine.states.push_back(MakeState(("Extra" + std::to_string(i)).c_str(), nullptr));
  machine.stateMachines.push_back({"Air", {MakeState("Fly", nullptr)}, {}, {}, ""});
  for (int i = 0; i < 16; ++i)
    controller->parameters.push_back({"P" + std::to_string(i), AnimatorControllerParameterType::Bool});
  // Appending an element of the same vector is allowed: push_back copes with an argument that lies
  // in the storage it replaces. The 8 copies and the first layer make the 9 expected below.
  for (int i = 0; i < 8; ++i) controller->layers.push_back(controller->layers[0]);
  t.Frames(1);
  jumper->Rebind();
  leaner->Rebind();
  t.Frames(1);
  // Rebind drops the running transition and returns to the default state, but the layer count and
  // the states are those from before the growth.
  EXPECT_TRUE(jumper->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(jumper->IsInTransition(0));
  EXPECT_EQ(jumper->layerCount(), 1);
  EXPECT_FALSE(jumper->HasState(0, Animator::StringToHash("Base Layer.Extra0")));

  jumper->SetTrigger("Jump");
  leaner->SetFloat("Mix", 1);
  leaner->Play("Lean");
  t.Frames(18);  // the 0.25 s transition and a frame after it
  EXPECT_TRUE(jumper->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_FLOAT_EQ(jumper->transform()->localPosition().x, 10.0f);
  EXPECT_TRUE(leaner->GetCurrentAnimatorStateInfo(0).IsName("Lean"));
  // With Mix at 1 the pose is the right child's 4. That child is gone from the controller's tree
  // by now, so the animator must have kept its own.
  EXPECT_FLOAT_EQ(leaner->transform()->localPosition().x, 4.0f);

  Animator* late = AnimatedObject("late", controller);
  t.Frames(1);
  EXPECT_EQ(late->layerCount(), 9);
  EXPECT_TRUE(late->HasState(0, Animator::StringToHash("Base Layer.Extra63")));
  EXPECT_TRUE(late->HasState(0, Animator::StringToHash("Base Layer.Air.Fly")));
  // Two parameters from JumpController, "Mix", and the 16 added in the loop make 19.
  EXPECT_EQ(late->parameterCount(), 19);
  late->Play("Lean");
  t.Frames(2);
  EXPECT_TRUE(late->GetCurrentAnimatorStateInfo(0).IsName("Lean"));
  EXPECT_FLOAT_EQ(late->GetCurrentAnimatorStateInfo(0).length, 1.0f);  // a tree without children
}

// Normalised time counts whole loops as well as the place within one: 30 frames of 0.1 s are 3 s
// of a 2 s clip, so it reads 1.5. The pose uses the fraction alone, which puts x half-way from 0
// to 1.
TEST(AnimatorTest, LoopingStateCountsLoopsInNormalisedTimeAndAnswersToItsPaths) {
  TestRuntime t(0.1);
  auto c = std::make_shared<AnimatorController>();
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  layer.stateMachine.states.push_back(MakeState("Walk", MoveClip("walk", "", 0, 1, 2, true)));
  layer.stateMachine.states.back().tag = "Moving";
  c->layers.push_back(layer);
  Animator* a = AnimatedObject("walker", c);
  t.Frames(1);  // enters Walk at 0
  t.Frames(30);
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, 1.5, 1e-5);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_TRUE(info.loop);
  // A state answers both to its short name and to its path with the layer's name in front; the
  // full path hash is taken from the latter.
  EXPECT_TRUE(info.IsName("Walk"));
  EXPECT_TRUE(info.IsName("Base Layer.Walk"));
  EXPECT_FALSE(info.IsName("Run"));
  EXPECT_TRUE(info.IsTag("Moving"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Walk"));
  // The hashes are CRC-32 of the text, as the bundle tool writes them.
  EXPECT_EQ(Animator::StringToHash("Base Layer.Walk"), 81563449);
  EXPECT_EQ(Animator::StringToHash("Walk"), 765711723);
  EXPECT_EQ(Animator::StringToHash(""), 0);
  EXPECT_NEAR(a->transform()->localPosition().x, 0.5f, 1e-4);
}

// The pass that enters a state also updates it, so 10 frames give 1 enter and 10 updates. The
// transition starts in the 11th pass and has run 14/60 s by the 25th, still short of 0.25 s. The
// 26th ends it and calls exit without another update.
TEST(AnimatorTest, StateBehaviourGetsEnterOnceUpdateEveryPassAndExitWhenTheTransitionOutEnds) {
  TestRuntime t;
  StateMachineBehaviour::Register("Tests.CountingStateBehaviour", [] { return std::make_unique<CountingStateBehaviour>(); });
  auto c = JumpController();
  c->layers[0].stateMachine.states[0].behaviours.push_back("Tests.CountingStateBehaviour");
  gStateCalls = {};
  Animator* a = AnimatedObject("pet", c);
  t.Frames(10);
  EXPECT_EQ(gStateCalls.enter, 1);
  EXPECT_EQ(gStateCalls.update, 10);
  EXPECT_EQ(gStateCalls.exit, 0);
  a->SetTrigger("Jump");
  t.Frames(15);  // the transition starts in the first of them; Idle is still updated meanwhile
  EXPECT_EQ(gStateCalls.exit, 0);
  EXPECT_EQ(gStateCalls.update, 25);
  t.Frames(1);
  EXPECT_EQ(gStateCalls.exit, 1);
  EXPECT_EQ(gStateCalls.update, 25);
  t.Frames(5);
  EXPECT_EQ(gStateCalls.enter, 1);
  EXPECT_EQ(gStateCalls.exit, 1);
}

// The event sits at 0.5 s of a 1 s loop, so 3 s at speed 1 cross it at 0.5, 1.5 and 2.5. Speed 2
// plays 6 s and crosses it 6 times, and speed 0 never gets there.
TEST(AnimatorTest, ClipEventsReachEveryBehaviourOncePerLoopAndUnhandledOnesLogOnce) {
  TestRuntime t(0.1);
  MessageHandlers::Register<Launcher>("OnLaunch", [](Launcher& l, const MessageArgument& arg) {
    ++l.launches;
    l.lastText = arg.stringParameter;
  });
  auto clip = MoveClip("launch", "", 0, 1, 1, true);
  AnimationEvent e;
  e.time = 0.5f;
  e.functionName = "OnLaunch";
  e.argument.stringParameter = "go";
  clip->AddEvent(e);
  e.functionName = "OnNobody";
  // The same event is added again under a name no handler is registered for, so it is due exactly
  // as often as "OnLaunch".
  clip->AddEvent(e);
  auto c = std::make_shared<AnimatorController>();
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  layer.stateMachine.states.push_back(MakeState("Launch", clip));
  c->layers.push_back(layer);

  struct Case {
    float speed;
    int launches;
  };
  for (const Case& k : {Case{1, 3}, Case{0, 0}, Case{2, 6}}) {
    SCOPED_TRACE(k.speed);
    // The count of "OnNobody" below is for one case, so lines logged by the case before have to go
    // first.
    t.log().Clear();
    Animator* a = AnimatedObject("rocket", c);
    a->speed = k.speed;
    // Two receivers on one object show that an event goes to both and does not stop at the first.
    auto* l1 = a->gameObject()->AddComponent<Launcher>();
    auto* l2 = a->gameObject()->AddComponent<Launcher>();
    t.Frames(1);
    t.Frames(30);  // 3 s
    EXPECT_EQ(l1->launches, k.launches);
    EXPECT_EQ(l2->launches, k.launches);
    if (k.launches > 0) {
      EXPECT_EQ(l1->lastText, "go");
    }
    // The unhandled event comes due 3 or 6 times but is logged once for the animator. At speed 0
    // it never comes due, so nothing is logged.
    EXPECT_EQ(t.log().Count("OnNobody"), k.launches > 0 ? 1u : 0u) << t.log().Dump();
    // Without this the rocket would keep animating through the cases that follow.
    Object::DestroyImmediate(a->gameObject());
  }
}

// Holds the controller that the "OnSwap" handler gives to the animator on the same object, in the
// middle of that animator's event delivery.
class ControllerSwapper : public Behaviour {
  KVRT_TYPE(ControllerSwapper, Behaviour, "Tests.ControllerSwapper")

 public:
  std::shared_ptr<RuntimeAnimatorController> next;
  int swaps = 0;
};

// The first child's event hands the animator another controller: the second child's event, of
// the runtime just dropped, must not fire.
TEST(AnimatorTest, EventChangingTheControllerStopsTheOldStatesEvents) {
  TestRuntime t(0.1);
  MessageHandlers::Register<ControllerSwapper>("OnSwap", [](ControllerSwapper& s, const MessageArgument&) {
    ++s.swaps;
    s.GetComponent<Animator>()->SetRuntimeAnimatorController(s.next);
  });
  MessageHandlers::Register<Launcher>("OnLaunch", [](Launcher& l, const MessageArgument&) { ++l.launches; });
  auto withEvent = [](const char* name, const char* function) {
    auto clip = MoveClip(name, "", 0, 1, 1, true);
    AnimationEvent e;
    e.time = 0.5f;
    e.functionName = function;
    clip->AddEvent(e);
    return clip;
  };
  auto c = std::make_shared<AnimatorController>();
  // The default of 0.5 lies midway between the children's thresholds 0 and 1, so both clips carry
  // weight. Both last 1 s with an event at 0.5 s, which makes the two events due in the same pass.
  c->parameters.push_back({"Mix", AnimatorControllerParameterType::Float, 0.5f});
  AnimatorState both = MakeState("Both", nullptr);
  both.blendTree = std::make_shared<BlendTree>();
  both.blendTree->blendParameter = "Mix";
  both.blendTree->children.push_back({withEvent("swap", "OnSwap"), 0});
  both.blendTree->children.push_back({withEvent("launch", "OnLaunch"), 1});
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  layer.stateMachine.states.push_back(both);
  c->layers.push_back(layer);
  auto still = std::make_shared<AnimatorController>();
  AnimatorControllerLayer stillLayer;
  stillLayer.name = "Base Layer";
  stillLayer.stateMachine.states.push_back(MakeState("Still", MoveClip("still", "", 7, 7, 1, true)));
  still->layers.push_back(stillLayer);

  Animator* a = AnimatedObject("swapper", c);
  auto* swapper = a->gameObject()->AddComponent<ControllerSwapper>();
  swapper->next = still;
  auto* launcher = a->gameObject()->AddComponent<Launcher>();
  t.Frames(1);
  t.Frames(10);  // 1 s: the events at 0.5 s pass once
  // One swap is enough: the new controller's clip has no events, so nothing asks for another.
  EXPECT_EQ(swapper->swaps, 1);
  EXPECT_EQ(launcher->launches, 0);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Still"));
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 7.0f);
}

// A normalised time read from one animator places another at the same point of the state. The
// override controller has the same states, so the path "Base Layer.Spin" finds Spin in the
// follower as well.
TEST(AnimatorTest, PlayAtAnotherAnimatorsNormalisedTimeAndOverridesByClipName) {
  TestRuntime t(0.1);
  auto c = std::make_shared<AnimatorController>();
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  layer.stateMachine.states.push_back(MakeState("Idle", MoveClip("idle", "", 0, 0, 1, true)));
  layer.stateMachine.states.push_back(MakeState("Spin", MoveClip("spin", "", 0, 4, 4, true)));
  c->layers.push_back(layer);
  Animator* leader = AnimatedObject("leader", c);
  auto over = std::make_shared<AnimatorOverrideController>(c);
  Animator* follower = AnimatedObject("follower", over);
  leader->Play("Spin");
  t.Frames(11);  // Play applies in the first pass, then 1 s
  const double n = leader->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_NEAR(n, 0.25, 1e-5);
  follower->Play(Animator::StringToHash("Base Layer.Spin"), 0, static_cast<float>(n));
  // The pass that applies Play sets the time without advancing it: 0.25 of the 4 s clip is 1 s,
  // where x is 1.
  t.Frames(1);
  EXPECT_NEAR(follower->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25, 1e-5);
  EXPECT_NEAR(follower->transform()->localPosition().x, 1.0f, 1e-4);
  // The slot of clip "spin" takes another clip; the state keeps its place.
  over->Set("spin", MoveClip("spin-fast", "", 0, 40, 4, true));
  t.Frames(1);
  // The state goes on from 1 s to 1.1 s, and the new clip gives 40 * 1.1 / 4 = 11 there. Had the
  // state started over, x would be near 0.
  EXPECT_NEAR(follower->transform()->localPosition().x, 11.0f, 1e-3);
  ASSERT_EQ(over->animationClips().size(), 2u);
  EXPECT_EQ(over->animationClips()[1]->name, "spin-fast");
  EXPECT_EQ(follower->GetCurrentAnimatorClipInfo(0).at(0).clip->name, "spin-fast");
}

// A and B lead to each other at zero length under a Bool, which stays true when a transition is
// taken, unlike a trigger. One pass must not follow that circle without end. Current state by
// pass: A while the way to B starts, B when it ends, B while the way back starts, then A.
TEST(AnimatorTest, ZeroLengthTransitionCycleTakesOneTransitionPerPass) {
  TestRuntime t;
  auto c = std::make_shared<AnimatorController>();
  c->parameters.push_back({"Go", AnimatorControllerParameterType::Bool});
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  for (const char* name : {"A", "B"}) {
    AnimatorState s = MakeState(name, nullptr);
    AnimatorStateTransition tr;
    tr.destinationState = name[0] == 'A' ? "B" : "A";
    tr.conditions.push_back({AnimatorConditionMode::If, "Go", 0});
    tr.duration = 0;
    s.transitions.push_back(tr);
    layer.stateMachine.states.push_back(s);
  }
  c->layers.push_back(layer);
  Animator* a = AnimatedObject("spinner", c);
  a->SetBool("Go", true);
  t.Frames(1);  // enter A
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    t.Frames(1);
    seen.push_back(a->GetCurrentAnimatorStateInfo(0).IsName("A") ? "A" : "B");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "B", "A"}));
}

// Input whose structure or types are wrong yields null and an error text. A sound controller with
// single pieces that can't be resolved still loads, without those pieces and with a warning for
// each.
TEST(AnimatorTest, BundleControllerRefusesBrokenInputAndDropsBrokenPieces) {
  auto clips = [](std::string_view name) -> AnimationClipPtr {
    return name == "walk" ? std::make_shared<AnimationClip>("walk") : nullptr;
  };
  struct Bad {
    const char* json;
    const char* error;
  };
  for (const Bad& b : {Bad{"not json", "not a JSON object"}, Bad{"{}", "no layers"},
                       Bad{R"({"layers":[{"name":"L","stateMachine":{"states":[{"name":"S","speed":"fast"}]}}]})", "controller"},
                       Bad{R"({"parameters":[{"name":"P","type":"Colour"}],"layers":[{"name":"L"}]})", "unknown type"}}) {
    SCOPED_TRACE(b.json);
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(b.json, clips, error), nullptr);
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
  // The broken pieces are an unknown behaviour, a clip the lookup doesn't have, a transition to a
  // missing state and a condition on a missing parameter. The third transition is good: the short
  // name "Fall" finds the state inside the machine "Air".
  const char* good = R"({"name":"Pet","parameters":[{"name":"Jump","type":"Trigger"}],
    "layers":[{"name":"Base Layer","stateMachine":{"defaultState":"Air.Fall","states":[
      {"name":"Walk","clip":"walk","behaviours":["Tests.NoSuchType"],"transitions":[
        {"to":"Nowhere","conditions":[{"mode":"If","parameter":"Jump"}]},
        {"to":"Air.Fall","conditions":[{"mode":"If","parameter":"Missing"}]},
        {"to":"Fall","conditions":[{"mode":"If","parameter":"Jump"}],"duration":0}]},
      {"name":"Swim","clip":"swim"}],
      "stateMachines":[{"name":"Air","states":[{"name":"Fall"}]}]}}]})";
  std::string error;
  std::vector<std::string> warnings;
  auto c = AnimatorController::FromJson(good, clips, error, &warnings);
  ASSERT_NE(c, nullptr) << error;
  // The order is checked too. The clip missing from Swim is reported ahead of Walk's transitions
  // although Walk is listed first, so transitions are judged after the states have been read.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("Tests.NoSuchType"), std::string::npos);
  EXPECT_NE(warnings[1].find("\"swim\""), std::string::npos);
  EXPECT_NE(warnings[2].find("\"Nowhere\""), std::string::npos);
  EXPECT_NE(warnings[3].find("\"Missing\""), std::string::npos);
  ASSERT_EQ(c->layers[0].stateMachine.states[0].transitions.size(), 1u);

  TestRuntime t;
  Animator* a = AnimatedObject("pet", c);
  t.Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Air.Fall"));
  a->Play("Walk");
  a->SetTrigger("Jump");
  t.Frames(2);  // the play, then the zero-length transition starts
  EXPECT_TRUE(a->IsInTransition(0));
  t.Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Fall"));
}

// The speed stretches the 10 s clip over 43200 s, which is 12 h. After 396 frames of 100 s, 11 h,
// its time must be 10 * 11 / 12 = 9.1667 and it must still be playing.
TEST(LegacyAnimationTest, SlowClipStillPlaysAfterElevenHoursAndSamplePoses) {
  TestRuntime t(100.0);
  // The frame's delta time is capped, so the cap has to allow the 100 s steps used here.
  Time::SetMaximumDeltaTime(100.0f);
  GameObject* root = GameObject::Create("ride");
  GameObject* seat = GameObject::Create("Seat");
  seat->transform()->SetParent(root->transform());
  auto* anim = root->AddComponent<Animation>();
  auto slow = MoveClip("slow", "Seat", 0, 10, 10, false);
  anim->AddClip(slow);
  ASSERT_TRUE(anim->Play("slow"));
  anim->GetState("slow")->speed = slow->length() / 43200.0f;
  t.Frames(396);  // 11 h
  EXPECT_TRUE(anim->IsPlaying("slow"));
  EXPECT_NEAR(anim->GetState("slow")->time, 9.1667, 1e-3);
  t.Frames(36);
  // The 36 frames before this land just on the 12 h mark, where rounding could decide either way;
  // ten more put the clip clearly past its end.
  t.Frames(10);
  EXPECT_FALSE(anim->IsPlaying("slow"));

  auto move = MoveClip("move", "Seat", 0, 10, 2, false);
  move->SampleAnimation(*root, 1);
  EXPECT_EQ(seat->transform()->localPosition(), Vector3(5, 0, 0));
  // Puts the seat back at 0, so that the 5 expected below can come only from Sample and not from
  // the sampling before. No frame is stepped: Sample applies the state's time at once.
  seat->transform()->SetLocalPosition(Vector3(0, 0, 0));
  anim->AddClip(move);
  anim->Play("move");
  anim->GetState("move")->time = 1;
  anim->Sample();
  EXPECT_EQ(seat->transform()->localPosition(), Vector3(5, 0, 0));
}

// Unlike the Animator, a legacy clip or fade already advances in the first frame after the call,
// so frame counts here match the elapsed time with none extra.
TEST(LegacyAnimationTest, PlayModesCrossFadeAndWrapModes) {
  TestRuntime t(0.1);
  GameObject* go = GameObject::Create("door");
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(MoveClip("open", "", 0, 10, 1, false));
  anim->AddClip(MoveClip("shut", "", 20, 20, 1, false));
  anim->AddClip(MoveClip("wave", "", 0, 1, 1, false));
  anim->GetState("wave")->layer = 1;
  anim->GetState("wave")->wrapMode = WrapMode::Loop;
  anim->Play("open");
  anim->Play("wave");
  EXPECT_TRUE(anim->IsPlaying("open"));  // another layer: kept
  anim->Play("shut", PlayMode::StopAll);
  EXPECT_FALSE(anim->IsPlaying("open"));
  EXPECT_FALSE(anim->IsPlaying("wave"));
  t.Frames(3);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 20.0f);
  anim->CrossFade("open", 0.4f);
  t.Frames(2);  // half-way: shut 0.5, open 0.5 at x = 2
  // After 0.2 s of the 0.4 s fade both weigh 0.5, and "open" has run to x = 2: 0.5 * 20 + 0.5 * 2
  // = 11.
  EXPECT_NEAR(go->transform()->localPosition().x, 11.0f, 1e-3);
  t.Frames(2);
  // "shut" has played 0.7 s of its 1 s, so it is the end of the fade that stops it, not the end of
  // the clip.
  EXPECT_FALSE(anim->IsPlaying("shut"));
  EXPECT_NEAR(go->transform()->localPosition().x, 4.0f, 1e-3);
  t.Frames(6);  // Once ends: last pose, stopped and rewound
  EXPECT_FALSE(anim->IsPlaying("open"));
  EXPECT_EQ(anim->GetState("open")->time, 0.0);
  // Rewinding the state does not undo the pose: the object stays at the clip's last value although
  // the time is 0 again.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
  anim->GetState("open")->wrapMode = WrapMode::ClampForever;
  anim->Play("open");
  t.Frames(20);
  // After 2 s of a 1 s clip, ClampForever still counts as playing, where the run before it stopped
  // at the end.
  EXPECT_TRUE(anim->IsPlaying("open"));
  anim->RemoveClip("open");
  EXPECT_EQ(anim->GetClipCount(), 2);
  EXPECT_FALSE(anim->Play("open"));
}

// Speed 0.25 weighs the children 0.75 and 0.25, so x is 0.75 * 2 + 0.25 * 10 = 4 and the length
// 0.75 * 1 + 0.25 * 2 = 1.25. Speeds outside the thresholds, 3 and -1, take the nearest child
// alone.
TEST(AnimatorTest, BlendTreesLayerWeightsAndCrossFadesMixPoses) {
  TestRuntime t(0.1);
  auto c = std::make_shared<AnimatorController>();
  c->parameters.push_back({"Speed", AnimatorControllerParameterType::Float});
  AnimatorControllerLayer base;
  base.name = "Base Layer";
  AnimatorState move;
  move.name = "Move";
  move.blendTree = std::make_shared<BlendTree>();
  move.blendTree->blendParameter = "Speed";
  move.blendTree->children.push_back({MoveClip("slow", "", 2, 2, 1, true), 0, {}, 1});
  move.blendTree->children.push_back({MoveClip("fast", "", 10, 10, 2, true), 1, {}, 1});
  base.stateMachine.states.push_back(move);
  base.stateMachine.states.push_back(MakeState("Still", MoveClip("still", "", 0, 0, 1, true)));
  AnimatorControllerLayer upper;
  upper.name = "Upper";
  upper.stateMachine.states.push_back(MakeState("Lift", MoveClip("lift", "", 100, 100, 1, true)));
  c->layers = {base, upper};
  Animator* a = AnimatedObject("mover", c);
  EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
  // A layer after the first has weight 0 unless told otherwise, so the poses in the loop below
  // come from the base layer alone.
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);

  struct Case {
    float speed;
    float x;       // the tree's pose
    float length;  // the weighted mean of the children's lengths
  };
  for (const Case& k : {Case{0, 2, 1}, Case{0.25f, 4, 1.25f}, Case{1, 10, 2}, Case{3, 10, 2}, Case{-1, 2, 1}}) {
    SCOPED_TRACE(k.speed);
    a->SetFloat("Speed", k.speed);
    t.Frames(1);
    EXPECT_NEAR(a->transform()->localPosition().x, k.x, 1e-4);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).length, k.length, 1e-5);
  }
  // The upper layer goes over the base (x 10 at speed 1) by its weight.
  a->SetFloat("Speed", 1);
  a->SetLayerWeight(1, 0.5f);
  t.Frames(1);
  // At weight 0.5 the upper layer gives 0.5 * 10 + 0.5 * 100 = 55.
  EXPECT_NEAR(a->transform()->localPosition().x, 55.0f, 1e-3);
  a->SetLayerWeight(1, 0);
  // A cross-fade over half of the current state's 2 s: 1 s of blending.
  a->CrossFade("Still", 0.5f);
  // This pass starts the cross-fade at 0. Five more frames are 0.5 s of the 1 s, half-way from 10
  // to 0, and the next five finish it.
  t.Frames(1);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).duration, 1.0f);
  t.Frames(5);
  EXPECT_NEAR(a->transform()->localPosition().x, 5.0f, 1e-3);
  t.Frames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Still"));
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.0f);
  // Unknown parameters and states warn, naming them.
  a->SetFloat("Sped", 1);
  a->Play("Nowhere");
  EXPECT_TRUE(t.log().Contains("'Sped'"));
  EXPECT_TRUE(t.log().Contains("'Nowhere'"));
}

// Neither disabling nor destroying an animator counts as leaving its state, so no exit is called.
// Enabling it again enters the default state anew, which makes the second enter, and while
// disabled it gets no updates.
TEST(AnimatorTest, DisablingDeliversNoExitsAndEnablingRestartsAtTheDefaultState) {
  TestRuntime t;
  StateMachineBehaviour::Register("Tests.CountingStateBehaviour", [] { return std::make_unique<CountingStateBehaviour>(); });
  auto c = JumpController();
  c->layers[0].stateMachine.states[0].behaviours.push_back("Tests.CountingStateBehaviour");
  gStateCalls = {};
  Animator* a = AnimatedObject("pet", c);
  t.Frames(3);
  a->SetEnabled(false);
  t.Frames(3);
  EXPECT_EQ(gStateCalls.exit, 0);
  EXPECT_EQ(gStateCalls.update, 3);
  a->SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(gStateCalls.enter, 2);
  Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(gStateCalls.exit, 0);
}

// At 0.25 of the 1 s curves alpha is 0.25, glossiness 0.8 * 0.25 = 0.2 and the angle 90 * 0.25 =
// 22.5. Material values go to the renderer's property block, so other users of the shared material
// don't see them. The curve on the missing path is skipped without stopping the others.
TEST(AnimationClipTest, CurvesReachRendererMaterialsActiveFlagsAndSkipMissingPaths) {
  TestRuntime t;
  GameObject* root = GameObject::Create("lamp");
  GameObject* bulb = GameObject::Create("Bulb");
  bulb->transform()->SetParent(root->transform());
  auto* renderer = bulb->AddComponent<MeshRenderer>();
  Material shared(nullptr);
  shared.SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1));
  renderer->SetSharedMaterial(&shared);
  AnimationClip clip("glow");
  clip.SetCurve("Bulb", "MeshRenderer", "material._Color.a", AnimationCurve::Linear(0, 0, 1, 1));
  clip.SetCurve("Bulb", "MeshRenderer", "material._Glossiness", AnimationCurve::Linear(0, 0, 1, 0.8f));
  clip.SetCurve("Bulb", "GameObject", "m_IsActive", AnimationCurve::Linear(0, 1, 1, 0));
  clip.SetCurve("Missing/Path", "Transform", "m_LocalPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
  clip.SetCurve("", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
  EXPECT_FLOAT_EQ(clip.length(), 1.0f);
  clip.SampleAnimation(*root, 0.25f);
  const Color c = renderer->propertyBlock().GetColor("_Color");
  EXPECT_FLOAT_EQ(c.a, 0.25f);
  EXPECT_FLOAT_EQ(c.r, 0.2f);  // the other channels come from the shared material
  EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Glossiness"), 0.2f);
  EXPECT_FLOAT_EQ(shared.GetColor("_Color").a, 1.0f);  // the asset is untouched
  // The active flag is animated as a number from 1 down to 0: it reads 0.75 here, which counts as
  // on, and 0.25 at the later sample, which counts as off.
  EXPECT_TRUE(bulb->activeSelf());
  EXPECT_NEAR(root->transform()->localEulerAngles().y, 22.5f, 1e-3);
  clip.SampleAnimation(*root, 0.75f);
  EXPECT_FALSE(bulb->activeSelf());
  // A copied clip with its curves rewritten leaves the original alone.
  AnimationClip copy = clip;
  copy.ClearCurves();
  copy.SetCurve("", "Transform", "m_LocalScale.x", AnimationCurve::Linear(0, 1, 2, 3));
  EXPECT_FLOAT_EQ(copy.length(), 2.0f);
  EXPECT_EQ(clip.curves().size(), 5u);
}

// Names are hashed as the CRC-32 of their text, also when asked again, after another name took
// the same kept slot ("Run" and "Ron"), beyond the kept length, and for the empty text.
TEST(AnimatorTest, StringToHashIsTheTextsCrc32EveryTime) {
  const struct {
    const char* text;
    // The checksum is unsigned and 32 bits wide but is returned as a signed int, so values with
    // the top bit set, like those of "WalkType" and "Ron", are negative.
    int hash;
  } cases[] = {{"MoveSpeed", 526065662},
               {"WalkType", -1954755439},
               {"Run", 1748754976},
               {"Ron", -669640453},
               {"Base Layer.Movement.Idle.Long", 955454537},
               {"", 0}};
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(Animator::StringToHash(c.text), c.hash);
      // Asking for "Run" after each name makes it take the shared slot back from "Ron", so an
      // answer kept for the one must not be handed out for the other.
      EXPECT_EQ(Animator::StringToHash("Run"), 1748754976);
    }
}
