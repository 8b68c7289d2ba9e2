/*
 * Checks a grid that shows a long list through a small pool of elements, and a coloured element
 * that takes its hue from its index. Each scene puts the grid on a scroll view's content, sets it
 * up while inactive and runs one frame. The vertical scene then scrolls with pointer events, while
 * the horizontal one moves the content and calls the index update itself. When a whole line of
 * three leaves the view by more than a margin, the window of indices moves on by three, and the
 * tests read it from the elements. The content keeps the size of the full list, so a cell's place
 * follows from its index alone.
 */
#include <gtest/gtest.h>

#include "CanvasTestRects.h"

#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "ui/framework/PooledGridLayoutGroup.h"
#include "ui/framework/PooledLayoutElement_Colored.h"

namespace {

// A grid on `content` (inside `scroll`) whose items are plain pooled elements.
PooledGridLayoutGroup* AddPooledGrid(Engine::RectTransform* content, Engine::ScrollRect* scroll) {
  Engine::GameObject* tpl = Engine::GameObject::CreateTemplate("item");
  Engine::EnsureRectTransform(tpl);
  tpl->AddComponent<PooledGridLayoutElement>();
  // The grid sits on the content's own object, so when it sizes itself to the item count it also
  // sets how far the view can scroll.
  auto* grid = content->gameObject()->AddComponent<PooledGridLayoutGroup>();
  grid->SetItemTemplate(tpl->GetComponent<PooledGridLayoutElement>());
  grid->SetScrollRect(scroll);
  return grid;
}

// A 300 × 300 vertical scroll view over a grid of 100 × 100 cells, three columns, 50 of
// overflow (four rows of instances: a pool of 12), with a vertical scroll bar.
struct PooledGridScene {
  explicit PooledGridScene(int32_t items, bool bothWays = false) {
    Engine::RectTransform* canvas = Rect("canvas", nullptr, {1000, 1000});
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    Engine::RectTransform* view = Rect("scroll", canvas->transform(), {300, 300});
    scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = bothWays;
    bar = Rect("bar", canvas->transform(), {10, 300})->gameObject()->AddComponent<Engine::Scrollbar>();
    scroll->verticalScrollbar = bar;
    Engine::RectTransform* content = Rect("grid", view->transform(), {0, 0});
    // Stretched across the top edge with a top pivot, the content takes the view's width of 300,
    // enough for three columns. Its anchored y is 0 at the start of the list and grows as later
    // rows come into view.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Held inactive so that the template, constraint, overflow and item count are all set before
    // the grid starts.
    content->gameObject()->SetActive(false);
    scroll->content = content;
    grid = AddPooledGrid(content, scroll);
    grid->SetConstraint(PooledGridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetViewportOverflow(50);
    grid->SetItemCount(items);
    content->gameObject()->SetActive(true);
    t.Frames(1);
  }
  static Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, Engine::Vector2 size) {
    return uitest::CanvasTestRect(name, parent, size);
  }
  // An empty slot reads as -2, which none of the expected ranges contains, so a hole in the pool
  // fails the comparison.
  std::vector<int32_t> Indices() const {
    std::vector<int32_t> out;
    for (const auto& e : grid->layoutElements()) out.push_back(e ? e->elementIndex : -2);
    return out;
  }
  // Scrolls through the view's own event handler, so the grid learns of the move from the scroll
  // view. A positive dy goes on to later items, and the distance is in content units: 1 + 140 is
  // undone by -141.
  void ScrollBy(float dy) {
    Engine::PointerEventData data;
    data.scrollDelta = {0, dy};
    scroll->OnPointerEvent(Engine::PointerEventKind::Scroll, data);
  }
  // Both ends are included. If `to` is below `from` the list is empty, so Range(0, -1) is the
  // expected pool for no items.
  static std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  TestRuntime t;
  Engine::ScrollRect* scroll = nullptr;
  Engine::Scrollbar* bar = nullptr;
  PooledGridLayoutGroup* grid = nullptr;
};

TEST(PooledGridLayoutGroupTest, ThePoolCoversTheViewportButNeverExceedsTheItems) {
  struct Case {
    int32_t items, pool, rows;
    float height;
  };
  // Rows are rounded up: 100 items in three columns need 34 rows, 3400 high, while the pool stays
  // at 12. With 5 items the pool stops at 5. An empty grid still counts one row of 100.
  const Case cases[] = {{5, 5, 2, 200}, {12, 12, 4, 400}, {100, 12, 34, 3400}, {0, 0, 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    PooledGridScene s(c.items);
    EXPECT_EQ(s.grid->fittableElements(), c.pool);
    EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, c.pool - 1));
    EXPECT_EQ(s.grid->rowCount(), c.rows);
    EXPECT_FLOAT_EQ(s.grid->GetComponent<Engine::RectTransform>()->rect().height, c.height);
  }
}

