// The dungeon game on a recording game-server connection: "dr" at start and the party and floor
// from its reply, the phases moved only by "ts", rooms by kind, encounters and their names, the
// action slots and choices, turn reports, the playback's "skc" (none after "ge"), treasure, the
// echoes mode, and bad payloads that stop their handler where they go wrong.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/GlobalSettingsEnums.h"
#include "core/LoadingManager.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/dragondungeon/DDAnimationManager.h"
#include "minigames/dragondungeon/DungeonScene.h"
#include "minigames/dragondungeon/DDFXManager.h"
#include "minigames/dragondungeon/DDHealthBar.h"
#include "minigames/dragondungeon/DDPhantomAnimationContainer.h"
#include "minigames/dragondungeon/DDTigerBoss.h"
#include "minigames/dragondungeon/DDUnitPlatform.h"
#include "minigames/dragondungeon/DragonDungeonAudio.h"
#include "minigames/dragondungeon/DragonDungeonGame.h"
#include "minigames/dragondungeon/DragonDungeonTurnPlayback.h"
#include "minigames/dragondungeon/DragonDungeonUI.h"
#include "minigames/dragondungeon/WorldDungeonMap.h"
#include "model/AvatarInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "net/wire/XtReader.h"
#include "ui/framework/WindowTestHost.h"
#include "util/scene/Billboard.h"
#include "actors/AvatarManager.h"

namespace MiniGames::DragonDungeon {
namespace {

using Lines = std::vector<std::string>;
using GameState = DDStateMachine::GameState;

// Three players: ann (7, slot 0, the local player), bob (8, slot 1), cat (9, slot 3); a 2 × 2
// floor with rooms (0,0) battle → 0, 1; (0,1) kind 3 → 1; (1,0) treasure; (1,1) mini-boss.
constexpr const char* kReady =
    "mm%-1%dr%3%7%0%ann%40%8%1%bob%35%9%3%cat%30%2%2%4%0%0%0%2%0%1%0%1%3%1%1%1%0%2%0%1%1%1%0";

// Builds the dungeon scene on a recording network and plays the server by hand: Arrive feeds a
// reply line in, Frames moves time and the game on, and InGame reads back what the game sent.
// Effects are checked on the recording UI, map, effects and boss objects of the scene. The helpers
// ToTheMap and ToTheBattle must run in the order of the protocol, since each relies on the phase
// the previous messages left. Users, sounds and item hooks are global, so they are reset around
// each test.
class DragonDungeonGameTest : public uitest::WindowTest {
 protected:
  // User 7 is made the local user before any game exists, which is how the party reply can tell
  // that ann's slot is the local one. The core and the network also have to be up first, because
  // building the game already sends a request.
  void SetUp() override {
    StartCore();
    net_.Start();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    UserInfo::Create("bob", UserNameStatus::Moderated, 8);
    UserInfo::Create("cat", UserNameStatus::Moderated, 9);
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"26669", "Wild"}, {"900", "Phantom"}, {"901", "Shadow of {} and {}"}, {"700", "Slash"}})
      Text(id, text);
    // The cue list is static and would otherwise still hold the sounds of the test before.
    DragonDungeonAudio::cues.clear();
  }
  // Undoes the global state a test may have left behind, including the definition hook that the
  // platform test installs, so that no test depends on the one before it.
  void TearDown() override {
    ItemDefs::ResetHooks();
    loading_->DeinitInternal();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    net_.Stop();
  }
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  // An empty mode stands for the ordinary dungeon. Calling this again overwrites the stored
  // pointers without destroying the old game, so tests that build a second one destroy the first
  // themselves.
  DragonDungeonGame* MakeGame(const std::string& mode = "") {
    SceneTests::DungeonScene scene;
    game_ = scene.Build(mode);
    ui_ = scene.ui;
    map_ = scene.map;
    mapCamera_ = scene.mapCamera;
    fx_ = scene.fx;
    boss_ = scene.boss;
    shop_ = scene.shop;
    return game_;
  }
  // The game is not updated by the engine frame here, so its MUpdate is called after each one.
  // Tests that destroy the game set game_ to null so that this loop can still run.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      if (game_) game_->MUpdate();
    }
  }
  // A frame counts as 0.0625 s and the result is rounded to the nearest frame: 1.6 s is 25.6
  // frames and becomes 26, and 0.3 s becomes 5.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.0625f + 0.5f)); }
  // The line is delivered within the call, so a test can check the state right after it without
  // running a frame.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // The game's "mm" requests from the game id on, without the signature.
  std::vector<Lines> InGame() const {
    std::vector<Lines> found;
    // Dropping the last parameter needs at least one to be there; on an empty list end() - 1 would
    // be undefined.
    for (const SentRequest& r : net_.real->requests)
      if (r.command == "mm") found.emplace_back(r.parameters.begin(), r.parameters.end() - 1);
    return found;
  }
  // Counts requests made up of exactly the game id and "skc". Tests compare it before and after a
  // step, since earlier spawns have already sent some.
  int Skips() const {
    int n = 0;
    for (const Lines& l : InGame()) n += l.size() == 2 && l[1] == "skc";
    return n;
  }
  GameState State() const { return game_->StateMachine()->State(); }
  // "dr", the class choice and the map: the party stands in `SelectNode`.
  void ToTheMap() {
    // Each "ts" moves one phase, from Start to SelectClass and then to SelectNode. The assertion
    // ends only this helper, not the calling test.
    Arrive(kReady);
    Arrive("mm%-1%ts%30");
    Arrive("mm%-1%ts%20");
    ASSERT_EQ(State(), GameState::SelectNode);
  }
  // Into the battle room (0,0) with one wisp (slot 0) and a clone of bob (slot 1), spawned.
  void ToTheBattle() {
    ToTheMap();
    // Entering the room only queues the encounter, the tick enters it, and "ne" then brings the
    // enemies. In "ne" a count is followed by five fields per enemy: prototype, hit points,
    // variant, corrupt flag and copied user id, so 1, 80, 0, 0, 8 is the clone of user 8.
    Arrive("mm%-1%en%0%0");
    Arrive("mm%-1%ts%5");
    Arrive("mm%-1%ne%2%0%100%2%1%-1%1%80%0%0%8");
    // The wait covers both enemies and the "skc" that follows them; at 0.5 s only the first has
    // appeared.
    Seconds(1.6f);
  }

  // Keeps every request of the test, so checks look at the last entry or at differences in counts.
  uitest::RecordingNetwork net_;
  LoadingManager* loading_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  // These pointers do not own anything; the objects belong to the scene and dangle once it is
  // destroyed.
  DragonDungeonGame* game_ = nullptr;
  DragonDungeonUI* ui_ = nullptr;
  WorldDungeonMap* map_ = nullptr;
  Engine::Camera* mapCamera_ = nullptr;
  DDFXManager* fx_ = nullptr;
  DDTigerBoss* boss_ = nullptr;
  Engine::GameObject* shop_ = nullptr;
};

