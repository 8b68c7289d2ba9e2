// The paged grid: entries per page from the page area, page bounds and navigation, the empty
// grid, search by name, monitoring of added and removed entries, and its search box.
#include "ui/widgets/UI_SimplePageSystem.h"

#include "WidgetTestHost.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/CanvasLayout.h"
#include "engine/RectTransform.h"
#include "engine/WidgetKitInput.h"
#include "ui/widgets/UI_SimplePageSystem_Search.h"

namespace {

using namespace widgettest;

class UI_SimplePageSystemTest : public WidgetTest {
 protected:
  // A grid of 100 × 100 cells in a page area of `width` × `height`, with `entries` children.
  UI_SimplePageSystem* MakePages(int entries, int width = 200, int height = 200,
                                 UI_SimplePageSystem_Search* search = nullptr) {
    // The page label is made of this text and the page numbers, as in "Page 1/3". Without it the
    // look-up would not give the word the tests compare with.
    UseTexts({{"60059", "Page"}});
    root = Engine::GameObject::Create("Pages");
    root->SetActive(false);
    auto* p = root->AddComponent<UI_SimplePageSystem>();
    p->grid = ChildWith<Engine::UIGrid>("Grid", root);
    p->widgetPageDimensions = ChildWith<Engine::UIWidget>("Area", root);
    p->widgetPageDimensions->width = width;
    p->widgetPageDimensions->height = height;
    p->buttonNext = ChildWith<Engine::UIButton>("Next", root);
    p->buttonPrev = ChildWith<Engine::UIButton>("Prev", root);
    p->labelTotalItems = ChildWith<Engine::UILabel>("Total", root);
    p->labelCurrentPage = ChildWith<Engine::UILabel>("Page", root);
    p->groupNoItems = ChildObject("NoItems", root);
    p->groupPageNav = ChildObject("Nav", root);
    p->groupLoading = ChildObject("Loading", root);
    p->search = search;
    // The entries are added and the search box is assigned while the root is inactive, so start-up
    // finds the finished grid. Entries that a test adds later have to be picked up by a refresh or
    // by monitoring.
    for (int i = 0; i < entries; ++i) AddEntry(p, "Entry" + std::to_string(i));
    root->SetActive(true);
    t.Frames(2);
    return p;
  }
  Engine::GameObject* AddEntry(UI_SimplePageSystem* p, const std::string& name) {
    return ChildObject(name, p->grid->gameObject());
  }
  // Lists the active children in grid order. Entries on other pages stay children of the grid and
  // are only switched off, so this gives what the player sees and not what the grid holds.
  std::vector<std::string> Shown(UI_SimplePageSystem* p) const {
    std::vector<std::string> names;
    Engine::Transform* g = p->GridTransform();
    for (int i = 0; i < g->childCount(); ++i)
      if (g->GetChild(i)->gameObject()->activeSelf()) names.push_back(g->GetChild(i)->gameObject()->name());
    return names;
  }
  Engine::GameObject* root = nullptr;
};

TEST_F(UI_SimplePageSystemTest, TenEntriesAtFourPerPage) {
  UI_SimplePageSystem* p = MakePages(10);
  p->Refresh(true, false);
  // A page of 200 by 200 holds two columns and two rows of 100 by 100 cells, which makes four
  // entries. Ten entries need three pages, so the last index is 2, and the grid's line length
  // becomes the two columns.
  EXPECT_EQ(p->itemsPerPage(), 4);
  EXPECT_EQ(p->LastPageIndex(), 2);
  EXPECT_EQ(p->grid->maxPerLine, 2);
  EXPECT_EQ(t.log().Count("SPS: Items Per Page = 4"), 1u);
  EXPECT_EQ(p->labelTotalItems->text, "10");
  struct Case {
    int page;
    std::vector<std::string> shown;
    bool next, prev;
    const char* label;
  } cases[] = {
      {0, {"Entry0", "Entry1", "Entry2", "Entry3"}, true, false, "Page 1/3"},
      {1, {"Entry4", "Entry5", "Entry6", "Entry7"}, true, true, "Page 2/3"},
      {2, {"Entry8", "Entry9"}, false, true, "Page 3/3"},
  };
  // A page starts at its index times four: page 1 shows entries 4 to 7, and page 2 starts at 8 and
  // has only two left. The label counts from one while the index counts from zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    p->SetPage(c.page);
    EXPECT_EQ(Shown(p), c.shown);
    EXPECT_EQ(p->buttonNext->isEnabled, c.next);
    EXPECT_EQ(p->buttonPrev->isEnabled, c.prev);
    EXPECT_EQ(p->labelCurrentPage->text, c.label);
  }
  // The entries, labels and enabled states are checked right after SetPage, but whether the
  // navigation objects are visible is checked only once a frame has run.
  t.Frames(1);
  EXPECT_TRUE(p->groupPageNav->activeSelf());
  EXPECT_TRUE(p->buttonNext->gameObject()->activeSelf());
  p->BtnClicked_PrevPage();
  EXPECT_EQ(p->currentPageIndex(), 1);
  EXPECT_FLOAT_EQ(p->GridTransform()->localScale().x, 1);
}

