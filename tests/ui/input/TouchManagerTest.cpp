/*
 * Checks how device touches become taps, drags, pinches, selections and camera moves. TouchRig
 * builds a small world; tests queue finger events with Down, Move and Up, and Step runs a runtime
 * frame followed by the manager's MUpdate. Results are read from the avatar's recorded navigation
 * calls, the Touchable callbacks, the log and the manager's getters, some of which are static, so
 * the rig resets the shared state before and after its life. Two counter components with
 * hand-built member tables show which touch handlers are bound by name.
 */
#include "ui/input/TouchManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/TouchableLayerChartData.h"
#include "data/charts/TouchableModeChartData.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/Transform.h"
#include "engine/UIEventListener.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"
#include "world/PlayerCamera.h"
#include "world/Touchable.h"

// Components whose declared methods a touch target binds by name.
class TapCounter : public Engine::Behaviour {
  KVRT_TYPE(TapCounter, Engine::Behaviour, "Tests.TapCounter")
  KVRT_MEMBERS(TapCounter)

 public:
  std::vector<std::string> heard;
  void TouchStart(Touchable*) { heard.push_back("start"); }
  void TouchTap(Touchable*) { heard.push_back("tap"); }
  // Records "select?" when the target is not marked selectable at the moment of the call, so an
  // expected "select" also proves that the flag was set by then.
  void TouchSelect(Touchable* t) { heard.push_back(t->isSelectable ? "select" : "select?"); }
  // Stands in the member table with the same signature as the handlers, but its name is no touch
  // event, so binding has to pass over it.
  void Unrelated(Touchable*) { heard.push_back("unrelated"); }
};

// Inherits TouchStart and TouchTap without declaring them again; declares a hold with the wrong
// signature before its release.
class LateCounter : public TapCounter {
  KVRT_TYPE(LateCounter, TapCounter, "Tests.LateCounter")
  KVRT_MEMBERS(LateCounter)

 public:
  void TouchDrag(Touchable*) { heard.push_back("drag"); }
  // Takes an int where a handler takes a Touchable, which ends the binding at this entry.
  void TouchHold(int) { heard.push_back("hold"); }
  void TouchRelease(Touchable*) { heard.push_back("release"); }
};

Engine::MemberTable TapCounter::MakeMemberTable() {
  return Engine::MemberTableBuilder<TapCounter>("Tests.TapCounter")
      .Method("TouchStart", &TapCounter::TouchStart)
      .Method("TouchTap", &TapCounter::TouchTap)
      .Method("TouchSelect", &TapCounter::TouchSelect)
      .Method("Unrelated", &TapCounter::Unrelated)
      .Build();
}
KVRT_REGISTER_TYPE(TapCounter);

Engine::MemberTable LateCounter::MakeMemberTable() {
  // The order of the entries is part of the test: TouchDrag comes before the mismatched TouchHold
  // and is bound, TouchRelease comes after it and is not. Moving an entry changes what the third
  // binding case hears.
  return Engine::MemberTableBuilder<LateCounter>("Tests.LateCounter")
      .Base<TapCounter>()
      .Method("TouchDrag", &LateCounter::TouchDrag)
      .Method("TouchHold", &LateCounter::TouchHold)
      .Method("TouchRelease", &LateCounter::TouchRelease)
      .Build();
}
KVRT_REGISTER_TYPE(LateCounter);

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using Nav = Avatar_Local::NavigationCall;

