// The small scripts games' scenes are built from: touch events from fingers or the pointer, the
// shadow override for a game's lifetime, the platform toggle, following a target and the force
// trigger.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/QualitySettings.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/FollowTarget.h"
#include "minigames/framework/ForceTrigger.h"
#include "minigames/framework/MultiTouchEvents.h"
#include "minigames/framework/QualitySettingsOverride.h"
#include "minigames/framework/ToggleForPlatform.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using MiniGames::MultiTouchInfo;
using MiniGames::MultiTouchState;

// Every event the touch script raised, as "<kind> <finger> <x>,<y>".
struct TouchLog {
  std::vector<std::string> events;
  void Listen(MiniGames::MultiTouchEvents* touch) {
    // Builds one handler per event kind. The handlers keep a pointer to this log, so the log must
    // stay in place while the touch script can raise events. Positions are cut to whole numbers to
    // keep the expected strings exact.
    auto note = [this](const char* kind) {
      return [this, kind](const MultiTouchInfo& info) {
        events.push_back(std::string(kind) + " " + std::to_string(info.fingerId) + " " +
                         std::to_string(static_cast<int>(info.position.x)) + "," +
                         std::to_string(static_cast<int>(info.position.y)));
      };
    };
    touch->onTouchBegin.Add(note("begin"));
    touch->onTouchMove.Add(note("move"));
    touch->onTouchEnd.Add(note("end"));
  }
  // Hands over the events and leaves the log empty, so each check sees what was raised since the
  // last Take.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// The log is attached before any input, so a test sees events from its first frame on. Input set
// between frames is picked up by the next t.Frames call, which is why each step is followed by
// one.
class MultiTouchEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    touch_ = GameObject::Create("Touch")->AddComponent<MiniGames::MultiTouchEvents>();
    log_.Listen(touch_);
    widget_ = GameObject::Create("Widget");
  }
  TestRuntime t;
  MiniGames::MultiTouchEvents* touch_ = nullptr;
  // Being over the UI is simulated by making this object the hovered one; it needs no components.
  GameObject* widget_ = nullptr;
  TouchLog log_;
};

TEST_F(MultiTouchEventsTest, AFingerBeginsMovesAndEndsAndOverAWidgetOnlyItsEndCounts) {
  Input::BeginTouch(3, {100, 200});
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"begin 3 100,200"}));
  t.Frames(1);  // held still
  EXPECT_TRUE(log_.Take().empty());
  // A finger raises a move when its position changes; the still frame before this raised nothing.
  Input::MoveTouch(3, {110, 200});
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"move 3 110,200"}));
  Input::EndTouch(3);
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"end 3 110,200"}));

  // With a widget hovered, begin and move are swallowed but the end still gets through, so a
  // listener can receive an end without a begin.
  Engine::WidgetKit::SetHoveredObject(widget_);
  Input::BeginTouch(4, {5, 5});
  t.Frames(1);
  Input::MoveTouch(4, {9, 5});
  t.Frames(1);
  EXPECT_TRUE(log_.Take().empty()) << "no begin and no move over a widget";
  // A cancelled touch is reported as an ordinary end, at the finger's last position 9,5.
  Input::CancelTouch(4);
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"end 4 9,5"}));

  // The fall-through object set and nothing hovered is the world, not a widget.
  Engine::WidgetKit::SetFallThrough(widget_);
  Engine::WidgetKit::SetHoveredObject(nullptr);
  Input::BeginTouch(6, {7, 8});
  t.Frames(1);
  Input::EndTouch(6);
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"begin 6 7,8", "end 6 7,8"}));
  // Cleared again because the widget is hovered next and must count as a widget, not as the
  // fall-through object.
  Engine::WidgetKit::SetFallThrough(nullptr);

  Engine::WidgetKit::SetHoveredObject(widget_);
  // Turning the check off makes InputOverUI false even while a widget is hovered, so the begin is
  // no longer held back.
  touch_->checkForInputOverUI = false;
  EXPECT_FALSE(touch_->InputOverUI());
  Input::BeginTouch(5, {1, 2});
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"begin 5 1,2"}));
}

