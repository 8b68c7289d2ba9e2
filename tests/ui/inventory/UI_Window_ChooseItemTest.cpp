// The item chooser, the grow-up confirmation and the egg hatching stage window on a live window
// manager: the chooser's pages of six tiles with their counter and page buttons, a tile's press
// handing its record to the caller, the close action on closing, and a closing while the window
// loads; the confirmation's confirm button answering once without cancelling, and any other close
// cancelling; the stage window's content and ledger button following the stage's reveal and the
// ledger window, its hatch button asking the stage, and its close closing the ledger.
#include "ui/inventory/UI_Window_ChooseItem.h"

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/InventoryItemInfo.h"
#include "engine/VirtualCamera.h"
#include "ui/customize/UI_Window_EggHatchingStage.h"
#include "ui/customize/UI_Window_GrowUpConfirm.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "world/machines/DinoEggHatchingStage.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

using Engine::GameObject;
using Items = std::vector<std::shared_ptr<InventoryItemInfo>>;

// Creates an object under a parent without keeping its world position, so its local placement
// stays as created.
GameObject* ChooserChild(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

Engine::UIButton* ChooserButton(const std::string& name, GameObject* parent) {
  return ChooserChild(name, parent)->AddComponent<Engine::UIButton>();
}

// Registers hand-built templates for the three windows under test and for the ledger. The tests
// then open them through their static functions, so every window goes through the manager's
// loading and arrives some frames later.
class ChooserWindowTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    // The core has to run before templates are added, since the windows are loaded through its
    // manager.
    StartCore();
    UI_Window_ChooseItem* window = AddTemplate<UI_Window_ChooseItem>(UI_Window_ChooseItem::_windowId);
    GameObject* root = window->gameObject();
    window->grid = ChooserChild("Grid", root)->AddComponent<Engine::UIGrid>();
    window->labelTitle = ChooserChild("Title", root)->AddComponent<Engine::UILabel>();
    window->labelPageCounter = ChooserChild("PageCounter", root)->AddComponent<Engine::UILabel>();
    window->buttonNext = ChooserButton("btn_next", root);
    window->buttonPrev = ChooserButton("btn_prev", root);
    // The chooser receives only a pointer from `get()`, while the fixture's `tile_` keeps the
    // reference, so the tile template lasts beyond SetUp. It has a button next to the chooser
    // component so that tests can press it.
    tile_ = GameObject::CreateTemplate("ChooseItemTile");
    tile_->AddComponent<Engine::UIButton>();
    tile_->AddComponent<UI_Btn_ChooseItem>();
    window->itemTemplate = tile_.get();

    UI_Window_GrowUpConfirm* confirm = AddTemplate<UI_Window_GrowUpConfirm>(UI_Window_GrowUpConfirm::_windowId);
    confirm->buttonConfirm = ChooserButton("btn_growup", confirm->gameObject());
    confirm->buttonClose = ChooserButton("btn_close", confirm->gameObject());

    UI_Window_EggHatchingStage* stageWindow = AddTemplate<UI_Window_EggHatchingStage>(UI_Window_EggHatchingStage::_windowId);
    GameObject* content = ChooserChild("Content", stageWindow->gameObject());
    // The stage window hides this child instead of itself, so the window object stays active and
    // can show its content again when a reveal ends.
    stageWindow->_depthTransform = content->transform();
    stageWindow->buttonHatch = ChooserButton("btn_HatchEgg", content);
    // The ledger group sits inside the content, so it disappears with the content but also has an
    // active flag of its own, which the tests check separately.
    stageWindow->groupLedger = ChooserChild("Ledger", content);
    stageWindow->buttonLedger = ChooserButton("btn_Ledger", stageWindow->groupLedger.get());
    // A plain probe window is registered under the ledger's id, giving the ledger button something
    // to open and the manager something to find.
    AddTemplate<uitest::ProbeWindow>(UI_Window_EggHatchingStage::kLedgerWindowId);
    // The list of opened highlights is static and would otherwise carry entries over from another
    // test.
    UI_Window_ItemHighlight::Opened().clear();
  }
  void TearDown() override {
    // Windows are closed first and given frames to finish, and only then is the static state
    // reset. A close can still run the caller's cancel action, so resetting earlier would drop it.
    UI_Window_ChooseItem::CloseWindow();
    UI_Window_GrowUpConfirm::CloseWindow();
    UI_Window_EggHatchingStage::CloseWindow();
    t.Frames(4);
    UI_Window_GrowUpConfirm::Reset();
    UI_Window_EggHatchingStage::Reset();
    UI_Window_ItemHighlight::Opened().clear();
  }
  // Ids start at 101, so the position in the list can be read from the id: 113 is the thirteenth
  // item.
  static Items Numbered(int count) {
    Items items;
    for (int i = 1; i <= count; ++i) {
      auto item = std::make_shared<InventoryItemInfo>();
      item->invId = 100 + i;
      items.push_back(item);
    }
    return items;
  }
  // The inventory ids of the tiles shown, in grid order.
  static std::vector<int32_t> Shown(UI_Window_ChooseItem* window) {
    std::vector<int32_t> ids;
    Engine::Transform* grid = window->grid->transform();
    for (int i = 0; i < grid->childCount(); ++i) {
      auto* tile = grid->GetChild(i)->gameObject()->GetComponent<UI_Btn_ChooseItem>();
      // A child without the component or without a record is listed as -1, so a stray object in
      // the grid fails the comparison instead of being passed over.
      ids.push_back(tile && tile->info() ? tile->info()->invId : -1);
    }
    return ids;
  }

  Engine::Ref<GameObject> tile_;
};

