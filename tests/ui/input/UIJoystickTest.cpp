/*
 * Drives the joystick through presses, drags and counted frames, and checks the value read from
 * the knob, the double-tap count and the fading of attached widgets. Where a test passes a number
 * to TestRuntime, that is the frame length in seconds, so waits are written as frame counts. Drags
 * follow a press, which sets the point they are measured from.
 */
#include "ui/widgets/UIJoystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Everything but target keeps its default, so the tests depend on the default radius of 40 and
// dead zone of 2.
UIJoystick* MakeJoystick() {
  auto* stick = Engine::GameObject::Create("stick");
  auto* knob = Engine::GameObject::Create("knob");
  knob->transform()->SetParent(stick->transform());
  auto* joystick = stick->AddComponent<UIJoystick>();
  joystick->target = knob->transform();
  return joystick;
}

TEST(UIJoystickTest, TheKnobReadsZeroInsideTheDeadZoneTheRimPastTheRadiusAndKeepsItsValueBetween) {
  TestRuntime t;
  struct Step {
    float dragX;
    Vector2 plain, analog, normalised;
  };
  // Rows run in order on the same three joysticks: at 30 the plain one still reads the 40 of the
  // row before. dragX is a position, not an increment, since 30 after 50 gives 30 in analog mode.
  const Step steps[] = {
      {1, {0, 0}, {0, 0}, {0, 0}},               // inside the dead zone of 2
      {50, {40, 0}, {40, 0}, {1, 0}},            // on the rim, 40 / 40
      {30, {40, 0}, {30, 0}, {1, 0}},            // between: the last value, or the knob itself
      {-20, {40, 0}, {-20, 0}, {1, 0}},
      {-60, {-40, 0}, {-40, 0}, {-1, 0}},
  };
  UIJoystick* plain = MakeJoystick();
  UIJoystick* analog = MakeJoystick();
  analog->analogOutput = true;
  UIJoystick* normalised = MakeJoystick();
  normalised->normalize = true;
  // Pressing at x 0 makes dragX the knob's offset. The z of 5 must not reach the knob, whose local
  // z is expected to stay 0.
  for (UIJoystick* j : {plain, analog, normalised}) j->OnPress(true, {0, 0, 5});
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dragX);
    for (UIJoystick* j : {plain, analog, normalised}) j->OnDrag({s.dragX, 0, 5});
    EXPECT_EQ(plain->position, s.plain);
    EXPECT_EQ(analog->position, s.analog);
    EXPECT_EQ(normalised->position, s.normalised);
  }
  EXPECT_EQ(plain->target->localPosition(), Vector3(-40, 0, 0));
  plain->OnPress(false, {});
  EXPECT_EQ(plain->position, Vector2(0, 0));
  EXPECT_EQ(plain->target->position(), Vector3(0, 0, 0));
  EXPECT_EQ(plain->tapCount, 0);
}

TEST(UIJoystickTest, PressesInsideTheWindowCallTheNamedHandlerOnce) {
  TestRuntime t(0.1);
  // The handler table is static, and the lambda below captures a local vector by reference, so it
  // must not stay registered after this test.
  UIJoystick::ClearDoubleTapHandlers();
  std::vector<std::string> calls;
  UIJoystick::RegisterDoubleTapHandler("OnDoubleTap", [&](Engine::GameObject* o) { calls.push_back(o->name()); });
  UIJoystick* j = MakeJoystick();
  j->doubleTapMessageTarget = Engine::GameObject::Create("claw");
  j->doubleTabMethodeName = "OnDoubleTap";
  t.Frames(10);  // away from the start, where lastTapTime 0 would count as a tap
  j->OnPress(true, {});
  EXPECT_EQ(j->tapCount, 1);
  t.Frames(4);
  j->OnPress(true, {});  // 0.4 s later
  EXPECT_EQ(calls, std::vector<std::string>{"claw"});
  EXPECT_EQ(j->tapCount, 2);
  t.Frames(6);
  j->OnPress(true, {});  // 0.6 s later
  EXPECT_EQ(j->tapCount, 1);
  EXPECT_EQ(calls.size(), 1u);

  // The press before left the count at 1 and only 0.1 s passes, so this is a second tap.
  j->doubleTabMethodeName = "NoSuchMethod";  // no receiver required
  t.Frames(1);
  j->OnPress(true, {});
  EXPECT_EQ(j->tapCount, 2);
  EXPECT_EQ(calls.size(), 1u);
  UIJoystick::ClearDoubleTapHandlers();
}

TEST(UIJoystickTest, ItsWidgetsLightUpUnderAPressAndFadeOnceIdle) {
  TestRuntime t(0.05);
  UIJoystick* joystick = MakeJoystick();
  auto* ring = Engine::GameObject::Create("ring")->AddComponent<Engine::UISprite>();
  ring->color = Engine::Color(1, 0.5f, 0, 1);
  joystick->widgetsToFade = {ring};
  joystick->widgetsToCenter = {ring->transform()};
  // 19 frames make 0.95 s, just short of the wait; 12 more reach 1.55 s, past the fade's end at
  // 1.5 s.
  t.Frames(19);  // started: the fade waits 1 s
  EXPECT_FLOAT_EQ(ring->color.a, 1);
  t.Frames(12);  // then 0.5 s to its own colour at alpha 0.2
  EXPECT_EQ(ring->color, Engine::Color(1, 0.5f, 0, 0.2f));

  joystick->OnPress(true, {10, 5, 3});
  EXPECT_EQ(ring->transform()->position(), Vector3(10, 5, 0));
  t.Frames(3);  // 0.1 s to opaque white
  EXPECT_EQ(ring->color, Engine::Color::white());
  joystick->OnPress(false, {});
  t.Frames(19);
  EXPECT_FLOAT_EQ(ring->color.a, 1);
  t.Frames(12);
  // The fade now starts from the white of the press, so the ring's first orange does not return.
  EXPECT_EQ(ring->color, Engine::Color(1, 1, 1, 0.2f));

  // Without centring on press nothing lights up or fades.
  UIJoystick* fixed = MakeJoystick();
  fixed->centerOnPress = false;
  auto* dot = Engine::GameObject::Create("dot")->AddComponent<Engine::UISprite>();
  fixed->widgetsToFade = {dot};
  t.Frames(40);
  fixed->OnPress(true, {1, 1, 0});
  fixed->OnPress(false, {});
  t.Frames(40);
  EXPECT_EQ(dot->color, Engine::Color::white());
}

}  // namespace
