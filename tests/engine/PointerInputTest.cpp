// The device pointer on a canvas: the feed turns the mouse (desktop) or the first touch
// (mobile) into the event system's press and release, which a press trigger on the hit object
// hears once each.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PointerInput.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// A 400 × 400 canvas at the origin with a 100 × 50 image in its middle that carries the trigger.
struct PressScene {
  TestRuntime t;
  PointerPressTrigger* trigger = nullptr;
  int presses = 0, releases = 0;
  explicit PressScene(bool mobile) {
    Runtime::Current().device().platform = mobile ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer;
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* button = GameObject::Create("button");
    button->transform()->SetParent(canvas->transform(), false);
    auto* rect = button->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 50});
    rect->Refresh();
    button->AddComponent<Image>();
    trigger = button->AddComponent<PointerPressTrigger>();
    trigger->onPress.Add([this] { ++presses; });
    trigger->onRelease.Add([this] { ++releases; });
    GameObject* events = GameObject::Create("events");
    events->AddComponent<EventSystem>();
    events->AddComponent<PointerInputModule>();
    t.Frames(1);
  }
  ~PressScene() {
    Input::SetMouseButton(0, false);
    for (int finger = 0; finger < 2; ++finger) Input::EndTouch(finger);
    t.Frames(1);
  }
};

TEST(PointerInputTest, TheMousePressesAndReleasesWhatItWentDownOnOffMobile) {
  PressScene s(false);
  Input::SetMousePosition({10, 10});
  Input::SetMouseButton(0, true);
  s.t.Frames(1);
  EXPECT_EQ(s.presses, 1);
  Input::MoveMouse({200, 0});  // held off the button: still its press
  s.t.Frames(2);
  EXPECT_EQ(s.presses, 1);
  EXPECT_EQ(s.releases, 0);
  Input::SetMouseButton(0, false);
  s.t.Frames(1);
  EXPECT_EQ(s.releases, 1);
  // A press beside the button, and a finger on it, reach nothing.
  Input::SetMouseButton(0, true);
  s.t.Frames(1);
  Input::SetMouseButton(0, false);
  Input::BeginTouch(0, {10, 10});
  s.t.Frames(2);
  Input::EndTouch(0);
  s.t.Frames(1);
  EXPECT_EQ(s.presses, 1);
  EXPECT_EQ(s.releases, 1);
}

TEST(PointerInputTest, TheFirstFingerPressesOnMobileAndItsEndOrLossReleases) {
  PressScene s(true);
  Input::SetMousePosition({10, 10});
  Input::SetMouseButton(0, true);  // the mouse is not the pointer here
  s.t.Frames(1);
  Input::SetMouseButton(0, false);
  EXPECT_EQ(s.presses, 0);
  Input::BeginTouch(0, {10, 10});
  s.t.Frames(1);
  EXPECT_EQ(s.presses, 1);
  Input::BeginTouch(1, {-10, 0});  // a second finger on the button while the first is down
  s.t.Frames(1);
  Input::EndTouch(1);
  s.t.Frames(1);
  EXPECT_EQ(s.presses, 1);
  EXPECT_EQ(s.releases, 0);
  Input::MoveTouch(0, {0, 150});
  s.t.Frames(1);
  Input::EndTouch(0);
  s.t.Frames(1);
  EXPECT_EQ(s.releases, 1);
  // A finger that begins and ends between two frames presses nothing.
  Input::BeginTouch(0, {10, 10});
  Input::EndTouch(0);
  s.t.Frames(2);
  EXPECT_EQ(s.presses, 1);
  // Switching the feed off while a finger is down releases it.
  Input::BeginTouch(0, {10, 10});
  s.t.Frames(1);
  EXPECT_EQ(s.presses, 2);
  FindObjectOfType<PointerInputModule>()->SetEnabled(false);
  EXPECT_EQ(s.releases, 2);
}

}  // namespace
