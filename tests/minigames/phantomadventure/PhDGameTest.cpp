// The phantom adventure's game on a core with the window manager and a recording game-server
// connection: the start reply's tree states, harvests and a new day, phantom attacks with and
// without enough paint seeds, a battle won through the arena's tap buttons, the revive offer and
// its answers, death and respawn, the rewards, the wheel, the salesmen's places and "kick".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/TravelingSalesmanChartData.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/phantomadventure/BattleArena.h"
#include "minigames/phantomadventure/PhDDirectorFlag.h"
#include "minigames/phantomadventure/PhDEnemyPhantom.h"
#include "minigames/phantomadventure/PhDGame.h"
#include "minigames/phantomadventure/PhDPaintSeedTree.h"
#include "minigames/phantomadventure/PhDPresentation.h"
#include "minigames/phantomadventure/PhDWall.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "net/wire/XtReader.h"
#include "ui/framework/WindowTestHost.h"
#include "world/TravelingSalesman.h"

namespace MiniGames::PhD {
namespace {

using Lines = std::vector<std::string>;
using Engine::GameObject;

// The three active levels are the ones whose trees the tests check. The wall leading to 1455 takes
// its two kills from here, so changing this text changes what the harvest and wall tests expect.
constexpr const char* kTuning = R"({"activeLevelDefIds": ["1454", "1455", "1456"], "seedsPerTree": 4,
  "wallSettings": [{"fromLevelDefId": "1454", "toLevelDefId": "1455", "requiredKillCount": 2}]})";

