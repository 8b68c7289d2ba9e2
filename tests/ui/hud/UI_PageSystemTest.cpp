// The paged item grid: page counts and the counter, the empty list and the first object, the
// start page, the sliding window of built pages, flings, tiles per page, tile indices per page,
// filtered lists and searches, refreshes of a shrunk list, and destruction.
#include "ui/hud/UI_PageSystem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/WidgetKitLayout.h"
#include "model/ClothingInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/WindowSeams.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/stores/UI_ShopItem.h"
#include "ui/trading/UI_Trade_Item.h"

namespace {

using namespace widgettest;

// The tests share one PageSystemInfo, which holds the settings going in and the built pages,
// counts and current page coming out. Most of them change a setting, call Create and read the
// result back from info.
class UI_PageSystemTest : public WidgetTest {
 protected:
  UI_PageSystemTest() {
    BuildGridTemplate();
    // The loader is replaced by one that notes the path and hands over a copy of gridTemplate in
    // the same call, so no real asset is needed. The replacement is global and captures this
    // fixture, which is why the destructor resets it.
    WindowSeams::Get().loadAsset = [this](const std::string& path, WindowAssetLoad, WindowSeams::AssetDone done) {
      loads.push_back(path);
      done(Engine::GameObject::Instantiate(*gridTemplate));
    };
    parent = Engine::GameObject::Create("Window");
    // The grid stacks itself relative to this panel: from depth 5 its own panel comes to 35 and
    // the arrows to 37. The layer set below is passed on to the grid as well.
    parent->AddComponent<Engine::UIPanel>()->depth = 5;
    parent->SetLayer(5);
    tile = Engine::GameObject::CreateTemplate("Tile");
    // The component on the template decides which kind of tile the grid fills; this one shows an
    // owned item.
    tile->AddComponent<UI_Trade_Item>();
    info = std::make_shared<PageSystemInfo>();
    info->pageSystemParent = parent->transform();
    info->tileTemplate = tile;
    // Four tiles a page is the base for most page counts below, for example 17 records on five
    // pages.
    info->itemCountPerPage = 4;
    counterTemplate = Engine::GameObject::CreateTemplate("Counter");
    ChildWith<Engine::UISprite>("BG", counterTemplate);
    ChildWith<Engine::UILabel>("Label", counterTemplate);
    // The template pointer is static. The destructor clears it so that it does not outlast this
    // fixture's objects.
    UI_PageSystem_PageCounter::templatePageCounter = counterTemplate;
    auto* counterObject = ChildObject("PageCounter", parent);
    info->pageCounter = counterObject->AddComponent<UI_PageSystem_PageCounter>();
    info->groupNoItems = ChildObject("NoItems", parent);
  }
  ~UI_PageSystemTest() override {
    WindowSeams::Reset();
    UI_PageSystem_PageCounter::templatePageCounter = nullptr;
  }

  void BuildGridTemplate() {
    gridTemplate = Engine::GameObject::CreateTemplate("UI_PageSystem");
    auto* grid = gridTemplate->AddComponent<UI_PageSystem>();
    grid->panelPageSystem = ChildWith<Engine::UIPanel>("Panel", gridTemplate);
    // At 1000 the panel is narrower than the 2048 from which the tiles per page begin to grow, so
    // the set count of items applies unless a test widens the template.
    grid->panelPageSystem->width = 1000;
    grid->panelPageSystem->height = 600;
    grid->panelGrid = ChildWith<Engine::UIPanel>("Pages", grid->panelPageSystem->gameObject());
    grid->panelArrows = ChildWith<Engine::UIPanel>("Arrows", gridTemplate);
    grid->scrollView = grid->panelGrid->gameObject()->AddComponent<Engine::UIScrollView>();
    grid->centerOnChild = grid->scrollView->gameObject()->AddComponent<Engine::UICenterOnChild>();
    grid->grid = ChildWith<Engine::UIGrid>("PageGrid", grid->panelGrid->gameObject());
    Engine::GameObject* pageObject = ChildObject("PageTemplate", gridTemplate);
    // The page in the template is only a pattern for copies, so it stays inactive and does not act
    // as a page itself.
    pageObject->SetActive(false);
    auto* page = pageObject->AddComponent<UI_PageSystemPage>();
    page->widget = pageObject->AddComponent<Engine::UIWidget>();
    page->grid = ChildWith<Engine::UIGrid>("Tiles", pageObject);
    grid->pageSystemItemTemplate = page;
    for (auto* arrow : {&grid->btnPageL, &grid->btnPageR, &grid->btnPageU, &grid->btnPageD, &grid->loadingIconR})
      *arrow = ChildObject("Arrow", grid->panelArrows->gameObject());
    grid->btnPageU->SetActive(false);  // horizontal paging leaves the vertical arrows as authored
    grid->btnPageD->SetActive(false);
  }