// The pointer differs from a finger in one way: while the button is held it raises a move each
// frame, even standing still. Three frames of press, hold and release therefore give begin, move
// and end at 40,50.
TEST_F(MultiTouchEventsTest, WithNoFingerDownThePrimaryButtonIsFingerZero) {
  Input::SetMousePosition({40, 50});
  t.Frames(1);  // nothing held: a record of no state, nothing raised
  EXPECT_TRUE(log_.Take().empty());
  Input::SetMouseButton(0, true);
  t.Frames(1);
  t.Frames(1);  // held, even without moving: a move each frame
  Input::SetMouseButton(0, false);
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"begin 0 40,50", "move 0 40,50", "end 0 40,50"}));

  Input::SetMouseButton(1, true);  // the other buttons do not stand in
  t.Frames(1);
  Input::SetMouseButton(1, false);
  Engine::WidgetKit::SetHoveredObject(widget_);
  Input::SetMouseButton(0, true);
  // Two frames with the button held would give a begin and a move in the open; over the widget
  // neither is raised.
  t.Frames(2);
  Input::SetMouseButton(0, false);
  t.Frames(1);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"end 0 40,50"})) << "over a widget only the release";
}

// Each override saves the settings it finds and puts them back when destroyed, with no knowledge
// of the others. First saves 70 and CloseFit; Second, arriving later, saves First's 20 and
// StableFit.
TEST(QualitySettingsOverrideTest, TheShadowsAreChangedForTheObjectsLifetimeAndRestoredInDestructionOrder) {
  TestRuntime t;
  Engine::QualitySettings::SetShadowDistance(70);
  Engine::QualitySettings::SetShadowProjection(Engine::ShadowProjection::CloseFit);
  auto* first = GameObject::Create("First")->AddComponent<MiniGames::QualitySettingsOverride>();
  t.Frames(1);
  EXPECT_EQ(Engine::QualitySettings::shadowDistance(), 20.0f) << "the default override";
  EXPECT_EQ(Engine::QualitySettings::shadowProjection(), Engine::ShadowProjection::StableFit);
  auto* second = GameObject::Create("Second")->AddComponent<MiniGames::QualitySettingsOverride>();
  // Set before the next frame runs, because that is when the override is applied; until then the
  // defaults can still be replaced.
  second->overrides.shadowDistance = 5;
  second->overrides.shadowProjectionOverride = Engine::ShadowProjection::CloseFit;
  t.Frames(1);
  EXPECT_EQ(Engine::QualitySettings::shadowDistance(), 5.0f);

  // Destroying First brings back 70 although Second is still alive, so Second's 5 is lost at this
  // point.
  Engine::Object::Destroy(first->gameObject());
  t.Frames(1);
  EXPECT_EQ(Engine::QualitySettings::shadowDistance(), 70.0f) << "the first one's saved values";
  // Second then restores the 20 it saved, so the final state depends on the order of destruction
  // and is not the initial 70.
  Engine::Object::Destroy(second->gameObject());
  t.Frames(1);
  EXPECT_EQ(Engine::QualitySettings::shadowDistance(), 20.0f) << "the last destroyed leaves its own saved values";
  EXPECT_EQ(Engine::QualitySettings::shadowProjection(), Engine::ShadowProjection::StableFit);
}

TEST(ToggleForPlatformTest, OnlyTheMobileObjectsStayActiveOnAPhone) {
  TestRuntime t;
  GameObject* mobile = GameObject::Create("Mobile");
  GameObject* desktop = GameObject::Create("Desktop");
  GameObject* console = GameObject::Create("Console");
  GameObject* web = GameObject::Create("Web");
  // Built as a template so that the toggle does not act before its lists are filled; the
  // Instantiate call below makes the copy that runs. The listed objects are shared with that copy,
  // so the checks look at the originals.
  GameObject* holder = GameObject::CreateTemplate("Toggle");
  auto* toggle = holder->AddComponent<MiniGames::ToggleForPlatform>();
  toggle->_mobileObjects = {mobile};
  // The null entry checks that an empty slot in a list is skipped.
  toggle->_standaloneObjects = {desktop, nullptr};
  toggle->_consoleObjects = {console};
  toggle->_webPlayerObjects = {web};
  // Switched off first, so the check passes only if the toggle actively turns it on.
  mobile->SetActive(false);
  GameObject::Instantiate(*holder);
  t.Frames(1);
  EXPECT_TRUE(mobile->activeSelf());
  EXPECT_FALSE(desktop->activeSelf());
  EXPECT_FALSE(console->activeSelf());
  EXPECT_FALSE(web->activeSelf());
}