// Checks the party reply field by field. Slots come from the server and may have gaps, so slot 3
// is used while slot 2 is empty.
TEST_F(DragonDungeonGameTest, ReadyGoesOnceAndItsReplyMakesThePartyAndTheFloor) {
  MakeGame();
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"87259", "dr"}}));
  EXPECT_FALSE(shop_->activeSelf());
  // Target 2 is Self, which is why a lost turn later points back at the unit that lost it.
  EXPECT_EQ(game_->FrozenAction().target, 2);
  EXPECT_EQ(game_->FrozenAction().type, 14);
  // After the player count come four fields for each player: user id, slot, name and hit points.
  // Then width, height, a node count and the nodes, each with row, column, kind and a counted list
  // of next entries: "0%1%3%1%1" is row 0, column 1, kind 3, with one next entry, 1.
  Arrive(kReady);
  ASSERT_EQ(game_->Players().size(), 3u) << t.log().Dump();
  EXPECT_EQ(game_->LocalPlayerId(), 0);
  const DragonDungeonPlayerData* cat = game_->GetPlayerOrNull(3);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->userId, 9);
  EXPECT_EQ(cat->displayName, "cat");
  EXPECT_EQ(cat->currentHp, 30);
  EXPECT_EQ(cat->maxHp, 30);
  EXPECT_TRUE(game_->GetPlayerOrNull(0)->IsLocalPlayer());
  EXPECT_FALSE(game_->GetPlayerOrNull(1)->IsLocalPlayer());
  // Slots 0, 1 and 3 are held, so the first gap is 2.
  EXPECT_EQ(game_->GetNextEmptyPlayerSlot(), 2);
  ASSERT_NE(map_->map, nullptr);
  EXPECT_EQ(map_->game, game_);
  EXPECT_EQ(map_->map->Width, 2);
  EXPECT_EQ(map_->map->GetNode(0, 1)->roomType, 3);
  EXPECT_EQ(map_->map->GetNode(0, 0)->next, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(map_->map->GetNode(1, 1)->roomType, 1);
  ASSERT_NE(ui_->GetHealthBar(cat), nullptr);
  EXPECT_EQ(ui_->GetHealthBar(cat)->positionIndex, 3);
  EXPECT_EQ(ui_->calls.back(), "OnAllPlayersReady");
  EXPECT_EQ(InGame().size(), 1u) << "nothing answers \"dr\"";
  EXPECT_EQ(game_->GetSpawnPosition(cat), game_->AllyTeamSpawns[3].get());
  EXPECT_EQ(game_->GetSpawnPosition(nullptr), nullptr);
  // Platforms are marked by side for the whole row, so the one at slot 2 belongs to the players
  // although nobody stands on it.
  EXPECT_EQ(game_->AllyTeamSpawns[2]->ownedByPlayer, 1);
  EXPECT_EQ(game_->PhantomTeamSpawns[1]->ownedByPlayer, 0);
  EXPECT_EQ(game_->PhantomTeamSpawns[1]->spriteIndex, 1);
}