TEST(PooledGridLayoutGroupTest, ScrollingARowHandsTheTopRowTheNextIndicesAndBack) {
  PooledGridScene s(100);
  s.ScrollBy(1);  // the first events after the pool is made are ignored
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, 11));
  // In all the view has moved 1 + 140 = 141, which leaves the first row 41 above its top edge, so
  // its three elements take the indices 12 to 14.
  s.ScrollBy(140);
  EXPECT_EQ(s.grid->lowerElementIndex(), 3);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(3, 14));
  // Index 12 sits in the fifth row's first cell.
  const PooledGridLayoutElement* twelve = s.grid->layoutElements()[9].get();
  // The elements are listed in index order starting at 3, so slot 9 holds index 12. That is row 12
  // / 3 = 4, column 0, with its centre at x = 50 and y = -(4 × 100 + 50) = -450.
  EXPECT_FLOAT_EQ(twelve->GetComponent<Engine::RectTransform>()->anchoredPosition().x, 50);
  EXPECT_FLOAT_EQ(twelve->GetComponent<Engine::RectTransform>()->anchoredPosition().y, -450);
  s.ScrollBy(-141);
  EXPECT_EQ(s.grid->lowerElementIndex(), 0);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, 11));
}

TEST(PooledGridLayoutGroupTest, FirstEventsAfterThePoolAreIgnoredAndANewCountRebuildsIt) {
  PooledGridScene s(100);
  s.ScrollBy(141);  // ignored: the view moved but the pool stays
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, 11));
  // This event moves nothing, but it makes the grid act on the position already reached.
  s.ScrollBy(0);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(3, 14));
  // With fewer items than the pool had elements, the pool shrinks to 7, the window starts at 0
  // again and the content returns to the top. All of it happens inside the call, as no frame runs
  // before the checks.
  s.grid->SetItemCount(7);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, 6));
  EXPECT_EQ(s.grid->lowerElementIndex(), 0);
  EXPECT_FLOAT_EQ(s.grid->GetComponent<Engine::RectTransform>()->anchoredPosition().y, 0);
}

// A 300 × 300 horizontal scroll view over a grid of 100 × 100 cells, three rows filled column by
// column from `corner`, 50 of overflow (four columns of instances: a pool of 12).
struct HorizontalGridScene {
  HorizontalGridScene(int32_t items, PooledGridLayoutGroup::Corner corner) {
    Engine::RectTransform* canvas = uitest::CanvasTestRect("canvas", nullptr, {1000, 1000});
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    Engine::RectTransform* view = uitest::CanvasTestRect("scroll", canvas->transform(), {300, 300});
    scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    content = uitest::CanvasTestRect("grid", view->transform(), {0, 0});
    // Stretched down the left edge with a left pivot, the content takes the view's height of 300,
    // enough for three rows, and its width extends to the right. Its x goes from 0 to negative
    // values as columns further right come into view.
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->gameObject()->SetActive(false);
    scroll->content = content;
    grid = AddPooledGrid(content, scroll);
    grid->SetStartCorner(corner);
    // Indices run down a column before moving to the next, so 0, 1 and 2 fill the first column and
    // 3 begins the second.
    grid->SetStartAxis(PooledGridLayoutGroup::Axis::Vertical);
    grid->SetConstraint(PooledGridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(3);
    grid->SetViewportOverflow(50);
    grid->SetItemCount(items);
    content->gameObject()->SetActive(true);
    t.Frames(1);
  }
  // Moves the content to `x` (the view's left edge is the content's x = 0) and checks the pool.
  void ScrollTo(float x) {
    content->SetAnchoredPosition({x, 0});
    // Calling the update directly takes effect the first time, unlike the first scroll event in
    // the vertical scene.
    grid->UpdateElementIndices();
  }
  std::vector<int32_t> Indices() const {
    std::vector<int32_t> out;
    for (const auto& e : grid->layoutElements()) out.push_back(e ? e->elementIndex : -2);
    return out;
  }
  // Returns -1, -1 when no element holds the index. Cell centres have an x of at least 50, so this
  // cannot pass for a real place.
  Engine::Vector2 PlaceOf(int32_t index) const {
    for (const auto& e : grid->layoutElements())
      if (e && e->elementIndex == index) return e->GetComponent<Engine::RectTransform>()->anchoredPosition();
    return {-1, -1};
  }
  TestRuntime t;
  Engine::ScrollRect* scroll = nullptr;
  Engine::RectTransform* content = nullptr;
  PooledGridLayoutGroup* grid = nullptr;
};

TEST(PooledGridLayoutGroupTest, HorizontalScrollingRecyclesAColumnFromEitherStartCorner) {
  using C = PooledGridLayoutGroup::Corner;
  struct Case {
    const char* name;
    C corner;
    float start, scrolled;  // content x showing indices 0 .. 11, then one column and a bit on
    float twelveX;          // index 12: fifth column from the start corner
  };
  // 34 columns of 100: 3400 wide. From the right the first items sit at the far end.
  const Case cases[] = {{"UpperLeft", C::UpperLeft, 0, -140, 450}, {"UpperRight", C::UpperRight, -3100, -2960, 2950}};
  // From the right, the start is -(3400 - 300) = -3100 and scrolling on adds to x: -3100 + 140 =
  // -2960. Either way the first column ends up 40 outside the view, just over the margin. Index 12
  // is mirrored from 450 to 3400 - 450 = 2950.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HorizontalGridScene s(100, c.corner);
    EXPECT_EQ(s.grid->fittableElements(), 12);
    EXPECT_EQ(s.grid->columnCount(), 34);
    EXPECT_FLOAT_EQ(s.content->rect().width, 3400);
    s.ScrollTo(c.start);
    EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, 11));
    s.ScrollTo(c.scrolled);  // the first column left the view by more than the margin (35)
    EXPECT_EQ(s.grid->lowerElementIndex(), 3);
    EXPECT_EQ(s.Indices(), PooledGridScene::Range(3, 14));
    EXPECT_FLOAT_EQ(s.PlaceOf(12).x, c.twelveX);
    // Indices 12 and 14 are the top and bottom cells of one column, 50 and 250 below the top edge.
    // The corner changes the side the columns start from, not the order within them.
    EXPECT_FLOAT_EQ(s.PlaceOf(12).y, -50);
    EXPECT_FLOAT_EQ(s.PlaceOf(14).y, -250);
    s.ScrollTo(c.start);
    EXPECT_EQ(s.grid->lowerElementIndex(), 0);
    EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, 11));
  }
}

