// The treasure grid on a recording game-server connection: the start requests by mode and the
// board of the start reply, opened boxes with gems, chests and phantoms, the out-of-keys pause
// and question, the solved end's key conversions and chest presentation, the chests' replies and
// the summary's local credit, the refusals, the analytics by def, and the replies whose indices
// fall outside the game's lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/AnalyticsDef.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/treasuregrid/TreasureHuntChest.h"
#include "minigames/treasuregrid/TreasureHuntInputHandler.h"
#include "minigames/treasuregrid/TreasureHuntKey.h"
#include "minigames/treasuregrid/TreasureHunts_UI_Manager.h"
#include "minigames/treasuregrid/TreasureHuntsAudio.h"
#include "minigames/treasuregrid/TreasureHuntsGame.h"
#include "minigames/treasuregrid/TreasureHuntsGrid.h"
#include "minigames/treasuregrid/TreasureHuntsTutorial.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/connection/RealServerManager.h"
#include "net/wire/XtReader.h"
#include "ui/framework/WindowTestHost.h"

namespace MiniGames::TreasureHunts {
namespace {

using Lines = std::vector<std::string>;

// Four difficulties: 7 × 7 with two chests, 5 × 5 with automatic flagging, and two more.
constexpr const char* kSettings =
    R"({"settings":[{"gridSize":7,"prizeCount":2,"songIndex":1},)"
    R"({"gridSize":5,"prizeCount":0,"enableAutoFlag":true,"songIndex":2},)"
    R"({"gridSize":9,"prizeCount":1},{"gridSize":12,"prizeCount":3,"memberOnly":true}]})";
// The start reply of the 7 × 7 board: seven column hints, then seven row hints.
constexpr const char* kStart7 = "mm%-1%gs%0%14%1%1%0%0%0%0%0%1%1%0%0%0%0%0";

// Plays the server's part by hand: Arrive feeds in a reply line and InGame reads back what the
// game asked for. No request is answered by itself, so a test decides the order of replies.
class TreasureGridTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    AddPopupTemplate("UI_Popup_YesNo");
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    StartCore();
    net_.Start();
    // With a loading manager no room is loading: the router delivers the replies at once.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // The audio records are static, so songs and sounds of an earlier test are dropped first.
    TreasureHuntsAudio::ResetRecordings();
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    // A known balance, against which the summary's credit is measured.
    UserInfo::Me::Gems = 100;
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    auto settings = std::make_shared<GlobalDef>();
    // The game reads its difficulties from the text of this def, so it must be cached before
    // MakeGame runs.
    settings->defID = "81196";
    settings->stringValue = kSettings;
    globals_->CacheDef(settings);
    analyticsCharts_ = Engine::GameObject::Create("analytics charts")->AddComponent<AnalyticsChartData>();
    analyticsCharts_->SetInstance();
    // The three present are the events for a start, a solved puzzle and a quit one.
    for (const char* id : {"82389", "82390", "82391"}) {  // "82392" (failed) is missing
      auto def = std::make_shared<AnalyticsDef>();
      def->defID = id;
      analyticsCharts_->CacheDef(def);
    }
    analytics_ = Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    analytics_->InitInternal();
    // Each event is kept as its def id and value in one text, such as "82389 0", so that whole
    // sequences can be compared.
    analytics_->onEventForTesting = [this](const AnalyticsManager::EventCall& call) {
      events_.push_back(call.defID + " " + std::to_string(call.value));
    };
  }
  void TearDown() override {
    ::MiniGameBase::lastLoadMinigameID.clear();
    // Gems, user and the user list are static and would otherwise reach the next test.
    UserInfo::Me::Gems = 0;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    analytics_->DeinitInternal();
    loading_->DeinitInternal();
    net_.Stop();
  }
  static Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent, bool active = true) {
    Engine::GameObject* c = Engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    c->SetActive(active);
    return c;
  }
  TreasureHuntsGame* MakeGame() {
    Engine::GameObject* root = Engine::GameObject::Create("TreasureGrid");
    // Inactive until the fields and the id of the last loaded game are set, so that nothing starts
    // on a half-wired game.
    root->SetActive(false);
    game_ = root->AddComponent<TreasureHuntsGame>();
    game_->miniGameID = "88100";
    Engine::GameObject* board = Child("Grid", root);
    grid_ = board->AddComponent<TreasureHuntsGrid>();
    grid_->gridHolder = Child("Holder", board)->transform();
    // The template itself stays hidden. The grid fills its holder with boxes made from it, with
    // the flag hidden and the lock showing.
    Engine::GameObject* box = Child("BoxTemplate", board, false);
    auto* lockBox = box->AddComponent<TreasureHuntLockBox>();
    lockBox->flagMarker = Child("Flag", box, false);
    lockBox->lockObject = Child("Lock", box);
    grid_->boxTemplates.emplace_back(box);
    game_->grid = grid_;
    input_ = Child("Input", root)->AddComponent<TreasureHuntInputHandler>();
    game_->inputHandler = input_;
    // Not assigned to a field of the game: the tests read the earned gems through the counter's
    // static function.
    Child("GemCounter", root)->AddComponent<TreasureHuntGemCounter>();
    game_->tutorial = Child("Tutorial", root)->AddComponent<TreasureHuntsTutorial>();
    ui_ = Child("UI", root)->AddComponent<TreasureHunts_UI_Manager>();
    game_->uiManager = ui_;
    game_->chestParent = Child("Chests", root)->transform();
    game_->chestInlet = Child("Inlet", root)->transform();
    Engine::GameObject* keys = Child("Keys", root);
    // Three keys, as many as a start deals, kept in the order in which the tests read them.
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject* k = Child("Key" + std::to_string(i), keys);
      auto* key = k->AddComponent<TreasureHuntKey>();
      key->keyModel = Child("Model", k, false)->transform();
      game_->keys.emplace_back(key);
    }
    ::MiniGameBase::lastLoadMinigameID = "88100";
    root->SetActive(true);
    // Called by hand and in this order, after the root is active.
    game_->MAwake();
    game_->MStart();
    return game_;
  }
  void Seconds(double seconds) {
    // Rounds to whole frames of 0.0625 s, so 2.8 s becomes 45 frames or 2.8125 s. Waits near a
    // limit need a margin of about a frame.
    const int frames = static_cast<int>(seconds / 0.0625 + 0.5);
    for (int i = 0; i < frames; ++i) {
      t.Frames(1);
      // The game's update is driven here, once after each frame. There may be no game, as after a
      // test has destroyed its own.
      if (game_) game_->MUpdate();
    }
  }
  // The line is cut at each "%". Counting from 0, the sub-command is element 2 and its arguments
  // start at element 3, which is how the logged element numbers are meant.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // The "mm" requests without the def id and the signature.
  std::vector<Lines> InGame() const {
    std::vector<Lines> found;
    for (const SentRequest& r : net_.real->requests)
      if (r.command == "mm") {
        EXPECT_EQ(r.parameters.front(), "88100");
        found.emplace_back(r.parameters.begin() + 1, r.parameters.end() - 1);
      }
    return found;
  }
  std::vector<Lines> InGameSince(size_t from) const {
    const std::vector<Lines> all = InGame();
    // The start is limited to the list's size, so a count that is too large gives an empty list
    // instead of iterators past the end.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
  // A 7 × 7 game where boxes (0, 0) to (2, 0) held phantoms, when `phantoms` says so.
  void StartSeven(int phantoms = 0) {
    MakeGame();
    Arrive(kStart7);
    // A result of -1 is a phantom and costs one key, so three phantoms use up all the keys.
    for (int i = 0; i < phantoms; ++i) Arrive("mm%-1%cs%" + std::to_string(i) + "%0%-1%0");
  }
  std::vector<bool> Stolen() const {
    std::vector<bool> stolen;
    for (const auto& key : game_->keys) stolen.push_back(key->isStolen);
    return stolen;
  }

  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
  GlobalChartData* globals_ = nullptr;
  AnalyticsChartData* analyticsCharts_ = nullptr;
  AnalyticsManager* analytics_ = nullptr;
  Lines events_;
  TreasureHuntsGame* game_ = nullptr;
  TreasureHuntsGrid* grid_ = nullptr;
  TreasureHuntInputHandler* input_ = nullptr;
  TreasureHunts_UI_Manager* ui_ = nullptr;
};

