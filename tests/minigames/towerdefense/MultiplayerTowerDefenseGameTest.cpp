// The tower-defense game on the test arena: the start handshake, the set-up from the server's
// "r", a server tick, waves and cannons, the speed boost, carried items and deliveries, the rune
// exchange, records that name nothing known and fields that do not read.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "engine/Texture2D.h"
#include "minigames/towerdefense/TowerDefenseFixture.h"
#include "util/InvariantNumber.h"

namespace MiniGames::TowerDefense::Tests {
namespace {

using Game = MultiplayerTowerDefenseGame;

// Say delivers a server message, the command first and its fields after it. Ready leaves a running
// match that most tests start from: nodes n0 (Stone), n1 (Obsidian) and n2 (Metal), players with
// pids 8 (local, user 7), 1 and 3, two towers, two lanes and two cannons.
class TowerDefenseGameTest : public TowerDefenseRig {};

// A 1 × 1 PNG.
constexpr const char* kOnePixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

TEST_F(TowerDefenseGameTest, StartLoadsTheTuningBuildsTheGatesAndNumbersTheCannons) {
  Game* game = MakeGame();
  EXPECT_TRUE(game->GameStarted());
  EXPECT_EQ(Game::data()->DeltaTime, 100);
  EXPECT_EQ(Game::data()->CannonWaveAvailable, 1) << "a key absent from the JSON keeps its value";
  EXPECT_EQ(Lane(0)->barriers[1]->MaxHealth(), 400);
  EXPECT_EQ(Lane(1)->barriers[0]->Health(), 300);
  EXPECT_EQ(map_->gates.size(), 4u);
  // Cannon ids are positions in the scene's list, and "cl" messages use the same numbers as
  // indexes.
  EXPECT_EQ(Cannon(0)->_cannonId, 0);
  EXPECT_EQ(Cannon(1)->_cannonId, 1);
  EXPECT_EQ(shouts_->events.front().name, "Init");
  EXPECT_TRUE(gather_->gameSet);
  EXPECT_FLOAT_EQ(game->PhantomDamageDelayTime(), 0.4f);
  EXPECT_EQ(game->CannonCentre(), (Vector3{2, 0, 2}));
}

TEST_F(TowerDefenseGameTest, MatchHandshakeSendsReadyThenPlayerCountsUntilEveryListedAvatarIsThenLoaded) {
  Game* game = MakeGame();
  Say({"ms", "101701"});
  EXPECT_EQ(intro_->starts, 1);
  EXPECT_TRUE(InGame().empty()) << "nothing before the intro ends";
  // The intro's end is triggered by hand; the handshake hangs on this callback, not on the "ms"
  // message.
  intro_->OnComplete();
  EXPECT_FALSE(intro_->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(settings_->playerMoveSpeed, 6.5f);
  EXPECT_TRUE(ui_->minimapShown);
  ASSERT_EQ(InGame().size(), 2u) << "the wait's first step runs at once";
  EXPECT_EQ(InGame()[0], (Strings{"101701", "r"})) << "sent under the mode's id";
  EXPECT_EQ(InGame()[1], (Strings{"101701", "pc"}));
  EXPECT_EQ(MpTdAudio::played, (Strings{"gameStartCameraWhoosh", "PlayRandomMusic"}));

  // The reply carries the player count, the length of the list, then the user ids to wait for.
  // User 7 is the local avatar and is already there, so 8 and 9 hold the handshake back.
  Say({"pc", "3", "3", "7", "8", "9"});
  EXPECT_EQ(game->PlayerCount(), 3);
  EXPECT_EQ(game->LoadingIds(), (std::vector<int32_t>{7, 8, 9}));
  // The wait looks at the room every quarter second. The steps at 0.25 s and 0.5 s find someone
  // missing and ask again with "pc"; the one at 0.75 s finds both avatars and sends "l" instead.
  Seconds(0.3f);
  EXPECT_EQ(Codes(), (Strings{"r", "pc", "pc"})) << "bob and cat are not in the room yet";
  Remote(8, "bob");
  Seconds(0.25f);
  EXPECT_EQ(Codes(), (Strings{"r", "pc", "pc", "pc"}));
  Remote(9, "cat");
  Seconds(0.3f);
  EXPECT_EQ(Codes(), (Strings{"r", "pc", "pc", "pc", "l"}));
  Seconds(1);
  EXPECT_EQ(Codes().size(), 5u) << "the wait ends with \"l\"";
}

TEST_F(TowerDefenseGameTest, WithoutAPlayerCountReplyLoadedGoesAQuarterSecondAfterReady) {
  MakeGame();
  Say({"ms", "101701"});
  intro_->OnComplete();
  // With no reply there are no ids to wait for, so the second step of the wait already sends "l".
  // The quarter second ends after the 13th frame and by the 16th.
  Frames(13);
  EXPECT_EQ(Codes(), (Strings{"r", "pc"}));
  Frames(3);
  EXPECT_EQ(Codes(), (Strings{"r", "pc", "l"}));
}

TEST_F(TowerDefenseGameTest, TutorialSendsReadyAndLoadedTogetherOnceTheLocalAvatarIsRegistered) {
  // Removing the local avatar first makes the wait visible: "r" and "l" are held back until it is
  // registered again.
  AvatarManager::Unregister(7);
  Game* game = MakeGame();
  Say({"ms", "102140"});
  EXPECT_TRUE(game->InTutorial());
  EXPECT_FALSE(intro_->gameObject()->activeSelf());
  EXPECT_EQ(intro_->starts, 0);
  EXPECT_EQ(tutorial_->starts, 1);
  Frames(5);
  EXPECT_TRUE(InGame().empty());
  AvatarManager::Register(local_);
  Frames(2);
  // Both messages carry the tutorial's own mode id, because the id from "ms" prefixes what the
  // client sends.
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"102140", "r"}, {"102140", "l"}}));
  Seconds(1);
  EXPECT_EQ(Codes().size(), 2u) << "no player counts in the tutorial";
}