TEST(PooledGridLayoutGroupTest, HorizontalScrollingReachesTheLastColumnAndStopsThere) {
  // 15 items: five columns, a pool of 12 (four columns).
  HorizontalGridScene s(15, PooledGridLayoutGroup::Corner::UpperLeft);
  EXPECT_EQ(s.grid->columnCount(), 5);
  s.ScrollTo(-200);  // the first column is out of the view: the pool takes the fifth
  EXPECT_EQ(s.grid->lowerElementIndex(), 3);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(3, 14));
  EXPECT_FLOAT_EQ(s.PlaceOf(14).x, 450);
  // Two more columns have now left the view, but the pool already ends at index 14, the last of
  // 15. Moving the window on would ask for items that do not exist.
  s.ScrollTo(-300);  // nothing beyond the last item
  EXPECT_EQ(s.grid->lowerElementIndex(), 3);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(3, 14));
}

TEST(PooledGridLayoutGroupTest, TwoWayScrollViewIsLogged) {
  // The flag leaves horizontal scrolling on beside vertical, and the grid recycles along one
  // direction only, so it has to report this setup.
  PooledGridScene s(100, true);
  s.grid->UpdateElementIndices();
  EXPECT_EQ(s.t.log().Count("Omnidirectional Scroll Rect Not Supported! Should change to be just horizontal or vertical"), 1u);
}

}  // namespace

namespace {

TEST(PooledLayoutElement_ColoredTest, RainbowWalksTheHueWheel) {
  struct Case {
    float p;
    Engine::Color want;
  };
  // The hue makes one full turn from 0 to 1. At 0.25 it is 90 degrees, half red with full green,
  // and at 0.9 it is 324 degrees, full red with 0.6 blue. Both ends are red, and so is -3, which
  // shows that input below the range still gives a proper colour.
  const Case cases[] = {
      {0, {1, 0, 0, 1}},      {0.5f, {0, 1, 1, 1}},   {1, {1, 0, 0, 1}},  {-3, {1, 0, 0, 1}},
      {0.25f, {0.5f, 1, 0, 1}}, {0.75f, {0.5f, 0, 1, 1}}, {0.9f, {1, 0, 0.6f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    const Engine::Color got = PooledLayoutElement_Colored::Rainbow(c.p);
    EXPECT_NEAR(got.r, c.want.r, 1e-5);
    EXPECT_NEAR(got.g, c.want.g, 1e-5);
    EXPECT_NEAR(got.b, c.want.b, 1e-5);
    EXPECT_FLOAT_EQ(got.a, 1);
  }
}

TEST(PooledLayoutElement_ColoredTest, ShowsItsIndexColouredByTheGroupsCount) {
  TestRuntime t;
  Engine::GameObject* go = Engine::GameObject::Create("item");
  auto* item = go->AddComponent<PooledLayoutElement_Colored>();
  item->image = Engine::GameObject::Create("img")->AddComponent<Engine::Image>();
  item->text = Engine::GameObject::Create("txt")->AddComponent<Engine::Text>();
  item->Setup(50);  // no group: out of 100
  EXPECT_EQ(item->text->text(), "50");
  EXPECT_EQ(item->image->color, (Engine::Color{0, 1, 1, 1}));
  auto* group = Engine::GameObject::Create("grid")->AddComponent<PooledGridLayoutGroup>();
  // The grid has no template or scroll view here, since the element needs only its item count.
  group->SetItemCount(200);
  item->_poolGroup = group;
  // Setup runs again so that the colour is worked out with the group: 50 of 200 is 0.25 on the
  // wheel, where 50 of 100 was 0.5.
  item->Setup(50);
  EXPECT_EQ(item->image->color, (Engine::Color{0.5f, 1, 0, 1}));
}

}  // namespace
