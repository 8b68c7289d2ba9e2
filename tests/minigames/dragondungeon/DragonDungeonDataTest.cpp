// The dungeon's records: the tuning JSON laid over the scene's values, the actions' texts, target
// kinds and cooldowns, treasure names, hit points, echo records, the floor map and the state
// machine's moves with their log lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/charts/LocalizationChartData.h"
#include "data/defs/LocalizationDef.h"
#include "engine/GameObject.h"
#include "engine/JsonUtility.h"
#include "minigames/dragondungeon/DDStateMachine.h"
#include "minigames/dragondungeon/DragonDungeonGame.h"
#include "minigames/dragondungeon/DragonDungeonData.h"
#include "minigames/dragondungeon/DragonDungeonUnits.h"
#include "minigames/dragondungeon/DungeonMap.h"
#include "model/AvatarInfo.h"
#include "net/wire/XtReader.h"
#include "support/TestRuntime.h"

namespace MiniGames::DragonDungeon {
namespace {

// Each test gets a fresh runtime and a localization chart holding seven texts: the four target
// kinds and three names or descriptions used by the action and treasure tests. Records are then
// built directly in the test and asked for their texts, so no scene or server connection takes
// part. An id that is not loaded here, such as 7777, exercises the path for unknown texts.
class DragonDungeonDataTest : public ::testing::Test {
 protected:
  DragonDungeonDataTest() {
    // The chart has to be installed as the instance because calls such as the static
    // GetTargetString receive no chart and can find one only globally. The runtime member is
    // constructed before this body runs, so the engine objects made here already have it.
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"87576", "Enemy"}, {"87574", "Ally"}, {"87575", "Self"}, {"17504", "Random"}, {"700", "Slash"},
             {"701", "Cuts one foe"}, {"800", "Iron Skin"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts_->CacheDef(def);
    }
  }

  TestRuntime t;
  LocalizationChartData* texts_ = nullptr;
};

// The values set before the call prove the merge: RoundCount is absent from the JSON and stays 10,
// while HeartCount goes from 3 to 5. The key "Unknown" matches no field and must not make the call
// fail.
TEST_F(DragonDungeonDataTest, TuningJsonOverwritesOnlyTheFieldsItNames) {
  DragonDungeonData data;
  data.RoundCount = 10;
  data.HeartCount = 3;
  ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(
      R"({"HeartCount":5,"Actions":[{"local":"700","pwr":1.5,"target":1,"cd":4},{"type":15}],)"
      R"("StatusData":[{"isPositive":true,"maxStacks":3}],"Enemies":[{"local":"900","isClone":true}],)"
      R"("Treasure":[{"name":"Gem","tType":1,"tValue":0.25,"tStat":"def"}],"TempEchoLayout":[0,1,2],"Unknown":7})",
      data));
  EXPECT_EQ(data.RoundCount, 10) << "absent keys keep the scene's value";
  EXPECT_EQ(data.HeartCount, 5);
  ASSERT_EQ(data.Actions.size(), 2u);
  EXPECT_EQ(data.Actions[0].local, "700");
  EXPECT_FLOAT_EQ(data.Actions[0].pwr, 1.5f);
  EXPECT_EQ(data.Actions[0].target, 1);
  EXPECT_EQ(data.Actions[0].cd, 4);
  EXPECT_EQ(data.Actions[1].type, 15);
  ASSERT_EQ(data.StatusData.size(), 1u);
  EXPECT_TRUE(data.StatusData[0].isPositive);
  EXPECT_EQ(data.StatusData[0].maxStacks, 3);
  ASSERT_EQ(data.Enemies.size(), 1u);
  EXPECT_TRUE(data.Enemies[0].isClone);
  ASSERT_EQ(data.Treasure.size(), 1u);
  EXPECT_EQ(data.Treasure[0].Type(), TreasureData::TreasureType::Stat);
  EXPECT_FLOAT_EQ(data.Treasure[0].tValue, 0.25f);
  EXPECT_EQ(data.TempEchoLayout, (std::vector<int32_t>{0, 1, 2}));
  // The lookups return the address of the element inside the vector, so such a pointer lasts only
  // until Actions is resized. Index 2 is one past the two entries and -1 lies before them; both
  // give null instead of reading outside.
  EXPECT_EQ(data.ActionAt(1), &data.Actions[1]);
  EXPECT_EQ(data.ActionAt(2), nullptr);
  EXPECT_EQ(data.ActionAt(-1), nullptr);
  // A status is looked up by its own number. Shield is 0 and finds the single entry, while Amp
  // lies beyond it and gives null.
  EXPECT_EQ(data.StatusAt(DDStatus::Shield), &data.StatusData[0]);
  EXPECT_EQ(data.StatusAt(DDStatus::Amp), nullptr);
  EXPECT_EQ(data.TreasureAt(1), nullptr);
}