TEST_F(TowerDefenseGameTest, DevelopmentServersLayJsonPiecesOfTheStartOverTheTuning) {
  Game* game = MakeGame();
  // The pieces are joined before parsing; neither is valid JSON alone. Together they give
  // {"invMax":5,"waveDelay":9}, and keys that are absent, such as DeltaTime, keep their values.
  Say({"ms", "101701", "1", R"({"invMax":)", R"(5,"waveDelay":9})"});
  EXPECT_EQ(Game::data()->invMax, 5);
  EXPECT_EQ(Game::data()->waveDelay, 9);
  EXPECT_EQ(Game::data()->DeltaTime, 100);
  // The mode is still taken from this message, but its JSON is passed over because the second
  // field is "0".
  Say({"ms", "101701", "0", R"({"invMax":7})"});
  EXPECT_EQ(Game::data()->invMax, 5) << "only a second field of \"1\" carries JSON";
  EXPECT_EQ(game->MinigameIdWithGameMode(), "101701");
}

TEST_F(TowerDefenseGameTest, ReadyReplySetsUpNodesPlayersTowersAndLanes) {
  Game* game = Ready();
  EXPECT_EQ(Node(0)->Uuid(), "n0");
  EXPECT_EQ(Node(1)->ResourceType(), MpTdResourceType::Obsidian);
  EXPECT_EQ(Node(2)->ResourceType(), MpTdResourceType::Metal);
  EXPECT_TRUE(Node(0)->_hasResources);
  EXPECT_FALSE(Node(1)->_hasResources) << "\"0\" is empty";
  EXPECT_TRUE(Node(2)->_hasResources) << "anything else is stocked";
  EXPECT_EQ(Node(2)->_maxHarvests, 3);
  EXPECT_EQ(Node(2)->_harvestsRemaining, 3);
  EXPECT_EQ(map_->nodes.size(), 3u);
  EXPECT_EQ(game->NodeByUuid("n1"), Node(1));

  ASSERT_EQ(game->Players().size(), 3u);
  const Game::TowerDefensePlayerData* ann = game->LocalPlayerData();
  ASSERT_NE(ann, nullptr);
  // The local user id is 7 while the pid is 8. Game messages such as "iu", "cl" and "bp" address
  // players by pid, so the two must not be mixed up.
  EXPECT_EQ(ann->pid, 8);
  ASSERT_TRUE(ann->inventory);
  EXPECT_EQ(ann->inventory->capacity, 3);
  EXPECT_EQ(ann->inventory->transform()->parent(), local_->Mover()->transform());
  EXPECT_FALSE(ann->particles->Marker()->isSetUp) << "the local player has no marker";
  Game::TowerDefensePlayerData* cat = game->GetPlayer(3);
  ASSERT_NE(cat, nullptr);
  EXPECT_TRUE(cat->particles->Marker()->isSetUp);
  EXPECT_EQ(cat->particles->Marker()->color, (Engine::Color{0.39f, 0.60f, 0.13f, 1}));
  ASSERT_EQ(map_->players.size(), 3u);
  EXPECT_TRUE(map_->players[0].isLocal);
  EXPECT_EQ(map_->players[0].color, (Engine::Color{0.50f, 0.47f, 0.87f, 1})) << "pid 8 of six colours: entry 2";

  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Tower(i)->inits, 1);
    // Set-up gives each tower exactly one empty tier 0 need list, so later tests find the first
    // real needs at index 1.
    ASSERT_EQ(Tower(i)->needsSet.size(), 1u);
    EXPECT_EQ(Tower(i)->needsSet[0].tier, 0);
    EXPECT_TRUE(Tower(i)->needsSet[0].amounts.empty());
  }
  EXPECT_EQ(map_->trackedTowers.size(), 2u);
  EXPECT_EQ(map_->lanes.size(), 2u);
  EXPECT_TRUE(ui_->playersReady);
}