// Shows the division of work: the client only asks, the server's replies change the data, a room
// queues what comes next, and "ts" performs the move.
TEST_F(DragonDungeonGameTest, TicksMoveThePhasesAndRoomsQueueByKind) {
  MakeGame();
  Arrive(kReady);
  Arrive("mm%-1%ts%30");
  EXPECT_EQ(State(), GameState::SelectClass);
  EXPECT_EQ(ui_->calls.back(), "OpenClassWindow");
  EXPECT_TRUE(t.log().Contains("!P State Enter: SelectClass"));
  EXPECT_TRUE(t.log().Contains("!P State Exit: Start"));
  EXPECT_TRUE(t.log().Contains("!P Ticking state! Current state: Start"));
  // Eight frames are half a second, so 29.5 of the 30 seconds remain. The fraction shows that,
  // while the whole number on display is still 30.
  Frames(8);
  EXPECT_EQ(ui_->timerLeft, 30);
  EXPECT_NEAR(ui_->timerFraction, 29.5f / 30, 1e-4);

  // Choosing a class only sends the request. The record changes with the server's "sc", which
  // carries slot, hit points and class: 1, 50, 1.
  game_->SelectClass(1);
  EXPECT_EQ(InGame().back(), (Lines{"87259", "sc", "1"}));
  Arrive("mm%-1%sc%1%50%1");
  EXPECT_EQ(game_->GetPlayerOrNull(1)->classId, 1);
  EXPECT_EQ(game_->GetPlayerOrNull(1)->maxHp, 50);
  Arrive("mm%-1%sc%2%60%0");
  EXPECT_EQ(ui_->calls.back(), "OnPlayerSelectedClass 2 0") << "told even for a slot nobody holds";

  // The map camera is not yet enabled and the UI has no camera set, so there is nothing to return.
  EXPECT_EQ(game_->GetActiveCamera(), nullptr);
  Arrive("mm%-1%ts%20");
  EXPECT_EQ(State(), GameState::SelectNode);
  EXPECT_EQ(map_->shown, 1);
  EXPECT_EQ(game_->GetActiveCamera(), mapCamera_);
  game_->SendNodeVote(1);
  EXPECT_EQ(InGame().back(), (Lines{"87259", "sn", "1"}));
  // The fields are the voter's slot and the node. Slot 0 is the local player, so that vote is
  // passed on as true and bob's as false.
  Arrive("mm%-1%sn%0%1");
  Arrive("mm%-1%sn%1%0");
  EXPECT_EQ(map_->votes, (std::vector<std::pair<int32_t, bool>>{{1, true}, {0, false}}));

  Arrive("mm%-1%en%0%1");  // kind 3: nothing queued
  // Encounters count from 0, so the first room entered gives 0 and the third, further down, gives
  // 2. A room that queues nothing still advances the count and moves the map's position.
  EXPECT_EQ(game_->EncounterCount(), 0);
  EXPECT_EQ(ui_->progress, 0);
  EXPECT_EQ(map_->_currRow, 0);
  EXPECT_EQ(map_->_currCol, 1);
  EXPECT_EQ(map_->zooms, 1);
  // With nothing queued, the tick enters SelectNode again, which shows the map a second time.
  Arrive("mm%-1%ts%20");
  EXPECT_EQ(State(), GameState::SelectNode);
  EXPECT_EQ(map_->shown, 2);

  Arrive("mm%-1%en%1%0");  // treasure
  Arrive("mm%-1%ts%20");
  EXPECT_EQ(State(), GameState::Treasure);
  EXPECT_TRUE(shop_->activeSelf());
  // A count of two comes first, then the treasure indexes in the order they are offered.
  Arrive("mm%-1%st%2%1%0");
  EXPECT_EQ(ui_->treasureIndexes, (std::vector<int32_t>{1, 0}));
  game_->SendSelectTreasure(1, -1);
  EXPECT_EQ(InGame().back(), (Lines{"87259", "pt", "1", "-1"}));
  // Two records of seven fields follow the count. The first gives slot 1 treasure 1 and a maximum
  // of 60, which also raises the current hit points to 60. The second is for slot 0 and has -1
  // there.
  Arrive("mm%-1%pt%2%1%1%60%-1%-1%0%0%0%0%-1%-1%6%4%0.5");
  EXPECT_EQ(game_->GetPlayerOrNull(1)->maxHp, 60);
  EXPECT_EQ(game_->GetPlayerOrNull(1)->currentHp, 60);
  // The notice does not have to be there when the message arrives, so five frames pass before the
  // check. The local player's own record came second and still must not replace bob's notice as
  // the last call.
  Seconds(0.3f);
  EXPECT_EQ(ui_->calls.back(), "ShowNotificationForTreasure 1 1") << "only other players are announced";
  Arrive("mm%-1%ts%20");
  EXPECT_EQ(State(), GameState::SelectNode);
  EXPECT_FALSE(shop_->activeSelf());

  Arrive("mm%-1%en%1%1");  // mini-boss
  EXPECT_TRUE(game_->IsMiniBossLevel());
  EXPECT_EQ(game_->EncounterCount(), 2);
  Arrive("mm%-1%ts%20");
  EXPECT_EQ(State(), GameState::NewEncounter);
  // Ending the encounter both drops the mini-boss mark and decides the next tick: it leads to
  // SelectNode instead of the SelectAction that would otherwise follow NewEncounter.
  Arrive("mm%-1%ee");
  EXPECT_FALSE(game_->IsMiniBossLevel());
  Arrive("mm%-1%ts%20");
  EXPECT_EQ(State(), GameState::SelectNode);
}