// The canvas roles alone: a canvas grid whose cells count their spacing, a page rectangle whose
// size is truncated, canvas texts and buttons.
TEST_F(UI_SimplePageSystemTest, CanvasRolesPageTheCanvasGrid) {
  UseTexts({{"60059", "Page"}});
  using Constraint = Engine::GridLayoutGroup::Constraint;
  // A cell takes its size plus the spacing. In the first row 250 / 120 and 210 / 100 both give 2,
  // so four fit. In the second 310 / 100 gives three rows of two. In the third 239.9 is cut to
  // 239, and 239 / 119.95 gives 1; without the cut it would give 2.
  struct Case {
    const char* name;
    Engine::Vector2 page, cell, spacing;
    Constraint constraint;
    int perPage, constraintCount;
    const char* lastPageLabel;
  } cases[] = {
      {"2 x 2 with spacing", {250, 210}, {100, 90}, {20, 10}, Constraint::FixedColumnCount, 4, 2, "Page 3/3"},
      {"rows to a row constraint", {250, 310}, {100, 90}, {20, 10}, Constraint::FixedRowCount, 6, 3, "Page 2/2"},
      {"a fractional page is truncated first", {239.9f, 100}, {100, 100}, {19.95f, 0}, Constraint::Flexible, 1, 7,
       "Page 10/10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* go = Engine::GameObject::Create("CanvasPages");
    go->SetActive(false);
    auto* p = go->AddComponent<UI_SimplePageSystem>();
    Engine::GameObject* gridObject = ChildObject("Grid", go);
    gridObject->AddComponent<Engine::RectTransform>();
    p->gridCanvas = gridObject->AddComponent<Engine::GridLayoutGroup>();
    p->gridCanvas->cellSize = c.cell;
    p->gridCanvas->spacing = c.spacing;
    p->gridCanvas->constraint = c.constraint;
    // A starting value that matches none of the computed counts. A column constraint has it
    // replaced by the number of columns and a row constraint by the number of rows, while the
    // flexible grid must keep the 7.
    p->gridCanvas->constraintCount = 7;
    p->widgetPageDimensionsCanvas = ChildWith<Engine::RectTransform>("Area", go);
    p->widgetPageDimensionsCanvas->SetSizeDelta(c.page);
    p->buttonNextCanvas = ChildWith<Engine::Button>("Next", go);
    p->buttonPrevCanvas = ChildWith<Engine::Button>("Prev", go);
    p->labelTotalItemsCanvas = ChildWith<Engine::Text>("Total", go);
    p->labelCurrentPageCanvas = ChildWith<Engine::Text>("Page", go);
    for (int i = 0; i < 10; ++i) ChildObject("Entry" + std::to_string(i), gridObject);
    go->SetActive(true);
    t.Frames(2);
    p->Refresh(true, false);
    // Only the canvas grid is assigned here, so the page system has to use its transform as the
    // parent of the entries.
    EXPECT_EQ(p->GridTransform(), gridObject->transform());
    EXPECT_EQ(p->itemsPerPage(), c.perPage);
    EXPECT_EQ(p->gridCanvas->constraintCount, c.constraintCount);
    EXPECT_EQ(p->labelTotalItemsCanvas->text(), "10");
    p->SetPage(0);
    EXPECT_EQ(Shown(p).size(), static_cast<size_t>(c.perPage));
    EXPECT_TRUE(p->buttonNextCanvas->enabled());
    EXPECT_FALSE(p->buttonPrevCanvas->enabled());
    EXPECT_TRUE(p->buttonNextCanvas->gameObject()->activeSelf());
    p->SetPage(p->LastPageIndex());
    EXPECT_FALSE(p->buttonNextCanvas->enabled());
    EXPECT_TRUE(p->buttonPrevCanvas->enabled());
    EXPECT_EQ(p->labelCurrentPageCanvas->text(), c.lastPageLabel);
    // Removes the finished case at once, so that its page system does not go on running during the
    // frames of the next one.
    Engine::Object::DestroyImmediate(go);
  }
}

TEST_F(UI_SimplePageSystemTest, EmptyGridAndExactlyOnePage) {
  UI_SimplePageSystem* p = MakePages(0);
  p->Refresh(true, false);
  t.Frames(1);
  EXPECT_TRUE(p->groupNoItems->activeSelf());
  EXPECT_FALSE(p->buttonNext->gameObject()->activeSelf());
  EXPECT_FALSE(p->buttonPrev->gameObject()->activeSelf());
  EXPECT_FALSE(p->groupPageNav->activeSelf());
  // An empty grid still counts as one page, so the label never reads as page 1 of 0. The
  // navigation group and both buttons are hidden instead.
  EXPECT_EQ(p->labelCurrentPage->text, "Page 1/1");
  EXPECT_EQ(p->labelTotalItems->text, "0");

  for (int i = 0; i < 4; ++i) AddEntry(p, "E" + std::to_string(i));
  t.Frames(1);  // monitoring sees four new children
  EXPECT_FALSE(p->groupNoItems->activeSelf());
  // Four entries fill the page exactly and must not open a second, empty one. No refresh is called
  // here; the change is found by monitoring alone.
  EXPECT_FALSE(p->buttonNext->gameObject()->activeSelf());
  EXPECT_EQ(p->labelCurrentPage->text, "Page 1/1");
  EXPECT_EQ(Shown(p).size(), 4u);
}

TEST_F(UI_SimplePageSystemTest, PageAreaSmallerThanACellHoldsOneRowAndOneColumn) {
  // An area smaller than a cell would divide to zero, so each direction holds at least one. 350 by
  // 50 gives 3 × 1 = 3, 50 by 250 gives 1 × 2 = 2, and 40 by 40 gives 1.
  struct Case {
    int width, height, perPage;
  } cases[] = {{350, 50, 3}, {50, 250, 2}, {40, 40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    UI_SimplePageSystem* p = MakePages(5, c.width, c.height);
    p->Refresh(true, false);
    EXPECT_EQ(p->itemsPerPage(), c.perPage);
  }
}

TEST_F(UI_SimplePageSystemTest, PageBeyondTheEntriesLogsAndDisablesPrevious) {
  UI_SimplePageSystem* p = MakePages(10);
  p->Refresh(true, false);
  p->SetPage(6);  // lowered once to 5, whose first entry (20) lies past the 10 kept
  EXPECT_EQ(t.log().Count("No Page Exists"), 1u);
  EXPECT_TRUE(Shown(p).empty());
  // On this path the previous button is disabled although the index is above zero, unlike on an
  // ordinary later page. Ten entries at four a page end at index 2, so 5 is still past the end.
  EXPECT_FALSE(p->buttonPrev->isEnabled);
  EXPECT_EQ(p->currentPageIndex(), 5);
}

TEST_F(UI_SimplePageSystemTest, MonitoringFollowsAddedAndRemovedEntries) {
  UI_SimplePageSystem* p = MakePages(9);
  p->Refresh(true, false);
  EXPECT_EQ(p->currentPageIndex(), 0);  // the first refresh keeps the page
  // Nine entries at four a page leave one alone on the third page, which sets up the removal
  // below.
  p->SetPage(2);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"Entry8"}));
  // Removing the only entry of the last page shows the new last page.
  Engine::Object::DestroyImmediate(p->GridTransform()->GetChild(8)->gameObject());
  t.Frames(1);
  // Eight entries fill two pages, so index 2 no longer exists and the view moves back to index 1.
  EXPECT_EQ(p->currentPageIndex(), 1);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"Entry4", "Entry5", "Entry6", "Entry7"}));
  // Adding entries jumps to the last page.
  p->SetPage(0);
  AddEntry(p, "Entry9");
  AddEntry(p, "Entry10");
  t.Frames(1);
  // The grid now holds ten entries, the eight that were kept and the two new ones. The last page
  // starts at child 8, which is Entry9 because Entry8 was destroyed.
  EXPECT_EQ(p->currentPageIndex(), 2);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"Entry9", "Entry10"}));
}