// Requests are recorded instead of sent, and replies are handed in by Arrive, so each test decides
// if and when the server answers.
class PhDGameTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    AddTemplate("UI_Popup_NeedPaintseeds", StackType::Popup);
    // The names in braces are the buttons the tests press later, so they have to match the names
    // passed to Press.
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    AddPopupTemplate("UI_Popup_YesNo", {"btn_yes", "btn_no"});
    StartCore();
    net_.Start();
    loading_ = GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // The flag's state is static, so it is cleared before and after each test; a cut scene left
    // marked as playing would lock combat in the next one.
    PhDDirectorFlag::ResetForTesting();
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    // Three seeds are just enough for an attack to start a battle; with two, the popup opens
    // instead. Tests that need another amount overwrite this.
    UserInfo::Me::PaintSeeds = 3;
    UserInfo::Me::PhantomCoins = 100;
    auto* games = GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games->SetInstance();
    auto def = std::make_shared<MiniGameDef>();
    // The id has to equal the game's miniGameID, through which the game finds its tuning.
    def->defID = "52021";
    def->gameDataJson = kTuning;
    games->CacheDef(def);
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    texts_ = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    Text("83962", "Revive for {0} phantom coins?");
    Text("83963", "Revive?");
    Text("2550", "Yes");
    Text("2551", "No");
    Text("52702", "Not enough phantom coins");
    Text("52701", "Sorry");
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    UserInfo::Me::PaintSeeds = 0;
    UserInfo::Me::PhantomCoins = 0;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    PhDDirectorFlag::ResetForTesting();
    loading_->DeinitInternal();
    net_.Stop();
  }
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  void Global(const std::string& id, int32_t value, bool flag) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    def->boolValue = flag;
    globals_->CacheDef(def);
  }
  static GameObject* Child(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* c = GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    c->SetActive(active);
    return c;
  }
  // A level-2 phantom of one sequence of one tap (4 s ring; up to half of it Perfect, then Good).
  PhDEnemyPhantom* Phantom(const std::string& name) {
    auto* phantom = GameObject::Create(name)->AddComponent<PhDEnemyPhantom>();
    phantom->phantomType = PhantomType::Standard;
    phantom->timingData.difficultyLevel = 2;
    phantom->timingData.duration = 4;
    phantom->timingData.sequenceCount = 1;
    phantom->timingData.tapsPerSequence = 1;
    phantom->timingData.timeBetweenTaps = 0.5f;
    // Each number is the end of a window as a share of the ring. The entry at 0 only marks the
    // start, so with this list a press gives Perfect up to 0.5 and Good after it.
    phantom->timingData.resultTargets = {{0, TapResult::Ok}, {0.5f, TapResult::Perfect}, {1, TapResult::Good}};
    return phantom;
  }
  // The game's scene object, started, then at its game start (the hub loading).
  PhDGame* MakeGame() {
    GameObject* root = GameObject::Create("PhantomAdventure");
    // The root is kept inactive until the UI, flag, arena and spawn are linked, so no part wakes
    // with a null reference.
    root->SetActive(false);
    game_ = root->AddComponent<PhDGame>();
    game_->miniGameID = "52021";
    ui_ = Child("PhDUI", root)->AddComponent<PhDUI>();
    game_->_uiManager = ui_;
    flag_ = Child("DirectorFlag", root)->AddComponent<PhDDirectorFlag>();
    game_->_directorFlag = flag_;
    arena_ = Child("BattleArena", root)->AddComponent<BattleArena>();
    // The button starts hidden, and the arena shows it when a sequence begins. Its active state
    // therefore tells a test whether a tap is being asked for.
    GameObject* tap = Child("TapButton", arena_->gameObject(), false);
    tap->AddComponent<Engine::UIButton>();
    tap_ = tap->AddComponent<TimingBasedTapUI>();
    arena_->randomTapUISet = {tap_};
    game_->battleArena = arena_;
    game_->_vardunSpawn = Child("VardunSpawn", root)->transform();
    root->SetActive(true);
    // Nothing drives the mini game from outside here, so its start calls are made by hand, just as
    // Frames calls its update.
    game_->MStart();
    game_->StartGame();
    return game_;
  }
  // A game whose hub has loaded (2 s of waits).
  PhDGame* ReadyGame() {
    MakeGame();
    Seconds(2.1f);
    EXPECT_FALSE(game_->LoadingLevel());
    // The requests of the start are dropped, so that InGame shows only what the test itself
    // causes.
    net_.real->requests.clear();
    return game_;
  }
  // Each engine frame is followed by one update of the game. game_ is used whenever it is not
  // null, so a test that destroys the game must also clear the pointer, or the next frame would
  // call into a dead object.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      if (game_) game_->MUpdate();
    }
  }
  // A frame counts as 1/16 s and the number of frames is rounded to the nearest: 2.1 s gives 33.6
  // and so 34 frames, which is 2.125 s.
  void Seconds(float s) { Frames(static_cast<int>(s / 0.0625f + 0.5f)); }
  // The reply takes effect within this call, so tests can check its result on the next line
  // without running frames.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // The game's "mm" requests without the game id and the signature.
  std::vector<Lines> InGame() const {
    // The first parameter is the game id and the last the signature; both are cut off. The size
    // check keeps the two ends from crossing when a request has fewer than two parameters.
    std::vector<Lines> found;
    for (const SentRequest& r : net_.real->requests)
      if (r.command == "mm" && r.parameters.size() >= 2) found.emplace_back(r.parameters.begin() + 1, r.parameters.end() - 1);
    return found;
  }
  // Each level is checked on its own, so a failure names the level, and the combined result lets
  // the caller fail at its own line as well.
  bool States(std::vector<std::pair<std::string, bool>> expected) const {
    bool same = true;
    for (const auto& [level, harvestable] : expected) {
      EXPECT_EQ(game_->CheckTreeHarvestable(level), harvestable) << level;
      same = same && game_->CheckTreeHarvestable(level) == harvestable;
    }
    return same;
  }

  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
  GlobalChartData* globals_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  PhDGame* game_ = nullptr;
  PhDUI* ui_ = nullptr;
  PhDDirectorFlag* flag_ = nullptr;
  BattleArena* arena_ = nullptr;
  TimingBasedTapUI* tap_ = nullptr;
};