TEST_F(ChooserWindowTest, PagesOfSixTilesWhosePressHandsTheRecordToTheCaller) {
  std::vector<int32_t> chosen;
  int closed = 0;
  // Thirteen records at six to a page make three pages: six, six and one.
  UI_Window_ChooseItem::OpenWindowChooseFromInventoryItemList(
      "Pick one", Numbered(13), [&](std::shared_ptr<InventoryItemInfo> item) { chosen.push_back(item->invId); }, 4,
      [&] { ++closed; });
  // Opening is not immediate; the window has to load, so the instance is read only after some
  // frames.
  t.Frames(4);
  UI_Window_ChooseItem* window = UI_Window_ChooseItem::instance();
  ASSERT_NE(window, nullptr) << t.log().Dump();
  EXPECT_EQ(window->labelTitle->text, "Pick one");
  struct Page {
    std::vector<int32_t> ids;
    const char* counter;
    bool next, prev;
  };
  const std::vector<Page> pages = {{{101, 102, 103, 104, 105, 106}, "1/3", true, false},
                                   {{107, 108, 109, 110, 111, 112}, "2/3", true, true},
                                   {{113}, "3/3", false, true}};
  for (size_t p = 0; p < pages.size(); ++p) {
    // The opening already shows the first page, so the button is pressed only from the second pass
    // on.
    if (p > 0) {
      ASSERT_TRUE(window->buttonNext->Click());
    }
    // The tiles are read a frame after the page changes.
    t.Frames(1);
    EXPECT_EQ(Shown(window), pages[p].ids) << "page " << p + 1;
    EXPECT_EQ(window->labelPageCounter->text, pages[p].counter);
    EXPECT_EQ(window->buttonNext->isEnabled, pages[p].next) << "page " << p + 1;
    EXPECT_EQ(window->buttonPrev->isEnabled, pages[p].prev) << "page " << p + 1;
  }
  ASSERT_TRUE(window->buttonPrev->Click());
  t.Frames(1);
  EXPECT_EQ(Shown(window), pages[1].ids) << "back a page";

  Engine::Transform* grid = window->grid->transform();
  // The second page starts at 107, so the child at index 2 holds 109. This shows that a tile hands
  // over the record of the current page, not the one at that index in the whole list.
  ASSERT_TRUE(grid->GetChild(2)->gameObject()->GetComponent<Engine::UIButton>()->Click());
  EXPECT_EQ(chosen, (std::vector<int32_t>{109}));
  EXPECT_EQ(closed, 0) << "a choice leaves the window to its caller";
  EXPECT_TRUE(UI_Window_ChooseItem::hasInstance);

  // The close action runs when the window closes, not when a choice is made, so the count goes
  // from 0 to 1 only here.
  UI_Window_ChooseItem::CloseWindow();
  t.Frames(4);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(UI_Window_ChooseItem::hasInstance);
  EXPECT_EQ(UI_Window_ChooseItem::instance(), nullptr);
}

TEST_F(ChooserWindowTest, AWindowClosedOnTheManagersCloseAllEndsTheOpening) {
  UI_Window_ChooseItem::OpenWindowChoosePetToken(Numbered(1), [](std::shared_ptr<InventoryItemInfo>) {});
  t.Frames(4);
  ASSERT_NE(UI_Window_ChooseItem::instance(), nullptr) << t.log().Dump();
  // The manager closes the window without going through the chooser's own CloseWindow, so the
  // chooser has to clear its static flag and instance from the window's closing itself.
  KVRTWindowManager::CloseAll(true, nullptr);
  t.Frames(4);
  EXPECT_FALSE(UI_Window_ChooseItem::hasInstance) << "nothing stays covered by a chooser that is gone";
  EXPECT_EQ(UI_Window_ChooseItem::instance(), nullptr);
}