  // `count` owned items named "Item <i>" (the even ones also "Hat").
  static std::vector<std::shared_ptr<PurchasedItemInfo>> Records(int count) {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::shared_ptr<PurchasedItemInfo>> records;
    for (int i = 0; i < count; ++i) {
      auto def = std::make_shared<AvatarAccessoryDef>();
      def->defID = std::to_string(100 + i);
      def->localizedNameID = "n" + std::to_string(i);
      texts.emplace_back(def->localizedNameID, "Item " + std::to_string(i) + (i % 2 == 0 ? " Hat" : ""));
      records.push_back(std::make_shared<PurchasedItemInfo>(def));
    }
    // The names are registered before the records go to the grid, because a search matches these
    // texts and not the ids.
    UseTexts(texts);
    return records;
  }

  // The records are kept in the fixture so that tests can compare tiles with the very same objects
  // or remove them from the list. Building is spread over frames, hence the eight frames before
  // the grid is returned. A later grid under the same parent replaces the earlier one, so after a
  // second Create the tests go on through info and not through the old pointer.
  UI_PageSystem* Create(int count, int startPage = 0) {
    records = Records(count);
    PageSystemInfo::CreatePageSystem(info, records, startPage);
    t.Frames(8);
    return info->pageSystemCloned.get();
  }

  std::vector<int> BuiltPageNumbers() const {
    std::vector<int> numbers;
    // A missing page is listed as -99, which no real page number can equal, so a gap fails the
    // comparison instead of crashing the test.
    for (const auto& page : info->builtPages) numbers.push_back(page ? page->pageIndex : -99);
    return numbers;
  }
  // The indices of the holders on the built page with that number.
  std::vector<int> Indices(int pageNumber) const {
    std::vector<int> indices;
    for (const auto& page : info->builtPages)
      if (page && page->pageIndex == pageNumber)
        for (const auto& holder : page->pageSystemItems()) indices.push_back(holder ? holder->index() : -99);
    return indices;
  }
  std::string CounterText() const { return info->pageCounter->label()->text; }
  bool Shown(const Engine::Ref<Engine::GameObject>& go) const { return go->activeSelf(); }

