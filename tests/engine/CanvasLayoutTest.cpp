#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// A list of three rows (heights 50, 100, 40) laid out once, so the second rebuild runs on the
// lookups the first one took.
// A 200 × 300 list root: a vertical group, spacing 10, 5 above the rows, heights not expanded.
VerticalLayoutGroup* AddListGroup(RectTransform*& root) {
  root = CanvasRect("list", nullptr, {200, 300});
  auto* group = root->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->padding.top = 5;
  group->childForceExpandHeight = false;
  return group;
}

// A row of the list whose layout element asks for `height`.
LayoutElement* AddListRow(RectTransform* root, RectTransform*& row, float height) {
  row = CanvasRect("row", root->transform(), {10, 10});
  auto* element = row->gameObject()->AddComponent<LayoutElement>();
  element->preferredHeight = height;
  return element;
}

struct LaidOutList {
  RectTransform* root = nullptr;
  RectTransform* rows[3] = {};
  LayoutElement* elements[3] = {};
  LaidOutList() {
    AddListGroup(root);
    const float heights[] = {50, 100, 40};
    for (int i = 0; i < 3; ++i) elements[i] = AddListRow(root, rows[i], heights[i]);
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  }
};

TEST(CanvasLayoutTest, RebuildSeesWhatChangedSinceTheLastOne) {
  TestRuntime t;
  {
    LaidOutList first;  // rows from the top: 5..55, 65..165, 175..215
    EXPECT_FLOAT_EQ(first.rows[0]->transform()->localPosition().y, 120);
    EXPECT_FLOAT_EQ(first.rows[1]->transform()->localPosition().y, 35);
    EXPECT_FLOAT_EQ(first.rows[2]->transform()->localPosition().y, -45);
  }
  struct Case {
    const char* name;
    std::function<RectTransform*(LaidOutList&)> change;  // answers a row it added, if any
    std::optional<float> y[3];                            // local y of the rows; none: not checked
    float addedY = 0;
  };
  const Case cases[] = {
      {"element of higher priority added",
       [](LaidOutList& l) {
         auto* e = l.rows[1]->gameObject()->AddComponent<LayoutElement>();
         e->priority = 2;
         e->preferredHeight = 20;
         return nullptr;
       },
       {120, 75, 35}},
      {"element removed",
       [](LaidOutList& l) {
         l.rows[1]->gameObject()->RemoveComponent(l.elements[1]);
         return nullptr;
       },
       {120, 85, 55}},
      {"element disabled",
       [](LaidOutList& l) {
         l.elements[1]->SetEnabled(false);
         return nullptr;
       },
       {120, 85, 55}},
      {"row deactivated",
       [](LaidOutList& l) {
         l.rows[0]->gameObject()->SetActive(false);
         return nullptr;
       },
       {std::nullopt, 95, 15}},
      {"row destroyed",
       [](LaidOutList& l) {
         Object::DestroyImmediate(l.rows[0]->gameObject());
         return nullptr;
       },
       {std::nullopt, 95, 15}},
      // Placed 30 below the second row's top now (its old parent's rectangle gives 120).
      {"row moved under another",
       [](LaidOutList& l) {
         l.rows[0]->transform()->SetParent(l.rows[1]->transform(), false);
         return nullptr;
       },
       {20, 95, 15}},
      {"row moved first",
       [](LaidOutList& l) {
         l.rows[2]->transform()->SetAsFirstSibling();
         return nullptr;
       },
       {70, -15, 125}},
      {"row added",
       [](LaidOutList& l) {
         RectTransform* added = CanvasRect("row", l.root->transform(), {10, 10});
         added->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
         return added;
       },
       {120, 35, -45}, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaidOutList l;
    RectTransform* added = c.change(l);
    LayoutRebuilder::ForceRebuildLayoutImmediate(l.root);
    for (int i = 0; i < 3; ++i) {
      if (c.y[i]) {
        EXPECT_FLOAT_EQ(l.rows[i]->transform()->localPosition().y, *c.y[i]) << "row " << i;
      }
    }
    if (added) {
      EXPECT_FLOAT_EQ(added->transform()->localPosition().y, c.addedY);
    }
  }
}

// Rows of 50 and 100 (layout elements), a text of two lines, 40 high (the first line is 300
// wide, more than the list's 200), and a hidden row of 30, laid out twice: the second rebuild
// found nothing changed.
struct TwiceLaidOutList {
  RectTransform* root = nullptr;
  RectTransform* rows[3] = {};
  RectTransform* hidden = nullptr;
  LayoutElement* elements[2] = {};
  VerticalLayoutGroup* group = nullptr;
  Text* text = nullptr;
  TwiceLaidOutList() {
    group = AddListGroup(root);
    elements[0] = AddListRow(root, rows[0], 50);
    elements[1] = AddListRow(root, rows[1], 100);
    rows[2] = CanvasRect("text", root->transform(), {10, 10});
    text = rows[2]->gameObject()->AddComponent<Text>();
    text->SetText(std::string(30, 'a') + "\nb");
    AddListRow(root, hidden, 30);
    hidden->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  }
};

TEST(CanvasLayoutTest, RebuildAfterAnUnchangedOneSeesEveryInputChange) {
  TestRuntime t;
  struct Case {
    const char* name;
    std::function<void(TwiceLaidOutList&)> change;
    std::optional<float> y[3];  // local y of the rows; none: not checked
    float textHeight = 40;
    std::optional<float> hiddenY = std::nullopt;
  };
  const Case cases[] = {
      {"nothing", [](TwiceLaidOutList&) {}, {120, 35, -45}},  // rows 5..55, 65..165, 175..215
      {"preferred height", [](TwiceLaidOutList& l) { l.elements[1]->preferredHeight = 20; }, {120, 75, 35}},
      {"minimum over the preferred height", [](TwiceLaidOutList& l) { l.elements[1]->minHeight = 120; }, {120, 25, -65}},
      {"element ignores layout", [](TwiceLaidOutList& l) { l.elements[1]->ignoreLayout = true; }, {120, std::nullopt, 65}},
      {"element disabled", [](TwiceLaidOutList& l) { l.elements[1]->SetEnabled(false); }, {120, 85, 55}},
      {"row deactivated", [](TwiceLaidOutList& l) { l.rows[0]->gameObject()->SetActive(false); }, {std::nullopt, 95, 15}},
      {"hidden row shown", [](TwiceLaidOutList& l) { l.hidden->gameObject()->SetActive(true); }, {120, 35, -45}, 40, -90},
      {"spacing", [](TwiceLaidOutList& l) { l.group->spacing = 0; }, {120, 45, -25}},
      {"padding", [](TwiceLaidOutList& l) { l.group->padding.top = 25; }, {100, 15, -65}},
      {"alignment", [](TwiceLaidOutList& l) { l.group->childAlignment = TextAnchor::LowerLeft; }, {35, -50, -130}},
      {"list resized", [](TwiceLaidOutList& l) { l.root->SetSizeDelta({200, 400}); }, {170, 85, 5}},
      {"row moved by hand", [](TwiceLaidOutList& l) { l.rows[0]->transform()->SetLocalPosition({0, 0, 0}); }, {120, 35, -45}},
      {"row resized by hand", [](TwiceLaidOutList& l) { l.rows[2]->SetSizeDelta({10, 999}); }, {120, 35, -45}},
      {"text", [](TwiceLaidOutList& l) { l.text->SetText("a"); }, {120, 35, -35}, 20},
      {"font size", [](TwiceLaidOutList& l) { l.text->fontSize = 30; }, {120, 35, -55}, 60},
      {"line spacing", [](TwiceLaidOutList& l) { l.text->lineSpacing = 2; }, {120, 35, -65}, 80},
      {"wrap", [](TwiceLaidOutList& l) { l.text->wrap = true; }, {120, 35, -55}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwiceLaidOutList l;
    c.change(l);
    LayoutRebuilder::ForceRebuildLayoutImmediate(l.root);
    for (int i = 0; i < 3; ++i) {
      if (c.y[i]) {
        EXPECT_FLOAT_EQ(l.rows[i]->transform()->localPosition().y, *c.y[i]) << "row " << i;
      }
    }
    EXPECT_FLOAT_EQ(l.rows[2]->rect().height, c.textHeight);
    EXPECT_FLOAT_EQ(l.rows[2]->rect().width, 200);  // the list's width, though the text is wider
    if (c.hiddenY) {
      EXPECT_FLOAT_EQ(l.hidden->transform()->localPosition().y, *c.hiddenY);
    }
  }
}

TEST(CanvasLayoutTest, RebuildsOfAListChangingAndSettlingFollowEveryChange) {
  TestRuntime t;
  TwiceLaidOutList l;
  // The second row's height before each rebuild and the text row's y after it (the text's top
  // is 75 + height below the list's top at 150). Changes on consecutive rebuilds, then settled
  // runs, then changes again.
  const struct {
    float height, textY;
  } steps[] = {{100, -45}, {20, 35},  {30, 25}, {40, 15}, {40, 15}, {50, 5},   {60, -5},  {70, -15},
               {70, -15},  {70, -15}, {80, -25}, {80, -25}, {80, -25}, {80, -25}, {80, -25}, {80, -25},
               {80, -25},  {80, -25}, {80, -25}, {80, -25}, {90, -35}, {90, -35}, {100, -45}};
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(step++);
    l.elements[1]->preferredHeight = s.height;
    LayoutRebuilder::ForceRebuildLayoutImmediate(l.root);
    EXPECT_FLOAT_EQ(l.rows[2]->transform()->localPosition().y, s.textY);
    EXPECT_FLOAT_EQ(l.rows[1]->rect().height, s.height);
  }
}

// Ten rows 10 high under a list 300 high (no spacing or padding), row 9 without a layout
// element (0 high): a row at `pos` from the top, `h` high, sits at y = 150 - pos - h / 2. The
// same list takes every change in turn, so what a rebuild keeps between rebuilds of a long list
// of plain rows meets each kind of change.
TEST(CanvasLayoutTest, RebuildsOfALongListFollowElementFlagAndStructureChanges) {
  TestRuntime t;
  RectTransform* root = CanvasRect("list", nullptr, {200, 300});
  auto* group = root->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  RectTransform* rows[10] = {};
  LayoutElement* elements[9] = {};
  for (int i = 0; i < 9; ++i) elements[i] = AddListRow(root, rows[i], 10);
  rows[9] = CanvasRect("plain", root->transform(), {10, 10});
  RectTransform* added = nullptr;
  LayoutElement* second = nullptr;
  GameObject* inner = nullptr;
  constexpr float kNone = -1000;  // not checked
  const struct Step {
    const char* name;
    std::function<void()> change;
    float y[10];
    float addedY = kNone;
  } steps[] = {
      {"first", [] {}, {145, 135, 125, 115, 105, 95, 85, 75, 65, 60}},
      {"element taller", [&] { elements[2]->preferredHeight = 30; }, {145, 135, 115, 95, 85, 75, 65, 55, 45, 40}},
      {"element shorter", [&] { elements[2]->preferredHeight = 20; }, {145, 135, 120, 105, 95, 85, 75, 65, 55, 50}},
      {"element back", [&] { elements[2]->preferredHeight = 10; }, {145, 135, 125, 115, 105, 95, 85, 75, 65, 60}},
      {"element disabled", [&] { elements[4]->SetEnabled(false); }, {145, 135, 125, 115, 110, 105, 95, 85, 75, 70}},
      {"element ignores layout",
       [&] {
         elements[4]->SetEnabled(true);
         elements[5]->ignoreLayout = true;
       },
       {145, 135, 125, 115, 105, kNone, 95, 85, 75, 70}},
      {"row deactivated",
       [&] {
         elements[5]->ignoreLayout = false;
         rows[6]->gameObject()->SetActive(false);
       },
       {145, 135, 125, 115, 105, 95, kNone, 85, 75, 70}},
      {"element of higher priority added",
       [&] {
         rows[6]->gameObject()->SetActive(true);
         second = rows[1]->gameObject()->AddComponent<LayoutElement>();
         second->priority = 2;
         second->preferredHeight = 40;
       },
       {145, 120, 95, 85, 75, 65, 55, 45, 35, 30}},
      {"it changes", [&] { second->preferredHeight = 20; }, {145, 130, 115, 105, 95, 85, 75, 65, 55, 50}},
      {"it is removed", [&] { rows[1]->gameObject()->RemoveComponent(second); },
       {145, 135, 125, 115, 105, 95, 85, 75, 65, 60}},
      {"row added", [&] { AddListRow(root, added, 10); }, {145, 135, 125, 115, 105, 95, 85, 75, 65, 60}, 55},
      {"row destroyed", [&] { Object::DestroyImmediate(rows[0]->gameObject()); },
       {kNone, 145, 135, 125, 115, 105, 95, 85, 75, 70}, 65},
      {"row gets a child rectangle",
       [&] { inner = CanvasRect("inner", rows[3]->transform(), {4, 4})->gameObject(); },
       {kNone, 145, 135, 125, 115, 105, 95, 85, 75, 70}, 65},
      {"its element changes", [&] { elements[3]->preferredHeight = 20; },
       {kNone, 145, 135, 120, 105, 95, 85, 75, 65, 60}, 55},
      {"the child rectangle destroyed",
       [&] {
         elements[3]->preferredHeight = 10;
         Object::DestroyImmediate(inner);
       },
       {kNone, 145, 135, 125, 115, 105, 95, 85, 75, 70}, 65},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    for (int i = 0; i < 10; ++i) {
      if (s.y[i] != kNone) {
        EXPECT_FLOAT_EQ(rows[i]->transform()->localPosition().y, s.y[i]) << "row " << i;
      }
    }
    if (s.addedY != kNone) {
      EXPECT_FLOAT_EQ(added->transform()->localPosition().y, s.addedY);
    }
  }
  // A row measured alone after a change, then the group's placement alone: the group places it
  // by what the measure found (rows 1 to 4 from the top at 0, 10, 20, 30; row 4 now 30 high).
  elements[4]->preferredHeight = 30;
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*rows[4], 1), 30);
  group->SetChildren(1);
  EXPECT_FLOAT_EQ(rows[4]->rect().height, 30);
  EXPECT_FLOAT_EQ(rows[5]->anchoredPosition().y, -65);  // 60 from the top, 10 high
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

