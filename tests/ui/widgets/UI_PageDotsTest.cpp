// Page dots: building the row, the one-page rule, lighting by index and by tap, and colouring.
#include "ui/widgets/UI_PageDots.h"

#include "WidgetTestHost.h"

namespace {

using namespace widgettest;

class UI_PageDotsTest : public WidgetTest {
 protected:
  // Builds a row with one template dot from which the row's dots are made. Everything is wired
  // while the object is inactive, because start-up already uses the template and hides it.
  UI_PageDots* MakeRow() {
    Engine::GameObject* go = Engine::GameObject::Create("Dots");
    go->SetActive(false);
    auto* row = go->AddComponent<UI_PageDots>();
    row->grid = ChildWith<Engine::UIGrid>("Grid", go);
    Engine::GameObject* tpl = ChildObject("DotTemplate", go);
    auto* dot = tpl->AddComponent<UI_PageDot>();
    dot->groupActive = ChildObject("Lit", tpl);
    dot->widgetBG = ChildWith<Engine::UIWidget>("BG", tpl);
    dot->widgetFG = ChildWith<Engine::UIWidget>("FG", tpl);
    row->dotTemplate = dot;
    go->SetActive(true);
    t.Frames(2);
    return row;
  }
  // Reads the lit marker of each spawned dot in row order, so one comparison checks both the
  // number of dots and which of them is lit.
  static std::vector<bool> Lit(const UI_PageDots* row) {
    std::vector<bool> lit;
    for (const auto& d : row->SpawnedPageDots()) lit.push_back(d->groupActive->activeSelf());
    return lit;
  }
};

TEST_F(UI_PageDotsTest, OnePageNeedsAllowOneDot) {
  UI_PageDots* row = MakeRow();
  EXPECT_FALSE(row->dotTemplate->gameObject()->activeSelf());
  int completed = 0;
  // One page without permission builds nothing, and the completion callback is not called either.
  // A caller that waits for it would wait for good.
  row->Setup(1, nullptr, [&] { ++completed; }, false);
  t.Frames(5);
  EXPECT_TRUE(row->SpawnedPageDots().empty());
  EXPECT_FALSE(row->setup());
  EXPECT_EQ(completed, 0);
  row->Setup(1, nullptr, [&] { ++completed; }, true);
  t.Frames(5);
  EXPECT_EQ(Lit(row), (std::vector<bool>{true}));
  EXPECT_TRUE(row->setup());
  EXPECT_EQ(completed, 1);
}

TEST_F(UI_PageDotsTest, SetIndexWaitsForTheLayoutAndLightsOneOrNone) {
  UI_PageDots* row = MakeRow();
  row->Setup(4, nullptr, nullptr, false);
  row->SetIndex(2);  // ignored: not laid out yet
  // The first dot is lit as soon as the row is built, before the layout frames have passed, and
  // the early call for index 2 leaves it that way.
  EXPECT_EQ(Lit(row), (std::vector<bool>{true, false, false, false}));
  t.Frames(5);
  ASSERT_TRUE(row->setup());
  struct Case {
    int index;
    // With four dots the valid indices are 0 to 3. Both -1 and 9 fall outside and put every dot
    // out; they are not moved to the nearest dot.
    std::vector<bool> lit;
  } cases[] = {{2, {false, false, true, false}}, {-1, {false, false, false, false}}, {9, {false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    row->SetIndex(c.index);
    EXPECT_EQ(Lit(row), c.lit);
  }
  // A new set-up is not laid out until its own frames have passed.
  row->Setup(3, nullptr, nullptr, false);
  EXPECT_FALSE(row->setup());
}

TEST_F(UI_PageDotsTest, TapLightsTheTappedDotAndReportsIt) {
  UI_PageDots* row = MakeRow();
  std::vector<int> reported;
  row->Setup(5, [&](UI_PageDot* d) { reported.push_back(d->index()); }, nullptr, false);
  t.Frames(5);
  row->SpawnedPageDots()[2]->OnClick();
  EXPECT_EQ(Lit(row), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(reported, (std::vector<int>{2}));
  // With interaction off a tap neither moves the light nor reaches the callback, so dot 2 stays
  // lit and the report list keeps its single entry.
  row->interactable = false;
  row->SpawnedPageDots()[4]->OnClick();
  EXPECT_EQ(Lit(row), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(reported, (std::vector<int>{2}));
}

TEST_F(UI_PageDotsTest, DotColourArrivesAfterTheDelayWithHalfAlphaBackground) {
  UI_PageDots* row = MakeRow();
  row->Setup(3, nullptr, nullptr, false);
  t.Frames(5);
  UI_PageDot* dot = row->SpawnedPageDots()[1].get();
  row->SetDotColor(1, {0.2f, 0.6f, 0.4f, 1}, 0.5f);
  // Ten frames fall inside the delay of 0.5, so the dot is still white. The next thirty carry it
  // past the delay and the colour change.
  t.Frames(10);
  EXPECT_EQ(dot->widgetFG->color, Engine::Color::white());
  t.Frames(30);
  EXPECT_EQ(dot->widgetFG->color, (Engine::Color{0.2f, 0.6f, 0.4f, 1}));
  // The background takes the same colour with half the alpha, 1 × 0.5 = 0.5, while the foreground
  // keeps the full alpha.
  EXPECT_EQ(dot->widgetBG->color, (Engine::Color{0.2f, 0.6f, 0.4f, 0.5f}));
  t.Frames(20);
  EXPECT_EQ(dot->transform()->localScale(), Engine::Vector3::one());
  row->SetDotColor(7, Engine::Color::red(), 0);  // no such dot: nothing
  t.Frames(2);
}

}  // namespace
