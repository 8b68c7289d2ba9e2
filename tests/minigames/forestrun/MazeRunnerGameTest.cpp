// The forest run's game on a small forest level and a recording game-server connection: a
// pickup sent with the shifter's next value and applied only on the echo, deliveries with their
// log line, messages naming nothing or malformed, the end cue and the single results, the
// players who join and leave, chests of other players, a staff gift's toast, the multiplier by
// finishers and the maze of the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "minigames/forestrun/ForestRunFixture.h"
#include "minigames/forestrun/RunPlayerLogic.h"
#include "model/XorShifter.h"
#include "net/wire/XtReader.h"
#include "net/connection/RealServerManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableEnums.h"
#include "core/messaging/EventID.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "ui/gifts/UI_Popup_CurrencyGift.h"

namespace MiniGames::MazeRunner::ForestTests {
namespace {

// Feeds server lines to a running game through Arrive, steps it with Frames or Seconds, and
// compares the game's state with the requests in InGame and the static records of the window,
// audio and toast. In the "mm" lines that concern a player, the field after the action is the
// player's id; 7 is the local player, shown as "ann", and 8 is a remote one. Those static records
// and the shared log outlive a game, so tests that compare them exactly clear them first. The last
// two tests call static lookups and need chart data but no running game.
class MazeRunnerGameTest : public ForestRunRig {
 protected:
  // The fixture's base is built before this body runs. The chart becomes the current instance
  // here, so code that reads globals while a game is being made already finds one, even though it
  // starts empty.
  MazeRunnerGameTest() {
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
  }
  // Adds a definition to the chart globals_ points to at that moment, so a test that swaps the
  // chart must do so before calling this.
  void Global(const std::string& id, const std::string& text, bool flag = false) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->stringValue = text;
    def->boolValue = flag;
    globals_->CacheDef(def);
  }
  // Puts an empty chart in place of the current one, so mazes added earlier stop being candidates
  // and later Maze calls fill the new chart.
  void NewMazeChart() {
    mazes_ = GameObject::Create("mazes")->AddComponent<MazeChartData>();
    mazes_->SetInstance();
  }
  size_t Logged(const std::string& text) { return net_.t().log().Count(text); }
  // Copies the texts and leaves out the colours, so a whole log can be compared with a plain list
  // of strings. The source is static and keeps lines until a test clears it.
  std::vector<std::string> WindowLog() const {
    std::vector<std::string> out;
    for (const auto& line : UI_Window_MazeRunner::log) out.push_back(line.text);
    return out;
  }