  Engine::GameObject* gridTemplate = nullptr;
  Engine::GameObject* parent = nullptr;
  Engine::GameObject* tile = nullptr;
  Engine::GameObject* counterTemplate = nullptr;
  std::shared_ptr<PageSystemInfo> info;
  std::vector<std::shared_ptr<PurchasedItemInfo>> records;
  std::vector<std::string> loads;
};

TEST_F(UI_PageSystemTest, SeventeenRecordsMakeFivePagesWithCounterAndArrows) {
  UI_PageSystem* grid = Create(17);
  // The checks below dereference the grid, so the test has to stop here if none was built.
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(loads, (std::vector<std::string>{"UI/Windows/UI_PageSystem/"}));
  EXPECT_TRUE(info->initialized());
  EXPECT_EQ(grid->transform()->parent(), parent->transform());
  EXPECT_EQ(grid->gameObject()->layer(), 5);
  EXPECT_EQ(grid->panelPageSystem->depth, 35);
  EXPECT_EQ(grid->panelArrows->depth, 37);
  EXPECT_EQ(grid->grid->cellWidth, 2000);
  // 17 records at four a page fill four pages and leave one record for a fifth.
  EXPECT_EQ(info->totalPageCount(), 5);
  // Page 0 has no neighbour before it, so the window of three built pages reaches two pages ahead
  // instead of one to each side.
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(Shown(info->groupNoItems));
  // The steps cover the first page, an inner page and the last one. The counter is the index plus
  // one, and the arrow that would lead past an end is hidden. The step from 1 to 4 is a jump over
  // unbuilt pages.
  struct Step {
    int page;
    const char* counter;
    bool prior, next;
  } steps[] = {{0, "1/5", false, true}, {1, "2/5", true, true}, {4, "5/5", true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.page);
    info->SetCurrentPageIndex(s.page);
    t.Frames(2);
    EXPECT_EQ(CounterText(), s.counter);
    EXPECT_EQ(Shown(grid->btnPageL), s.prior);
    EXPECT_EQ(Shown(grid->btnPageR), s.next);
    EXPECT_FALSE(Shown(grid->btnPageU));
  }
}

TEST_F(UI_PageSystemTest, EmptyListBuildsNoPageUnlessItHasAFirstObject) {
  // Even an empty list gets its grid; only the pages are left out, and the sign for no items takes
  // their place.
  UI_PageSystem* grid = Create(0);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(info->builtPages.empty());
  EXPECT_TRUE(Shown(info->groupNoItems));
  for (const auto& arrow : {grid->btnPageL, grid->btnPageR, grid->btnPageU, grid->btnPageD, grid->loadingIconR})
    EXPECT_FALSE(Shown(arrow));
  // The counter's own object is left alone; it is its children that must be switched off when
  // there is nothing to count.
  for (int i = 0; i < info->pageCounter->transform()->childCount(); ++i)
    EXPECT_FALSE(info->pageCounter->transform()->GetChild(i)->gameObject()->activeSelf());

  // The first object counts as a tile: 0 records and 1 object make one page, whose only holder has
  // the index -1.
  info->firstObjectInList = Engine::GameObject::CreateTemplate("First");
  Create(0);
  EXPECT_EQ(info->totalPageCount(), 1);
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{0}));
  EXPECT_EQ(Indices(0), (std::vector<int>{-1}));
}

TEST_F(UI_PageSystemTest, StartPageBuildsItsNeighboursAndClampsBeyondTheLastPage) {
  Create(40, 5);  // ten pages
  EXPECT_EQ(info->currentPageIndex, 5);
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(CounterText(), "6/10");

  // Page 9 does not exist among five pages, so the start is pulled back to index 4. Nothing
  // follows the last page, which leaves two built pages.
  Create(17, 9);  // five pages: the pages around the last one
  EXPECT_EQ(info->currentPageIndex, 4);
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{3, 4}));
  EXPECT_EQ(CounterText(), "5/5");
  // Going back one page slides the window without widening it: page 2 joins in front and page 4 is
  // dropped, so two pages remain.
  info->PriorPage();
  t.Frames(2);
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{2, 3}));
}

TEST_F(UI_PageSystemTest, MovingOnePageSlidesTheBuiltPagesAndTiles) {
  Create(40);  // ten pages of four
  int changes = 0;
  // The message is counted to show that a move of one page announces itself once, five moves
  // making five messages.
  CoreMessageManager::AddListener("pageChanged", [&changes](Message&) { ++changes; });
  struct Move {
    // From page 2 on, each step forward drops the page at the back and builds one in front,
    // keeping the current page in the middle. The last move goes from 4 back to 3 to check the
    // slide in the other direction.
    int to;
    std::vector<int> built;
    std::vector<int> withTiles;
  } moves[] = {
      {1, {0, 1, 2}, {0, 1, 2}}, {2, {1, 2, 3}, {1, 2, 3}}, {3, {2, 3, 4}, {2, 3, 4}},
      {4, {3, 4, 5}, {3, 4, 5}}, {3, {2, 3, 4}, {2, 3, 4}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.to);
    // The table holds only targets; the direction follows from comparing the target with the
    // current page.
    m.to > info->currentPageIndex ? info->NextPage() : info->PriorPage();
    t.Frames(2);
    EXPECT_EQ(info->currentPageIndex, m.to);
    EXPECT_EQ(BuiltPageNumbers(), m.built);
    // Being built and having tiles are separate states of a page, so the pages whose tiles were
    // spawned are gathered on their own.
    std::vector<int> withTiles;
    for (const auto& page : info->builtPages)
      if (page->itemsSpawned()) withTiles.push_back(page->pageIndex);
    EXPECT_EQ(withTiles, m.withTiles);
  }
  EXPECT_EQ(changes, 5);
}