// The spawn routine runs over several frames, and the server is told only once it has finished.
// Checking too early would find one enemy and no "skc".
TEST_F(DragonDungeonGameTest, EncountersSpawnNamedEnemiesAndSendSkipOnceSpawned) {
  MakeGame();
  ToTheMap();
  Arrive("mm%-1%en%0%0");
  Arrive("mm%-1%ts%5");
  EXPECT_EQ(State(), GameState::NewEncounter);
  Arrive("mm%-1%ne%2%0%100%2%1%-1%1%80%0%0%8");
  // Raised by the "ne" message itself, before the second enemy has been spawned.
  EXPECT_TRUE(game_->StateMachine()->NewEncounterFlag());
  Seconds(0.5f);
  EXPECT_EQ(game_->Enemies().size(), 1u) << "the routine waits 0.75 s between enemies";
  EXPECT_EQ(Skips(), 0);
  // Together with the half second before, this passes 1.6 s, enough for the routine to finish.
  Seconds(1.1f);
  ASSERT_EQ(game_->Enemies().size(), 2u);
  EXPECT_EQ(Skips(), 1);
  const DragonDungeonEnemyData* wisp = game_->GetEnemyOrNull(0);
  ASSERT_NE(wisp->model.get(), nullptr);
  EXPECT_EQ(wisp->maxHp, 100);
  EXPECT_TRUE(wisp->isCorrupt);
  ASSERT_NE(wisp->anims.get(), nullptr);
  // The wisp's fields 2 and 1 reach its animations as variant 2 and the corrupted look.
  EXPECT_TRUE(wisp->anims->corrupted);
  EXPECT_EQ(wisp->anims->variant, 2);
  // An enemy's slot is its order in the message, and it stands on the platform of the same index.
  EXPECT_EQ(wisp->model->transform()->position(), game_->PhantomTeamSpawns[0]->transform()->position());
  EXPECT_EQ(game_->GetSpawnPosition(wisp), game_->PhantomTeamSpawns[0].get());
  // The name joins two texts, "Wild" from 26669 and "Phantom" from 900.
  EXPECT_EQ(wisp->GetDislpayName(*game_), "Wild Phantom");
  const DragonDungeonEnemyData* clone = game_->GetEnemyOrNull(1);
  // copyId is a user id, not a slot: 8 is looked up among the players and finds bob in slot 1. His
  // name fills both gaps of the text.
  EXPECT_EQ(clone->copyId, 8);
  EXPECT_EQ(clone->GetCopiedPlayer(*game_), game_->GetPlayerOrNull(1));
  EXPECT_EQ(clone->GetDislpayName(*game_), "Shadow of bob and bob");
  // Each spawn plays its own cue, and the music starts between the two, not after the last enemy.
  EXPECT_EQ(DragonDungeonAudio::cues, (Lines{"PlayCelebrateSfx 0", "StartSceneMusic", "PlayCelebrateSfx 0"}));
  EXPECT_EQ(ui_->calls.back(), "SetAllHpBarState 1 1");

  // The same prototype in a boss encounter shows the bare name; a clone whose player is gone has
  // no name to insert.
  Arrive("mm%-1%eb%2");
  // The name is worked out at the time of asking, so the enemy that is already standing there
  // changes its name when the encounter becomes a boss fight.
  EXPECT_EQ(wisp->GetDislpayName(*game_), "Phantom");
  DragonDungeonEnemyData orphan;
  orphan.prototypeId = 1;
  // No player has user id 55, so both gaps are filled with nothing and the spaces around them
  // remain.
  orphan.copyId = 55;
  EXPECT_EQ(orphan.GetDislpayName(*game_), "Shadow of  and ");
}

// While the game exists the world's billboards face its active camera: the map camera while it
// is enabled, else the UI's camera; without a game, the main camera.
TEST_F(DragonDungeonGameTest, BillboardsFaceItsActiveCameraWhileItExists) {
  MakeGame();
  // The three cameras stand in different directions from the sign at the origin, main at -z, the
  // map's at +z and the UI's at +x, so the sign's forward vector tells which one it faces.
  Engine::GameObject* main = Engine::GameObject::Create("main");
  main->SetTag("MainCamera");
  main->transform()->SetPosition({0, 0, -10});
  main->AddComponent<Engine::Camera>();
  Engine::GameObject* uiCam = Engine::GameObject::Create("uiCam");
  uiCam->transform()->SetPosition({10, 0, 0});
  ui_->activeCamera = uiCam->AddComponent<Engine::Camera>();
  mapCamera_->transform()->SetPosition({0, 0, 10});
  mapCamera_->SetEnabled(true);
  Engine::GameObject* sign = Engine::GameObject::Create("sign");
  auto* billboard = sign->AddComponent<Billboard>();
  Frames(1);
  EXPECT_EQ(billboard->ChooseCamera(), mapCamera_);
  EXPECT_NEAR(sign->transform()->forward().z, 1.0f, 1e-4f);
  mapCamera_->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(billboard->ChooseCamera(), ui_->activeCamera.get());
  EXPECT_NEAR(sign->transform()->forward().x, 1.0f, 1e-4f);
  // While a game exists, its lack of a camera does not fall back to the main camera, although one
  // is present.
  ui_->activeCamera = nullptr;
  EXPECT_EQ(billboard->ChooseCamera(), nullptr) << "no dungeon camera: no turn";

  Engine::Object::DestroyImmediate(game_->gameObject());
  // Cleared so that the frame below does not update a destroyed game.
  game_ = nullptr;
  auto* later = Engine::GameObject::Create("later")->AddComponent<Billboard>();
  Frames(1);
  EXPECT_EQ(later->ChooseCamera(), Engine::Camera::main()) << "no dungeon game: the main camera";
}