TEST_F(ChooserWindowTest, AChooserClosedWhileLoadingClosesAsItArrivesAndAReopeningShowsTheLastList) {
  // Loads are held back so that the close can come between the request and the window's arrival.
  holdLoads = true;
  int closed = 0;
  UI_Window_ChooseItem::OpenWindowChooseFromInventoryItemList("First", Numbered(2), nullptr, 4, [&] { ++closed; });
  t.Frames(1);
  // There is no window to close yet. The request has to be remembered and applied when the load
  // completes, or the chooser would appear after its caller had dismissed it.
  UI_Window_ChooseItem::CloseWindow();
  ReleaseHeld();
  t.Frames(4);
  EXPECT_EQ(UI_Window_ChooseItem::instance(), nullptr) << t.log().Dump();
  EXPECT_EQ(closed, 0) << "the closed opening was never set up";

  UI_Window_ChooseItem::OpenWindowChooseFromInventoryItemList("Second", Numbered(1), nullptr, 4);
  t.Frames(1);
  // The second request comes one frame after the first and before the held load is released. The
  // window that arrives must use the latest title and list, "Third" with three records, and not
  // those that started the load.
  UI_Window_ChooseItem::OpenWindowChooseFromInventoryItemList("Third", Numbered(3), nullptr, 4);
  ReleaseHeld();
  t.Frames(4);
  UI_Window_ChooseItem* window = UI_Window_ChooseItem::instance();
  ASSERT_NE(window, nullptr) << t.log().Dump();
  EXPECT_EQ(window->labelTitle->text, "Third");
  EXPECT_EQ(Shown(window), (std::vector<int32_t>{101, 102, 103}));
}

TEST_F(ChooserWindowTest, TheGrowUpConfirmationAnswersOnceByItsButtonOrItsClose) {
  struct Case {
    const char* press;
    int confirms, cancels;
  };
  // Confirming also closes the window, so the first case shows that this close does not count as a
  // cancel. In the second case the close button gives one cancel and no confirm.
  for (const Case& c : {Case{"btn_growup", 1, 0}, Case{"btn_close", 0, 1}}) {
    int confirms = 0, cancels = 0;
    // The counters are captured by reference, which works because each pass ends with the window
    // closed, before they go out of scope.
    UI_Window_GrowUpConfirm::OpenWindow([&] { ++confirms; }, [&] { ++cancels; });
    t.Frames(4);
    UI_Window_GrowUpConfirm* window = UI_Window_GrowUpConfirm::instance();
    ASSERT_NE(window, nullptr) << t.log().Dump();
    Engine::UIButton* button = std::string(c.press) == "btn_growup" ? window->buttonConfirm.get() : window->buttonClose.get();
    ASSERT_TRUE(button->Click());
    t.Frames(4);
    EXPECT_EQ(confirms, c.confirms) << c.press;
    EXPECT_EQ(cancels, c.cancels) << c.press;
    EXPECT_EQ(UI_Window_GrowUpConfirm::instance(), nullptr) << c.press;
    EXPECT_FALSE(UI_Window_GrowUpConfirm::IsOpen()) << c.press;
  }
}

TEST_F(ChooserWindowTest, TheGrowUpConfirmWithoutAConfirmActionStaysOpen) {
  // The window is still open when the test body ends, so the counter is shared with the callback;
  // a local captured by reference would be gone by the time TearDown closes the window.
  auto cancels = std::make_shared<int>(0);  // the close at tear-down still cancels
  UI_Window_GrowUpConfirm::OpenWindow(nullptr, [cancels] { ++*cancels; });
  t.Frames(4);
  UI_Window_GrowUpConfirm* window = UI_Window_GrowUpConfirm::instance();
  ASSERT_NE(window, nullptr) << t.log().Dump();
  // Without an action the press is ignored entirely: no close, no cancel, and the window is not
  // marked as confirmed.
  window->BtnCLicked_Confirm();
  t.Frames(4);
  EXPECT_EQ(UI_Window_GrowUpConfirm::instance(), window);
  EXPECT_FALSE(window->confirmed());
  EXPECT_EQ(*cancels, 0);
}