// Covers the values a record can show to the player, including target numbers that are out of
// range and text ids the chart does not know.
TEST_F(DragonDungeonDataTest, ActionTextsTargetKindsAndCooldowns) {
  struct Case {
    int32_t target;
    ActionData::TargetType type;
    const char* text;
  } cases[] = {{0, ActionData::TargetType::Hostile, "Enemy"},
               {1, ActionData::TargetType::Ally, "Ally"},
               {2, ActionData::TargetType::Self, "Self"},
               {3, ActionData::TargetType::TargetedRandom, "Random"},
               {4, ActionData::TargetType::Hostile, ""},
               {-1, ActionData::TargetType::Hostile, ""}};
  // The kind and its text part ways for a bad number: with target 4 or -1 the action still counts
  // as Hostile, but the text is empty rather than "Enemy".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ActionData action;
    action.target = c.target;
    EXPECT_EQ(action.GetTargetType(), c.type);
    EXPECT_EQ(ActionData::GetTargetString(c.target), c.text);
  }
  ActionData slash;
  slash.local = "700";
  slash.desc = "701";
  EXPECT_EQ(slash.GetActionName(), "Slash");
  EXPECT_EQ(slash.GetActionDescription(), "Cuts one foe");
  // An id without a loaded text comes back as the id followed by " (U)", so a gap in the chart
  // stays visible on screen instead of leaving a blank.
  ActionData unknown;
  unknown.local = "7777";
  unknown.desc = "7778";
  EXPECT_EQ(unknown.GetActionName(), "7777 (U)");
  EXPECT_EQ(unknown.GetActionDescription(), "7778 (U)");
  // The pairs fit cd halved with the remainder dropped: 5 and 4 both show 2, and 1 already shows
  // 0.
  for (const auto& [cd, shown] : std::vector<std::pair<int32_t, int32_t>>{{5, 2}, {4, 2}, {1, 0}, {0, 0}}) {
    ActionData action;
    action.cd = cd;
    EXPECT_EQ(action.GetCoolDownForUI(), shown) << cd;
  }
}