// A world with the touch layer and mode charts in memory, a main camera at z = 30 looking toward
// -z (so a larger z is nearer), the touch manager fed through the kit's fall-through object, and
// the local avatar.
class TouchRig {
 public:
  // The default step of 1/16 s is exact in binary, so four frames make exactly 0.25 s and land on
  // the limits under test without rounding.
  explicit TouchRig(double step = 0.0625) : t_(step) {
    // The manager's shared state outlives a single rig, so it is cleared here too, in case
    // something before this rig left touches behind.
    TouchManager::ResetShared();
    auto* layers = GameObject::Create("layers")->AddComponent<TouchableLayerChartData>();
    layers->SetInstance();
    // 34330 acts as the world layer, the one that lets a touch walk the avatar. 34326 belongs to
    // neither mode below and serves only the registration tests.
    for (const char* id : {"34330", "34327", "34326"}) {
      auto def = std::make_shared<TouchableLayerDef>();
      def->defID = id;
      def->defName = std::string("layer ") + id;
      layers->CacheDef(def);
    }
    modes_ = GameObject::Create("modes")->AddComponent<TouchableModeChartData>();
    modes_->SetInstance();
    // The order of the ids is the search priority: targets on 34327 are tried before those on
    // 34330. Tests that set no mode run in this one, which has the world layer.
    AddMode("34322", {"34327", "34330"});
    AddMode("34320", {"34327"});
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camera = camGo->AddComponent<Engine::Camera>();
    camGo->transform()->SetPosition({0, 0, 30});
    camGo->transform()->SetEulerAngles({0, 180, 0});
    bus_ = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    tm = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
    tm->Init();
    avatar = GameObject::Create("avatar")->AddComponent<Avatar_Local>();
    loading_ = GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
  }
  // The managers are shut down while t_ is still alive, since members are destroyed only after
  // this body ends. The shared touch state is cleared last.
  ~TouchRig() {
    loading_->DeinitInternal();
    bus_->DeinitInternal();
    TouchManager::ResetShared();
  }

  void AddMode(const char* id, std::vector<std::string> layerIds) {
    auto def = std::make_shared<TouchableModeDef>();
    def->defID = id;
    def->layerDefIDs = std::move(layerIds);
    modes_->CacheDef(def);
  }
  // A box target of 2 units at (x, y, z) on a physics layer, registered to a touch layer.
  Touchable* Target(const char* name, Vector3 at, int physicsLayer, const char* touchLayer) {
    auto* go = GameObject::Create(name);
    go->SetLayer(physicsLayer);
    go->transform()->SetPosition(at);
    go->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
    auto* target = go->AddComponent<Touchable>();
    // An id without a layer def is only logged, and the target is returned all the same; the test
    // for bad registrations relies on this.
    tm->RegisterTouchable(touchLayer, target);
    return target;
  }
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Touches press the kit's hovered widget, none here: the press reaches the manager through
  // the fall-through object.
  void Down(Vector2 at, int finger = 0) { Input::BeginTouch(finger, at); }
  void Move(Vector2 at, int finger = 0) { Input::MoveTouch(finger, at); }
  void Up(int finger = 0) { Input::EndTouch(finger); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The runtime frame comes first, so that MUpdate, called by hand, works with the touches and
      // the time of the new frame.
      t_.Frames(1);
      tm->MUpdate();
    }
  }
  size_t Logged(const std::string& text) { return t_.log().Count(text); }
  TestRuntime& t() { return t_; }

  TouchManager* tm = nullptr;
  Engine::Camera* camera = nullptr;
  Avatar_Local* avatar = nullptr;

 private:
  TestRuntime t_;
  TouchableModeChartData* modes_ = nullptr;
  LoadingManager* loading_ = nullptr;
  MessageManager* bus_ = nullptr;
};

// Keeps the taps alone, in order. The avatar also records calls such as "Release" in frames where
// nobody walks, and those would otherwise have to be listed in each expectation.
std::vector<Nav> TapsOf(const std::vector<Nav>& calls) {
  std::vector<Nav> out;
  for (const Nav& c : calls)
    if (c.what == "Tap") out.push_back(c);
  return out;
}