TEST_F(PhDGameTest, TheStartReplyMarksTheHarvestedTreesAndEveryOtherActiveTreeHarvestable) {
  // A reply carries the number of harvested trees and then their level ids: \"2%1454%1455\" marks
  // two. An active level that is not named becomes harvestable, while an unknown one such as 9999
  // does not.
  struct Case {
    const char* reply;
    std::vector<std::pair<std::string, bool>> states;
    size_t shortfallLogged;
  } cases[] = {
      {"ms%-1%2%1454%1455", {{"1454", false}, {"1455", false}, {"1456", true}, {"9999", false}}, 0},
      {"ms%-1%0", {{"1454", true}, {"1455", true}, {"1456", true}}, 0},
      // A harvested tree of a level that takes no part gets a state all the same.
      {"ms%-1%1%9999", {{"1454", true}, {"9999", false}}, 0},
      // More trees named than the reply holds: the ids present apply, the shortfall is logged.
      {"ms%-1%3%1455", {{"1454", true}, {"1455", false}, {"1456", true}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    PhDGame* game = MakeGame();
    int initialized = 0;
    // The listener is added before the reply is handed in, because the event fires during Arrive.
    game->OnTreeStatesInitialized.Add([&] { ++initialized; });
    Arrive(c.reply);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(States(c.states));
    // The log is not emptied between rounds, so the short reply has to remain the last case; a
    // round after it would count its message again.
    EXPECT_EQ(t.log().Count("PhD: the start reply names 3 harvested trees but holds 1"), c.shortfallLogged);
    // The next round builds a new game, so the old one is destroyed at once instead of staying
    // beside it and receiving the same reply.
    Engine::Object::DestroyImmediate(game->gameObject());
    game_ = nullptr;
  }
}

TEST_F(PhDGameTest, AHarvestIsAskedOfTheServerItsReplyEmptiesTheTreeAndANewDayFillsItAgain) {
  PhDGame* game = ReadyGame();
  GameObject* go = GameObject::Create("Tree");
  go->AddComponent<Engine::UIButton>();
  auto* tree = go->AddComponent<PhDPaintSeedTree>();
  tree->_levelDefId = "1455";
  // The frame lets the tree start and find its game before the reply fires the event it listens
  // to.
  Frames(1);
  Arrive("ms%-1%1%1454");
  EXPECT_TRUE(tree->shownReady);
  std::vector<std::string> harvested;
  game->OnTreeHarvested.Add([&](const std::string& level) { harvested.push_back(level); });

  go->GetComponent<Engine::UIButton>()->Click();
  // The click only asks. The tree stays full until the server's reply arrives, which is why the
  // harvested event is checked after that and not here.
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"harvest", "1455"}}));
  EXPECT_TRUE(ui_->seedsAdded.empty()) << "online the server counts the seeds";
  Arrive("mm%-1%harvest%1455");
  EXPECT_EQ(harvested, (Lines{"1455"}));
  EXPECT_TRUE(States({{"1454", false}, {"1455", false}, {"1456", true}}));
  go->GetComponent<Engine::UIButton>()->Click();
  EXPECT_EQ(InGame().size(), 1u) << "a harvested tree asks for nothing";

  // A new day fills 1454 too, which had been marked empty by the start reply and not by a harvest
  // in this session.
  CoreMessageManager::SendMessage("NewDay");
  EXPECT_TRUE(States({{"1454", true}, {"1455", true}, {"1456", true}}));
}