TEST_F(UI_PageSystemTest, AFlingMovesAtMostOnePage) {
  // Five pages built ahead give the fling something far to land on. With the usual three, page 3
  // would not exist yet and could not be centred.
  info->_defaultPreloadPageCount = 5;
  UI_PageSystem* grid = Create(40);
  ASSERT_EQ(BuiltPageNumbers(), (std::vector<int>{0, 1, 2, 3, 4}));
  grid->scrollView->onDragStarted.Invoke();  // a swipe: the arrows hide while the finger drags
  t.Frames(1);
  EXPECT_TRUE(info->draggingPage);
  EXPECT_FALSE(Shown(grid->btnPageR));
  // The drag is still on when page 3 becomes centred, as with a hard swipe from page 0. The grid
  // allows one step only, so it ends on page 1 and moves the centring back to that page's object.
  grid->centerOnChild->CenterOn(info->builtPages[3]->transform());
  grid->scrollView->onDragFinished.Invoke();
  t.Frames(1);
  EXPECT_TRUE(Shown(grid->btnPageR));
  EXPECT_TRUE(Shown(grid->btnPageL));
  EXPECT_EQ(info->currentPageIndex, 1);
  EXPECT_EQ(grid->centerOnChild->centeredObject(), info->builtPages[1]->gameObject());
  // With no drag going on, centring page 0 changes the current page at once; no frame is run
  // before the check.
  grid->centerOnChild->CenterOn(info->builtPages[0]->transform());
  EXPECT_EQ(info->currentPageIndex, 0);
}

TEST_F(UI_PageSystemTest, TilesPerPageFollowThePanelWidth) {
  struct Case {
    float width;
    // The table pairs what goes in with the resulting tiles per page and line limit. At 4096 the
    // factor is 4096/2048 = 2, so 6 becomes 12. At 3000 with two lines, 4.39 is cut to 4 per line,
    // and 4 × 2 = 8.
    int rowLimit, rows, columns;
    int perPage, rowLimitAfter;
  } cases[] = {
      {1000, 0, 0, 0, 6, 0},   // narrow: unchanged
      {4096, 1, 0, 0, 12, 1},  // wide: doubled
      {3000, 3, 2, 0, 8, 4},   // 3 × 3000/2048 = 4.39 per line, two lines
      {3000, 3, 2, 2, 6, 3},   // both line limits set: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The settings are written anew in every round because building the grid may change them: the
    // third row leaves the line limit at 4, not the 3 it began with.
    info->pageGridRowLimit = c.rowLimit;
    info->pageMaxHorizontalRows = c.rows;
    info->pageMaxVerticalColumns = c.columns;
    info->itemCountPerPage = 6;
    // The width is set on the template, as each Create makes its grid from a fresh copy of it.
    gridTemplate->GetComponent<UI_PageSystem>()->panelPageSystem->width = c.width;
    Create(13);
    EXPECT_EQ(info->itemCountPerPagePerRes(), c.perPage);
    EXPECT_EQ(info->pageGridRowLimit, c.rowLimitAfter);
  }
  info->pageGridRowLimit = 0;
  info->pageMaxHorizontalRows = 0;
  gridTemplate->GetComponent<UI_PageSystem>()->panelPageSystem->width = 1000;
  // Back at the narrow width the six items a page from the loop still apply: 13 records fill two
  // pages and put one on a third.
  Create(13);
  EXPECT_EQ(info->totalPageCount(), 3);
  EXPECT_EQ(CounterText(), "1/3");
}