TEST_F(ChooserWindowTest, TheEggStageWindowFollowsTheRevealAndTheLedgerAndAsksTheStageForEggs) {
  GameObject* stageObject = GameObject::Create("HatchingStage");
  auto* stage = stageObject->AddComponent<DinoEggHatchingStage>();
  // The stage's reveal camera is the signal the window follows: while it is enabled, a reveal
  // counts as running.
  stage->cameraViewLocalHatch = ChooserChild("RevealCamera", stageObject)->AddComponent<Engine::VirtualCamera>();
  t.Frames(2);  // the stage starts: its reveal camera off
  UI_Window_EggHatchingStage::OpenWindow(stage);
  // IsOpen is already true here although no instance exists yet, so callers can tell that an
  // opening is under way.
  EXPECT_TRUE(UI_Window_EggHatchingStage::IsOpen()) << "open while it loads";
  t.Frames(4);
  UI_Window_EggHatchingStage* window = UI_Window_EggHatchingStage::instance();
  ASSERT_NE(window, nullptr) << t.log().Dump();
  EXPECT_EQ(window->stage(), stage);
  GameObject* content = window->_depthTransform->gameObject();
  GameObject* ledger = window->groupLedger.get();

  struct Step {
    // The content shows whenever no reveal runs; the ledger group also needs the ledger window to
    // be closed. The steps cover all four combinations and then return to the first, to show that
    // both come back.
    const char* what;
    bool revealing, ledgerOpen;
    bool contentShown, ledgerShown;
  };
  for (const Step& s : {Step{"the stage alone", false, false, true, true},
                        Step{"a reveal runs", true, false, false, false},
                        Step{"the ledger is open", false, true, true, false},
                        Step{"a reveal with the ledger open", true, true, false, false},
                        Step{"both over", false, false, true, true}}) {
    stage->cameraViewLocalHatch->SetEnabled(false);
    t.Frames(1);  // the content shows again, so that its ledger button can be pressed
    // The fourth step starts with the ledger still open from the third. Its button is hidden then
    // and could not be pressed, so the press is skipped when the manager already has the window.
    if (s.ledgerOpen && !KVRTWindowManager::GetWindow(UI_Window_EggHatchingStage::kLedgerWindowId)) {
      ASSERT_TRUE(window->buttonLedger->Click()) << s.what;
      t.Frames(4);
    }
    if (!s.ledgerOpen) KVRTWindowManager::CloseWindow(UI_Window_EggHatchingStage::kLedgerWindowId, false, true);
    // The reveal is switched on last, after the ledger has been opened or closed, because it hides
    // the button needed to open the ledger.
    stage->cameraViewLocalHatch->SetEnabled(s.revealing);
    t.Frames(4);
    EXPECT_EQ(content->activeSelf(), s.contentShown) << s.what;
    // The ledger group is checked by its own flag, which a hidden parent does not change, so the
    // window must switch it off itself during a reveal.
    EXPECT_EQ(ledger->activeSelf(), s.ledgerShown) << s.what;
  }

  // Without eggs and without an excavator the hatch button explains how to get one.
  ASSERT_TRUE(window->buttonHatch->Click());
  EXPECT_EQ(UI_Window_ItemHighlight::Opened(), (std::vector<std::string>{"71661"}));
  // During a reveal the stage offers nothing.
  stage->cameraViewLocalHatch->SetEnabled(true);
  // The handler is called directly, so it is the stage's refusal that is tested and not the hidden
  // button. The one entry left is from the press before.
  window->BtnClicked_Hatch();
  EXPECT_EQ(UI_Window_ItemHighlight::Opened().size(), 1u);
  stage->cameraViewLocalHatch->SetEnabled(false);

  // Closing the window closes an open ledger.
  ASSERT_TRUE(window->buttonLedger->Click());
  t.Frames(4);
  ASSERT_NE(KVRTWindowManager::GetWindow(UI_Window_EggHatchingStage::kLedgerWindowId), nullptr) << t.log().Dump();
  UI_Window_EggHatchingStage::CloseWindow();
  // The ledger closes as a consequence of the stage window closing, so the test waits longer here
  // and then checks that both are gone.
  t.Frames(30);
  EXPECT_EQ(UI_Window_EggHatchingStage::instance(), nullptr);
  EXPECT_FALSE(UI_Window_EggHatchingStage::IsOpen());
  EXPECT_EQ(KVRTWindowManager::GetWindow(UI_Window_EggHatchingStage::kLedgerWindowId), nullptr) << t.log().Dump();
}

TEST_F(ChooserWindowTest, AnEggStageWindowWithoutItsStageHidesItsContentAndHatchesNothing) {
  // A null stage is accepted: the window still loads and opens, but it has nothing to follow, so
  // the content and the ledger group are both switched off.
  UI_Window_EggHatchingStage::OpenWindow(nullptr);
  t.Frames(4);
  UI_Window_EggHatchingStage* window = UI_Window_EggHatchingStage::instance();
  ASSERT_NE(window, nullptr) << t.log().Dump();
  EXPECT_FALSE(window->_depthTransform->gameObject()->activeSelf());
  EXPECT_FALSE(window->groupLedger->activeSelf());
  // With no stage to ask, the press does nothing at all; it does not even show the hint about
  // getting an egg.
  window->BtnClicked_Hatch();
  EXPECT_TRUE(UI_Window_ItemHighlight::Opened().empty());
}

}  // namespace