TEST_F(TowerDefenseGameTest, ReadyReplySkipsPlayersWithoutAvatarsAndNodesBeyondTheScene) {
  Game* game = MakeGame();
  // Each node takes five fields and each player a user id and a pid. The fourth node has no place
  // in the scene, yet its five fields must be consumed, or the player count "2" would be read from
  // the wrong position.
  Say({"r", "4", "0", "a", "1", "1", "0", "0", "b", "1", "1", "0", "0", "c", "1", "1", "0", "3", "d", "1", "1", "0",
       "2", "7", "8", "42", "5"});
  EXPECT_EQ(Node(2)->Uuid(), "c");
  EXPECT_EQ(game->NodeByUuid("d"), nullptr) << "the scene holds three nodes";
  EXPECT_NE(game->GetPlayer(8), nullptr);
  EXPECT_EQ(game->GetPlayer(5), nullptr) << "user 42 has no avatar";
  EXPECT_TRUE(ui_->playersReady) << "the rest of the reply is handled";
}

TEST_F(TowerDefenseGameTest, PlayerColoursWrapByPidAndFallBackToWhite) {
  Game* game = MakeGame();
  const std::vector<std::pair<int32_t, Engine::Color>> cases = {
      {0, {0.22f, 0.54f, 0.87f, 1}}, {7, {0.11f, 0.62f, 0.46f, 1}}, {8, {0.50f, 0.47f, 0.87f, 1}},
      {11, {0.36f, 0.79f, 0.65f, 1}}, {-1, {0.36f, 0.79f, 0.65f, 1}}};
  for (const auto& [pid, colour] : cases) {
    SCOPED_TRACE(pid);
    EXPECT_EQ(game->PlayerColor(pid), colour);
  }
  // An empty palette has to be caught before the modulo, which would otherwise divide by zero.
  game->playerColors.clear();
  EXPECT_EQ(game->PlayerColor(8), (Engine::Color{1, 1, 1, 1}));
}

TEST_F(TowerDefenseGameTest, TickReadsTowersThenLanesAndKeepsPhantomsInStep) {
  // A "pu" tick lists tower records, then lane records. A tower gives "0" for no shot, or "1" with
  // lane, phantom and damage. A lane gives its spawns (id, type, speed, health), then its updates
  // (id, position, gate, damage, health). With gate "-1" the damage field is absent, so an update
  // has four or five fields and the reader must follow the gate value to stay in step.
  Ready();
  // Lane 0 spawns phantom 4 (type 1, 0.2 a second, 50 health); lane 1 spawns 5 and updates it.
  Say({"pu", "0", "2", "1", "4", "1", "0.2", "50", "0", "1", "5", "0", "0.25", "30", "1", "5", "0.05", "-1", "30"});
  MpTDPhantom* four = Lane(0)->GetPhantom(4);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->_currentHealth, 50);
  EXPECT_EQ(four->_path.get(), Lane(0));
  EXPECT_FALSE(Lane(0)->Warning()) << "no phantom records this tick";
  MpTDPhantom* five = Lane(1)->GetPhantom(5);
  ASSERT_NE(five, nullptr);
  EXPECT_FLOAT_EQ(five->goalPosition, 0.05f);
  // The speed comes from the distance the server asks for: 0.05 / 0.1 s = 0.5, which is more than
  // the spawn speed of 0.25.
  EXPECT_FLOAT_EQ(five->currentSpeed, 0.5f) << "0.05 in a 0.1 s tick beats the spawn speed";
  EXPECT_TRUE(Lane(1)->Warning());
  EXPECT_EQ(map_->enemies.size(), 2u);

  // Tower 0 fires at lane 1's phantom 5; tower 1 at lane 7 (none: logged, dropped); phantom 99
  // is unknown (logged, fields dropped) and phantom 5 after it is still read; lane 0 attacks
  // gate 1 with phantom 4.
  Say({"pu", "2", "1", "1", "5", "12", "1", "7", "5", "12", "2", "0", "1", "4", "0.1", "1", "8", "45", "0", "2",
       "99", "0.5", "0", "6", "9", "5", "0.08", "-1", "18"});
  ASSERT_EQ(Tower(0)->shots.size(), 1u);
  EXPECT_EQ(Tower(0)->shots[0].lane, 1);
  EXPECT_EQ(Tower(0)->shots[0].phantomId, 5);
  EXPECT_EQ(Tower(0)->shots[0].damage, 12);
  // Towers are read before lanes, so a shot can find phantom 5 only because the previous tick
  // spawned it.
  EXPECT_TRUE(Tower(0)->shots[0].phantomFound);
  EXPECT_TRUE(Tower(1)->shots.empty());
  EXPECT_TRUE((net_.t().log().Count("Tower defense \"pu\": index 7 is outside paths (2)")) > 0);
  EXPECT_EQ(four->_barrierAttackID, 1);
  EXPECT_EQ(four->_barrierAttackDamage, 8);
  EXPECT_EQ(four->_currentHealth, 45);
  // An update moves the old goal into lastUpdatePosition. Phantom 4 had no update before, so it
  // starts from 0, while phantom 5 starts from its earlier goal of 0.05.
  EXPECT_FLOAT_EQ(four->lastUpdatePosition, 0);
  EXPECT_TRUE((net_.t().log().Count("Tried to update a phantom that doesn't exist! ID: 99")) > 0);
  EXPECT_FLOAT_EQ(five->lastUpdatePosition, 0.05f);
  EXPECT_FLOAT_EQ(five->goalPosition, 0.08f);
  EXPECT_EQ(five->_currentHealth, 18);
}