TEST(FollowTargetTest, TheStepIsCappedBySpeedAndScaledTime) {
  struct Case {
    const char* what;
    float speed, distance, frame, timeScale, expected;
  };
  const Case cases[] = {
      {"capped: 2 u/s for 0.25 s of a 5-unit gap", 2, 5, 0.25f, 1, 0.5f},
      {"capped: 4 u/s for 0.25 s of a 3-unit gap", 4, 3, 0.25f, 1, 1},
      {"arrives exactly on a goal within the step", 1, 0.2f, 0.25f, 1, 0.2f},
      {"paused: time scale 0", 2, 5, 0.25f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The frame length is fixed per runtime, so each case builds its own.
    TestRuntime t(c.frame);
    GameObject* goal = GameObject::Create("Goal");
    // The offset of 1 on x is added to the goal, so placing the goal at distance - 1 makes the gap
    // from the follower at 0 exactly c.distance.
    goal->transform()->SetPosition({c.distance - 1, 0, 0});
    auto* follow = GameObject::Create("Follower")->AddComponent<MiniGames::FollowTarget>();
    follow->target = goal->transform();
    follow->maxfollowSpeed = c.speed;
    follow->offset = {1, 0, 0};
    Engine::Time::SetTimeScale(c.timeScale);
    t.Frames(1);
    EXPECT_NEAR(follow->transform()->position().x, c.expected, 1e-5);
  }
  TestRuntime t;
  GameObject* goal = GameObject::Create("Goal");
  goal->transform()->SetPosition({4, 5, 6});
  auto* fixed = GameObject::Create("Fixed")->AddComponent<MiniGames::FollowTarget>();
  fixed->target = goal->transform();
  // A fixed follower ignores the speed limit and lands on goal plus offset in one frame: (4, 5, 6)
  // + (0, 1, 0) = (4, 6, 6).
  fixed->fixedToTarget = true;
  fixed->offset = {0, 1, 0};
  t.Frames(1);
  EXPECT_EQ(fixed->transform()->position(), Engine::Vector3(4, 6, 6));
  fixed->target = nullptr;
  // The goal moves after the target is cleared, so a follower still tracking it would give itself
  // away.
  goal->transform()->SetPosition({0, 0, 0});
  t.Frames(1);
  EXPECT_EQ(fixed->transform()->position(), Engine::Vector3(4, 6, 6)) << "no target: nothing";
}

// The force is given in the volume's local axes and turned with it: (0, 0, 3) rotated 90 degrees
// about y becomes (3, 0, 0) in the world.
TEST(ForceTriggerTest, ABodyEnteringIsPushedAlongTheTriggersTurnedAxesAndABodilessColliderIsNot) {
  TestRuntime t;
  GameObject* volume = GameObject::Create("Volume");
  volume->transform()->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  volume->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
  auto* push = volume->AddComponent<MiniGames::ForceTrigger>();
  push->onTriggerEnterForce = {0, 0, 3};
  // VelocityChange ignores mass, so the force of 3 adds exactly 3 to the velocity, whatever the
  // body weighs.
  push->enterForceMode = Engine::ForceMode::VelocityChange;

  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 1, 0});
  ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
  auto* body = ball->AddComponent<Engine::Rigidbody>();
  // Without gravity the fall stays at -2, so the y check shows that the push left the other axes
  // alone.
  body->SetUseGravity(false);
  body->SetVelocity({0, -2, 0});
  // The stone has a collider but no Rigidbody, so the trigger has nothing to push and its position
  // must stay exactly as set.
  GameObject* stone = GameObject::Create("Stone");
  stone->transform()->SetPosition({0, 0, 0.2f});
  stone->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);

  // The ball falls 2 x 0.02 = 0.04 per step, up to 0.8 in 20 steps. The loop stops at the first
  // sideways velocity, so the checks read the speed right after the push; if the ball never
  // enters, it ends anyway and the x check fails.
  for (int step = 0; step < 20 && body->velocity().x == 0; ++step) Engine::Physics::Simulate(0.02f);
  EXPECT_NEAR(body->velocity().x, 3, 1e-4) << "local +z of a volume turned 90 degrees is world +x";
  EXPECT_NEAR(body->velocity().y, -2, 1e-4);
  EXPECT_NEAR(body->velocity().z, 0, 1e-4);
  EXPECT_EQ(stone->transform()->position(), Engine::Vector3(0, 0, 0.2f));
}

}  // namespace