// Players whose look is known come in as avatars of the battle template on their platforms, the
// local player also as the map's pawn; none of them shows a name bar.
TEST_F(DragonDungeonGameTest, ThePartyStandsOnItsPlatformsWithoutNameBars) {
  // The avatars are made from templates registered under these ids. The templates are inactive so
  // that they do not take part in the scene themselves.
  for (const char* id : {"89803", "45832"}) {
    Engine::GameObject* look = Engine::GameObject::Create(id);
    look->AddComponent<Avatar_Network>();
    look->AddComponent<ActorMesh>();
    look->SetActive(false);
    AvatarManager::SetActorTemplate(id, look);
  }
  auto wolf = std::make_shared<AvatarDef>();
  wolf->defID = "2000";
  // Only "2000" resolves; every other id gives null. The hook is global and is put back in
  // TearDown.
  ItemDefs::Hooks().getDef = [wolf](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
    return id == "2000" ? wolf : nullptr;
  };
  // Each look has to be in place before the party arrives, otherwise the game would have to ask
  // the server for it and the request count below would no longer be one.
  for (const char* name : {"ann", "bob", "cat"}) {
    const std::shared_ptr<UserInfo> user = UserInfo::GetByUserName(name);
    auto record = std::make_shared<AvatarInfo>(1);
    record->setUserInfo(user);
    record->setDefID("2000");
    user->CurrentAvInfo = record;
  }
  MakeGame();
  Arrive(kReady);
  Frames(2);
  EXPECT_EQ(InGame().size(), 1u) << "every look was known: no avatar asked for";
  for (const int32_t slot : {0, 1, 3}) {
    SCOPED_TRACE(slot);
    const ActorBase* avatar = game_->GetPlayerOrNull(slot)->avatar.get();
    ASSERT_NE(avatar, nullptr) << t.log().Dump();
    EXPECT_FALSE(avatar->usesActorUINamebar);
    EXPECT_EQ(avatar->transform()->position(), game_->AllyTeamSpawns[static_cast<size_t>(slot)]->transform()->position());
  }
  // The object name ends with a space, which has to be part of the search.
  const Engine::GameObject* pawn = Engine::GameObject::Find("(45832) ");
  ASSERT_NE(pawn, nullptr) << "the map's pawn of the local player";
  ASSERT_NE(pawn->GetComponent<ActorBase>(), nullptr);
  EXPECT_FALSE(pawn->GetComponent<ActorBase>()->usesActorUINamebar);
}

// Every room entered advances the encounter count, even the kind 3 room used here that queues
// nothing. The seven entries stand for counts 0 to 6, with the backdrop changing every second one.
TEST_F(DragonDungeonGameTest, BackdropsFollowTheFloorsProgress) {
  MakeGame();
  Arrive(kReady);
  const int32_t stages[] = {0, 0, 1, 1, 2, 2, 3};
  for (const int32_t stage : stages) {
    Arrive("mm%-1%en%0%1");
    EXPECT_EQ(game_->BackdropStage(), stage) << "after encounter " << game_->EncounterCount();
  }
  // An encounter without enemies is enough to move the battlefield; stage 3 times 75 gives the 225
  // checked below.
  Arrive("mm%-1%ne%0");
  Seconds(1.2f);
  EXPECT_EQ(game_->BattleFieldGroup->localPosition().x, 225.0f) << "stage 3 of 75 apart";
  // The encounter count is still 6 here, so the result comes from the round count of 0 alone.
  game_->_miniGameData.RoundCount = 0;
  EXPECT_EQ(game_->BackdropStage(), 0) << "no rounds: the first backdrop";
}

// In a mini-boss room the two enemies are legs of one tiger. They have separate records and hit
// points but share its animator and stand on the boss platforms.
TEST_F(DragonDungeonGameTest, MiniBossLegsShareTheTigerAndReportTheirDeaths) {
  MakeGame();
  ToTheMap();
  Arrive("mm%-1%en%1%1");
  Arrive("mm%-1%ts%5");
  Arrive("mm%-1%ne%2%0%300%0%0%-1%0%300%0%0%-1");
  Seconds(1.6f);
  ASSERT_EQ(game_->Enemies().size(), 2u);
  DragonDungeonEnemyData* leg = game_->GetEnemyOrNull(1);
  EXPECT_EQ(leg->anims.get(), boss_->animator.get());
  // One reset for each leg spawned.
  EXPECT_EQ(boss_->markerResets, 2);
  EXPECT_EQ(leg->model->transform()->position(), game_->BossTeamSpawns[1]->transform()->position());
  // Called directly to watch a single death: the tiger is told the leg's slot, 1, and the leg lets
  // go of its model while the other leg stays.
  leg->OnDeath(*game_);
  EXPECT_EQ(boss_->legsDied, (std::vector<int32_t>{1}));
  EXPECT_EQ(leg->model.get(), nullptr);
  EXPECT_EQ(fx_->calls, (Lines{"StartPhantomDie 1.500000", "OnUnitDeath Phantom"}));
  EXPECT_EQ(DragonDungeonAudio::cues.back(), "PlayDieSfx 0 1");
}