TEST_F(TowerDefenseGameTest, TickDropsRecordsBeyondTheSceneAndUnknownPhantomTypes) {
  Ready();
  // Three tower records for two sites, three lane records for two lanes, and a spawn of type 6.
  Say({"pu", "3", "0", "0", "1", "0", "1", "7", "3", "1", "2", "6", "0.2", "50", "0", "0", "0", "0", "1", "8",
       "0.5", "0", "2", "9"});
  // The phantom of unknown type 6 is not created, but its four spawn fields are still consumed.
  EXPECT_TRUE(Lane(0)->phantomList.empty());
  EXPECT_TRUE((net_.t().log().Count("index 6 is outside phantomTemplates (2)")) > 0);
  EXPECT_TRUE((net_.t().log().Count("index 2 is outside towers (2)")) > 0);
  EXPECT_TRUE((net_.t().log().Count("index 2 is outside paths (2)")) > 0);
  // Each existing lane gets its own record; the third record is read through and thrown away
  // rather than given to another lane.
  EXPECT_EQ(Lane(0)->recordsRead, 1);
  EXPECT_EQ(Lane(1)->recordsRead, 1);
  EXPECT_FALSE((net_.t().log().Count("stopped at field")) > 0) << "every record was read in step";
}

TEST_F(TowerDefenseGameTest, PhantomDiesWhenServerAndShownHealthAreBothGone) {
  Ready();
  // Spawning with 0 health makes the shown health zero from the start. The phantom still lives
  // after this tick, because death is decided when an update record arrives.
  Say({"pu", "0", "1", "1", "4", "0", "0.2", "0", "0"});
  MpTDPhantom* four = Lane(0)->GetPhantom(4);
  ASSERT_NE(four, nullptr);
  Say({"pu", "0", "1", "0", "1", "4", "0.1", "-1", "0"});
  EXPECT_EQ(Lane(0)->GetPhantom(4), nullptr);
  // The pointer is still read after the lane has dropped the phantom: leaving the list starts the
  // death, and the object outlasts it.
  EXPECT_TRUE(four->deathStarted);
  EXPECT_EQ(Lane(0)->destroyedPhantoms, (std::vector<int32_t>{4}));
  EXPECT_EQ(map_->untracked.size(), 1u);
}

TEST_F(TowerDefenseGameTest, WaveStartOpensTheCannonsOnlyAtTheCannonWave) {
  Ready();
  // CannonWaveAvailable is 1, so wave index 1 opens the cannons. The count staying at 1 for waves
  // 2 and 3 shows that they are not opened again.
  const std::vector<std::pair<std::string, int32_t>> cases = {{"0", 0}, {"1", 1}, {"2", 1}, {"3", 1}};
  for (const auto& [wave, opened] : cases) {
    SCOPED_TRACE(wave);
    Say({"ws", wave, "4"});
    EXPECT_EQ(Cannon(0)->activations, opened);
    EXPECT_EQ(Cannon(1)->activations, opened);
  }
  // Wave indexes start at 0 on the wire and at 1 on screen: index 3 is shown as 4 of 4, while the
  // shout gets the raw 3.
  EXPECT_EQ(ui_->waveLabel, 4);
  EXPECT_EQ(ui_->waveTotal, 4);
  EXPECT_FALSE(ui_->nextWaveVisible);
  EXPECT_EQ(shouts_->events.back(), (MpTdShoutManager::Event{"OnWaveStart", 3}));
}