  GlobalChartData* globals_ = nullptr;
};

TEST_F(MazeRunnerGameTest, APickupIsSentWithTheShiftersNextValueAndAppliedOnlyOnTheEcho) {
  MazeRunnerGame* game = Running();
  // A fixed seed makes the next value predictable: 12345 yields 3336926330, the last field
  // expected below. That number is above the signed 32-bit maximum of 2147483647, so it would come
  // out negative if it were written as an int32_t.
  UserInfo::Me::xorShifter = XorShifter(12345);
  const int32_t index = StandBy(game, 20);
  Frames(1);
  // The request list has not been cleared since the game was made, so "ready" from the start of
  // the run still precedes the pickup.
  ASSERT_EQ(InGame().size(), 2u) << "\"ready\" and \"collect\"";
  EXPECT_EQ(InGame()[0], (Strings{"810", "ready"}));
  EXPECT_EQ(InGame()[1], (Strings{"810", "collect", std::to_string(index), "3336926330"}));
  RunObjective* objective = game->runObjectives.front().get();
  Frames(5);
  EXPECT_FALSE(objective->isTouched) << "nothing moves until the echo";
  EXPECT_EQ(game->localPlayerHeld(), 0);

  // The echo carries the player's id, then the objective's index. The touched flag and the held
  // list change while the line is handled, before another frame runs.
  Arrive("mm%-1%collect%7%" + std::to_string(index));
  EXPECT_TRUE(objective->isTouched);
  EXPECT_EQ(game->localPlayer()->heldObjectiveList, (std::vector<int32_t>{index}));
  // The flight to the avatar takes time, so the parent and the exact local offset are compared
  // after it has ended.
  Seconds(1);
  EXPECT_EQ(objective->transform()->parent(), local_->transform()) << "flown to the avatar";
  EXPECT_EQ(objective->transform()->localPosition(), Vector3(0, 0.5f, -1));
  ASSERT_NE(local_->GetComponent<RunPlayerLogic>(), nullptr);
  EXPECT_EQ(local_->GetComponent<RunPlayerLogic>()->attachedObjective.get(), objective);
}

TEST_F(MazeRunnerGameTest, ADeliveryLogsItsLineAndMovesEveryCarriedIndexToTheDeliveredList) {
  MazeRunnerGame* game = Running();
  const int32_t first = game->runObjectives[0]->spawnInfo()->index;
  const int32_t second = game->runObjectives[1]->spawnInfo()->index;
  Arrive("mm%-1%collect%7%" + std::to_string(first));
  Arrive("mm%-1%collect%7%" + std::to_string(second));
  Seconds(1);
  UI_Window_MazeRunner::log.clear();

  // The fields after the player are the delivered count and the deposit's index. The count is 1
  // although two objectives are carried, which separates what follows the server's number (the log
  // line and the totals) from what follows the local list (both indices move).
  Arrive("mm%-1%deposit%7%1%0");
  EXPECT_EQ(WindowLog(), (std::vector<std::string>{"ann delivered 1 firefly"})) << "the singular name for 1";
  // The window receives 2, the size of the held list, so it has to be told before that list is
  // emptied; the other way round it would get 0.
  EXPECT_EQ(UI_Window_MazeRunner::deposits, (std::vector<int32_t>{2})) << "told while still carrying";
  EXPECT_EQ(game->localPlayer()->deliveredObjectiveList, (std::vector<int32_t>{first, second}));
  EXPECT_TRUE(game->localPlayer()->heldObjectiveList.empty());
  EXPECT_EQ(game->objectivesDeliveredTotal(), 1) << "the count is the server's";
  EXPECT_EQ(game->runDeposits[0]->depositCount(), 1);

  // Nothing is carried by now, yet the count is still added: 1 + 3 = 4.
  Arrive("mm%-1%deposit%7%3%0");
  EXPECT_EQ(WindowLog().back(), "ann delivered 3 fireflies");
  EXPECT_EQ(game->objectivesDeliveredTotal(), 4);
}

TEST_F(MazeRunnerGameTest, MessagesNamingNothingOrMalformedChangeNothing) {
  MazeRunnerGame* game = Running();
  // The errors listed for a line must each appear exactly once. An empty list sets no expectation
  // on the log, so that case rests on the state checks alone.
  struct Case {
    const char* line;
    std::vector<std::string> errors;
  } cases[] = {
      {"mm%-1%collect%7%999", {"HandleCollect - NULL", "RunObjective is null 999"}},
      {"mm%-1%collect%7%x", {"Forest run dropped a malformed \"collect\" message"}},
      {"mm%-1%deposit%7%1", {"Forest run dropped a malformed \"deposit\" message"}},
      {"mm%-1%deposit%7%1%42", {"GetRunDeposit - NULL"}},
      {"mm%-1%open%8%0", {}},  // a player not recorded: ignored
      {"mm%-1%interact%7%0", {"HandleInteract - NULL", "RunInteractable is null"}},
  };
  // One game serves all the cases, so effects add up across them. The deposit naming index 42
  // parses completely and adds its 1 to the total before the lookup fails to find a deposit, while
  // the line with a missing field adds nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    net_.t().log().Clear();
    Arrive(c.line);
    for (const std::string& error : c.errors) EXPECT_EQ(Logged(error), 1u) << net_.t().log().Dump();
    EXPECT_TRUE(game->localPlayer()->heldObjectiveList.empty());
    EXPECT_TRUE(game->localPlayer()->chestsCollectedList.empty());
  }
  EXPECT_EQ(game->objectivesDeliveredTotal(), 1) << "only the deposit with its fields counted";
}