TEST_F(UI_PageSystemTest, PagesHoldTheirIndicesWithAndWithoutAFirstObject) {
  info->itemCountPerPage = 5;
  Create(20);
  info->NextPage();
  t.Frames(2);
  // Page 1 starts at 1 × 5, so it holds the records 5 to 9.
  EXPECT_EQ(Indices(1), (std::vector<int>{5, 6, 7, 8, 9}));
  auto tiles = info->GetPageItemAssets<UI_Trade_Item>();
  // After one step the pages 0, 1 and 2 hold tiles, three times five. They come in page order, so
  // tiles[5] is the first tile of page 1 and shows record 5.
  ASSERT_EQ(tiles.size(), 15u);
  EXPECT_EQ(tiles[5]->purchasedItemInfo, records[5]);
  EXPECT_EQ(tiles[5]->index, 5);

  // The first object takes one place on page 0 and pushes every record back by one: page 0 ends
  // with record 3 and page 1 begins with 4. The 21 tiles no longer fit on four pages of five.
  info->firstObjectInList = Engine::GameObject::CreateTemplate("First");
  Create(20);
  info->NextPage();
  t.Frames(2);
  EXPECT_EQ(Indices(0), (std::vector<int>{-1, 0, 1, 2, 3}));
  EXPECT_EQ(Indices(1), (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(info->totalPageCount(), 5);  // 21 tiles
}

TEST_F(UI_PageSystemTest, SearchKeepsOnlyMatchingTilesAndRefusesAListOfAnotherLength) {
  Create(10);
  // A count of zero after the set-up makes sure that the message counted next comes from the
  // shortened list.
  EXPECT_EQ(t.log().Count("Search Item count has changed. This should only happen when a purchase is made or items "
                          "is traded for. Kicking out."),
            0u);
  // Nine of the ten entries are copied. Search refuses a list whose length differs from the one it
  // knows and leaves its earlier result of ten untouched.
  std::vector<UI_SearchItem::SearchItem> shorter(info->allSearchItems.begin(), info->allSearchItems.end() - 1);
  info->Search(shorter, false, 0);
  EXPECT_EQ(t.log().Count("Search Item count has changed. This should only happen when a purchase is made or items "
                          "is traded for. Kicking out."),
            1u);
  EXPECT_EQ(info->searchedSearchItems.size(), 10u);

  // The update marks the entries that match and removes none, so the list keeps its length and
  // Search accepts it. The lower-case word also finds "Hat", so case does not count.
  UI_SearchItem::UpdateSearchItems(info->allSearchItems, "hat", "");
  info->Search(info->allSearchItems, false, 0);
  t.Frames(8);
  // Five of the ten names contain the word, which makes one full page and one with a single tile.
  EXPECT_EQ(info->totalPageCount(), 2);
  std::vector<std::string> names;
  for (UI_Trade_Item* shown : info->GetPageItemAssets<UI_Trade_Item>()) names.push_back(shown->purchasedItemInfo->def->defID);
  EXPECT_EQ(names, (std::vector<std::string>{"100", "102", "104", "106", "108"}));
}

// The grid over the inventory the fake server gives at log-in (one item per def and colour set,
// inventory ids down from 9999, the chart's last def first): ten hats and scarves, two of them in
// two colour sets, make twelve items, three pages of four. Swipes page through it, building the
// neighbours and dropping the page left behind; a search for a def's name keeps its two tiles.
TEST_F(UI_PageSystemTest, TheFakeServersLogInInventoryPagesBySwipesAndSearchesByName) {
  std::vector<std::shared_ptr<BaseDef>> catalogue;
  std::vector<std::pair<std::string, std::string>> names;
  for (int i = 0; i < 10; ++i) {
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = std::to_string(700 + i);
    def->localizedNameID = "n" + def->defID;
    def->colorDefIDs = {{"c1", "c2", "c3", "c4"}};
    // Only the defs 702 and 707 get a second colour set; as each set becomes an item of its own,
    // ten defs make 12 items.
    if (i == 2 || i == 7) def->colorDefIDs.push_back({"d1", "d2", "d3", "d4"});
    names.emplace_back(def->localizedNameID, (i % 2 == 0 ? "Hat " : "Scarf ") + std::to_string(i));
    catalogue.push_back(def);
  }
  UseTexts(names);
  // The source is a static function that refers to a local list, so it is taken away again below,
  // once the log-in has used it and before the list goes out of scope. Other kinds of inventory
  // get an empty list.
  FakeServerManager::catalogue = [&catalogue](InventoryType kind) {
    return kind == InventoryType::AvatarAccessory ? catalogue : std::vector<std::shared_ptr<BaseDef>>{};
  };
  auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
  UserInfo::Me::SetUser(me);
  auto* server = Engine::GameObject::Create("FakeServer")->AddComponent<FakeServerManager>();
  // Two is the largest number of colour sets a def has here, so neither 702 nor 707 loses one.
  server->MAX_COLORS_PER_AVT_ACC = 2;
  server->Login("kid", "unused");
  t.Frames(3);
  FakeServerManager::catalogue = nullptr;
  const std::vector<std::shared_ptr<ClothingInfo>>& given = me->avatarAccessories();
  ASSERT_EQ(given.size(), 12u) << t.log().Dump();

  PageSystemInfo::CreatePageSystem(info, given, 0);
  t.Frames(8);
  UI_PageSystem* grid = info->pageSystemCloned.get();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(info->totalPageCount(), 3);
  EXPECT_EQ(CounterText(), "1/3");
  // Def id and inventory id are joined, because the def alone could not tell the two colour sets
  // of one accessory apart.
  auto shownDefs = [this] {
    std::vector<std::string> ids;
    for (UI_Trade_Item* shown : info->GetPageItemAssets<UI_Trade_Item>())
      ids.push_back(shown->purchasedItemInfo->def->defID + "/" + std::to_string(shown->purchasedItemInfo->invId));
    return ids;
  };
  // The inventory ids fall by one per item while the defs run backwards. Def 707 takes both 9997
  // and 9996, so 706 follows with 9995 and opens the second page.
  EXPECT_EQ(shownDefs(), (std::vector<std::string>{"709/9999", "708/9998", "707/9997", "707/9996", "706/9995",
                                                   "705/9994", "704/9993", "703/9992"}))
      << "the last def first, each colour set its own item; tiles on the current page and the next";
  // A swipe: the finger drags the pages and lets go with the next page centred.
  auto swipeTo = [&](int builtSlot) {
    grid->scrollView->onDragStarted.Invoke();
    t.Frames(1);
    grid->centerOnChild->CenterOn(info->builtPages[static_cast<size_t>(builtSlot)]->transform());
    grid->scrollView->onDragFinished.Invoke();
    t.Frames(2);
  };
  swipeTo(1);
  EXPECT_EQ(info->currentPageIndex, 1);
  EXPECT_EQ(CounterText(), "2/3");
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{0, 1, 2}));
  swipeTo(2);
  EXPECT_EQ(info->currentPageIndex, 2);
  EXPECT_EQ(CounterText(), "3/3");
  EXPECT_FALSE(Shown(grid->btnPageR));
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{0, 1, 2}));
  // The last page is exactly full: 12 items at four a page leave the records 8 to 11 for it.
  EXPECT_EQ(Indices(2), (std::vector<int>{8, 9, 10, 11}));
  EXPECT_EQ(shownDefs(), (std::vector<std::string>{"706/9995", "705/9994", "704/9993", "703/9992", "702/9991",
                                                   "702/9990", "701/9989", "700/9988"}))
      << "page 0, two pages behind, drops its tiles";

  // Only def 702 is named "Hat 2", and its two colour sets carry the same name, so one search word
  // pair leaves two tiles on one page.
  UI_SearchItem::UpdateSearchItems(info->allSearchItems, "hat 2", "");
  info->Search(info->allSearchItems, false, 0);
  t.Frames(8);
  EXPECT_EQ(info->totalPageCount(), 1);
  EXPECT_EQ(shownDefs(), (std::vector<std::string>{"702/9991", "702/9990"})) << "both colour sets of the hat";
  // The local user and the stored users are global, so both are cleared before the next test.
  UserInfo::Me::SetUser(nullptr);
  UserInfo::Clear();
}