TEST_F(UI_SimplePageSystemTest, SearchKeepsNamesContainingTheTextInAnyCase) {
  // An area of 400 by 400 holds sixteen entries, so all five fit on one page and only the filter
  // decides what is shown.
  UI_SimplePageSystem* p = MakePages(0, 400, 400);
  for (const char* name : {"Cabin", "ABBEY", "tree", "Slab", "bay"}) AddEntry(p, name);
  p->Refresh(true, false);
  p->SetMonitorHeirarchy(true);
  p->OnSearch("Ab");
  // The letters must stand together and in this order: "bay" has both of them but not as "ab". The
  // matches keep their grid order and are not sorted.
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"Cabin", "ABBEY", "Slab"}));
  // The total counts the matches and not the five children of the grid.
  EXPECT_EQ(p->labelTotalItems->text, "3");
  // A filter that hides entries is no change of the grid: it is not refreshed every frame.
  p->SetMonitorHeirarchy(true);
  // A refresh logs its entries per page, so an unchanged number of these lines over three frames
  // means that no refresh ran.
  const size_t refreshes = t.log().Count("SPS: Items Per Page");
  t.Frames(3);
  EXPECT_EQ(t.log().Count("SPS: Items Per Page"), refreshes);
  p->OnSearch("");
  EXPECT_EQ(Shown(p).size(), 5u);
  p->Clear();
  // The children are counted after a frame has passed, not straight after the call.
  t.Frames(1);
  EXPECT_EQ(p->GridTransform()->childCount(), 0);
}