TEST(TouchManagerTest, ATapIsAtMostAQuarterSecondAndFiftyPixels) {
  struct Case {
    const char* name;
    double step;  // seconds per frame; the press lasts four frames
    float travel;
    bool tap;
  };
  // Both limits are inclusive: four frames of 0.0625 s with 50 px of travel still tap. Each of the
  // other rows breaks one limit only, with 4 * 0.065 = 0.26 s or with 51 px.
  const Case cases[] = {
      {"0.25 s, 50 px", 0.0625, 50, true},
      {"0.26 s", 0.065, 50, false},
      {"51 px", 0.0625, 51, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchRig rig(c.step);
    int nothing = 0;
    rig.tm->OnTapNothing.Add([&] { ++nothing; });
    rig.Down({100, 100});
    rig.Step();
    rig.Move({100 + c.travel, 100});
    rig.Step(2);
    // One frame has passed before the move and two after it; the frame that sees the release is
    // the fourth.
    rig.Up();
    rig.Step();
    EXPECT_EQ(rig.tm->CurrentTap(), c.tap);
    // The tap is reported where the finger was lifted, (150, 100) in the first case, not where it
    // went down. With no target there, the same tap also raises OnTapNothing once.
    const std::vector<Nav> want = c.tap ? std::vector<Nav>{{"Tap", 100 + c.travel, 100}} : std::vector<Nav>{};
    EXPECT_EQ(TapsOf(rig.avatar->navigationCalls), want);
    EXPECT_EQ(nothing, c.tap ? 1 : 0);
  }
}

TEST(TouchManagerTest, DragNavigationWaitsForASecondFinger) {
  TouchRig rig;
  rig.Down({200, 120});
  rig.Step(2);  // 0.125 s: still waiting
  // Each waiting frame sends "Release" instead of a drag, so that a second finger can still turn
  // the touch into a pinch. The wait is over somewhere after 0.125 s and by 0.1875 s.
  EXPECT_EQ(rig.avatar->navigationCalls, (std::vector<Nav>{{"Release"}, {"Release"}}));
  rig.Step();  // 0.1875 s
  EXPECT_EQ(rig.avatar->navigationCalls.back(), (Nav{"Drag", 200, 120, false}));
  EXPECT_EQ(rig.avatar->Mover()->perchStops, 1);
}

TEST(TouchManagerTest, KeyboardAxesWalkWithoutWaitingAndTheFirstFrameTapsNothing) {
  TouchRig keys;
  Input::SetKey("right", true);
  keys.Step(2);  // the axis reaches 0.375 in the second frame, halved to 0.1875
  // An ASSERT, because the lines below index up to the third call. The first frame adds one
  // "Release"; the second adds both "Begin" and "Drag".
  ASSERT_EQ(keys.avatar->navigationCalls.size(), 3u);
  EXPECT_EQ(keys.avatar->navigationCalls[0], (Nav{"Release"}));
  EXPECT_EQ(keys.avatar->navigationCalls[1], (Nav{"Begin"}));
  EXPECT_EQ(keys.avatar->navigationCalls[2].what, "Drag");
  EXPECT_FLOAT_EQ(keys.avatar->navigationCalls[2].x, 0.1875f);
  EXPECT_TRUE(keys.avatar->navigationCalls[2].fromInput);
}

TEST(TouchManagerTest, AModeWithoutTheWorldLayerWalksNowhereAndAMissingModeKeepsTheOld) {
  TouchRig rig;
  rig.tm->SetCurrentTouchableMode("34320");
  // An unknown id is logged and changes nothing, so mode 34320 and its single layer stay in force
  // for the press below.
  rig.tm->SetCurrentTouchableMode("99999");
  EXPECT_EQ(rig.Logged("NULL Touchable Mode Def"), 1u);
  EXPECT_EQ(rig.tm->CurrentTouchableModeID(), "34320");
  EXPECT_FALSE(rig.tm->HasWorldLayer());
  rig.Down({10, 10});
  rig.Step();
  rig.Up();
  rig.Step();
  // The press is still recognised as a tap; only the walk is missing, because the mode lacks layer
  // 34330.
  EXPECT_TRUE(rig.tm->CurrentTap());
  EXPECT_EQ(rig.avatar->navigationCalls, (std::vector<Nav>{{"Release"}, {"Release"}}));
}

TEST(TouchManagerTest, ReleaseGivesOneEndedFrameThenCanceledAndWidgetPressesNeverArrive) {
  TouchRig rig;
  // Finger ids 2 and 3 write slots 0 and 1.
  rig.Down({10, 20}, 2);
  rig.Down({30, 40}, 3);
  rig.Step();
  ASSERT_EQ(TouchManager::TouchCount(), 2);
  Vector2 p;
  ASSERT_TRUE(TouchManager::GetTouchPos(0, p));
  EXPECT_EQ(p, Vector2(10, 20));
  ASSERT_TRUE(TouchManager::GetTouchPos(1, p));
  EXPECT_EQ(p, Vector2(30, 40));
  rig.Up(2);
  rig.Up(3);
  // A lifted finger stays counted for one more update, in phase ENDED, so that code polling the
  // touches can notice the release.
  rig.Step();
  TouchPhaseEnum phase;
  EXPECT_EQ(TouchManager::TouchCount(), 2);
  ASSERT_TRUE(TouchManager::GetTouchPhase(1, phase));
  EXPECT_EQ(phase, TouchPhaseEnum::ENDED);
  rig.Step();
  EXPECT_EQ(TouchManager::TouchCount(), 0);
  // The getter returns false for a slot without a touch but still writes its output: CANCELED
  // here, and (0, 0) for the position below. Callers that ignore the result get these values, not
  // stale ones.
  EXPECT_FALSE(TouchManager::GetTouchPhase(0, phase));
  EXPECT_EQ(phase, TouchPhaseEnum::CANCELED);
  EXPECT_FALSE(TouchManager::GetTouchPos(0, p));
  EXPECT_EQ(p, Vector2(0, 0));

  // A press that begins on a widget: the device has a touch, the world none.
  Engine::WidgetKit::SetHoveredObject(GameObject::Create("btn"));
  // With an object hovered, the press goes to it and not to the fall-through object that feeds the
  // manager. Input counts one touch while the manager counts none, for all three frames.
  Input::BeginTouch(0, {50, 50});
  rig.Step(3);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(TouchManager::TouchCount(), 0);
  EXPECT_FALSE(TouchManager::IsTouching());
}

TEST(TouchManagerTest, TheFirstLayerOfTheModeWinsThenTheSmallestZ) {
  TouchRig rig;
  Touchable* world = rig.Target("world", {0, 0, 20}, 8, "34330");        // nearest, but a later layer
  Touchable* farther = rig.Target("far", {0, 0, 5}, 9, "34327");         // smallest z of the first layer
  Touchable* nearer = rig.Target("near", {0, 0, 10}, 10, "34327");
  Touchable* aside = rig.Target("aside", {6, 0, 0}, 11, "34327");       // not under the finger
  // The ray through the origin runs along the z axis and meets the three boxes at x = 0. The box
  // at x = 6 covers only 5 to 7 and is missed.
  rig.Down(rig.ScreenOf({0, 0, 0}));
  rig.Step();
  // Layer order decides first, so the world target loses although it is nearest to the camera at z
  // = 30. Within layer 34327 the smaller z wins, 5 against 10, which is the box farther from the
  // camera.
  EXPECT_EQ(rig.tm->TouchingTouchable(), farther);
  EXPECT_EQ(farther->raycastHit.collider, farther->ColliderRef());
  EXPECT_TRUE(farther->isDown);
  EXPECT_FALSE(nearer->isDown);
  EXPECT_FALSE(world->isDown);
  EXPECT_FALSE(aside->isDown);

  // Within the later layer alone the world target is found.
  rig.tm->UnregisterTouchable("34327", farther);
  rig.tm->UnregisterTouchable("34327", nearer);
  // Layer 34327 now holds just the target beside the ray, so the search goes on to 34330.
  EXPECT_EQ(rig.tm->GetTouchableAtPos({}), world);
}

// A target is touched only when it is the first collider of its own layer along the ray: a
// trigger strip of that layer in front hides it (the touch walks the avatar instead), one on
// layer 2 does not.
TEST(TouchManagerTest, ATriggerOfTheTargetsLayerInFrontHidesItAndOneOnAnotherLayerDoesNot) {
  for (const int stripLayer : {0, 2}) {
    SCOPED_TRACE(stripLayer);
    TouchRig rig;
    Touchable* target = rig.Target("object", {0, 0, 0}, 0, "34327");
    GameObject* strip = GameObject::Create("gate");
    strip->SetLayer(stripLayer);
    strip->transform()->SetPosition({0, 0, 10});
    auto* box = strip->AddComponent<Engine::BoxCollider>();
    // The strip fills z 9 to 11, between the camera at 30 and the target, and is wide enough to
    // cross the ray.
    box->SetSize({60, 4, 2});
    box->SetIsTrigger(true);
    rig.Down(rig.ScreenOf({0, 0, 0}));
    rig.Step();
    EXPECT_EQ(rig.tm->TouchingTouchable(), stripLayer == 0 ? nullptr : target);
    rig.Up();
    rig.Step();
    // The hidden target leaves the touch to the world, so its release walks the avatar once. On
    // layer 2 the target has taken the touch and no walk follows.
    EXPECT_EQ(TapsOf(rig.avatar->navigationCalls).size(), stripLayer == 0 ? 1u : 0u);
  }
}

TEST(TouchManagerTest, BadRegistrationsAndDestroyedTargetsAreLogged) {
  TouchRig rig;
  Touchable* a = rig.Target("crate", {0, 0, 0}, 8, "999");
  EXPECT_EQ(rig.Logged("Cannot find TouchableLayerDef with defID: 999"), 1u);
  EXPECT_EQ(rig.Logged("Failed register touchable to layer ID 999:crate"), 1u);
  rig.tm->UnregisterTouchable("999", a);
  EXPECT_EQ(rig.Logged("Failed unregister touchable to layer ID 999:crate"), 1u);

  Touchable* twice = rig.Target("twice", {0, 0, 0}, 8, "34327");
  // Registering is not idempotent: the second call adds a second entry, so with the crate the
  // layer holds three. Unregistering removes one entry per call and leaves two.
  rig.tm->RegisterTouchable("34327", twice);
  rig.tm->RegisterTouchable("34327", a);
  EXPECT_EQ(rig.tm->GetTouchableLayerWithDefID("34327")->registeredTouchables.size(), 3u);
  rig.tm->UnregisterTouchable("34327", twice);
  EXPECT_EQ(rig.tm->GetTouchableLayerWithDefID("34327")->registeredTouchables.size(), 2u);
  Engine::Object::Destroy(a->gameObject());
  rig.Step();
  rig.Down(rig.ScreenOf({0, 0, 0}));
  rig.Step();
  // The entry of the destroyed crate is dropped and logged when the touch searches the layer, and
  // the search still finds the living target at the same place.
  EXPECT_EQ(rig.Logged("Removing bad touchable: 1"), 1u);
  EXPECT_EQ(rig.tm->TouchingTouchable(), twice);
}

TEST(TouchManagerTest, SelectionGoesFromSelectedToHoldingToDraggingAndBackOnRelease) {
  TouchRig rig;
  Touchable* box = rig.Target("box", {0, 0, 0}, 8, "34327");
  box->isSelectable = box->isDraggable = true;
  // Without the need for a tap the box is selected in the very frame of the press, which fixes the
  // timing of the frames listed below.
  box->requiresTapToSelect = false;
  box->timeBeforeDrag = 0.125f;
  std::vector<std::string> events;
  box->onTouchSelect.Add([&](Touchable*) { events.push_back("select"); });
  box->onTouchDragStart.Add([&](Touchable*) { events.push_back("dragStart"); });
  box->onTouchDrag.Add([&](Touchable* t) { events.push_back("drag " + std::to_string(static_cast<int>(t->deltaFromTouchStart.x))); });
  box->onTouchDragRelease.Add([&](Touchable*) { events.push_back("dragRelease"); });
  box->onTouchRelease.Add([&](Touchable*) { events.push_back("release"); });
  const Vector2 at = rig.ScreenOf({0, 0, 0});
  using S = TouchSelectionState;
  struct Frame {
    float moveX;  // touch 0 moves to at.x + moveX before the frame (NAN: stays; -1: lifted)
    S state;
  };
  const Frame frames[] = {
      {NAN, S::Selected},   // the press selects
      {NAN, S::Selected},   // holdStartTimer 0.125 -> 0.0625
      {NAN, S::Holding},    // runs out
      {0.4f, S::Holding},   // 0.4 px: still over the box, not 50 px
      {50, S::Dragging},
      {70, S::Dragging},
      {-1, S::Dragging},    // ended: one more frame with the touch counted
      {NAN, S::Selected},   // released
  };
  rig.Down(at);
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    // -1 has to be tested by value before the NAN check, since it is a number and would otherwise
    // be taken as a move. NAN equals nothing, so a resting frame fails both tests.
    if (frames[i].moveX == -1)
      rig.Up();
    else if (!std::isnan(frames[i].moveX))
      rig.Move({at.x + frames[i].moveX, at.y});
    rig.Step();
    EXPECT_EQ(rig.tm->CurrentSelectionState(), frames[i].state);
  }
  // The frame that enters Dragging raises only dragStart; the first drag event comes a frame later
  // with the full 70 px from the start of the touch. The ended frame raises neither a drag nor a
  // release.
  EXPECT_EQ(events, (std::vector<std::string>{"select", "dragStart", "drag 70", "dragRelease", "release"}));
  // The release has wound the timer back to timeBeforeDrag, ready for the next hold.
  EXPECT_FLOAT_EQ(box->holdStartTimer, 0.125f);
  EXPECT_EQ(rig.tm->TouchingTouchable(), nullptr);
  // Lifting the finger ends the touch but not the selection, so the box stays the active target.
  EXPECT_EQ(rig.tm->ActiveTouchable(), box);
}