// Kind 0 borrows the name of the action at tIndex. For the other known kinds a localized text is
// preferred and the plain name used when local is empty. Kind 5 is unknown and gives an empty
// string even though both its texts are set.
TEST_F(DragonDungeonDataTest, TreasureNamesByKind) {
  std::vector<ActionData> actions(2);
  actions[1].local = "700";
  struct Case {
    int32_t type;
    int32_t index;
    const char* local;
    const char* name;
    const char* shown;
  } cases[] = {{0, 1, "", "", "Slash"},      {1, 0, "800", "Fallback", "Iron Skin"}, {2, 0, "", "Fallback", "Fallback"},
               {5, 1, "800", "Fallback", ""}, {0, 2, "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.index));
    TreasureData treasure;
    treasure.tType = c.type;
    treasure.tIndex = c.index;
    treasure.local = c.local;
    treasure.name = c.name;
    EXPECT_EQ(treasure.GetLocalizedName(actions), c.shown);
  }
  // Comes from the last case: index 2 with two actions is one past the end, so the name is empty
  // and the bad index is logged.
  EXPECT_TRUE(t.log().Contains("treasure names action 2 outside Actions (2 entries)"));
}

TEST_F(DragonDungeonDataTest, HitPointsStatusCodesAndEchoRecords) {
  DragonDungeonPlayerData unit;
  // A negative second argument means no current value was given, so the unit starts full at 30.
  // With 12 the current value differs from the maximum.
  unit.InitHp(30, -1);
  EXPECT_EQ(unit.currentHp, 30);
  EXPECT_EQ(unit.maxHp, 30);
  unit.InitHp(30, 12);
  EXPECT_EQ(unit.currentHp, 12);
  EXPECT_TRUE(unit.GetStatusEffects().empty()) << "no health bar, no statuses";
  // These two calls have no result to compare. They must simply return when the unit has no health
  // bar to hold its statuses.
  unit.ClearNegativeEffects();
  unit.UseDodgeStack();

  // Every negative code tried becomes Taunt, whatever its size, while codes from 0 up map to the
  // status with that number.
  EXPECT_EQ(StatusFromWire(-1), DDStatus::Taunt);
  EXPECT_EQ(StatusFromWire(-7), DDStatus::Taunt);
  EXPECT_EQ(StatusFromWire(0), DDStatus::Shield);
  EXPECT_EQ(StatusFromWire(12), DDStatus::Freeze);

  // An echo record is a class id, a count of actions, that many action ids, then this avatar
  // record. "3%0%" is therefore class 3 without actions, and "1%2%4%9%" is class 1 with actions 4
  // and 9.
  const std::string avatar = "7%12%0%{}%[93935]%Ann%1%2%3%4%5%6%7%1%4%0%9%1%85706%85705";
  XtReader none = XtReader::FromPayload("3%0%" + avatar + "%next");
  const EchoData bare = EchoData::Parse(none);
  EXPECT_EQ(bare.ClassId(), 3);
  EXPECT_TRUE(bare.Actions().empty());
  ASSERT_NE(bare.Avatar(), nullptr);
  EXPECT_EQ(bare.Avatar()->invId, 12);
  // Parse must consume exactly its own fields, because callers go on reading from the same reader.
  // One field too few or too many would make this something other than "next".
  EXPECT_EQ(none.ReadString(), "next");
  XtReader two = XtReader::FromPayload("1%2%4%9%" + avatar + "%next");
  const EchoData echo = EchoData::Parse(two);
  EXPECT_EQ(echo.Actions(), (std::vector<int32_t>{4, 9}));
  EXPECT_EQ(echo.Avatar()->LocalizedName(), "Ann");
  EXPECT_EQ(two.ReadString(), "next");
}

// CloneRecord works on a new record: it changes the value under 85706 from 85705 to 85707, leaves
// the other attributes alone and replaces the upgrade list, so the member's "77" does not carry
// over.
TEST_F(DragonDungeonDataTest, ACloneWearsTheCopiedLookCorrupted) {
  AvatarInfo member(12);
  member.Attributes = {{"85706", "85705"}, {"94468", "1"}, {"500", "7"}};
  member.addUpgrade("77");
  const std::shared_ptr<AvatarInfo> clone = DragonDungeonGame::CloneRecord(member);
  EXPECT_EQ(clone->Attributes, (ActorInfo::AttributeMap{{"85706", "85707"}, {"94468", "1"}, {"500", "7"}}))
      << "the jackalope's attribute stays on an animal that is none";
  EXPECT_EQ(clone->upgrades(), (std::vector<std::string>{"89900"}));
  EXPECT_TRUE(clone->IsCorrupted());
  EXPECT_EQ(member.Attributes.at("85706"), "85705") << "the member's own record is untouched";
  EXPECT_TRUE(member.hasUpgrade("77"));
  AvatarInfo plain(13);
  EXPECT_TRUE(DragonDungeonGame::CloneRecord(plain)->Attributes.empty()) << "an absent attribute stays absent";
}

// AddNode takes row, column, room kind and the next entries. A row is a list of column and node
// pairs in order of insertion, so a position in that list is not a column: here position 0 holds
// column 2. Lookups by column must go through GetNode.
TEST_F(DragonDungeonDataTest, FloorMapKeepsRowsInTheOrderAdded) {
  DungeonMap map(3, 2);
  map.AddNode(0, 2, 0, {1});
  map.AddNode(0, 0, 2, {0, 1});
  map.AddNode(1, 1, 4, {});
  // Replacing keeps the place in the row: column 2 stays first, and only its kind changes from 0
  // to 3.
  map.AddNode(0, 2, 3, {0});
  const DungeonMap::Row* row = map.GetRow(0);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->size(), 2u);
  EXPECT_EQ((*row)[0].first, 2);
  EXPECT_EQ((*row)[0].second.roomType, 3) << "a second node at the same place replaces the first";
  EXPECT_EQ((*row)[1].first, 0);
  EXPECT_EQ(map.GetNode(0, 0)->next, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(map.GetNode(1, 1)->roomType, 4);
  // Row 1 exists but has no column 0, and row 2 was never filled; both lookups give null.
  EXPECT_EQ(map.GetNode(1, 0), nullptr);
  EXPECT_EQ(map.GetRow(2), nullptr);
}

// Drives the state machine alone, with the two callbacks writing to a journal so that the order of
// leaving and entering can be checked. The machine holds a pointer to the layout and callbacks
// bound to this fixture, so it must not outlive the test body.
class DDStateMachineTest : public ::testing::Test {
 protected:
  using GameState = DDStateMachine::GameState;
  DDStateMachine Make() {
    return DDStateMachine(
        &layout, [this] { return echoes; },
        [this](GameState s) { journal.push_back("leave " + DDStateMachine::Name(s)); },
        [this](GameState s) { journal.push_back("enter " + DDStateMachine::Name(s)); });
  }

  TestRuntime t;
  std::vector<int32_t> layout;
  bool echoes = false;
  std::vector<std::string> journal;
};

// Walks the normal mode, where a tick follows a fixed table unless a state has been queued.
TEST_F(DDStateMachineTest, TicksFollowTheTableAndQueuedStatesWin) {
  DDStateMachine machine = Make();
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::SelectClass);
  EXPECT_EQ(journal, (std::vector<std::string>{"leave Start", "enter SelectClass"}));
  EXPECT_TRUE(t.log().Contains("!P Ticking state! Current state: Start"));
  EXPECT_TRUE(t.log().Contains("!P State Exit: Start"));
  EXPECT_TRUE(t.log().Contains("!P State Enter: SelectClass"));

  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::SelectNode);
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::SelectNode) << "not in the table: the state stays and is entered again";
  EXPECT_EQ(journal.back(), "enter SelectNode");

  // A queued state is used up by one tick. It is needed here because SelectNode has no successor
  // in the table and would otherwise be entered again.
  machine.QueueState(GameState::NewEncounter);
  machine.SetNewEncounterFlag();
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::NewEncounter);
  EXPECT_FALSE(machine.HasQueuedState());
  // The second SelectAction depends on the flag: leaving NewEncounter cleared it, so EnemyActions
  // loops back to choosing actions instead of starting another encounter.
  const GameState round[] = {GameState::SelectAction, GameState::PlayerActions, GameState::EnemyActions,
                             GameState::SelectAction, GameState::PlayerActions};
  for (const GameState expected : round) {
    machine.TickState();
    EXPECT_EQ(machine.State(), expected) << DDStateMachine::Name(expected);
  }
  EXPECT_FALSE(machine.NewEncounterFlag()) << "cleared on leaving NewEncounter";
  // The flag is raised during PlayerActions and is looked at only after the enemies have acted,
  // hence two ticks. On this path it is already down once NewEncounter has been entered.
  machine.SetNewEncounterFlag();
  machine.TickState();
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::NewEncounter) << "a new encounter after the enemies' turn";
  EXPECT_FALSE(machine.NewEncounterFlag());
  machine.QueueState(GameState::Treasure);
  machine.TickState();
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::SelectNode);
}