// Joins the layout passes of its rectangle: records the axes, and can mark the layout again
// from inside a pass.
class PassRecorder : public Behaviour, public ILayoutController {
  KVRT_TYPE(PassRecorder, Behaviour, "Tests.PassRecorder")

 public:
  void SetLayoutHorizontal() override { Record(0); }
  void SetLayoutVertical() override { Record(1); }
  std::vector<int> axes;
  bool rebuildingSeen = true;
  bool markAgain = false;

 private:
  void Record(int axis) {
    axes.push_back(axis);
    rebuildingSeen = rebuildingSeen && LayoutRebuilder::IsRebuildingLayout();
    if (markAgain) LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
  }
};

TEST(CanvasLayoutTest, MarkedLayoutsAreRebuiltOnceInTheFrameLayoutStage) {
  TestRuntime t;
  LaidOutList l;
  auto* recorder = l.root->gameObject()->AddComponent<PassRecorder>();
  EXPECT_FALSE(LayoutRebuilder::IsRebuildingLayout());
  l.elements[0]->preferredHeight = 10;
  // Marking a row queues its list (the outermost rectangle carrying a group); twice is once.
  LayoutRebuilder::MarkLayoutForRebuild(l.rows[0]);
  LayoutRebuilder::MarkLayoutForRebuild(l.root);
  EXPECT_FLOAT_EQ(l.rows[1]->transform()->localPosition().y, 35);  // nothing before the frame
  t.Frames(1);
  EXPECT_EQ(recorder->axes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(recorder->rebuildingSeen);
  EXPECT_FLOAT_EQ(l.rows[0]->transform()->localPosition().y, 140);  // rows now 5..15, 25..125, 135..175
  EXPECT_FLOAT_EQ(l.rows[1]->transform()->localPosition().y, 75);
  EXPECT_FLOAT_EQ(l.rows[2]->transform()->localPosition().y, -5);
  t.Frames(2);
  EXPECT_EQ(recorder->axes.size(), 2u);  // unmarked: not rebuilt
  // A mark made inside a pass waits for the next frame: one pass per frame, never a loop.
  recorder->markAgain = true;
  LayoutRebuilder::MarkLayoutForRebuild(l.root);
  t.Frames(1);
  EXPECT_EQ(recorder->axes.size(), 4u);
  t.Frames(1);
  EXPECT_EQ(recorder->axes.size(), 6u);
  recorder->markAgain = false;
  t.Frames(3);
  EXPECT_EQ(recorder->axes.size(), 8u);  // the pass marked during the last frame, then none
  // A disabled controller is left out; a queued rectangle destroyed meanwhile is skipped.
  recorder->SetEnabled(false);
  LayoutRebuilder::MarkLayoutForRebuild(l.root);
  t.Frames(1);
  EXPECT_EQ(recorder->axes.size(), 8u);
  LayoutRebuilder::MarkLayoutForRebuild(l.root);
  Object::DestroyImmediate(l.root->gameObject());
  t.Frames(1);
  EXPECT_FALSE(LayoutRebuilder::IsRebuildingLayout());
}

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