// Two fingers 100 px apart along +x; finger 1 then moves by the given frames.
TEST(TouchManagerTest, PinchAndTwistThresholds) {
  struct Case {
    const char* name;
    std::vector<Vector2> finger1;  // finger 1's position in each later frame
    bool zoom;
    float zoomDelta;
    bool rotate;
    float rotateDelta;
  };
  // Places finger 1 at a distance and an angle from finger 0 at (100, 100). at(100, 5) is about
  // (199.62, 108.72): the distance stays 100, so a twist changes no zoom.
  const auto at = [](float dist, float degrees) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return Vector2(100 + static_cast<float>(dist * std::cos(r)), 100 + static_cast<float>(dist * std::sin(r)));
  };
  // Zoom needs more than 1 px of change and is worth 0.02 per pixel: 1.1 px gives 0.022. Twist
  // starts at 5 degrees inclusive and reports degrees times 1.5707964, about 7.854 for the first
  // step. Once it has started, a further single degree is reported as well.
  const Case cases[] = {
      {"1 px", {{201, 100}}, false, 0, false, 0},
      {"1.1 px", {{201.1f, 100}}, true, 0.022f, false, 0},
      {"1 px after 1.1 px keeps the last", {{201.1f, 100}, {202.1f, 100}}, true, 0.022f, false, 0},
      {"4.9 degrees", {at(100, 4.9f)}, false, 0, false, 0},
      {"5 degrees", {at(100, 5.0f)}, false, 0, true, 5.0f * 1.5707964f},
      {"then 1 degree", {at(100, 5.0f), at(100, 6.0f)}, false, 0, true, 1.5707964f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchRig rig;
    rig.Down({100, 100}, 0);
    rig.Down({200, 100}, 1);
    rig.Step();
    for (Vector2 p : c.finger1) {
      rig.Move(p, 1);
      rig.Step();
    }
    // An ASSERT on has_value, because the value is dereferenced next. The optional also separates
    // "no gesture yet" from a delta of zero.
    ASSERT_EQ(rig.tm->zoomDelta.has_value(), c.zoom);
    if (c.zoom) {
      EXPECT_NEAR(*rig.tm->zoomDelta, c.zoomDelta, 1e-5f);
    }
    ASSERT_EQ(rig.tm->rotateDelta.has_value(), c.rotate);
    if (c.rotate) {
      EXPECT_NEAR(*rig.tm->rotateDelta, c.rotateDelta, 1e-3f);
    }
  }
}

