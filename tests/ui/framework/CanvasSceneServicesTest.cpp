/*
 * Runs small canvas scenes inside a TestRuntime and checks the services around them: which copy of
 * a single-instance component survives, how a nested canvas is sized against its root, and where a
 * drag or a wheel turn ends up. Some engine calls take effect at once and others when t.Frames
 * runs, so the place of a Frames call decides what an expectation can see. The drag tests share
 * DragScene and feed pointer input through its event system; the probes' recorded lists are
 * compared whole, so an extra event fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "CanvasTestRects.h"

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "ui/framework/Camera_CanvasUI.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/OVDragDelegator.h"
#include "ui/framework/OVNonRootCanvasScaler.h"
#include "ui/framework/UI_EventSystem.h"

namespace {

using Engine::PointerEventKind;

using uitest::CanvasTestRect;

// second is held by Ref, which tests false once its object is destroyed; a raw pointer could not
// be checked after the frame. The survivor is also expected to have moved to the DontDestroyOnLoad
// scene.
TEST(UI_EventSystemTest, ALaterEventSystemDestroysItselfAndTheFirstStays) {
  TestRuntime t;
  Engine::GameObject* first = Engine::GameObject::Create("EventSystem");
  auto* kept = first->AddComponent<UI_EventSystem>();
  Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("EventSystem (new scene)");
  second->AddComponent<UI_EventSystem>();
  t.Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(UI_EventSystem::instance(), kept);
  EXPECT_EQ(first->scene(), &Engine::SceneManager::DontDestroyOnLoadScene());
  // DestroyImmediate acts without a frame, so the static instance has to be cleared during the
  // call itself.
  Engine::Object::DestroyImmediate(first);
  EXPECT_EQ(UI_EventSystem::instance(), nullptr);
}

TEST(Camera_CanvasUITest, RegistersOnceAndCachesItsCamera) {
  TestRuntime t;
  Engine::GameObject* go = Engine::GameObject::Create("Camera_CanvasUI");
  auto* camera = go->AddComponent<Engine::Camera>();
  auto* first = go->AddComponent<Camera_CanvasUI>();
  Engine::Ref<Engine::GameObject> duplicate = Engine::GameObject::Create("Camera_CanvasUI");
  duplicate->AddComponent<Camera_CanvasUI>();
  t.Frames(1);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(Camera_CanvasUI::instance(), first);
  EXPECT_EQ(first->cachedCamera.get(), camera);
}

// With stretched anchors the size is the parent's plus sizeDelta, so covering the root at scale s
// needs sizeDelta = root * (1/s - 1). At scale 2 that is 1000 * -0.5 = -500 and 500 * -0.5 = -250,
// leaving a 500 wide rect that appears 1000 wide; at 0.5 it is +1000, a 2000 wide rect at half
// size.
TEST(OVNonRootCanvasScalerTest, NestedCanvasCoversItsRootAtTheScale) {
  struct Case {
    float scale;
    Engine::Vector2 sizeDelta;
  };
  const Case cases[] = {{2, {-500, -250}}, {1, {0, 0}}, {0.5f, {1000, 500}}, {4, {-750, -375}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    TestRuntime t;
    Engine::RectTransform* root = CanvasTestRect("root", nullptr, {1000, 500});
    root->gameObject()->AddComponent<Engine::Canvas>();
    Engine::RectTransform* nested = CanvasTestRect("nested", root->transform(), {0, 0});
    nested->FillParent();
    nested->gameObject()->AddComponent<Engine::Canvas>();
    nested->gameObject()->AddComponent<OVNonRootCanvasScaler>()->_canvasScale = c.scale;
    t.Frames(1);
    EXPECT_FLOAT_EQ(nested->sizeDelta().x, c.sizeDelta.x);
    EXPECT_FLOAT_EQ(nested->sizeDelta().y, c.sizeDelta.y);
    EXPECT_FLOAT_EQ(nested->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(nested->transform()->localScale().z, c.scale);
    // Stretched to its parent, the scaled canvas covers the root exactly.
    EXPECT_FLOAT_EQ(nested->rect().width * c.scale, 1000);
  }
}

// Records the drag events that reach its object.
class DragProbe : public Engine::Behaviour, public Engine::IPointerReceiver {
  KVRT_TYPE(DragProbe, Engine::Behaviour, "test.DragProbe")

 public:
  DragProbe() = default;
  DragProbe(const DragProbe&) = default;
  std::vector<PointerEventKind> seen;
  // Accepts the four drag kinds and the wheel, so presses and clicks stay out of the lists
  // compared below.
  bool Receives(PointerEventKind kind) const override {
    return kind == PointerEventKind::InitializePotentialDrag || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag || kind == PointerEventKind::Scroll;
  }
  void OnPointerEvent(PointerEventKind kind, Engine::PointerEventData&) override { seen.push_back(kind); }
};

// A canvas with a delegator over two targets and a button inside the delegator's area.
struct DragScene {
  TestRuntime t;
  DragProbe* horizontal = nullptr;
  DragProbe* vertical = nullptr;
  OVButton* button = nullptr;
  Engine::EventSystem* events = nullptr;
  int clicks = 0;
  DragScene() {
    OVButton::FastPlayModeReset();
    Engine::RectTransform* canvas = CanvasTestRect("canvas", nullptr, {400, 400});
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
    // Both targets stand outside the canvas and carry no graphic to hit, so what they record came
    // through the delegator.
    horizontal = CanvasTestRect("h", nullptr, {10, 10})->gameObject()->AddComponent<DragProbe>();
    vertical = CanvasTestRect("v", nullptr, {10, 10})->gameObject()->AddComponent<DragProbe>();
    Engine::RectTransform* area = CanvasTestRect("area", canvas->transform(), {300, 300});
    // Kept inactive until both targets are set: on an active object the delegator checks them as
    // it is added and disables itself when they are missing, as the lone one in the last test
    // shows.
    area->gameObject()->SetActive(false);
    area->gameObject()->AddComponent<Engine::Image>();
    auto* delegator = area->gameObject()->AddComponent<OVDragDelegator>();
    delegator->_horizontalDragTargetObject = horizontal->gameObject();
    delegator->_verticalDragTargetObject = vertical->gameObject();
    area->gameObject()->SetActive(true);
    Engine::RectTransform* b = CanvasTestRect("btn", area->transform(), {100, 50});
    b->gameObject()->AddComponent<Engine::Image>();
    button = b->gameObject()->AddComponent<OVButton>();
    // The lambda keeps this, so a DragScene must stay at the address where it was built.
    button->onClick.Add([this] { ++clicks; });
    events = Engine::GameObject::Create("events")->AddComponent<Engine::EventSystem>();
    t.Frames(10);  // past the shared click cooldown
  }
};

// The horizontal target wins when |x| is greater than |y|; a tie goes to the vertical one. So (20,
// 20) and (-20, 20) are vertical, while (-21, 20) is horizontal because 21 > 20, whatever the
// sign.
TEST(OVDragDelegatorTest, TheStartingMovementPicksTheTarget) {
  struct Case {
    Engine::Vector2 to;
    bool horizontal;
  };
  const Case cases[] = {{{30, 13}, true}, {{13, 30}, false}, {{20, 20}, false}, {{-20, 20}, false}, {{-21, 20}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    DragScene s;
    s.events->PointerDown({0, 0});
    s.events->PointerMove(c.to);
    // The first move gives BeginDrag and a Drag, this one the second Drag. Its extra step must not
    // change the target already picked.
    s.events->PointerMove({c.to.x + 1, c.to.y + 1});
    s.events->PointerUp({c.to.x + 1, c.to.y + 1});
    const std::vector<PointerEventKind> dragged = {PointerEventKind::InitializePotentialDrag, PointerEventKind::BeginDrag,
                                                   PointerEventKind::Drag, PointerEventKind::Drag, PointerEventKind::EndDrag};
    // The direction is unknown at pointer down, so both targets hear of the potential drag and the
    // losing one hears nothing more.
    const std::vector<PointerEventKind> potentialOnly = {PointerEventKind::InitializePotentialDrag};
    EXPECT_EQ(s.horizontal->seen, c.horizontal ? dragged : potentialOnly);
    EXPECT_EQ(s.vertical->seen, c.horizontal ? potentialOnly : dragged);
  }
}

TEST(OVDragDelegatorTest, ADragStartedOnAButtonEndsItsPressWithoutAClick) {
  DragScene s;
  s.events->PointerDown({0, 0});
  EXPECT_TRUE(s.button->isPointerDown());
  s.events->PointerMove({0, 2});
  EXPECT_FALSE(s.button->isPointerDown());
  s.t.Frames(40);  // longer than a long press: none starts
  s.events->PointerUp({0, 2});
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FALSE(s.button->isBeingLongPressed());
  // A plain tap still clicks.
  s.events->PointerDown({0, 0});
  s.events->PointerUp({0, 0});
  EXPECT_EQ(s.clicks, 1);
}

TEST(OVDragDelegatorTest, WheelGoesToTheVerticalTargetAndMissingTargetsDisable) {
  DragScene s;
  s.events->Scroll({0, 100}, {0, 1});
  EXPECT_EQ(s.vertical->seen, std::vector<PointerEventKind>{PointerEventKind::Scroll});
  EXPECT_TRUE(s.horizontal->seen.empty());
  auto* lone = Engine::GameObject::Create("lone")->AddComponent<OVDragDelegator>();
  // Checked without a frame: the missing targets are noticed while the component is being added.
  EXPECT_FALSE(lone->enabled());
}

}  // namespace