TEST_F(PhDGameTest, WithThreeSeedsAnAttackStartsTheBattleAndAWonBattleCountsAKillAndReportsTheTotals) {
  PhDGame* game = ReadyGame();
  PhDEnemyPhantom* phantom = Phantom("PhantomA");
  // All events go into one list, so the check at the end covers their order as well as their
  // number.
  std::vector<std::string> events;
  game->OnBattleStarted.Add([&](PhDEnemyPhantom* p) { events.push_back("started " + p->gameObject()->name()); });
  game->OnBattleEnded.Add([&](PhDEnemyPhantom* p, bool won) {
    events.push_back("ended " + p->gameObject()->name() + (won ? " won" : " lost"));
  });
  game->OnKillCountUpdated.Add([&](int32_t count, int32_t change) {
    events.push_back("kills " + std::to_string(count) + " " + std::to_string(change));
  });

  game->DoPhantomAttack(phantom);
  EXPECT_TRUE(game->IsInBattle());
  EXPECT_EQ(arena_->battles, (Lines{"PhantomA"}));
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Popup_NeedPaintseeds"), nullptr);
  // The phantom's own check depends on the game, so a running battle blocks other phantoms in the
  // same way.
  EXPECT_FALSE(phantom->CanDoCombat()) << "no phantom fights during a battle";

  // 3 s later the first sequence shows its one button; a press 1.5 s into its 4 s ring is Perfect.
  Seconds(3.1f);
  ASSERT_TRUE(tap_->gameObject()->activeSelf());
  // 24 frames are 1.5 s, and 1.5 / 4 = 0.375 of the ring, inside the Perfect window that ends at
  // 0.5.
  Seconds(1.5f);
  tap_->gameObject()->GetComponent<Engine::UIButton>()->Click();
  ASSERT_EQ(tap_->reported.size(), 1u);
  EXPECT_EQ(tap_->reported[0].first, TapResult::Perfect);
  EXPECT_FALSE(tap_->gameObject()->activeSelf());

  // A level-2 Perfect pays 8 × 1.5 = 12, the kill 5 + 10 = 15.
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"spend", "1", "27"}}));
  // The UI gets the tap's 12 coins and the kill's 15 one after the other, while the server gets a
  // single report for the battle with the sum of 27.
  EXPECT_EQ(ui_->coinsAdded, (std::vector<int32_t>{12, 15}));
  // Three seeds are required to begin, but the battle's one tap uses up only one.
  EXPECT_EQ(ui_->seedsAdded, (std::vector<int32_t>{-1}));
  // The battle's end is announced before the kill is counted, so a listener of the first event
  // still sees the old count.
  EXPECT_EQ(events, (Lines{"started PhantomA", "ended PhantomA won", "kills 1 1"}));
  EXPECT_EQ(game->KillCount(), 1);
  EXPECT_FALSE(game->IsInBattle());
  EXPECT_EQ(phantom->deaths, 1);
  EXPECT_FALSE(phantom->gameObject()->activeSelf()) << "with no spawner the phantom is taken away";
}

TEST_F(PhDGameTest, WithTwoSeedsAnAttackOpensTheNeedSeedsPopupWhoseClosingLosesTheBattleAndKills) {
  PhDGame* game = ReadyGame();
  UserInfo::Me::PaintSeeds = 2;
  PhDEnemyPhantom* phantom = Phantom("PhantomA");
  std::vector<std::string> events;
  game->OnBattleEnded.Add([&](PhDEnemyPhantom*, bool won) { events.push_back(won ? "won" : "lost"); });
  game->OnPlayerDied.Add([&] { events.push_back("died"); });

  game->DoPhantomAttack(phantom);
  Frames(3);
  // The player already counts as being in battle while the popup is open, although the arena has
  // started nothing. A second attack must not begin in that time.
  EXPECT_TRUE(game->IsInBattle());
  EXPECT_TRUE(arena_->battles.empty());
  KVRTWindow* popup = KVRTWindowManager::GetWindow("UI_Popup_NeedPaintseeds");
  ASSERT_NE(popup, nullptr) << t.log().Dump();
  EXPECT_TRUE(events.empty());

  // Closing the popup ends the battle as lost, and the loss leads straight to the death, in that
  // order.
  KVRTWindowManager::CloseWindow("UI_Popup_NeedPaintseeds", false, true);
  Frames(2);
  EXPECT_EQ(events, (Lines{"lost", "died"}));
  EXPECT_FALSE(game->IsInBattle());
  EXPECT_TRUE(game->PlayerIsDead());
}