TEST_F(TreasureGridTest, TheMenuOpensOnTheGlobalDifficultiesAndTheChoiceSendsGsOrPs) {
  MakeGame();
  // Stops the test here when the settings were not read, because the next lines index the fourth
  // one.
  ASSERT_EQ(game_->Settings().size(), 4u) << t.log().Dump();
  EXPECT_EQ(game_->Settings()[3].gridSize, 12);
  EXPECT_TRUE(game_->Settings()[3].memberOnly);
  EXPECT_EQ(ui_->difficultyCount, 4);
  EXPECT_EQ(TreasureHuntsAudio::currentSongState, TreasureHuntsAudio::MusicPlaying::Menu);
  game_->RequestGameStart(3);
  // Practice mode changes the sub-command from "gs" to "ps". The difficulty is sent the same way.
  game_->practiceModeEnabled = true;
  game_->RequestGameStart(1);
  game_->RequestQuitPuzzle();
  // The menu's opening asks the energy first.
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"ce"}, {"gs", "3"}, {"ps", "1"}, {"qp"}}));
  // The later request wins: difficulty 1 replaces the 3 asked for before it.
  EXPECT_EQ(game_->Difficulty(), 1);
  EXPECT_EQ(game_->AnalyticsState(), TreasureHuntsGame::AnalyticsEvent::Quit);
  Arrive("mm%-1%ce%4");
  EXPECT_EQ(ui_->energy, 4);
}