TEST(TouchManagerTest, APinchGoesToTheFollowCamera) {
  TouchRig rig;
  auto* pc = GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
  pc->optionsWorld.zoomMultiply = 1;
  pc->optionsWorld.maxZoomLevel = 10;
  // Both option sets are made equal, so the result does not depend on which one the camera picks.
  pc->optionsWorldPhone = pc->optionsWorld;
  rig.Down({100, 100}, 0);
  rig.Down({200, 100}, 1);
  rig.Step();
  rig.Move({210, 100}, 1);
  rig.Step();
  // 10 px of spread at 0.02 per pixel with a multiplier of 1 gives 0.2, well under the maximum of
  // 10.
  EXPECT_NEAR(pc->WorldZoomLevel(), 0.2f, 1e-6f);
  EXPECT_EQ(rig.avatar->navigationCalls, (std::vector<Nav>{{"Release"}})) << "the zooming frame walks nowhere";
}

TEST(TouchManagerTest, TheDenCameraPansWithOneFinger) {
  TouchRig den;
  auto* denCam = GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
  denCam->SetMode(PlayerCameraMode::DenCustomize);
  den.Down({100, 100});
  den.Step();
  den.Move({120, 90});
  den.Step();
  den.Up();
  // Two frames are needed: the first still counts the lifted finger as ended, the second counts
  // none.
  den.Step(2);
  EXPECT_EQ(denCam->calls, (std::vector<PlayerCamera::Call>{{"PanStart"}, {"Pan", 20, -10}, {"PanRelease"}}));
}