TEST_F(PhDGameTest, OneSecondAfterADeathTheCountersAreClearedResetIsSentAndTheHubLoadsAgain) {
  PhDGame* game = ReadyGame();
  // The counters are set before the listeners are added, so the event list holds only what the
  // death causes.
  game->SetKillCount(2);
  game->AddStrikes(2);
  std::vector<std::string> events;
  game->OnKillCountUpdated.Add([&](int32_t count, int32_t change) {
    events.push_back("kills " + std::to_string(count) + " " + std::to_string(change));
  });
  game->OnPlayerStrikesUpdated.Add([&](int32_t strikes) { events.push_back("strikes " + std::to_string(strikes)); });
  game->OnPlayerDied.Add([&] { events.push_back("died"); });

  game->DoPlayerDeath();
  EXPECT_TRUE(game->PlayerIsDead());
  // 0.9 s rounds to 14 frames, or 0.875 s, still short of the second. The three frames of the next
  // step bring it to 1.0625 s.
  Seconds(0.9f);
  EXPECT_EQ(events, (Lines{"died"}));
  EXPECT_EQ(game->PlayerStrikes(), 2);
  Seconds(0.2f);
  // The strikes are cleared first and the kills second; the -2 is the change from the former count
  // of 2.
  EXPECT_EQ(events, (Lines{"died", "strikes 0", "kills 0 -2"}));
  EXPECT_EQ(game->KillCount(), 0);
  EXPECT_FALSE(game->PlayerIsDead());
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"reset"}}));
  EXPECT_EQ(arena_->resets, 1);
  // The player returns to the first active level, and that same load sets the previous level to
  // the hub.
  EXPECT_EQ(game->levelLoads.back(), (std::pair<std::string, bool>{"1454", true}));
  EXPECT_EQ(game->PreviousLevelDefId(), "1454");
  EXPECT_TRUE(game->LoadingLevel()) << "the hub loads again";
  Seconds(2.1f);
  EXPECT_FALSE(game->LoadingLevel());
}

// No global records are set up here, so the revive offer is off and the third strike leads
// straight to the death.
TEST_F(PhDGameTest, ThreeStrikesWithoutTheReviveOfferKillAtOnce) {
  PhDGame* game = ReadyGame();
  game->AddStrikes(2);
  // Two strikes are checked as well, to show that the check alone does no harm below the limit of
  // three.
  game->CheckAndHandlePlayerDeath();
  EXPECT_FALSE(game->PlayerIsDead());
  game->AddStrikes(1);
  game->CheckAndHandlePlayerDeath();
  EXPECT_TRUE(game->PlayerIsDead());
  EXPECT_EQ(KVRTWindowManager::CurrentPopup(), nullptr);
}