TEST_F(TreasureGridTest, TheStartReplyBuildsTheBoardFromItsHintsAndDealsThreeKeys) {
  StartSeven();
  ASSERT_TRUE(game_->GameStarted()) << t.log().Dump();
  EXPECT_EQ(grid_->GridSize(), 7);
  ASSERT_EQ(grid_->columnDatas.size(), 7u);
  // Of the 14 hints the first seven belong to the columns and the other seven to the rows.
  EXPECT_EQ(grid_->columnHints, (Lines{"1", "1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(grid_->rowHints, (Lines{"1", "1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(grid_->gridHolder->childCount(), 49);
  // Box (6, 6) of the 10-unit frame: 6 × 10/7 + 5/7 − 5.
  const TreasureHuntLockBox* corner = grid_->GetLockBox(6, 6);
  ASSERT_NE(corner, nullptr);
  // The frame runs from -5 to 5, and a box is 10/7 = 1.4286 wide. The last centre is therefore
  // half a box inside the edge, 5 - 0.7143.
  EXPECT_NEAR(corner->transform()->localPosition().x, 4.2857f, 1e-3f);
  EXPECT_NEAR(corner->transform()->localPosition().z, 4.2857f, 1e-3f);
  EXPECT_NEAR(corner->transform()->localScale().x, 1.4286f, 1e-3f);
  EXPECT_EQ(grid_->GetLockBox(7, 0), nullptr);
  EXPECT_EQ(game_->KeyCount(), 3);
  EXPECT_EQ(game_->Chests().size(), 2u);
  EXPECT_EQ(game_->keys[2]->shows, 1);
  EXPECT_TRUE(input_->InputEnabled());
  EXPECT_EQ(ui_->keyCount, 3);
  EXPECT_EQ(TreasureHuntsAudio::puzzleSolvingSongBeingPlayed, 1);
  EXPECT_EQ(events_, (Lines{"82389 0"}));
  // Automatic flagging (difficulty 1): the lines whose hint needs nothing start flagged; the
  // board of the game before is gone.
  Arrive("mm%-1%gs%1%10%2%0%0%0%0%0%0%0%0%1");
  EXPECT_EQ(grid_->GridSize(), 5);
  EXPECT_EQ(grid_->columnDatas.size(), 5u);
  // The columns read 2 0 0 0 0 and the rows 0 0 0 0 1, so box (0, 4) is the only one whose two
  // lines both need something.
  EXPECT_FALSE(grid_->GetLockBox(0, 4)->Flagged());
  EXPECT_TRUE(grid_->GetLockBox(0, 0)->Flagged()) << "row 0 needs nothing";
  // Both its column and its row need nothing.
  EXPECT_TRUE(grid_->GetLockBox(1, 0)->Flagged());
  EXPECT_TRUE(grid_->GetLockBox(0, 1)->Flagged()) << "row 1 needs nothing";
}

TEST_F(TreasureGridTest, StartRepliesOutsideTheSettingsOrShortOfTheirHintsAreDropped) {
  struct Case {
    const char* reply;
    const char* logged;
  } cases[] = {
      {"mm%-1%gs%4%2%1%1", "Treasure grid \"gs\" reply dropped: difficulty 4 of 4 is out of range"},
      {"mm%-1%gs%-1%2%1%1", "Treasure grid \"gs\" reply dropped: difficulty -1 of 4 is out of range"},
      {"mm%-1%gs%0%16%1%1", "Treasure grid \"gs\" reply dropped: hint count 16 of 2 present is out of range"},
      {"mm%-1%ts%0", "Treasure grid \"ts\" reply dropped: element 4 is missing"},
  };
  // One game takes all the replies in turn, so a dropped one that had left something behind would
  // show in the next case.
  MakeGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Arrive(c.reply);
    EXPECT_TRUE(t.log().Contains(c.logged)) << t.log().Dump();
    EXPECT_FALSE(game_->GameStarted());
    EXPECT_TRUE(grid_->populated.empty());
  }
  // An odd count uses half rounded down for each side; a count below 2 leaves every hint "?".
  Arrive("mm%-1%gs%0%3%2%1%9");
  // 3 / 2 gives one hint a side: "2" for the columns, "1" for the rows, and the 9 is left over.
  EXPECT_EQ(grid_->columnHints, (Lines{"2"}));
  EXPECT_EQ(grid_->rowHints, (Lines{"1"}));
  Arrive("mm%-1%gs%0%1%5");
  // Half of 1 is 0, so neither side gets a hint and the 5 goes unused.
  EXPECT_TRUE(grid_->columnHints.empty());
  EXPECT_TRUE(grid_->rowHints.empty());
  // One entry for each board built, holding its size. The two accepted replies both name
  // difficulty 0, and the dropped ones added nothing.
  EXPECT_EQ(grid_->populated, (std::vector<int32_t>{7, 7}));
}

TEST_F(TreasureGridTest, OpenedBoxesPayGemsFindChestsAndLoseKeysFromTheEnd) {
  StartSeven();
  // The start has already sent requests, so later ones are compared from this count on.
  const size_t before = InGame().size();
  grid_->GetLockBox(2, 4)->Interact();
  grid_->GetLockBox(2, 4)->Interact();  // the same box again: the server answers once per request
  EXPECT_EQ(InGameSince(before), (std::vector<Lines>{{"cs", "2", "4"}, {"cs", "2", "4"}}));
  // The arguments are the box's two indices, the result and a value. Result 0 means gems, and the
  // value is their number.
  Arrive("mm%-1%cs%0%0%0%5");
  EXPECT_EQ(TreasureHuntGemCounter::GemsEarned(), 5);
  EXPECT_TRUE(grid_->GetLockBox(0, 0)->Opened());
  Arrive("mm%-1%cs%1%1%2%3");
  // Results above 0 number the chests from 1, so result 2 is Chests()[1], and the value 3 becomes
  // its rarity.
  EXPECT_TRUE(game_->Chests()[1]->ChestFound());
  EXPECT_EQ(game_->Chests()[1]->rarity, 3);
  EXPECT_FALSE(game_->Chests()[0]->ChestFound());
  // The find is also counted in the hint of the box's column, here column 1.
  EXPECT_EQ(grid_->columnDatas[1]._hint._sum, 1);
  Arrive("mm%-1%cs%3%0%-1%0");
  EXPECT_EQ(game_->KeyCount(), 2);
  // Keys go from the last to the first, so the count and the first free key stay in step.
  EXPECT_EQ(Stolen(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(input_->ignoreTouch);
  Arrive("mm%-1%cs%4%0%-1%0");
  EXPECT_EQ(Stolen(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(ui_->keyCount, 1);
  // An opened box opens no more; a flagged one is not asked for.
  const size_t asked = InGame().size();
  grid_->GetLockBox(0, 0)->Interact();
  // After Flag(false) the box counts as flagged, so the argument is not the wanted state of the
  // flag.
  grid_->GetLockBox(5, 5)->Flag(false);
  grid_->GetLockBox(5, 5)->Interact();
  EXPECT_EQ(InGame().size(), asked);
}

TEST_F(TreasureGridTest, BoxRepliesOutsideTheBoardOrTheChestsAreDroppedWithTheirSubCommand) {
  struct Case {
    const char* reply;
    const char* logged;
  } cases[] = {
      {"mm%-1%cs%7%0%0%5", "Treasure grid \"cs\" reply dropped: box 7, 0 is out of range"},
      {"mm%-1%cs%0%-1%0%5", "Treasure grid \"cs\" reply dropped: box 0, -1 is out of range"},
      {"mm%-1%cs%0%0%3%1", "Treasure grid \"cs\" reply dropped: result 3 of 2 chests is out of range"},
      {"mm%-1%cs%0%0%-2%1", "Treasure grid \"cs\" reply dropped: result -2 of 2 chests is out of range"},
      {"mm%-1%cs%0%0", "Treasure grid \"cs\" reply dropped: element 5 is missing"},
      {"mm%-1%oc%2%False%5", "Treasure grid \"oc\" reply dropped: chest 2 of 2 is out of range"},
  };
  // Indices run from 0 to 6 on this board, and results from -1 to the number of chests, 2. The
  // cases lie just outside these ranges.
  StartSeven();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Arrive(c.reply);
    EXPECT_TRUE(t.log().Contains(c.logged)) << t.log().Dump();
  }
  // Three of the replies name box (0, 0) itself, with a bad result or none. The whole reply has to
  // be checked before the box opens or anything is paid.
  EXPECT_FALSE(grid_->GetLockBox(0, 0)->Opened());
  EXPECT_EQ(TreasureHuntGemCounter::GemsEarned(), 0);
  EXPECT_EQ(game_->KeyCount(), 3);
}

TEST_F(TreasureGridTest, OutOfKeysPausesTheBoardAndAfterThreeSecondsAsksToSpendEnergy) {
  // Three phantoms take the three keys, but the board pauses only on the server's "ook".
  StartSeven(3);
  EXPECT_EQ(game_->KeyCount(), 0);
  Arrive("mm%-1%ook");
  EXPECT_TRUE(TreasureHuntsGame::GamePaused());
  const size_t before = InGame().size();
  grid_->GetLockBox(5, 5)->Interact();
  EXPECT_EQ(InGame().size(), before) << "a paused board opens nothing";
  // The two waits come to 2.8125 s and 3.1875 s, one on each side of the 3 s delay.
  Seconds(2.8);
  EXPECT_EQ(Shown(), nullptr);
  Seconds(0.4);
  ASSERT_NE(Shown(), nullptr) << t.log().Dump();
  EXPECT_EQ(Shown()->_title->text, "Out of Keys!");
  EXPECT_EQ(Shown()->_message->text, "Spend energy to continue?");
  Press("btn_yes");
  // The answer takes effect at once: play resumes and the three keys return without waiting for a
  // reply.
  EXPECT_FALSE(TreasureHuntsGame::GamePaused());
  EXPECT_EQ(InGameSince(before), (std::vector<Lines>{{"cr", "True"}}));
  EXPECT_EQ(game_->KeyCount(), 3);
  EXPECT_EQ(Stolen(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(ui_->keyCount, 3);
  // Lost again: "No" gives up and keeps no key.
  for (int i = 3; i < 6; ++i) Arrive("mm%-1%cs%" + std::to_string(i) + "%0%-1%0");
  EXPECT_EQ(Stolen(), (std::vector<bool>{true, true, true}));
  Arrive("mm%-1%ook");
  Seconds(3.2);
  // The question comes a second time after the same delay, so the first answer has not used it up.
  Press("btn_no");
  EXPECT_EQ(InGameSince(before), (std::vector<Lines>{{"cr", "True"}, {"cr", "False"}}));
  EXPECT_EQ(game_->KeyCount(), 0);
}

TEST_F(TreasureGridTest, APhantomFoundWithNoKeyLeftTakesNone) {
  StartSeven(3);
  Arrive("mm%-1%cs%6%6%-1%0");
  // The count stops at 0 instead of going to -1, while the box still opens and remembers its
  // phantom.
  EXPECT_EQ(game_->KeyCount(), 0);
  EXPECT_TRUE(grid_->GetLockBox(6, 6)->Opened());
  EXPECT_TRUE(grid_->GetLockBox(6, 6)->HeldPhantom());
  EXPECT_EQ(ui_->keyCount, 0);
}

TEST_F(TreasureGridTest, ASolvedPuzzleTurnsTheKeysLeftIntoGemsOneByOneThenPresentsTheChests) {
  // One phantom leaves two keys to convert. The third key is the stolen one.
  StartSeven(1);
  Arrive("mm%-1%cs%1%1%1%2");
  // The first argument says that the puzzle was solved, and the second is the number of gems for
  // each key left.
  Arrive("mm%-1%gf%True%10");
  EXPECT_FALSE(game_->GameStarted());
  EXPECT_FALSE(grid_->GetLockBox(6, 6)->Touchable()) << "the boxes stop reacting";
  EXPECT_TRUE(ui_->preventClose);
  EXPECT_EQ(events_, (Lines{"82389 0", "82390 0"}));
  // The waits are 14 and then 3 frames, so the first key is checked at 0.875 s, still unchanged,
  // and at 1.0625 s, converted.
  Seconds(0.9);
  EXPECT_TRUE(game_->keys[0]->conversions.empty());
  Seconds(0.2);  // 1.1 s
  EXPECT_EQ(game_->keys[0]->conversions, (std::vector<int32_t>{10}));
  EXPECT_TRUE(game_->keys[1]->conversions.empty());
  Seconds(0.35);  // 1.45 s
  EXPECT_EQ(game_->keys[1]->conversions, (std::vector<int32_t>{10}));
  EXPECT_TRUE(game_->keys[2]->conversions.empty()) << "the stolen key turns into nothing";
  Seconds(0.7);  // 2.15 s: the first key's gems have landed
  // A conversion is recorded when it starts, but its gems are counted only on landing, so the
  // counter trails the keys.
  EXPECT_EQ(TreasureHuntGemCounter::GemsEarned(), 10);
  Seconds(1.2);  // 3.35 s
  // Two keys of 10 gems each. The stolen one adds nothing.
  EXPECT_EQ(TreasureHuntGemCounter::GemsEarned(), 20);
  EXPECT_FALSE(game_->Chests()[0]->presented);
  Seconds(0.25);  // 3.6 s
  EXPECT_TRUE(game_->Chests()[0]->presented);
  EXPECT_FALSE(game_->Chests()[1]->presented) << "only found chests are presented";
  // A tap while the chest is still being presented. Requests are counted from after it, so the
  // list below shows what the two later taps send.
  game_->Chests()[0]->Tap();
  const size_t before = InGame().size();
  Seconds(2.4);  // 6.0 s: 0.3 s for the one chest and its 2 s move have passed
  game_->Chests()[0]->Tap();
  game_->Chests()[0]->Tap();
  // Two taps give one request, so a chest is asked for once. The request numbers the chests from
  // 1, so index 0 is sent as "1".
  EXPECT_EQ(InGameSince(before), (std::vector<Lines>{{"oc", "1"}}));
}

TEST_F(TreasureGridTest, AllChestsOpenedShowTheSummaryAndCreditTheGemsTimesTheMultiplierLocally) {
  struct Case {
    AccountType account;
    int32_t multiplier;
  } cases[] = {{AccountType::NonMember, 1}, {AccountType::PremiumMember, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    UserInfo::Me::User()->accountType = c.account;
    // The first case has already credited its gems, so the balance is set back for the second.
    UserInfo::Me::Gems = 100;
    StartSeven();
    Arrive("mm%-1%cs%0%0%1%1");
    Arrive("mm%-1%cs%1%0%0%5");
    // Lost, so the three keys left are not converted. At 10 gems each they would have doubled the
    // 30 expected below.
    Arrive("mm%-1%gf%False%10");
    Arrive("mm%-1%oc%0%False%25");
    // Unlike the request, this reply numbers the chests from 0.
    EXPECT_EQ(game_->Chests()[0]->gemsOpened, (std::vector<int32_t>{25}));
    // Counted before the summary opens, so that a request sent by the summary itself would show.
    const size_t requests = net_.real->requests.size();
    Arrive("mm%-1%aco%False");
    Seconds(0.2);
    // 5 gems from the opened box and 25 from the chest. The multiplier is kept apart from this
    // sum.
    EXPECT_EQ(ui_->summaryGems, 30);
    EXPECT_EQ(ui_->summaryMultiplier, c.multiplier);
    // 130 for the non-member and 160 for the premium member.
    EXPECT_EQ(UserInfo::Me::Gems, 100 + 30 * c.multiplier);
    EXPECT_EQ(TreasureHuntGemCounter::GemsEarned(), 0);
    EXPECT_TRUE(game_->Chests().empty());
    EXPECT_EQ(net_.real->requests.size(), requests) << "the summary's gems are credited without a request";
    // The game is destroyed at once, and the pointer cleared, so that the next case builds its own
    // and Seconds cannot update a dead object.
    Engine::Object::DestroyImmediate(game_->gameObject());
    game_ = nullptr;
  }
}

TEST_F(TreasureGridTest, ALostPuzzleWithoutChestsWaitsForAcoAndItsDelay) {
  StartSeven(1);
  Arrive("mm%-1%gf%False%10");
  // The def for a failed puzzle was left out of the charts in SetUp. The game has to log this and
  // carry on.
  EXPECT_TRUE(t.log().Contains("TreasureHuntsGame Error: AnalyticsDef is null! AnalyticsEvent: Failed"));
  EXPECT_EQ(game_->AnalyticsState(), TreasureHuntsGame::AnalyticsEvent::Failed);
  Seconds(4);
  // The value stays at -1 until a summary is shown, which tells "not shown" apart from a summary
  // of 0 gems.
  EXPECT_EQ(ui_->summaryGems, -1) << "no summary before \"aco\"";
  EXPECT_TRUE(game_->keys[0]->conversions.empty());
  Arrive("mm%-1%aco%True");
  // The two waits end at 1.8125 s and 2.1875 s after "aco", around the summary's delay.
  Seconds(1.8);
  EXPECT_EQ(ui_->summaryGems, -1);
  Seconds(0.4);
  EXPECT_EQ(ui_->summaryGems, 0);
  // Continuing clears the boxes off the board and brings back the menu music.
  ui_->OnContinuePressed();
  Seconds(0.1);
  EXPECT_EQ(grid_->gridHolder->childCount(), 0) << t.log().Dump();
  EXPECT_EQ(TreasureHuntsAudio::currentSongState, TreasureHuntsAudio::MusicPlaying::Menu);
  // A quit puzzle reports the quit.
  Arrive(kStart7);
  // The request marks the game as quit, so the "gf" that follows is reported as a quit and not as
  // a failure, although its first argument is False as well.
  game_->RequestQuitPuzzle();
  Arrive("mm%-1%gf%False%0");
  EXPECT_EQ(events_.back(), "82391 0");
}

TEST_F(TreasureGridTest, RefusedStartsShowTheirPopupAndReturnToTheDifficultyChoice) {
  struct Case {
    const char* reply;
    const char* shown;
  } cases[] = {{"nem", "DisplayNotEnoughMaps"},
               {"nee", "DisplayNotEnoughEnergy"},
               {"nmo", "DisplayNotAMember"},
               {"pd", "DisplayPracticeDenied"}};
  MakeGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Calls and sounds are emptied for each case, so that the first entries belong to this reply.
    ui_->calls.clear();
    TreasureHuntsAudio::played.clear();
    Arrive(std::string("mm%-1%") + c.reply);
    // Stops the test before the two indexed reads when the calls are missing.
    ASSERT_GE(ui_->calls.size(), 2u);
    EXPECT_EQ(ui_->calls[0], c.shown);
    EXPECT_EQ(ui_->calls[1], "EnableDifficultySelectionWindow True");
    // All four refusals share this one sound and play nothing else.
    EXPECT_EQ(TreasureHuntsAudio::played, (Lines{"THnotEnoughResources"}));
  }
}

}  // namespace
}  // namespace MiniGames::TreasureHunts