// In echoes mode each floor step takes the next layout entry: 0 gives NewEncounter, 1 SelectEcho
// and 2 Treasure. The progress counts entries already taken, so it is 1 after the first.
TEST_F(DDStateMachineTest, EchoesModeWalksTheLayoutAndStartsTheFloorAgain) {
  layout = {0, 1, 2, 9};
  echoes = true;
  DDStateMachine machine = Make();
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::SelectClass);
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::NewEncounter) << "from SelectClass the floor step runs";
  EXPECT_EQ(machine.CurrentFloorProgress(), 1);
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::SelectAction);
  // A battle would go on to PlayerActions by itself, so the floor step has to be queued.
  // SelectEcho and Treasure take the step on a plain tick.
  machine.QueueProgressFloor();
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::SelectEcho);
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::Treasure);
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::Treasure) << "an unknown layout entry keeps the state";
  // The unknown entry 9 is still consumed, which lets the next tick find all four entries used and
  // finish the floor instead of sticking there.
  EXPECT_EQ(machine.CurrentFloorProgress(), 4);
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::FloorComplete);
  machine.TickState();
  EXPECT_EQ(machine.State(), GameState::NewEncounter);
  EXPECT_EQ(machine.CurrentFloorProgress(), 1);
  // The last entry is the entering of NewEncounter, so the one before it shows that a state is
  // left before the next is entered.
  EXPECT_EQ(journal[journal.size() - 2], "leave FloorComplete");
}

}  // namespace
}  // namespace MiniGames::DragonDungeon