TEST_F(MazeRunnerGameTest, EndPlaysItsCueEachTimeButEntersTheResultsOnce) {
  maze_->timer = 0.05f;  // 3 s
  struct Case {
    const char* what;
    float waitSeconds;
    const char* cue;
  } cases[] = {{"time left", 1, "resultsSucceed"}, {"the clock ran out", 4, "sfxTimesUp"}};
  // The clock is set to 0.05 minutes. Waiting 1 second leaves about 2 on it, so the end counts as
  // a success; waiting 4 seconds runs past the 3 and gives the other cue.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The audio record is static, so cues from the previous case would break the exact comparison
    // below.
    MazeRunnerAudio::Reset();
    net_.t().log().Clear();
    MazeRunnerGame* game = Running();
    Arrive("mm%-1%begin");
    Seconds(c.waitSeconds);
    // The first field is the number of players who finished, the second whether everything was
    // collected.
    Arrive("mm%-1%end%3%1");
    EXPECT_EQ(MazeRunnerAudio::played, (std::vector<std::string>{c.cue}));
    EXPECT_TRUE(game->inResults());
    EXPECT_EQ(game->playersWhoFinishedRun(), 3);
    EXPECT_TRUE(game->CollectedAllItems());
    const double frozen = game->gameTimer();
    // In the second case the clock has been overrun by about a second, so this also checks that it
    // stops at zero and does not go negative.
    EXPECT_GE(frozen, 0.0);
    Seconds(1);
    EXPECT_EQ(game->gameTimer(), frozen) << "frozen in the results";
    // A repeated end replaces both stored values and plays a cue again, but the results step,
    // counted by its log line, is not entered a second time.
    Arrive("mm%-1%end%2%0");
    EXPECT_EQ(MazeRunnerAudio::played.size(), 2u) << "the cue again";
    EXPECT_EQ(game->playersWhoFinishedRun(), 2) << "overwritten";
    EXPECT_FALSE(game->CollectedAllItems());
    EXPECT_EQ(Logged("#MazeRunner# Results"), 1u) << "entered once";
    // The index belongs to an existing objective nobody has collected, so the results state is the
    // one reason for the message to have no effect.
    const int32_t index = game->runObjectives.front()->spawnInfo()->index;
    Arrive("mm%-1%collect%7%" + std::to_string(index));
    EXPECT_TRUE(game->localPlayer()->heldObjectiveList.empty()) << "actions ignored in the results";
    Engine::Object::Destroy(game->gameObject());
    // The fixture must not keep pointing at the destroyed game, and a frame passes before the next
    // case builds its own.
    game_ = nullptr;
    Frames(1);
  }
}

TEST_F(MazeRunnerGameTest, TheTensionMusicStartsOnceInTheLastThirtySecondsAndStopsWithTheResults) {
  maze_->timer = 0.55f;  // 33 s
  MazeRunnerAudio::hasTensionMusic = true;
  MazeRunnerGame* game = Running();
  Arrive("mm%-1%begin");
  // 33 - 2 = 31 seconds remain, just above the threshold. The next two seconds bring the clock to
  // about 29 and start the music, and at about 27 it must not start again.
  Seconds(2);
  EXPECT_TRUE(MazeRunnerAudio::played.empty());
  Seconds(2);
  EXPECT_EQ(MazeRunnerAudio::played, (std::vector<std::string>{"sfxTensionMusic"}));
  Seconds(2);
  EXPECT_EQ(MazeRunnerAudio::played.size(), 1u) << "once";
  Arrive("mm%-1%end%1%0");
  EXPECT_EQ(MazeRunnerAudio::stopped, (std::vector<std::string>{"sfxTensionMusic"}));
  EXPECT_TRUE(game->inResults());
}