// Follows one battle in order: choice of actions, players' report and playback, enemies' report
// and playback, then the end of the game. Counts such as the number of playbacks build on the
// earlier steps.
TEST_F(DragonDungeonGameTest, ARoundOfChoicesReportsAndPlaybacks) {
  MakeGame();
  ToTheBattle();
  Arrive("mm%-1%ts%15");
  EXPECT_EQ(State(), GameState::SelectAction);
  EXPECT_EQ(ui_->calls.back(), "OpenActionWindow");
  // After the count, each slot has an action index and a number for its display, so slot 0 gets
  // action 0 with 3 and slot 1 gets action 1 with 0.
  Arrive("mm%-1%tst%2%0%3%1%0");
  EXPECT_EQ(game_->LocalPlayerActions().at(0)->local, "700");
  EXPECT_EQ(game_->LocalPlayerActions().at(1)->target, 1);
  Arrive("mm%-1%tst%1%2%4");
  EXPECT_EQ(game_->LocalPlayerActions().at(0)->local, "700") << "a filled slot keeps its action";
  EXPECT_EQ(ui_->calls.back(), "UpdateActionDisplays 2 0 4") << "while its display shows the new id";

  // The action chosen in the first event is remembered, and the target event then sends both
  // together as 1 and 0.
  ui_->ActionSelectEvent(1);
  EXPECT_EQ(game_->SelectedLocalAction()->target, 1);
  ui_->TargetSelectEvent(0);
  EXPECT_EQ(InGame().back(), (Lines{"87259", "sa", "1", "0"}));
  // The fields are source slot, action and target slot. Action 0 is aimed at enemies, so target
  // slot 1 means the clone and not bob, and the mark appears on the clone's bar.
  Arrive("mm%-1%sa%1%0%1");
  EXPECT_EQ(ui_->GetHealthBar(game_->GetEnemyOrNull(1))->targets,
            (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));

  // Player turn: ann slashes the clone (status -1 is Taunt, one status back), then heals herself;
  // bob (slot 1 of the side that acted) takes 3 from his statuses.
  Arrive("mm%-1%tr%1%2%0%1%0%-12%-1%2%0.5%1%-1%1%0%0%0%1%0%0%0%0%0%1%1%-3");
  // Each turn has source, target, action, hit point change, status, duration, data and a count of
  // received statuses with three fields each. After the turns comes a count of status changes,
  // each a slot and an amount, here 1 and -3.
  ASSERT_EQ(game_->LatestTurn().size(), 2u);
  const DragonDungeonTurnReport& slash = game_->LatestTurn()[0];
  EXPECT_TRUE(slash.isPlayerTurn);
  EXPECT_EQ(slash.sourceUnit.get(), game_->GetPlayerOrNull(0));
  EXPECT_EQ(slash.targetUnit.get(), game_->GetEnemyOrNull(1));
  EXPECT_EQ(slash.deltaHp, -12);
  EXPECT_EQ(slash.statusApplied, DDStatus::Taunt);
  EXPECT_EQ(slash.statusDuration, 2);
  EXPECT_FLOAT_EQ(slash.statusData, 0.5f);
  EXPECT_EQ(slash.receivedStatuses, (std::vector<DDStatus>{DDStatus::Taunt}));
  EXPECT_EQ(slash.receivedStatusDurations, (std::vector<int32_t>{1}));
  // The target field alone does not name a side; the action's target kind decides where slot 0 is
  // looked up.
  EXPECT_EQ(game_->LatestTurn()[1].targetUnit.get(), game_->GetPlayerOrNull(0)) << "an ally action targets the party";
  ASSERT_EQ(game_->LatestStatusTurn().size(), 1u);
  EXPECT_EQ(game_->LatestStatusTurn()[0].effectedUnit.get(), game_->GetPlayerOrNull(1));
  EXPECT_TRUE(game_->IsPlayerTurn());

  const int skipsBefore = Skips();
  // Entering PlayerActions starts the playback of the report that arrived before it, so the report
  // has to come ahead of the tick.
  Arrive("mm%-1%ts%5");
  EXPECT_EQ(State(), GameState::PlayerActions);
  EXPECT_TRUE(game_->PlaybackRunning());
  Frames(2);
  EXPECT_EQ(Skips(), skipsBefore + 1);
  EXPECT_FALSE(game_->PlaybackRunning());
  ASSERT_EQ(DragonDungeonTurnPlayback::played.size(), 1u);
  EXPECT_EQ(DragonDungeonTurnPlayback::played[0].reports, 2u);
  EXPECT_EQ(DragonDungeonTurnPlayback::played[0].statusReports, 1u);
  // Cleared after being played, so the next playback does not start with the same changes.
  EXPECT_TRUE(game_->LatestStatusTurn().empty());

  // Enemy turn: a frozen clone loses its turn (the frozen action targets itself among the enemies).
  Arrive("mm%-1%tr%0%1%1%1%-1%0%0%0%0%0%0");
  EXPECT_FALSE(game_->IsPlayerTurn());
  // Action index -1 selects the game's own frozen action, compared by address because it is no
  // entry of the Actions list.
  EXPECT_EQ(game_->LatestTurn()[0].action, &game_->FrozenAction());
  EXPECT_EQ(game_->LatestTurn()[0].targetUnit.get(), game_->GetEnemyOrNull(1));
  // This report has the player flag set but holds no turns, so the flag must not switch the side.
  Arrive("mm%-1%tr%1%0%0");
  EXPECT_FALSE(game_->IsPlayerTurn()) << "a report without turns keeps the side";
  Arrive("mm%-1%ts%5");
  EXPECT_EQ(State(), GameState::EnemyActions);
  // The end arrives while the enemies' playback is still running. That playback finishes and is
  // counted, but it no longer reports to the server.
  Arrive("mm%-1%ge%1");
  Frames(2);
  EXPECT_EQ(Skips(), skipsBefore + 1) << "no \"skc\" after \"ge\"";
  EXPECT_EQ(ui_->endVictory, 1);
  EXPECT_TRUE(game_->GameEndThisTurn());
  EXPECT_EQ(DragonDungeonTurnPlayback::played.size(), 2u);

  Arrive("mm%-1%fc");
  EXPECT_EQ(ui_->calls.back(), "OpenDelveDeeperWindow");
  game_->SendDelveDeeper();
  game_->SendLeaveDungeon();
  EXPECT_EQ(InGame()[InGame().size() - 2], (Lines{"87259", "dd"}));
  EXPECT_EQ(InGame().back(), (Lines{"87259", "ls"}));
}

