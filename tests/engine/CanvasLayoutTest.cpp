#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/CanvasLayout.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

RectTransform* CanvasRect(const char* name, Transform* parent, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  RectTransform* r = go->AddComponent<RectTransform>();
  r->SetSizeDelta(size);
  r->Refresh();
  return r;
}

TEST(RectTransformTest, AnchorsPivotAndWorldCorners) {
  TestRuntime t;
  RectTransform* root = CanvasRect("root", nullptr, {200, 100});
  RectTransform* child = CanvasRect("child", root->transform(), {20, 10});
  child->SetAnchorMin({1, 1});
  child->SetAnchorMax({1, 1});
  child->SetPivot({1, 1});
  child->SetAnchoredPosition({-5, 0});
  Vector3 c[4];
  child->GetWorldCorners(c);
  // Upper-right corner of the root is (100, 50); the child hangs 5 to the left of it.
  EXPECT_FLOAT_EQ(c[0].x, 75);
  EXPECT_FLOAT_EQ(c[0].y, 40);
  EXPECT_FLOAT_EQ(c[2].x, 95);
  EXPECT_FLOAT_EQ(c[2].y, 50);
  child->FillParent();
  EXPECT_FLOAT_EQ(child->rect().width, 200);
  EXPECT_FLOAT_EQ(child->rect().height, 100);
  child->GetWorldCorners(c);  // the pivot stays in the upper-right corner, which now is the root's
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 100);
  EXPECT_FLOAT_EQ(c[0].x, -100);
  EXPECT_FLOAT_EQ(c[0].y, -50);
}

TEST(CanvasLayoutTest, VerticalGroupStacksChildrenFromTheTop) {
  TestRuntime t;
  RectTransform* root = CanvasRect("list", nullptr, {200, 300});
  auto* group = root->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->padding.top = 5;
  group->childForceExpandHeight = false;
  const float heights[] = {50, 100};
  RectTransform* rows[2];
  for (int i = 0; i < 2; ++i) {
    rows[i] = CanvasRect("row", root->transform(), {10, 10});
    rows[i]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = heights[i];
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  EXPECT_FLOAT_EQ(rows[0]->rect().width, 200);
  EXPECT_FLOAT_EQ(rows[0]->rect().height, 50);
  EXPECT_FLOAT_EQ(rows[1]->rect().height, 100);
  EXPECT_FLOAT_EQ(rows[0]->transform()->localPosition().x, 0);
  EXPECT_FLOAT_EQ(rows[0]->transform()->localPosition().y, 120);
  EXPECT_FLOAT_EQ(rows[1]->transform()->localPosition().y, 35);
  EXPECT_FLOAT_EQ(root->layoutPreferred[1], 165);
  // An inactive row leaves the layout.
  rows[0]->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*root, 1), 105);
}

TEST(CanvasLayoutTest, FitterTakesTheTextMetricAndWrapsToItsWidth) {
  TestRuntime t;
  struct Case {
    const char* text;
    bool wrap;
    float width;
    float expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {"abcd", false, 0, 40, 20},
      {"ab\ncdef", false, 0, 40, 40},
      {"\xF0\x9F\x98\x80", false, 0, 20, 20},  // one code point, two UTF-16 units
      {"abcdefgh", true, 30, 30, 60},            // three units a line: 3 + 3 + 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RectTransform* r = CanvasRect("label", nullptr, {c.width, 0});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->SetText(c.text);
    text->wrap = c.wrap;
    auto* fitter = r->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    if (!c.wrap) fitter->horizontalFit = FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    EXPECT_FLOAT_EQ(r->rect().width, c.expectedWidth);
    EXPECT_FLOAT_EQ(r->rect().height, c.expectedHeight);
  }
}

TEST(CanvasLayoutTest, HighestPriorityElementWinsAndGridFillsRows) {
  TestRuntime t;
  RectTransform* r = CanvasRect("cell", nullptr, {0, 0});
  r->gameObject()->AddComponent<Text>()->SetText("abcdef");  // preferred width 60
  auto* element = r->gameObject()->AddComponent<LayoutElement>();
  element->preferredWidth = 25;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*r, 0), 25);
  element->priority = -1;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*r, 0), 60);

  RectTransform* grid = CanvasRect("grid", nullptr, {250, 0});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 40};
  g->spacing = {10, 5};
  RectTransform* cells[3];
  for (RectTransform*& c : cells) c = CanvasRect("c", grid->transform(), {1, 1});
  EXPECT_EQ(g->Columns(3), 2);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*grid, 1), 85);
  grid->SetSizeDelta({250, 85});
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // The third cell starts the second row at the left edge.
  Vector3 corners[4];
  cells[2]->GetWorldCorners(corners);
  EXPECT_FLOAT_EQ(corners[1].x, -125);
  EXPECT_FLOAT_EQ(corners[1].y, 42.5f - 45);
  EXPECT_FLOAT_EQ(cells[1]->rect().width, 100);
}

struct PointerScene {
  TestRuntime t;
  RectTransform* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  PointerScene() {
    canvas = CanvasRect("canvas", nullptr, {400, 400});
    canvas->gameObject()->AddComponent<Canvas>();
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    RectTransform* b = CanvasRect("btn", canvas->transform(), {100, 50});
    b->gameObject()->AddComponent<Image>();
    button = b->gameObject()->AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });
    GameObject::Create("events")->AddComponent<EventSystem>();
  }
};

TEST(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  PointerScene s;
  EventSystem* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  EXPECT_TRUE(EventSystem::IsPointerOverUIObject({10, 10}));
  EXPECT_FALSE(EventSystem::IsPointerOverUIObject({60, 10}));
  es->PointerDown({10, 10});
  EXPECT_EQ(es->currentSelectedGameObject(), s.button->gameObject());
  EXPECT_TRUE(s.button->isPointerDown());
  es->PointerUp({12, 10});
  EXPECT_EQ(s.clicks, 1);
  es->PointerDown({10, 10});
  es->PointerMove({150, 150});
  es->PointerUp({150, 150});
  EXPECT_EQ(s.clicks, 1);
  s.button->interactable = false;
  es->PointerDown({10, 10});
  es->PointerUp({10, 10});
  EXPECT_EQ(s.clicks, 1);
}

TEST(EventSystemTest, GroupsThatStopRaysHideTheirGraphics) {
  PointerScene s;
  auto* group = s.button->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(EventSystem::IsPointerOverUIObject({10, 10}));
  group->blocksRaycasts = true;
  group->interactable = false;
  EXPECT_TRUE(EventSystem::IsPointerOverUIObject({10, 10}));
  EXPECT_FALSE(s.button->IsInteractable());
  s.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_FALSE(EventSystem::IsPointerOverUIObject({10, 10}));
}

}  // namespace