TEST(TouchManagerTest, BlockingAllTouchesStopsEverythingIncludingThePreviousPosition) {
  TouchRig rig;
  rig.Down({40, 40});
  rig.Step();
  rig.tm->SetBlockAllTouches(true);
  rig.Move({90, 40});
  rig.Step(2);
  // While blocked, both positions stay at the last unblocked value, although the device finger has
  // moved on to (90, 40).
  EXPECT_EQ(rig.tm->PreviousTouchPos(), Vector2(40, 40));
  EXPECT_EQ(rig.tm->CurrentTouchPos(), Vector2(40, 40));
  rig.tm->SetBlockAllTouches(false);
  rig.Step();
  EXPECT_EQ(rig.tm->CurrentTouchPos(), Vector2(90, 40));
  // The previous position jumps along with the current one, so the 50 px moved during the block do
  // not show up as a drag.
  EXPECT_EQ(rig.tm->PreviousTouchPos(), Vector2(90, 40));
}

TEST(TouchManagerTest, ALevelLoadDropsTheTargetsAndThePress) {
  TouchRig rig;
  Touchable* box = rig.Target("box", {0, 0, 0}, 8, "34327");
  box->isSelectable = true;
  box->requiresTapToSelect = false;
  rig.Down(rig.ScreenOf({0, 0, 0}));
  rig.Step();
  ASSERT_EQ(rig.tm->CurrentSelectionState(), TouchSelectionState::Selected);
  ASSERT_TRUE(TouchManager::IsTouching());
  // Sent with the finger still down and a target selected, so both have to be dropped by the
  // message and not by a release.
  MessageManager::SendMessage(CoreEventID::LevelLoaded);
  rig.Step();  // the device still has the finger down, the world no touch
  EXPECT_EQ(rig.tm->CurrentSelectionState(), TouchSelectionState::None);
  EXPECT_EQ(rig.tm->ActiveTouchable(), nullptr);
  EXPECT_EQ(rig.tm->TouchingTouchable(), nullptr);
  EXPECT_FALSE(TouchManager::IsTouching());
  EXPECT_EQ(TouchManager::TouchCount(), 0);
  TouchPhaseEnum phase;
  EXPECT_FALSE(TouchManager::GetTouchPhase(0, phase));
}