TEST_F(UI_PageSystemTest, AShrunkListIsBuiltAgainAroundItsLastPage) {
  Create(40, 5);
  ASSERT_EQ(BuiltPageNumbers(), (std::vector<int>{4, 5, 6}));
  // The first 32 of 40 records go, leaving eight on two pages. The current index 5 now lies beyond
  // the end, and Refresh must pull it back to 1 and rebuild the pages around it.
  for (int i = 0; i < 32; ++i) info->RemoveItem(records[static_cast<size_t>(i)]);
  info->Refresh();
  t.Frames(2);
  EXPECT_EQ(info->currentPageIndex, 1);
  EXPECT_EQ(BuiltPageNumbers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(CounterText(), "2/2");
  // A step back shows that the rebuilt grid can still be paged and is not left at a stale index.
  info->PriorPage();
  t.Frames(2);
  EXPECT_EQ(info->currentPageIndex, 0);
}

TEST_F(UI_PageSystemTest, StoreWindowBuildsStoreTilesAndIgnoresOtherTemplates) {
  // A shop window on the info turns the grid into a store: it then fills tiles with UI_ShopItem
  // and passes over templates that lack it.
  info->shopWindow = ChildWith<KVRTWindow>("Shop", nullptr);
  Engine::GameObject* shopTile = Engine::GameObject::CreateTemplate("ShopTile");
  shopTile->AddComponent<UI_ShopItem>();
  records = Records(3);
  std::vector<std::shared_ptr<PurchasableDef>> defs;
  // The cast gives another view of the same object, so the tiles' defs can be compared with these
  // by pointer.
  for (const auto& r : records) defs.push_back(std::dynamic_pointer_cast<PurchasableDef>(r->def));
  PageSystemInfo::CreatePageSystem(info, defs, shopTile, 0);
  t.Frames(8);
  auto tiles = info->GetPageItemAssets<UI_ShopItem>();
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[2]->purchasableDef, defs[2]);
  info->RefreshShopItem();
  // The refresh reaches the tiles that already stand; the pointers taken before it remain valid.
  EXPECT_EQ(tiles[0]->refreshes, 1);

  PageSystemInfo::CreatePageSystem(info, records, 0);  // trade tiles under a store window
  t.Frames(8);
  EXPECT_TRUE(info->GetPageItemAssets<UI_Trade_Item>().empty());
}