TEST_F(TowerDefenseGameTest, WaveEndWarnsLanesSetsNodesAndAnnouncesResourcesOfTheNextWave) {
  Ready();
  Say({"ws", "0", "4"});
  // The fields are 20 seconds to the next wave, its index 2, the total 4, a flag for each of 2
  // lanes, then 2 nodes as uuid and active flag. Index 2 is shown as wave 3.
  Say({"we", "20", "2", "4", "2", "0", "1", "2", "n9", "0", "n0", "0"});
  EXPECT_TRUE(ui_->nextWaveVisible);
  EXPECT_EQ(ui_->nextWaveSeconds, 20);
  EXPECT_EQ(ui_->waveLabel, 3);
  EXPECT_EQ(Lane(0)->warningsSet, (std::vector<bool>{false}));
  EXPECT_EQ(Lane(1)->warningsSet, (std::vector<bool>{true}));
  EXPECT_TRUE(Lane(1)->_betweenWaves);
  EXPECT_FALSE(Node(0)->NodeActive()) << "the unknown uuid before it changed nothing";
  EXPECT_EQ(shouts_->events.back(), (MpTdShoutManager::Event{"OnResourceAvailable", 2}));
  // The order of the two shouts is fixed: the lane announcement comes before the resource one.
  EXPECT_EQ(shouts_->events[shouts_->events.size() - 2], (MpTdShoutManager::Event{"PathHasPhantomsThisWave", 4}));
  // Between waves a tick without phantoms leaves the warning up.
  Say({"pu", "0", "2", "0", "0", "0", "0"});
  // During a wave, a lane record without phantoms leaves the warning off. _betweenWaves suspends
  // that, so the announcement for the coming wave stays visible until "ws" clears the flag.
  EXPECT_TRUE(Lane(1)->Warning());
  Say({"ws", "2", "4"});
  EXPECT_FALSE(Lane(1)->_betweenWaves);
}

TEST_F(TowerDefenseGameTest, AfterGameOverWaveStartsAreIgnoredButWaveEndsStillUpdateNodes) {
  Game* game = Ready();
  Say({"go", "1"});
  EXPECT_TRUE(game->GameOverReached());
  EXPECT_EQ(cinematics_->wins, 1);
  EXPECT_EQ(game->LocalPlayerData()->particles->arrows, (std::vector<Vector3>{{27.8f, 9.2f, 10.6f}}));
  // Wave 1 is the one that would open the cannons, so zero activations and an untouched label show
  // that the whole message was ignored.
  Say({"ws", "1", "4"});
  EXPECT_EQ(Cannon(0)->activations, 0);
  EXPECT_EQ(ui_->waveLabel, 0);
  // Zero lanes follow the wave total here, so the next "1" is the node count and n2 is switched
  // on.
  Say({"we", "10", "1", "4", "0", "1", "n2", "1"});
  EXPECT_TRUE(Node(2)->NodeActive());
}

TEST_F(TowerDefenseGameTest, DefeatTellsTheShoutsAndHandsTheLanesToTheLossCinematic) {
  Ready();
  Say({"go", "0"});
  EXPECT_EQ(shouts_->events.back().name, "OnGameOver");
  EXPECT_EQ(cinematics_->losses, 1);
  // Both lanes reach the loss cinematic.
  EXPECT_EQ(cinematics_->lanesAtLoss, 2u);
}

TEST_F(TowerDefenseGameTest, TutorialWavesHideTheCounterNeverOpenCannonsAndLeaveLanesAlone) {
  Game* game = MakeGame();
  Say({"ms", "102140"});
  Frames(2);
  // No nodes and a single player, user 7 with pid 8: enough to get the tutorial past its set-up.
  Say({"r", "0", "1", "7", "8"});
  Say({"ws", "1", "4"});
  EXPECT_FALSE(ui_->waveCounterVisible);
  EXPECT_EQ(Cannon(0)->activations, 0);
  // One lane flagged "1" and no nodes. Outside the tutorial that flag would raise the lane's
  // warning; here it is read and not applied.
  Say({"we", "10", "2", "4", "1", "1", "0"});
  EXPECT_FALSE(ui_->nextWaveVisible);
  EXPECT_TRUE(Lane(0)->warningsSet.empty());
  // In the tutorial, sending a build or a gather also reports the step to the tutorial at once,
  // without waiting for a server reply.
  game->SendBuild(10);
  game->SendResourceStart("n0");
  EXPECT_EQ(tutorial_->towersBuilt, 1);
  EXPECT_EQ(tutorial_->nodesInteracted, (Strings{"n0"}));
}

TEST_F(TowerDefenseGameTest, BoostPadRenewalRestartsTheTimerWithoutStacking) {
  Game* game = Ready();
  // Set-up has sent its own handshake messages; clearing them lets the list below be compared
  // whole.
  net_.Sent().clear();
  game->ActivateSpeedBoost();
  EXPECT_TRUE(game->SpeedBoostActive());
  EXPECT_FLOAT_EQ(settings_->PlayerMoveSpeedModifier(), 1.6f);
  EXPECT_TRUE(PlayerCamera::instance()->UseOverrideFOV());
  EXPECT_FLOAT_EQ(PlayerCamera::instance()->OverrideFOV(), 65);
  Seconds(2);
  // The renewal at 2 s moves the end from 3 s to 5 s, so the boost is still on at 4.9 s and gone
  // at 5.1 s. Stacking would have given 1.6 * 1.6 = 2.56.
  game->ActivateSpeedBoost();
  EXPECT_FLOAT_EQ(settings_->PlayerMoveSpeedModifier(), 1.6f) << "no stacking";
  Seconds(2.9f);
  EXPECT_TRUE(game->SpeedBoostActive()) << "the renewal restarted the 3 s";
  Seconds(0.2f);
  EXPECT_FALSE(game->SpeedBoostActive());
  EXPECT_FLOAT_EQ(settings_->PlayerMoveSpeedModifier(), 1);
  EXPECT_FALSE(PlayerCamera::instance()->UseOverrideFOV());
  // A renewal is sent to the server as another "1", but the first timer must not send a "0" of its
  // own at 3 s.
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"101701", "bp", "1"}, {"101701", "bp", "1"}, {"101701", "bp", "0"}}));
  EXPECT_EQ(game->LocalPlayerData()->particles->boostToggles, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(streaks_->toggles, (std::vector<bool>{true, true, false}));
  // The start of the match has played cues too, so only the last three are compared.
  const Strings cues(MpTdAudio::played.end() - 3, MpTdAudio::played.end());
  EXPECT_EQ(cues, (Strings{"turboActivate", "turboActivate", "turboDeactivate"}));
}