TEST(TouchableTest, HandlersDeclaredByTheObjectsComponentsAreBoundAtStart) {
  TouchRig rig;
  struct Case {
    const char* name;
    bool tappable;
    bool late;
    std::vector<std::string> heard;
  };
  // In the third case only TouchDrag is heard: TouchStart and TouchTap are in the table of the
  // base type, not declared by LateCounter itself, and TouchHold stops the binding before
  // TouchRelease.
  const Case cases[] = {
      {"tappable", true, false, {"start", "tap", "select"}},
      {"not tappable at start", false, false, {"start", "select"}},
      {"inherited handlers and a bad signature", true, true, {"drag"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = GameObject::Create("target");
    TapCounter* counter = c.late ? go->AddComponent<LateCounter>() : go->AddComponent<TapCounter>();
    auto* target = go->AddComponent<Touchable>();
    target->isTappable = c.tappable;
    target->isDraggable = true;
    // Binding happens in this frame, so both flags must be set before it.
    rig.Step();
    // Turned on after binding, so that the silence in the second case comes from the missing
    // handler and not from the flag at the time of the call.
    target->isTappable = true;
    for (auto raise : {&Touchable::TouchStart, &Touchable::TouchTap, &Touchable::TouchSelect, &Touchable::TouchDrag,
                       &Touchable::TouchHold, &Touchable::TouchRelease})
      (target->*raise)();
    EXPECT_EQ(counter->heard, c.heard);
    EXPECT_TRUE(target->isSelectable) << "a draggable target is selectable";
  }
  EXPECT_EQ(rig.Logged("Touchable: TouchHold of Tests.LateCounter on target does not take a Touchable; handler binding stopped"),
            1u);
}

TEST(TouchableTest, AnEnabledTargetIsOnItsLayerAndAnUnknownLayerKeepsItUntilUnregistered) {
  TouchRig rig;
  // After this call a Touchable registers itself when it is enabled. The other tests leave it out
  // and register through Target, which keeps the number of entries under their control.
  rig.tm->InitInternal();
  // Dereferences the layer it looks up, so it may be asked only for ids that have a def, never for
  // "999".
  auto layer = [&](const char* id) { return rig.tm->GetTouchableLayerWithDefID(id)->registeredTouchables.size(); };
  auto* go = GameObject::Create("crate");
  auto* target = go->AddComponent<Touchable>();
  EXPECT_EQ(target->registeredLayerID(), "34327");
  EXPECT_EQ(layer("34327"), 1u);
  target->SetUsesTouchLayerID("34326");
  EXPECT_EQ(layer("34327"), 0u);
  EXPECT_EQ(layer("34326"), 1u);
  go->SetActive(false);
  EXPECT_EQ(layer("34326"), 0u);
  target->SetUsesTouchLayerID("34330");
  EXPECT_EQ(layer("34330"), 1u) << "moved at once, also while disabled";

  target->SetUsesTouchLayerID("999");
  EXPECT_EQ(rig.Logged("Cannot find TouchableLayerDef with defID: 999"), 1u);
  target->TouchRegister("34327");
  EXPECT_EQ(layer("34327"), 0u) << "999 still counts as its layer";
  // The target has to give up the unknown id first; only then does TouchRegister accept a new
  // layer.
  target->TouchUnregister();
  target->TouchRegister("34327");
  EXPECT_EQ(layer("34327"), 1u);
  rig.tm->DeinitInternal();
}

}  // namespace