// Runs every bad line in the same battle, so each handler must also leave the game fit for the
// next message.
TEST_F(DragonDungeonGameTest, ABadFieldOrSlotStopsItsHandlerThereAndSendsNothing) {
  // Field numbers count from the first value after the command: in "tr%1%1%0%1%x" the x is field
  // 5. A field that is missing counts as well, so a bare "ts" stops at field 1.
  struct Case {
    const char* line;
    const char* logged;
  } cases[] = {
      {"mm%-1%tr%1%1%0%1%x%0%0%0%0%0%0", "\"tr\" stopped at payload field 5"},
      {"mm%-1%tr%1%2%0%1%0%-5%0%1%0%0%9%1%0%0%0%1%0%0%0", "\"tr\" stopped at payload field 11: no player holds slot 9"},
      {"mm%-1%tr%1%1%0%1%0%0%15%1%0%0%0", "\"tr\" stopped at payload field 7: status 15 is no status"},
      {"mm%-1%tr%1%1%0%1%7%0%0%1%0%0%0", "\"tr\" stopped at payload field 5: action 7 outside Actions (3 entries)"},
      {"mm%-1%tr%0%0%1%2%-4", "\"tr\" stopped at payload field 4: no enemy holds slot 2"},
      {"mm%-1%ne%1%5%100%0%0%-1", "\"ne\" stopped at payload field 2: enemy prototype 5 outside Enemies (2 entries)"},
      {"mm%-1%ne%4%0%1%0%0%-1%0%1%0%0%-1%0%1%0%0%-1%0%1%0%0%-1",
       "\"ne\" stopped at payload field 21: enemy slot 3 outside the encounter's platforms (3 platforms)"},
      {"mm%-1%ne%1%0%1.5%0%0%-1", "\"ne\" stopped at payload field 3"},
      {"mm%-1%tst%1%99%0", "\"tst\" stopped at payload field 2: action 99 outside Actions"},
      {"mm%-1%pt%1%0%7%-1%-1%-1%0%0", "\"pt\" stopped at payload field 3: treasure 7 outside Treasure (2 entries)"},
      {"mm%-1%st%2%1%2", "\"st\" stopped at payload field 3: treasure 2 outside Treasure"},
      {"mm%-1%sa%2%0%0", "\"sa\" stopped at payload field 1: no player holds slot 2"},
      {"mm%-1%ts", "\"ts\" stopped at payload field 1"},
  };
  MakeGame();
  ToTheBattle();
  const size_t sent = InGame().size();
  const size_t enemies = game_->Enemies().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const GameState before = State();
    // The state is compared around each line because a stopped message must not move the phase,
    // not even a "ts" without its time.
    Arrive(c.line);
    Frames(1);
    EXPECT_TRUE(t.log().Contains(std::string("Dragon dungeon ") + c.logged)) << t.log().Dump();
    EXPECT_EQ(State(), before);
  }
  // Gives a spawn routine time to show itself if a stopped "ne" had started one.
  Seconds(1);
  EXPECT_EQ(InGame().size(), sent) << "nothing goes back";
  EXPECT_EQ(game_->Enemies().size(), enemies) << "no spawn from a stopped \"ne\"";
  // The second "tr" kept the whole report it had read before the bad slot.
  Arrive("mm%-1%tr%1%2%0%1%0%-5%0%1%0%0%9%1%0%0%0%1%0%0%0");
  // One entry, not two, shows that a new "tr" replaces the list of the last and adds a turn only
  // after it has been read completely.
  ASSERT_EQ(game_->LatestTurn().size(), 1u);
  EXPECT_EQ(game_->LatestTurn()[0].deltaHp, -5);

  // A "dr" that goes wrong in its map keeps the local slot it read and brings nobody in.
  DragonDungeonGame* first = game_;
  // The old game goes first, since MakeGame would only overwrite the pointer to it.
  Engine::Object::DestroyImmediate(first->gameObject());
  MakeGame();
  // The player's five fields are good, and the bad value is the map's height in field 7. Players
  // are brought in only after the map has been read, so ann is missing although her data was
  // valid.
  Arrive("mm%-1%dr%1%7%2%ann%40%2%x");
  EXPECT_TRUE(t.log().Contains("Dragon dungeon \"dr\" stopped at payload field 7"));
  EXPECT_EQ(game_->LocalPlayerId(), 2);
  EXPECT_TRUE(game_->Players().empty());
  EXPECT_EQ(map_->map, nullptr);
}