TEST_F(TowerDefenseGameTest, InventoryUpdatesAddRemoveAndRespectTheCapacity) {
  Game* game = Ready();
  MpTdInventoryDisplay* carried = game->GetPlayer(8)->inventory.get();
  // The fields are pid, item type, change in amount, and a type to remove, with -1 for none. This
  // adds two Stone.
  Say({"iu", "8", "0", "2", "-1"});
  EXPECT_EQ(carried->CountOf(MpTdResourceType::Stone), 2);
  ASSERT_EQ(gather_->spawned.size(), 2u);
  EXPECT_TRUE(gather_->spawned[0].local);
  EXPECT_TRUE(game->LocalPlayerCarries(MpTdResourceType::Stone));
  // Two Seed arrive with one free place, so one is taken and only one more item is spawned.
  Say({"iu", "8", "1", "2", "-1"});
  EXPECT_EQ(carried->Count(), 3) << "full at three";
  EXPECT_EQ(gather_->spawned.size(), 3u);
  // A change of 0 with removal type 0 takes away one Stone, whatever the item type field says.
  Say({"iu", "8", "1", "0", "0"});
  EXPECT_EQ(carried->CountOf(MpTdResourceType::Stone), 1) << "the removal type goes first";
  Say({"iu", "8", "2", "0", "-1"});
  EXPECT_EQ(carried->Count(), 2) << "no change, no removal";
  // Two Stone are asked for with one left. The count stops at zero, and the Seed is not used to
  // make up the difference.
  Say({"iu", "8", "0", "-2", "-1"});
  EXPECT_EQ(carried->CountOf(MpTdResourceType::Stone), 0);
  EXPECT_EQ(carried->CountOf(MpTdResourceType::Seed), 1);
  Say({"iu", "3", "2", "1", "-1"});
  EXPECT_FALSE(gather_->spawned.back().local) << "cat's item";
}

TEST_F(TowerDefenseGameTest, TowerBuiltFliesDeliveriesToIconsAndSetsNeedsAndTier) {
  Game* game = Ready();
  Say({"iu", "8", "0", "2", "-1"});
  // The tower has two icon slots for type 0 and none for type 1, which separates the units that
  // fly to an icon from those that don't.
  Tower(1)->iconSlots = {{0, 2}};
  // The fields are tower 11, tier 1, two needs (type 0 ×3, type 2 ×1), deliverer pid 8, then two
  // delivered pairs (type 0 ×2, type 1 ×1). Two Stone land on icons; the Seed has no slot and is
  // banked without a landing.
  Say({"tb", "11", "1", "2", "0", "3", "2", "1", "8", "2", "0", "2", "1", "1"});
  EXPECT_EQ(Tower(1)->landingsBegun, 2);
  // Only type 0 is recorded as landed.
  EXPECT_EQ(Tower(1)->landed, (std::vector<int32_t>{0, 0}));
  MpTdInventoryDisplay* carried = game->GetPlayer(8)->inventory.get();
  EXPECT_EQ(carried->banked, (std::vector<MpTdResourceType>{MpTdResourceType::Stone, MpTdResourceType::Stone,
                                                            MpTdResourceType::Seed}));
  ASSERT_EQ(Tower(1)->needsSet.size(), 2u);
  EXPECT_EQ(Tower(1)->needsSet[1].tier, 1);
  EXPECT_EQ(Tower(1)->needsSet[1].amounts, (std::map<int32_t, int32_t>{{0, 3}, {2, 1}}));
  EXPECT_EQ(Tower(1)->tiersSet, (std::vector<int32_t>{1}));

  // An unknown deliverer: each unit lands at once; no pairs: only needs and tier.
  Say({"tb", "11", "2", "0", "77", "1", "0", "1"});
  EXPECT_EQ(Tower(1)->landed, (std::vector<int32_t>{0, 0, 0}));
  Say({"tb", "10", "1", "0", "8", "0"});
  EXPECT_EQ(Tower(0)->tiersSet, (std::vector<int32_t>{1}));
  Say({"tb", "99", "1", "0", "8", "0"});
  // Two tiers on tower 11 and one on tower 10 make three; the message for tower 99 adds nothing.
  EXPECT_EQ(Tower(0)->tiersSet.size() + Tower(1)->tiersSet.size(), 3u) << "tower 99 is unknown";
}