TEST_F(MazeRunnerGameTest, APlayerWhoLeavesDropsCarriedObjectivesAtTheirSpawnAndKeepsDeliveries) {
  MazeRunnerGame* game = MakeGame();
  Generate(game, 4711);
  // The remote avatar exists before the run starts, and the frames after the start give the game
  // time to record its player.
  Avatar_Network* bob = Remote(8, "bob", {90, 6, 90});
  StartRun();
  Frames(4);
  ASSERT_NE(game->GetRunPlayer(8), nullptr);
  EXPECT_NE(std::find(WindowLog().begin(), WindowLog().end(), "bob joined"), WindowLog().end());
  // Both records are copied, so they can still be compared after the player has left and the
  // objects have changed.
  const SpawnInfo kept = game->objectiveInfos[0];
  const SpawnInfo dropped = game->objectiveInfos[1];
  Arrive("mm%-1%collect%8%" + std::to_string(kept.index));
  // The delivery falls between the two pickups, so one index is already in the delivered list and
  // the other is still held when the player leaves.
  Arrive("mm%-1%deposit%8%1%0");
  Arrive("mm%-1%collect%8%" + std::to_string(dropped.index));
  Seconds(1);
  EXPECT_EQ(game->runObjectives[1]->transform()->parent(), bob->transform());

  // The avatar is unregistered before its object is destroyed, and the game notices the departure
  // in the frames that follow, without any server message.
  AvatarManager::Unregister(8);
  Engine::Object::Destroy(bob->gameObject());
  Frames(6);
  const MazeRunnerGame::RunPlayer* left = game->GetRunPlayer(8);
  ASSERT_NE(left, nullptr) << "never removed";
  EXPECT_FALSE(left->inGame);
  EXPECT_TRUE(left->heldObjectiveList.empty());
  EXPECT_EQ(left->deliveredObjectiveList, (std::vector<int32_t>{kept.index}));
  EXPECT_EQ(WindowLog().back(), "bob left");
  // The slot is read again by index because the earlier object was attached to the avatar that has
  // just been destroyed.
  RunObjective* again = game->runObjectives[static_cast<size_t>(dropped.index)].get();
  ASSERT_NE(again, nullptr) << "spawned again from its record";
  EXPECT_FALSE(again->isTouched);
  // An objective stands half a metre above its recorded position, so the record's height is not
  // the object's height.
  EXPECT_EQ(again->transform()->position(), (dropped.position + Vector3{0, 0.5f, 0}));
}