// Both conditions have to hold: the mode id 100910 and a tier other than PROD. The same id on PROD
// gives an ordinary game, yet its requests still carry that id.
TEST_F(DragonDungeonGameTest, EchoesModeOnlyForItsModeOffProduction) {
  struct Case {
    const char* mode;
    ServerTier tier;
    bool echoes;
  } cases[] = {{"100910", ServerTier::DEV, true},
               {"100910", ServerTier::STAGE, true},
               {"100910", ServerTier::PROD, false},
               {"87259", ServerTier::DEV, false},
               {"", ServerTier::DEV, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(static_cast<int>(c.tier)));
    // Set before the game is built, since building it already sends "dr".
    net_.network->serverTier = c.tier;
    MakeGame(c.mode);
    EXPECT_EQ(game_->IsEchoesGameMode(), c.echoes);
    // An empty mode has no id to compare. The network keeps the requests of earlier rounds, so
    // only the last one is examined.
    if (*c.mode) {
      EXPECT_EQ(InGame().back(), (Lines{c.mode, "dr"})) << "sent under the mode's id";
    }
    Engine::Object::DestroyImmediate(game_->gameObject());
    game_ = nullptr;
  }
}

// Uses the scene's own layout, which is used up after an encounter and a treasure room. Entering
// such a room starts a screen wipe, and part of the work waits until the wipe is finished.
TEST_F(DragonDungeonGameTest, EchoesFloorFollowsTheLayoutWithWipes) {
  net_.network->serverTier = ServerTier::DEV;
  MakeGame("100910");
  Arrive(kReady);
  Arrive("mm%-1%ts%30");
  EXPECT_EQ(State(), GameState::SelectClass);
  Arrive("mm%-1%ts%30");
  EXPECT_EQ(State(), GameState::NewEncounter) << "layout entry 0";
  ASSERT_TRUE(ui_->pendingWipe);
  const int skips = Skips();
  // The test ends the wipe itself, which runs the step waiting behind it; until then no "skc" has
  // gone out.
  ui_->FinishWipe();
  EXPECT_TRUE(t.log().Contains("!P Transition Finished"));
  EXPECT_EQ(Skips(), skips + 1) << "the wipe of a new encounter tells the server";
  // An echo joins with slot, name, hit points and class, followed directly by an avatar record. No
  // user id is sent, and the unit is marked as an AI player.
  Arrive("mm%-1%aj%2%Echo Ann%45%1%7%12%0%{}%[93935]%Ann%1%2%3%4%5%6%7%1%4%0%9%0");
  const DragonDungeonPlayerData* echo = game_->GetPlayerOrNull(2);
  ASSERT_NE(echo, nullptr);
  EXPECT_TRUE(echo->isAiPlayer);
  EXPECT_EQ(echo->displayName, "Echo Ann");
  EXPECT_EQ(echo->classId, 1);
  EXPECT_EQ(echo->maxHp, 45);
  // The echo took the last gap, so all four slots are held and -1 says there is none left.
  EXPECT_EQ(game_->GetNextEmptyPlayerSlot(), -1);
  // The end of the encounter makes the next tick take a floor step; without it NewEncounter would
  // go on to SelectAction.
  Arrive("mm%-1%ee");
  Arrive("mm%-1%ts%30");
  EXPECT_EQ(State(), GameState::Treasure) << "layout entry 2";
  EXPECT_FALSE(shop_->activeSelf()) << "the shop waits for the wipe";
  ui_->FinishWipe();
  EXPECT_TRUE(shop_->activeSelf());
  Arrive("mm%-1%ts%30");
  EXPECT_EQ(State(), GameState::FloorComplete);
  // Closing the shop needs no wipe; it happens as soon as Treasure is left.
  EXPECT_FALSE(shop_->activeSelf());
  Arrive("mm%-1%al%2");
  EXPECT_EQ(game_->GetPlayerOrNull(2), nullptr);
  EXPECT_EQ(ui_->calls.back(), "RemoveHealthBar 1");
}

}  // namespace
}  // namespace MiniGames::DragonDungeon