TEST_F(PhDGameTest, TheReviveOfferOnTheThirdStrikeSendsSpendCoinsAndItsReplyRevivesOnceOrKills) {
  // The first record switches the offer on, and the second holds its price, which appears in the
  // popup's text and is compared with the player's coins.
  Global("83960", 0, true);
  Global("83961", 50, false);
  PhDGame* game = ReadyGame();
  int deaths = 0;
  game->OnPlayerDied.Add([&] { ++deaths; });
  game->AddStrikes(3);
  game->CheckAndHandlePlayerDeath();
  Frames(3);
  // The player counts as dead while the offer is open, but the death event is held back until the
  // answer, so the battle can still go on.
  EXPECT_TRUE(game->PlayerIsDead());
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->_message->text, "Revive for 50 phantom coins?");
  EXPECT_EQ(Shown()->_title->text, "Revive?");
  EXPECT_EQ(deaths, 0);

  Press("btn_yes");
  // Pressing yes only sends the request. The player is revived by the reply, where 1 stands for
  // accepted and 0 for refused.
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"spendCoins"}}));
  const int32_t sequences = arena_->sequencesStarted;
  Arrive("mm%-1%spendCoins%1");
  EXPECT_FALSE(game->PlayerIsDead());
  EXPECT_TRUE(game->reviveUsed);
  // The revive takes back one strike, 3 to 2, so a single further strike is again the third.
  EXPECT_EQ(game->PlayerStrikes(), 2);
  EXPECT_EQ(arena_->sequencesStarted, sequences + 1) << "the battle goes on";

  // The revive of this life is used: the next third strike kills without an offer.
  game->AddStrikes(1);
  game->CheckAndHandlePlayerDeath();
  Frames(3);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(deaths, 1);
}

TEST_F(PhDGameTest, DecliningTheReviveOrLackingTheCoinsOrARefusedSpendKills) {
  Global("83960", 0, true);
  Global("83961", 50, false);
  // A null reply means that no server answer is involved: declining and lacking the coins are both
  // settled by the game itself. 49 coins are one short of the price of 50.
  struct Case {
    const char* name;
    int32_t coins;
    const char* press;
    const char* reply;
    bool okPopup;
  } cases[] = {{"no", 100, "btn_no", nullptr, false},
               {"too poor", 49, "btn_yes", nullptr, true},
               {"refused", 100, "btn_yes", "mm%-1%spendCoins%0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfo::Me::PhantomCoins = c.coins;
    PhDGame* game = ReadyGame();
    int deaths = 0;
    game->OnPlayerDied.Add([&] { ++deaths; });
    game->AddStrikes(3);
    game->CheckAndHandlePlayerDeath();
    Frames(3);
    Press(c.press);
    if (c.okPopup) {
      // The price is checked before anything is sent, so the server does not hear of a purchase
      // the player cannot pay.
      EXPECT_TRUE(InGame().empty());
      ASSERT_NE(Shown(), nullptr);
      EXPECT_EQ(Shown()->_message->text, "Not enough phantom coins");
      EXPECT_EQ(Shown()->_title->text, "Sorry");
      EXPECT_EQ(deaths, 0) << "the popup's closing kills";
      Press("btn_ok");
    }
    if (c.reply) Arrive(c.reply);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(game->PlayerIsDead());
    // More than a second passes, so the respawn of this death and its reset request belong to this
    // round and not to the next.
    Seconds(1.2f);
    Engine::Object::DestroyImmediate(game->gameObject());
    game_ = nullptr;
    net_.real->requests.clear();
  }
}

TEST_F(PhDGameTest, RewardsFollowTheTapResultAndThePhantomLevel) {
  PhDGame* game = MakeGame();
  // The amounts fit a factor of 1, 1.5 and 2 for levels 1 to 3. Perfect goes from 8 to 12; Ok pays
  // 6 on level 3, so 3 at the base, and its 4.5 on level 2 comes out as 4. A failure pays nothing.
  struct Case {
    TapResult result;
    int32_t level;
    int32_t coins;
  } cases[] = {{TapResult::Ok, 3, 6},    {TapResult::Perfect, 1, 8}, {TapResult::Failure, 2, 0},
               {TapResult::Ok, 2, 4},    {TapResult::Good, 2, 6},    {TapResult::Great, 2, 9},
               {TapResult::Perfect, 2, 12}};
  for (const Case& c : cases) {
    // Result and level are packed into one number for the failure message, with the level as the
    // last digit.
    SCOPED_TRACE(static_cast<int>(c.result) * 10 + c.level);
    EXPECT_EQ(game->GetHitReward(c.result, c.level), c.coins);
  }
  // The kill reward is 5 plus 10 for each level above the first.
  EXPECT_EQ(game->GetKillReward(1), 5);
  EXPECT_EQ(game->GetKillReward(2), 15);
  EXPECT_EQ(game->GetKillReward(3), 25);
}

TEST_F(PhDGameTest, TheWheelSpinsOnlyWithAPaintSeedAndKickLeavesTheGame) {
  PhDGame* game = ReadyGame();
  UserInfo::Me::PaintSeeds = 0;
  // With no seeds the game itself stops the spin; with one it sends the request and leaves the
  // prize to the server.
  game->SpinWheel();
  EXPECT_TRUE(InGame().empty());
  UserInfo::Me::PaintSeeds = 1;
  game->SpinWheel();
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"prizeSpin"}}));

  Arrive("mm%-1%kick");
  EXPECT_EQ(t.log().Count("#MiniGame# 52021 exits after "), 1u) << t.log().Dump();
}