TEST_F(UI_PageSystemTest, ForceDestroyRemovesTheGridAndCallsBack) {
  Create(10);
  // The flag starts as false and takes the callback's value, so it turns true only if the callback
  // ran and reported success.
  bool done = false;
  info->ForceDestroy([&done](bool ok) { done = ok; });
  t.Frames(4);
  EXPECT_TRUE(done);
  // The reference tests as false once the grid is destroyed. The info itself lives on,
  // uninitialised, and answers a late Refresh with a logged message.
  EXPECT_FALSE(info->pageSystemCloned);
  EXPECT_FALSE(info->initialized());
  info->Refresh();
  EXPECT_EQ(t.log().Count("Refresh should happen after setup."), 1u);
}

// A grid without a parent is a fault of the set-up; a parent gone while the template loads is a
// window closed meanwhile: the grid is dropped either way, quietly in the second case.
TEST_F(UI_PageSystemTest, AGridWithoutItsParentIsDroppedAndOnlyAMissingOneIsLogged) {
  struct Case {
    const char* name;
    bool parentGoesWhileLoading;
    size_t errors;
  } cases[] = {{"never set", false, 1u}, {"gone while loading", true, 0u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.log().Clear();
    // A copy is used so that the fixture's own info keeps its parent. The copied grid reference is
    // cleared, because the test must see whether this info gets a grid of its own.
    auto other = std::make_shared<PageSystemInfo>(*info);
    other->pageSystemCloned = nullptr;
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    other->pageSystemParent = c.parentGoesWhileLoading ? owner->transform() : nullptr;
    records = Records(3);
    PageSystemInfo::CreatePageSystem(other, records, 0);
    // The owner is destroyed in both rows before any frame runs. In the first row nothing refers
    // to it, so only the second loses a parent it had at the start.
    Engine::Object::DestroyImmediate(owner);
    t.Frames(8);
    EXPECT_FALSE(other->pageSystemCloned);
    EXPECT_EQ(t.log().Count("No Parent setup for PageSystem"), c.errors) << t.log().Dump();
  }
}

TEST_F(UI_PageSystemTest, CreatingUnderAParentWithAGridDestroysTheOlderOne) {
  Create(10);
  // The copy keeps the same parent, and that is what brings the two grids into conflict; the infos
  // themselves are separate.
  auto other = std::make_shared<PageSystemInfo>(*info);
  other->pageSystemCloned = nullptr;
  // An engine reference is kept and not a plain pointer, since it can be asked after the object's
  // destruction whether the grid still exists.
  Engine::Ref<UI_PageSystem> first = info->pageSystemCloned;
  PageSystemInfo::CreatePageSystem(other, records, 0);
  t.Frames(8);
  EXPECT_FALSE(first);
  EXPECT_TRUE(other->pageSystemCloned);
}

}  // namespace