TEST_F(MazeRunnerGameTest, ChestsArePersonalAndChatLinesShowOnlyForRecordedPlayers) {
  MazeRunnerGame* game = MakeGame();
  Generate(game, 4711);
  Remote(8, "bob", {90, 6, 90});
  StartRun();
  Frames(4);
  // A remote player's chest goes into that player's list while the object here stays closed, which
  // is why the local player can still open the same index 0 below.
  Arrive("mm%-1%open%8%0");
  EXPECT_EQ(Logged("Non-local player collected chest"), 1u);
  EXPECT_EQ(game->GetRunPlayer(8)->chestsCollectedList, (std::vector<int32_t>{0}));
  EXPECT_FALSE(game->runChests[0]->isTouched) << "stays closed here";
  Arrive("mm%-1%open%7%0");
  EXPECT_TRUE(game->runChests[0]->isTouched);
  EXPECT_EQ(MazeRunnerAudio::played.back(), "sfxChestOpened");

  UI_Window_MazeRunner::log.clear();
  Arrive("uc%-1%7%hi all%0");
  Arrive("uc%-1%8%hello%0");
  // Id 9 has no run player, so three chat messages leave two lines. The colour depends on the
  // sender: green for the local player, blue for the other.
  Arrive("uc%-1%9%stranger%0");
  ASSERT_EQ(UI_Window_MazeRunner::log.size(), 2u);
  EXPECT_EQ(UI_Window_MazeRunner::log[0].text, "ann: hi all");
  EXPECT_EQ(UI_Window_MazeRunner::log[0].color, (Engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(UI_Window_MazeRunner::log[1].text, "bob: hello");
  EXPECT_EQ(UI_Window_MazeRunner::log[1].color, (Engine::Color{0, 0, 1, 1}));
}

TEST_F(MazeRunnerGameTest, AStaffGiftShowsItsToastAndCountsTheLocalPlayersGems) {
  UI_Popup_CurrencyGift::Reset();
  MazeRunnerGame* game = Running();
  // The amount shown is the new balance less the stored one, 35 - 10 = 25, so the stored balance
  // has to be set before the message is built.
  UserInfo::Me::UpdateCurrency(10, CurrencyType::Gems);
  // A moderator's gift: the balance 10 becomes 35.
  FacilitatorCurrencyUpdateMessage gems(std::make_shared<const XtMessage::Fields>(
      std::initializer_list<std::string>{"cu", "-1", "0", "35", "3"}));
  CoreMessageManager::SendMessage(EventID::OnCurrencyGifted, gems);
  ASSERT_EQ(UI_Popup_CurrencyGift::shown.size(), 1u);
  EXPECT_EQ(UI_Popup_CurrencyGift::shown[0].type, CurrencyType::Gems);
  EXPECT_EQ(UI_Popup_CurrencyGift::shown[0].amount, 25);
  EXPECT_EQ(game->localPlayer()->gems, 25);

  // A currency the toast does not show is logged; the gift still counts.
  FacilitatorCurrencyUpdateMessage coins(std::make_shared<const XtMessage::Fields>(
      std::initializer_list<std::string>{"cu", "-1", "3", "4", "3"}));
  // The change is set by hand, so the result does not depend on a stored balance for this
  // currency. The player's count then goes from 25 to 29.
  coins.CurrencyChange = 4;
  CoreMessageManager::SendMessage(EventID::OnCurrencyGifted, coins);
  EXPECT_EQ(Logged("UI_Popup_CurrencyGift: currency type 3 is not supported"), 1u);
  EXPECT_EQ(UI_Popup_CurrencyGift::shown.size(), 1u);
  EXPECT_EQ(game->localPlayer()->gems, 29);
  UI_Popup_CurrencyGift::Reset();
}

TEST_F(MazeRunnerGameTest, TheMultiplierIsTheLastPairThatApplies) {
  // A pair reads as a minimum of finishers and a multiplier, and the last pair in text order whose
  // minimum is reached wins, even over a higher one: "3=2,1=1" with 3 finishers gives 1. Pairs
  // that do not parse are skipped, so "x=2,2=1.5,3=y" gives 1.5, and with no matching pair the
  // result is 1.
  struct Case {
    const char* pairs;  // none: the global is missing
    int32_t finishers;
    float multiplier;
  } cases[] = {{nullptr, 5, 1.0f},          {"1=1.2,4=3", 5, 3.0f},     {"1=1.2,4=3", 2, 1.2f},
               {"1=1,2=1.5,3=2", 2, 1.5f}, {"3=2,1=1", 3, 1.0f},       {"x=2,2=1.5,3=y", 3, 1.5f},
               {"4=3", 2, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs ? c.pairs : "missing");
    // A fresh chart for every case keeps an earlier definition from being found when the global is
    // supposed to be missing.
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    if (c.pairs) Global("50337", c.pairs);
    EXPECT_FLOAT_EQ(MazeRunnerGame::GetMultiplierPerPlayers(c.finishers), c.multiplier);
  }
}

TEST_F(MazeRunnerGameTest, TheMazeOfTheDayPrefersADateRangeAndNeverTakesTheExcludedCalendar) {
  const auto calendar = [this](const std::string& id, CalendarDef::EDate type) {
    auto def = std::make_shared<CalendarDef>();
    def->defID = id;
    def->dateType = type;
    calendars_->CacheDef(def);
  };
  // This is the excluded calendar. It has the same type as calendar 70, so its id alone sets it
  // apart.
  calendar("65512", CalendarDef::EDate::EVERYDAY);
  calendar("70", CalendarDef::EDate::EVERYDAY);
  calendar("71", CalendarDef::EDate::RANGE);
  Maze("5001", "65512");
  Maze("5002", "70");
  Maze("5003", "70");
  Maze("5004", "71");
  ASSERT_NE(MazeRunnerGame::GetAvailableMazeDef(), nullptr);
  // The range maze wins although it was added last and has the highest id.
  EXPECT_EQ(MazeRunnerGame::GetAvailableMazeDef()->defID, "5004");
  NewMazeChart();
  Maze("5001", "65512");
  Maze("5002", "70");
  Maze("5003", "70");
  // 5001 comes first but hangs on the excluded calendar, and 5002 and 5003 share calendar 70, so
  // the earlier of those two is taken.
  EXPECT_EQ(MazeRunnerGame::GetAvailableMazeDef()->defID, "5002") << "the earliest of its class";
  NewMazeChart();
  // No calendar is cached under this id, so the maze does not qualify. The other one is excluded,
  // which leaves no candidate and a null result.
  Maze("5000", "Missing");
  Maze("5001", "65512");
  EXPECT_EQ(MazeRunnerGame::GetAvailableMazeDef(), nullptr);
}

}  // namespace
}  // namespace MiniGames::MazeRunner::ForestTests