TEST_F(UI_SimplePageSystemTest, SearchBoxHandsEveryChangeToItsGrid) {
  Engine::GameObject* boxObject = Engine::GameObject::Create("SearchBox");
  boxObject->SetActive(false);
  auto* box = boxObject->AddComponent<UI_SimplePageSystem_Search>();
  box->groupSearch = ChildObject("Box", boxObject);
  Engine::GameObject* off = ChildObject("Off", boxObject);
  box->groupOffWhenSearchActive = {off};
  box->input = ChildWith<Engine::UIInput>("Input", boxObject);
  // The link from the input to the box is made by hand here. Each change of the value then runs
  // through the box to the search of its grid.
  box->input->onChange.Add([box] { box->OnSearchInputChanged(); });
  boxObject->SetActive(true);

  // The box is built first because the page system needs it before its own start-up, which is
  // where the two are connected. The box reports itself as set up after that.
  UI_SimplePageSystem* p = MakePages(0, 400, 400, box);
  for (const char* name : {"red hat", "blue hat", "red shoe"}) AddEntry(p, name);
  EXPECT_TRUE(box->setup);
  EXPECT_FALSE(box->groupSearch->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // The three entries were added after start-up, so a refresh takes them in before the search
  // begins.
  p->Refresh(true, false);
  box->BtnClicked_Toggle();
  t.Frames(1);
  EXPECT_FALSE(off->activeSelf());
  box->input->SetValue("RED");
  // Upper-case input finds the lower-case names, and the grid is already filtered when SetValue
  // returns, with no frame in between.
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"red hat", "red shoe"}));
  box->BtnClicked_Toggle();  // hiding clears the text, which searches all again
  EXPECT_EQ(box->input->value(), "");
  EXPECT_EQ(Shown(p).size(), 3u);
}

}  // namespace