TEST_F(PhDGameTest, AnAttackWhileTheLevelLoadsIsIgnoredAndTheCutSceneFlagLocksCombat) {
  // MakeGame is used without the wait, because the hub must still be loading when the attack
  // comes.
  PhDGame* game = MakeGame();
  PhDEnemyPhantom* phantom = Phantom("PhantomA");
  EXPECT_TRUE(game->LoadingLevel());
  game->DoPhantomAttack(phantom);
  EXPECT_FALSE(game->IsInBattle());
  // Loading switches the cut-scene flag on, and through it the phantom refuses combat even though
  // no battle is running.
  EXPECT_TRUE(PhDDirectorFlag::DirectorIsPlaying());
  EXPECT_FALSE(phantom->CanDoCombat());
  Seconds(2.1f);
  EXPECT_FALSE(PhDDirectorFlag::DirectorIsPlaying()) << "the load's end switches the flag off";
  EXPECT_TRUE(phantom->CanDoCombat());
}

TEST_F(PhDGameTest, AWallOpensAtItsKillCountAndADeathClosesIt) {
  PhDGame* game = ReadyGame();
  auto* wall = GameObject::Create("Wall")->AddComponent<PhDWall>();
  // The wall finds its entry in the tuning by the level it leads to, and so gets the two kills
  // checked below.
  wall->_levelToDefId = "1455";
  Frames(1);
  EXPECT_EQ(wall->_requiredKillCount, 2);
  game->IncreaseKillCount();
  EXPECT_FALSE(wall->isOpen);
  game->IncreaseKillCount();
  EXPECT_TRUE(wall->isOpen);
  game->DoPlayerDeath();
  // The wall shuts at the moment of death and sets its own count to 0, without waiting for the
  // second after which the game clears its counters.
  EXPECT_FALSE(wall->isOpen);
  EXPECT_EQ(wall->_killCount, 0);
}

