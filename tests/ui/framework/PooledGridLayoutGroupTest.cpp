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
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->gameObject()->SetActive(false);
    scroll->content = content;
    Engine::GameObject* tpl = Engine::GameObject::CreateTemplate("item");
    Engine::EnsureRectTransform(tpl);
    tpl->AddComponent<PooledGridLayoutElement>();
    grid = content->gameObject()->AddComponent<PooledGridLayoutGroup>();
    grid->SetItemTemplate(tpl->GetComponent<PooledGridLayoutElement>());
    grid->SetScrollRect(scroll);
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
  std::vector<int32_t> Indices() const {
    std::vector<int32_t> out;
    for (const auto& e : grid->layoutElements()) out.push_back(e ? e->elementIndex : -2);
    return out;
  }
  void ScrollBy(float dy) {
    Engine::PointerEventData data;
    data.scrollDelta = {0, dy};
    scroll->OnPointerEvent(Engine::PointerEventKind::Scroll, data);
  }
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
  s.ScrollBy(140);
  EXPECT_EQ(s.grid->lowerElementIndex(), 3);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(3, 14));
  // Index 12 sits in the fifth row's first cell.
  const PooledGridLayoutElement* twelve = s.grid->layoutElements()[9].get();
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
  s.ScrollBy(0);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(3, 14));
  s.grid->SetItemCount(7);
  EXPECT_EQ(s.Indices(), PooledGridScene::Range(0, 6));
  EXPECT_EQ(s.grid->lowerElementIndex(), 0);
  EXPECT_FLOAT_EQ(s.grid->GetComponent<Engine::RectTransform>()->anchoredPosition().y, 0);
}

TEST(PooledGridLayoutGroupTest, TwoWayScrollViewIsLogged) {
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
  group->SetItemCount(200);
  item->_poolGroup = group;
  item->Setup(50);
  EXPECT_EQ(item->image->color, (Engine::Color{0.5f, 1, 0, 1}));
}

}  // namespace
