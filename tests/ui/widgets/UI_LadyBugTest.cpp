// World-placed widgets: the ladybird's taps, flight and landing on a state-machine animator, and
// the treasure chest's clips.
#include "ui/widgets/UI_LadyBug.h"

#include "WidgetTestHost.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"

namespace {

using namespace widgettest;
using namespace Engine;

// A transition to `to` that fires when the bool `param` equals `on`. Its duration of zero means
// there is no blend, so the state changes without an in-between phase and the tests can count
// frames.
AnimatorStateTransition When(const char* param, bool on, const char* to) {
  AnimatorStateTransition tr;
  tr.destinationState = to;
  tr.conditions.push_back({on ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, param, 0});
  tr.duration = 0;
  return tr;
}

// SitIdle goes to Bzzz, SitIdle_Blink or FlyIdle_A on "Buzz", "Blink" or "Fly", and back when
// the parameter is off again.
std::shared_ptr<AnimatorController> LadyBirdController() {
  // The state and parameter names have to match those used by UI_LadyBug, because the animator
  // finds them by name.
  auto c = std::make_shared<AnimatorController>();
  for (const char* p : {"Buzz", "Blink", "Fly"}) c->parameters.push_back({p, AnimatorControllerParameterType::Bool});
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  AnimatorState idle;
  idle.name = "SitIdle";
  idle.transitions = {When("Buzz", true, "Bzzz"), When("Blink", true, "SitIdle_Blink"), When("Fly", true, "FlyIdle_A")};
  layer.stateMachine.states.push_back(idle);
  const std::pair<const char*, const char*> others[] = {{"Bzzz", "Buzz"}, {"SitIdle_Blink", "Blink"}, {"FlyIdle_A", "Fly"}};
  for (const auto& [state, param] : others) {
    AnimatorState s;
    s.name = state;
    s.transitions = {When(param, false, "SitIdle")};
    layer.stateMachine.states.push_back(s);
  }
  c->layers.push_back(layer);
  return c;
}

// Drives the ladybird through a small controller with the same state names as its own code uses,
// then checks both its counters and the animator. MakeLadyBird runs two frames so that the bird
// has already read its sitting state before the first tap.
class UI_LadyBugTest : public WidgetTest {
 protected:
  UI_LadyBug* MakeLadyBird() {
    Engine::GameObject* go = Engine::GameObject::Create("LadyBird");
    go->SetActive(false);
    auto* bird = go->AddComponent<UI_LadyBug>();
    bird->ladyBug = ChildWith<Animator>("Body", go);
    bird->ladyBug->SetRuntimeAnimatorController(LadyBirdController());
    go->SetActive(true);
    t.Frames(2);
    return bird;
  }
  // Compares the state the bird stored during its last update, not the animator's present one, so
  // it needs a frame after a change.
  static bool In(const UI_LadyBug* bird, const char* path) {
    return bird->currentBaseState.fullPathHash == Animator::StringToHash(path);
  }
};

TEST_F(UI_LadyBugTest, TwoTapsBuzzTheThirdFliesAndLandingResets) {
  UI_LadyBug* bird = MakeLadyBird();
  EXPECT_GE(bird->blinkTime, 3);
  EXPECT_LE(bird->blinkTime, 7);
  // Far above the few frames this part runs, as a blink would take the bird out of SitIdle, where
  // a tap has to find it.
  bird->blinkTimer = 100;  // no blink in the way
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    ASSERT_TRUE(In(bird, "Base Layer.SitIdle"));
    bird->LadyBugTap();
    bool buzzed = false;
    // The buzz may last just a frame or so, so each frame is looked at and one sighting is enough.
    for (int frame = 0; frame < 6; ++frame) {
      t.Frames(1);
      buzzed = buzzed || bird->ladyBug->GetCurrentAnimatorStateInfo(0).fullPathHash == UI_LadyBug::buzzState;
    }
    EXPECT_TRUE(buzzed);
    // The buzz is switched off in the buzz state and the bird sits again.
    EXPECT_FALSE(bird->ladyBug->GetBool("Buzz"));
    EXPECT_TRUE(In(bird, "Base Layer.SitIdle"));
  }
  bird->LadyBugTap();
  EXPECT_TRUE(bird->ladyBug->GetBool("Fly"));
  EXPECT_FLOAT_EQ(bird->flyTimer, 3);
  t.Frames(3);
  EXPECT_TRUE(In(bird, "Base Layer.FlyIdle_A"));
  bird->LadyBugTap();  // not perched: only counts
  EXPECT_EQ(bird->tapCount, 4);
  EXPECT_FALSE(bird->ladyBug->GetBool("Buzz"));
  // One frame of 1/60 s, about 0.017 s, uses up 0.01 s. The first frame therefore restarts the
  // timer at blinkTime and the second takes 1/60 s off it.
  bird->blinkTimer = 0.01f;
  t.Frames(2);  // a blink while flying only restarts the timer
  EXPECT_FALSE(bird->ladyBug->GetBool("Blink"));
  EXPECT_FLOAT_EQ(bird->blinkTimer, bird->blinkTime - 1.0f / 60.0f);
  // Called directly to end the flight early, without waiting for the 3 s fly timer.
  bird->Land();
  EXPECT_EQ(bird->tapCount, 0);
  t.Frames(3);
  EXPECT_TRUE(In(bird, "Base Layer.SitIdle"));
}

// The chest goes from its closed idle to the opening clip on touch and to the open idle once that
// clip has run out.
TEST_F(UI_LadyBugTest, ChestPlaysItsClipsAndDisablesItsButtonAfterOpening) {
  Engine::GameObject* go = Engine::GameObject::Create("Chest");
  go->SetActive(false);
  auto* button = go->AddComponent<UIButton>();
  auto* chest = go->AddComponent<UI_TreasureChest>();
  auto* anim = ChildWith<Animation>("Model", go);
  // Automatic playing is off, so a running clip was started by the chest.
  anim->playAutomatically = false;
  for (const char* name : {"CloseedIdle", "Open", "OpenIdle"}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->SetLength(0.5f);
    anim->AddClip(clip, name);
  }
  chest->FXGems = ChildObject("Gems", go);
  chest->FXGems->SetActive(false);
  go->SetActive(true);
  t.Frames(2);
  EXPECT_TRUE(anim->GetState("CloseedIdle")->enabled);
  chest->TouchStart(go);
  EXPECT_TRUE(chest->hasBeenClicked);
  EXPECT_TRUE(anim->GetState("Open")->enabled);
  EXPECT_TRUE(chest->FXGems->activeSelf());
  // The button is still enabled right after the touch; it is switched off when the opening is
  // over.
  EXPECT_TRUE(button->isEnabled);
  // 35 frames are about 0.58 s, just past the 0.5 s clip.
  t.Frames(35);
  EXPECT_FALSE(button->isEnabled);
  EXPECT_TRUE(anim->GetState("OpenIdle")->enabled);
}

}  // namespace