TEST_F(TowerDefenseGameTest, RuneImageGoesToTheNamedNodeAndTheVerdictEndsEveryGather) {
  Game* game = Ready();
  Say({"rs", "n1", kOnePixelPng});
  ASSERT_EQ(Node(1)->runes.size(), 1u);
  EXPECT_EQ(Node(1)->runes[0].width, 1);
  // An incoming rune resets the triggers of the other nodes, not of the one being gathered from,
  // while the particles are hidden on each node.
  EXPECT_EQ(Node(0)->triggerResets, 1);
  EXPECT_EQ(Node(1)->triggerResets, 0);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Node(i)->particleHides, 1);
  ASSERT_NE(game->SolutionTexture(), nullptr);
  EXPECT_EQ(game->SolutionTexture()->wrapMode, Engine::TextureWrapMode::Clamp);

  Say({"rs", "n2", "not base64!"});
  // The node still receives a rune when the image can't be read, so the exchange goes on and the
  // failure shows in the log.
  ASSERT_EQ(Node(2)->runes.size(), 1u);
  EXPECT_EQ(Node(2)->runes[0].width, 2) << "a failed load leaves the 2 × 2 texture";
  EXPECT_TRUE((net_.t().log().Count("Tower defense \"rs\": the rune image of node n2")) > 0);

  Say({"rc", "1", "n2"});
  Say({"rc", "yes", "n1"});
  EXPECT_EQ(Node(2)->verdicts, (std::vector<bool>{true}));
  EXPECT_EQ(Node(1)->verdicts, (std::vector<bool>{false})) << "only \"1\" is right";
  EXPECT_EQ(game->SolutionTexture(), nullptr);
  // Node 0 was reset once by each of the two runes and once by each of the two verdicts, 2 + 2 =
  // 4.
  EXPECT_EQ(Node(0)->triggerResets, 4);
}

TEST_F(TowerDefenseGameTest, RecordsNamingNothingKnownChangeNothingAndTheRestIsApplied) {
  Game* game = Ready();
  // Each record has a uuid and five more fields. Those of the unknown "zz" must be consumed for n1
  // to be read correctly.
  Say({"nr", "2", "zz", "0", "0.5", "1", "3", "1", "n1", "0", "0.25", "1", "4", "2"});
  EXPECT_FLOAT_EQ(Node(1)->_respawnProgress, 0.25f);
  EXPECT_EQ(Node(1)->_harvestsRemaining, 2);
  Say({"nr", "1", "n1", "-1", "0.75", "0", "4", "0"});
  EXPECT_FLOAT_EQ(Node(1)->_respawnProgress, 0.25f) << "a negative state keeps the progress";
  EXPECT_FALSE(Node(1)->_hasResources);

  // The first field is the pid and the second the cannon index. An unknown pid and an index out of
  // range each stop a launch separately, so both are tried before the valid pair.
  Say({"cl", "77", "0"});
  Say({"cl", "1", "9"});
  Say({"cl", "1", "1"});
  EXPECT_TRUE(Cannon(0)->launchedPids.empty());
  EXPECT_EQ(Cannon(1)->launchedPids, (std::vector<int32_t>{1}));
  EXPECT_TRUE((net_.t().log().Count("Tower defense \"cl\": index 9 is outside cannons (2)")) > 0);

  Say({"bp", "77", "1"});
  Say({"bp", "1", "1"});
  EXPECT_EQ(game->GetPlayer(1)->particles->boostToggles, (std::vector<bool>{true}));
  Say({"pg", "77", "1.5", "2.5", "1"});
  Say({"pg", "3", "1.5", "2.5", "0"});
  ASSERT_EQ(map_->pings.size(), 1u);
  // A ping carries x and z only, and the point is placed at height 0. The last field turns its
  // sound on or off.
  EXPECT_EQ(map_->pings[0].point, (Vector3{1.5f, 0, 2.5f}));
  EXPECT_FALSE(map_->pings[0].sound);
  Say({"iu", "77", "0", "1", "-1"});
  EXPECT_TRUE(gather_->spawned.empty());
}