TEST_F(PhDGameTest, TheTravellerStandsAtTheSamePlaceOnTheSameDayAndTheGeneratorIsPutBack) {
  auto* salesmen = GameObject::Create("salesmen")->AddComponent<TravelingSalesmanChartData>();
  salesmen->SetInstance();
  // One record for each of the two salesmen created below; the ids have to match theirs.
  for (const char* id : {"52528", "53910"}) {
    auto def = std::make_shared<TravelingSalesmanDef>();
    def->defID = id;
    salesmen->CacheDef(def);
  }
  std::vector<size_t> chosen;
  // The whole scene is built twice on the same day, so equal results can only come from a draw
  // that depends on the day.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    GameObject* places = GameObject::Create("Places");
    GameObject* stall = Child("Stall", places);
    std::vector<Engine::Transform*> spots;
    for (const char* name : {"Market", "Bridge", "Grove"}) spots.push_back(Child(name, places)->transform());
    auto* vardun = GameObject::Create("Vardun")->AddComponent<TravelingSalesman>();
    vardun->travelingSalesmanDefID = "52528";
    auto* traveler = GameObject::Create("Traveler")->AddComponent<TravelingSalesman>();
    traveler->travelingSalesmanDefID = "53910";
    // The traveller starts away from the origin, so a local position of zero later shows that he
    // was really moved onto his place.
    traveler->transform()->SetPosition({5, 5, 5});
    GameObject* root = GameObject::Create("PhantomAdventure");
    // The scene is built here instead of through MakeGame, because the stall and the places have
    // to be set before MStart looks for them.
    root->SetActive(false);
    game_ = root->AddComponent<PhDGame>();
    game_->miniGameID = "52021";
    game_->_travelingSalesmanParent = stall->transform();
    for (Engine::Transform* spot : spots) game_->salesmanTravelerSpawns.push_back({spot, "1454"});
    root->SetActive(true);
    Engine::Random::InitState(99);
    // Peeks at the next value and puts the state back. If the game restores the generator after
    // its own seeded draw, the first value taken later must equal this one.
    const float untouched = [] {
      const Engine::RandomState s = Engine::Random::state();
      const float v = Engine::Random::value();
      Engine::Random::SetState(s);
      return v;
    }();
    game_->MStart();
    Frames(3);
    EXPECT_EQ(Engine::Random::value(), untouched) << "the seeded draw leaves the generator as it was";
    EXPECT_EQ(game_->salesmanVardun.get(), vardun);
    EXPECT_EQ(vardun->transform()->parent(), stall->transform());
    ASSERT_EQ(game_->salesmanTraveler.get(), traveler);
    // The chosen place is read from the traveller's new parent, and the loop below turns it into
    // an index that can be compared between the two runs.
    Engine::Transform* at = traveler->transform()->parent();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(traveler->transform()->localPosition(), Engine::Vector3(0, 0, 0));
    size_t index = 0;
    while (index < spots.size() && spots[index] != at) ++index;
    ASSERT_LT(index, spots.size());
    chosen.push_back(index);
    // The seed is the day of the year times 7, so day 10 gives 70 and each day has its own seed.
    EXPECT_EQ(game_->RandomSeedFromDayOfYear(), game_->_dayOfYear * 7);
    EXPECT_GE(game_->_dayOfYear, 1);
    // Both salesmen now stand below the places.
    for (GameObject* go : {places, root}) Engine::Object::DestroyImmediate(go);
    game_ = nullptr;
  }
  EXPECT_EQ(chosen[0], chosen[1]) << "the same day's draw picks the same place";
}

// Grading works on plain data, so this test needs neither the fixture nor a running game.
TEST(PhDTapTest, GradingTakesTheWindowThatEndsAtOrAfterTheTime) {
  TBTM_Data data;
  // Each entry grades the times after the previous entry's number up to and including its own: 0.5
  // is still Good and 0.51 is Great. The entry at 0 is only the lower edge, so time 0 gives Good
  // and not Ok, and a time past the end takes the last entry.
  data.resultTargets = {{0, TapResult::Ok}, {0.5f, TapResult::Good}, {0.8f, TapResult::Great}, {1, TapResult::Perfect}};
  struct Case {
    float t;
    TapResult expected;
  } cases[] = {{0, TapResult::Good},     {0.5f, TapResult::Good},   {0.51f, TapResult::Great},
               {0.8f, TapResult::Great}, {0.9f, TapResult::Perfect}, {1.5f, TapResult::Perfect}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(data.CalculateTapResult(c.t), c.expected);
  }
  TBTM_Data single;
  // With one entry there is no next window to choose, so its result applies even to 0.9, beyond
  // its own 0.3.
  single.resultTargets = {{0.3f, TapResult::Great}};
  EXPECT_EQ(single.CalculateTapResult(0.9f), TapResult::Great);
  EXPECT_EQ(TBTM_Data{}.CalculateTapResult(0.5f), TapResult::Failure) << "an empty list grades nothing";
}

}  // namespace
}  // namespace MiniGames::PhD