TEST_F(TowerDefenseGameTest, FieldsThatDoNotReadStopTheHandlerWhereTheyStand) {
  Game* game = Ready();
  Say({"ws", "one", "4"});
  // Field numbers in the log count the command as field 2, so its first argument is field 3.
  EXPECT_TRUE((net_.t().log().Count("Tower defense \"ws\" stopped at field 3")) > 0);
  EXPECT_EQ(ui_->waveLabel, 0);
  // The first tower's shot is applied; the tick ends at the second tower's lane index.
  Say({"pu", "2", "1", "0", "4", "3", "1", "x"});
  // The count gives command 2, tower count 3, first shot 4 to 7, second shot's flag 8 and its lane
  // 9. What was read before the failure stays applied; there is no rollback.
  EXPECT_TRUE((net_.t().log().Count("Tower defense \"pu\" stopped at field 9")) > 0);
  ASSERT_EQ(Tower(0)->shots.size(), 1u);
  // The shot is passed on although lane 0 has no phantom 4, so a tower must cope with a missing
  // target.
  EXPECT_FALSE(Tower(0)->shots[0].phantomFound);
  Say({"go"});
  EXPECT_TRUE((net_.t().log().Count("Tower defense \"go\" stopped at field 3: missing")) > 0);
  Say({"ms"});
  // The single start comes from the set-up in Ready.
  EXPECT_EQ(intro_->starts, 1) << "a start without its mode starts nothing";
  EXPECT_FALSE(game->GameOverReached());
  Say({"ws", "1", "4"});
  EXPECT_EQ(Cannon(0)->activations, 1) << "later messages are handled";
}

TEST_F(TowerDefenseGameTest, SendsCarryTheirPayloadsAndPingsOnlyWhileEnabled) {
  Game* game = Ready();
  // The handshake of the set-up is dropped, so the comparison below covers just these calls.
  net_.Sent().clear();
  game->SendResourceStart("n2");
  game->SendResourceCheck("n2", 3);
  game->SendBuild(11);
  game->SendUseCannon(1);
  game->SendPing({1.25f, 4, -3.5f});
  Game::data()->PingsEnabled = false;
  // With pings disabled this call sends nothing, which is why the list below ends with the first
  // ping.
  game->SendPing({9, 9, 9});
  // The ping at height 4 goes out as x and z alone. Numbers are written with a dot and without
  // trailing zeros.
  EXPECT_EQ(InGame(), (std::vector<Strings>{{"101701", "rs", "n2"},
                                            {"101701", "rc", "n2", "3"},
                                            {"101701", "b", "11"},
                                            {"101701", "cl", "1"},
                                            {"101701", "pg", "1.25", "-3.5"}}));
  EXPECT_TRUE(tutorial_->towersBuilt == 0) << "outside the tutorial";

  net_.Sent().clear();
  local_->transform()->SetPosition({1.5f, 0, -2.25f});
  game->SendPosition();
  ASSERT_EQ(InGame().size(), 1u);
  const Strings position = InGame()[0];
  ASSERT_EQ(position.size(), 5u);
  EXPECT_EQ(position[1], "p");
  // The third field depends on the clock, so the test checks its range rather than a value.
  int32_t millisecond = -1;
  ASSERT_TRUE(Invariant::TryParseInt32(position[2], millisecond));
  EXPECT_GE(millisecond, 0);
  EXPECT_LE(millisecond, 999);
  EXPECT_EQ(position[3], "1.5");
  EXPECT_EQ(position[4], "-2.25");
}

TEST_F(TowerDefenseGameTest, PlayersJoiningAndLeavingShowGreyNotifications) {
  MakeGame();
  Avatar_Network* bob = Remote(8, "bob");
  // The messages are sent by hand. Adding the remote avatar has shown nothing by itself, as
  // exactly two notifications are expected at the end.
  CoreMessageManager::SendMessageOld("AvatarCreated", {"avatar", static_cast<ActorBase*>(bob)});
  CoreMessageManager::SendMessageOld("AvatarDestroyed", {"avatar", static_cast<ActorBase*>(bob)});
  ASSERT_EQ(ui_->notifications.size(), 2u);
  EXPECT_EQ(ui_->notifications[0].text, "bob joined");
  EXPECT_EQ(ui_->notifications[1].text, "bob left");
  EXPECT_EQ(ui_->notifications[1].color, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(TowerDefenseGameTest, RechargeableNodesAreObsidianNodesThatRespawnWhileActive) {
  Game* game = Ready();
  EXPECT_EQ(game->GetRandomRechargeableNode(), nullptr) << "n1 is not respawning";
  // A node must be Obsidian, respawning and active at once. With n1 the single candidate, the
  // random choice has a fixed result.
  Node(1)->SetRespawnProgress(0.5f);
  Node(1)->SetActive(true);
  EXPECT_EQ(game->GetRandomRechargeableNode(), Node(1));
  Node(0)->SetRespawnProgress(0.5f);
  Node(0)->SetActive(true);
  // Switching n1 off leaves n0, which is active and respawning but of the wrong type, so the
  // resource type alone rules it out.
  Node(1)->SetActive(false);
  EXPECT_EQ(game->GetRandomRechargeableNode(), nullptr) << "n0 is Stone";
}

}  // namespace
}  // namespace MiniGames::TowerDefense::Tests
