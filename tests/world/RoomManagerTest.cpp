// The room manager on a recording server connection: what LoadLevel sends by level type, the
// join watchdog, the refused joins, the den and epic-den names of a join, the analytics record,
// the first world set-up and the spawn point of a world level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/GlobalSettingsManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/replies/room/RoomJoinFailedMessage.h"
#include "net/requests/RoomXtHandler.h"
#include "support/client/NetHarness.h"
#include "actors/AvatarManager.h"
#include "world/LevelBase.h"
#include "world/LevelGate.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;

// The name matters beyond display, because a join builds its room name from it: "meadow/pond" on
// shard 12 becomes "meadow.pond#12".
std::shared_ptr<LevelDef> RoomLevelDef(const std::string& id, const std::string& name, ELevelType type) {
  auto def = std::make_shared<LevelDef>();
  def->defID = id;
  def->defName = name;
  def->levelType = type;
  return def;
}

// The manager keeps its state partly in statics, so the fixture clears them on both sides of a
// test. Requests are recorded by the harness and read back through Joins, and popups are
// recognised by the text lookups that fail in the log.
class RoomManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RoomManager::ResetStatics();
    // The room name of a join is static too. One left over from an earlier test could pass for a
    // join still under way and hold back the first request.
    RoomXtHandler::joinRoomName.clear();
    // The shard becomes the "#12" at the end of the room names that a join asks for.
    UserInfo::Me::Shard = 12;
    levels_ = GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels_->SetInstance();
    // Two defs share the den type: 1440 is the ordinary den and 28929 the epic den, so the type
    // alone does not tell them apart.
    for (auto def : {RoomLevelDef("1446", "meadow/pond", ELevelType::WORLD),
                     RoomLevelDef("1500", "learn", ELevelType::TUTORIAL),
                     RoomLevelDef("1600", "party/sun", ELevelType::PARTY), RoomLevelDef("1440", "den", ELevelType::DEN),
                     RoomLevelDef("28929", "epicden", ELevelType::DEN),
                     RoomLevelDef("1700", "hideout", ELevelType::HIDEOUT),
                     RoomLevelDef("1470", "Main", ELevelType::MAIN_MENU),
                     RoomLevelDef("1800", "maze", ELevelType::MINIGAME)})
      levels_->CacheDef(def);
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
  }
  // The manager is shut down before its object is destroyed, and the statics are cleared after
  // both, so nothing written while it shuts down is left behind.
  void TearDown() override {
    rooms_->DeinitInternal();
    Engine::Object::DestroyImmediate(rooms_->gameObject());
    RoomManager::ResetStatics();
    RoomXtHandler::joinRoomName.clear();
    UserInfo::Me::Shard = 0;
  }
  // Picks the join requests out of everything sent and puts the first two parameters together, as
  // in "meadow.pond#12 0".
  std::vector<std::string> Joins() {
    std::vector<std::string> joins;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "rj") joins.push_back(r.parameters.at(0) + " " + r.parameters.at(1));
    return joins;
  }
  // Runs one frame after the call, so work left for the next frame is done before a test looks at
  // the requests or the log.
  void Load(const std::string& id) {
    RoomManager::LoadLevel(id);
    net_.t().Frames(1);
  }
  size_t Logged(const std::string& text) { return net_.t().log().Count(text); }

  TestSupport::NetHarness net_;
  LevelChartData* levels_ = nullptr;
  RoomManager* rooms_ = nullptr;
};

TEST_F(RoomManagerTest, LoadLevelSendsOneJoinForAWorldLevelAndNoneForTheOwnRequestTypes) {
  Load("1500");  // a tutorial starts its own join
  Load("1600");  // a party joins through its own request on the real server
  EXPECT_EQ(Logged("PARTY level types are not loaded with LoadLevel"), 1u);
  // Neither level may start the watchdog, as no join of this kind is waiting for a reply.
  EXPECT_TRUE(Joins().empty());
  EXPECT_FALSE(rooms_->WatchdogRunning());

  Load("1446");
  EXPECT_EQ(Joins(), (std::vector<std::string>{"meadow.pond#12 0"}));
  EXPECT_TRUE(rooms_->WatchdogRunning());
  Load("1446");  // before the reply: nothing more is sent, the watchdog starts again
  // The count covers both loads of 1446, so the second has added nothing while the first is still
  // unanswered.
  EXPECT_EQ(Joins().size(), 1u);
  EXPECT_TRUE(rooms_->WatchdogRunning());

  // A def the charts lack ends the load at once.
  Load("9999");
  EXPECT_EQ(Logged("RoomManager.LoadLevel: no level def with id 9999"), 1u);
  // A missing def cannot lead to a reply, so the load must count as finished here. Otherwise the
  // level would be left as still loading.
  EXPECT_TRUE(rooms_->IsLevelFinishedLoading);
}

TEST_F(RoomManagerTest, TheWatchdogShowsTheTimeoutTextAfterFifteenSeconds) {
  Load("1446");
  // At 60 frames a second this is 840 frames, or 14 s, just short of the limit. The 120 frames
  // further down bring it to 16 s, just past it.
  net_.t().Frames(14 * 60);
  EXPECT_TRUE(rooms_->WatchdogRunning());
  EXPECT_EQ(Logged("Unable to find Localization defID: 32965"), 0u);
  net_.t().Frames(2 * 60);
  EXPECT_FALSE(rooms_->WatchdogRunning());
  // No localisation chart here: the popup's text lookup names the timeout text.
  EXPECT_EQ(Logged("Unable to find Localization defID: 32965"), 1u);
}

TEST_F(RoomManagerTest, ARefusedJoinShowsItsTextClosesTheLoadingScreenAndPutsThePlayerBack) {
  struct Case {
    const char* name;
    std::optional<std::string> errorDefId, errorMessage;
    const char* text;  // the popup text looked up, or none
  };
  // A text id in the refusal is used as it is, a refusal without one falls back to 17102, and the
  // message "LC" shows no text at all.
  const Case cases[] = {
      {"with a text id", "40001", std::nullopt, "40001"},
      {"without a text id", std::nullopt, std::nullopt, "17102"},
      {"a language change", std::nullopt, "LC", nullptr},
  };
  PlayerCamera* camera = GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
  GameObject* avatar = GameObject::Create("(Avatar_Local) Me");
  auto* local = avatar->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(local);
  int closes = 0;
  MessageCallback<Message> onClose([&closes](Message&) { ++closes; });
  CoreMessageManager::AddListener(CoreEventID::OnLoadingUIClose, onClose);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.t().log().Clear();
    closes = 0;
    // Camera and mover start in the states a join leaves behind if nothing undoes them, so the
    // values read later must come from handling the refusal.
    camera->SetMode(PlayerCameraMode::Off);
    local->Mover()->SetState(ActorMoverState::Frozen);
    Load("1446");
    RoomJoinFailedMessage refusal;
    refusal.ErrorDefId = c.errorDefId;
    refusal.ErrorMessage = c.errorMessage;
    rooms_->Server_OnRoomJoinFailed(refusal);
    EXPECT_FALSE(rooms_->WatchdogRunning());
    EXPECT_TRUE(rooms_->IsLevelFinishedLoading);
    EXPECT_EQ(closes, 1);
    // Both ids are checked in every case: the expected text must be looked up exactly once and the
    // other not at all. For the language change both counts must be 0.
    for (const char* id : {"40001", "17102"})
      EXPECT_EQ(Logged(std::string("Unable to find Localization defID: ") + id),
                c.text && std::string(c.text) == id ? 1u : 0u);
    // The mover is free at once, but the camera follows after a delay: still off after 0.2 s and
    // back on the player after 0.4 s.
    EXPECT_EQ(local->Mover()->State(), ActorMoverState::MoveInWorld);
    net_.t().Frames(12);  // 0.2 s
    EXPECT_EQ(camera->Mode(), PlayerCameraMode::Off);
    net_.t().Frames(12);
    EXPECT_EQ(camera->Mode(), PlayerCameraMode::TargetLocalPlayer);
    // The refused room's name is cleared, so the next case starts a join of its own.
    RoomXtHandler::joinRoomName.clear();
  }
  // The callback refers to a local counter, so it must not stay registered after this test
  // returns.
  CoreMessageManager::RemoveListener(CoreEventID::OnLoadingUIClose, onClose);

  // The last part repeats the refusal without an avatar. There is nobody to put back, and the
  // manager must log that and carry on.
  Avatar_Local::SetInstance(nullptr);
  Engine::Object::DestroyImmediate(avatar);
  RoomJoinFailedMessage refusal;
  rooms_->Server_OnRoomJoinFailed(refusal);
  net_.t().Frames(1);
  EXPECT_EQ(Logged("Avatar_Local.instance is NULL"), 1u);
}

TEST_F(RoomManagerTest, AJoinNamesTheDenOwnerTheEpicDenOwnerAndThePackHideout) {
  struct Case {
    const char* name;
    const char* level;
    const char* room;
    const char* owner;
    bool isDen, isEpicDen, isHideout;
  };
  // In "denzed" the owner is what follows "den". In "epicden|903,lou#2" it is the piece between
  // the comma and "#", and without such a piece the room still counts as an epic den. "de" is too
  // short to hold a name, so it is no den even though its level is of the den type.
  const Case cases[] = {
      {"a den", "1440", "denzed", "zed", true, false, false},
      {"an epic den", "28929", "epicden|903,lou#2", "lou", false, true, false},
      {"an epic den with no owner piece", "28929", "epicden|", "", false, true, false},
      {"a den name too short", "1440", "de", "", false, false, false},
      {"a hideout", "1700", "hideout#3", "", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomJoinSuccessMessage joined;
    joined.LevelDef = LevelChartData::GetDefWithDefID(c.level, false);
    joined.LocalRoomName = c.room;
    // The name is set in the message and in the static, so both sources agree whichever one is
    // read.
    RoomManager::CurrentRoomName = c.room;
    rooms_->Server_OnRoomJoinSuccess(joined);
    EXPECT_EQ(RoomManager::CurrentDenUserName, c.owner);
    EXPECT_EQ(rooms_->IsDen(), c.isDen);
    // An epic den is not its owner's ordinary den, so asking for "lou" gives false here. The cases
    // share one manager, so a flag left from the room before would show up as well.
    EXPECT_EQ(rooms_->IsUsersDen(c.owner), c.isDen);
    EXPECT_EQ(rooms_->IsEpicDen, c.isEpicDen);
    EXPECT_EQ(rooms_->IsPackHideout, c.isHideout);
  }
}

TEST_F(RoomManagerTest, TheAnalyticsRecordTellsHowThePlayerCame) {
  struct Case {
    const char* name;
    bool fromWorldMap;
    const char* previous;
    RoomManager::AnalyticLevel::EValue value;
  };
  using V = RoomManager::AnalyticLevel::EValue;
  const Case cases[] = {
      {"a world-map teleport", true, "1446", V::WORLDMAP},
      {"the next level", false, "1446", V::NAVIGATION},
      {"after the main menu", false, "1470", V::LOGIN},
      {"after a mini-game", false, "1800", V::MINIGAME},
  };
  RoomManager::currentLevelDef = LevelChartData::GetDefWithDefID("1446", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is set for the first case alone. The second has the same previous level and expects
    // NAVIGATION, so making the first record must have used the flag up.
    if (c.fromWorldMap) rooms_->_lastTeleportFromWorldMap = true;
    rooms_->SetPreviousLevelDef(LevelChartData::GetDefWithDefID(c.previous, false));
    rooms_->SetCurrentAnalyticsLevel();
    ASSERT_NE(rooms_->CurrentAnalyticLevel(), nullptr);
    EXPECT_EQ(rooms_->CurrentAnalyticLevel()->value, c.value);
    // The name is that of the level just entered, not of the previous one, so it stays the same in
    // all four cases.
    EXPECT_EQ(rooms_->CurrentAnalyticLevel()->defName, "meadow/pond");
  }
}

TEST_F(RoomManagerTest, TheFirstWorldLevelAsksForTheListsOnceAndSetsTheWorldGravity) {
  auto me = UserInfo::Create("me", UserNameStatus::Unknown, 30);
  UserInfo::Me::SetUser(me);
  int firstWorld = 0, firstLevel = 0;
  MessageCallback<Message> onWorld([&firstWorld](Message&) { ++firstWorld; });
  MessageCallback<Message> onLevel([&firstLevel](Message&) { ++firstLevel; });
  CoreMessageManager::AddListener("FirstWorldInit", onWorld);
  CoreMessageManager::AddListener("FirstLevelInit", onLevel);
  RoomManager::currentLevelDef = LevelChartData::GetDefWithDefID("1446", false);
  // The call is made twice on purpose. The requests and both first-time messages must come from
  // the first call, and the second must add none.
  rooms_->InitCurrentLevel();
  rooms_->InitCurrentLevel();
  std::vector<std::string> sent;
  for (const SentRequest& r : net_.Sent()) {
    // A request is noted as its command plus its first parameter, if it has one: "drl" stands
    // alone, while "tls me" carries the user's name.
    sent.push_back(r.command + (r.parameters.empty() ? "" : " " + r.parameters.front()));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"drl", "dil", "dml", "tls me", "tlw me"}));
  EXPECT_EQ(firstWorld, 1);
  EXPECT_EQ(firstLevel, 1);
  EXPECT_EQ(Engine::Physics::gravity(), (Engine::Vector3{0, -20, 0}));
  // Both callbacks count into local variables, so they are removed before those go out of scope.
  CoreMessageManager::RemoveListener("FirstWorldInit", onWorld);
  CoreMessageManager::RemoveListener("FirstLevelInit", onLevel);
  UserInfo::Me::SetUser(nullptr);
}

TEST_F(RoomManagerTest, TheMainMenuResetsWhenTheStoreVersionDiffersOrIsMissing) {
  auto* settings = GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
  settings->InitInternal();
  settings->version = "7.2.1";
  const struct {
    const char* storeVersion;  // nullptr: the global is missing
    const char* reset;         // nullptr: no reset
  } cases[] = {{"7.2.1", nullptr}, {"7.3.0", "Reset: WRONG_VERSION"}, {nullptr, "Reset: CHART_ERROR"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storeVersion ? c.storeVersion : "missing");
    // Each row gets a chart of its own. With a shared one, the version cached by an earlier row
    // would still be there in the row that needs it missing.
    GameObject* holder = GameObject::Create("globals");
    auto* globals = holder->AddComponent<GlobalChartData>();
    globals->SetInstance();
    if (c.storeVersion) {
      auto def = std::make_shared<GlobalDef>();
      def->defID = "17379";
      def->stringValue = c.storeVersion;
      globals->CacheDef(def);
    }
    net_.t().log().Clear();
    rooms_->InitLevelAsLogin();
    const auto& log = net_.t().log();
    // Both kinds of reset are checked in each row, so a reset for the wrong reason fails too. A
    // null entry makes both expected values false.
    EXPECT_EQ(log.Contains("Reset: WRONG_VERSION"), c.reset && std::string(c.reset) == "Reset: WRONG_VERSION");
    EXPECT_EQ(log.Contains("Reset: CHART_ERROR"), c.reset && std::string(c.reset) == "Reset: CHART_ERROR");
    // The chart gives up its place as the instance before its object is destroyed, so no lookup
    // can reach it afterwards.
    globals->UnsetInstance();
    Engine::Object::DestroyImmediate(holder);
  }
  settings->DeinitInternal();
}

// A world level with its spawn point at (10, 0, 10), no navigation mesh, and the player's animal
// turned 15.5 degrees on the dais.
class RoomManagerSpawnTest : public RoomManagerTest {
 protected:
  // Builds on the base set-up, whose chart supplies the level def 1446 used below. The template
  // has to be registered before a test enters the level, because that is when the player's avatar
  // is made from it.
  void SetUp() override {
    RoomManagerTest::SetUp();
    AvatarManager::ResetStatics();
    GameObject::Create("AvatarManager")->AddComponent<AvatarManager>()->InitInternal();
    GameObject* templ = GameObject::Create("Avatar_Local");
    templ->SetActive(false);  // a template: only its copies take the instance
    templ->AddComponent<Avatar_Local>();
    AvatarManager::SetActorTemplate("22086", templ);
    auto def = std::make_shared<AvatarDef>();
    def->defID = "101";
    def->uiDaisRotation = 15.5f;
    auto* animals = GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals->SetInstance();
    animals->CacheDef(def);
    me_ = UserInfo::Create("me", UserNameStatus::Unknown, 30);
    me_->CurrentAvInfo = std::make_shared<AvatarInfo>(1);
    me_->CurrentAvInfo->setDefID("101");
    me_->CurrentAvInfo->def = def;
    UserInfo::Me::SetUser(me_);
    RoomManager::currentLevelDef = LevelChartData::GetDefWithDefID("1446", false);
    GameObject* root = GameObject::Create("Meadow");
    level_ = root->AddComponent<LevelBase>();
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform()->SetParent(root->transform(), false);
    level_->defaultSpawnPoint = spawn->transform();
  }
  void TearDown() override {
    // The avatar goes first, while the managers and the user it was made for are still there.
    Avatar_Local::DestroyInstance();
    AvatarManager::ResetStatics();
    UserInfo::Me::SetUser(nullptr);
    RoomManagerTest::TearDown();
  }
  // The position is set after the parent, so the numbers given are where the object ends up. Set
  // the other way round, attaching it to a parent that has been moved would shift it.
  Engine::Transform* Place(const std::string& name, Engine::Vector3 at, Engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(at);
    return go->transform();
  }
  std::shared_ptr<UserInfo> me_;
  LevelBase* level_ = nullptr;
};

TEST_F(RoomManagerSpawnTest, WithoutAPreviousLevelTheAvatarIsScatteredAroundTheSpawnPointAndTurned) {
  ASSERT_EQ(LevelBase::instance(), level_);
  for (bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact spawn point" : "scattered");
    level_->useExactSpawnPoint = exact;
    // The offset and the turn are random, so 40 rounds are run to make a value outside the limits
    // likely to show.
    for (int i = 0; i < 40; ++i) {
      // The point is put back before every round, so that nothing a round does to it can carry
      // over into the next.
      level_->spawnPoint()->SetPosition({10, 0, 10});
      // An avatar left from the round before would be found again, and its old place would be
      // checked instead of a new one.
      Avatar_Local::DestroyInstance();
      rooms_->InitLevelAsWorld();
      Avatar_Local* avatar = Avatar_Local::instance();
      ASSERT_NE(avatar, nullptr);
      const Engine::Vector3 at = avatar->transform()->position();
      if (exact) {
        EXPECT_EQ(at, (Engine::Vector3{10, 0, 10}));
      } else {
        // The scatter reaches 2 units along x and 1 along z, so the area around (10, 0, 10) is
        // twice as wide as it is deep. The height stays as it was.
        EXPECT_GE(at.x, 8.0f);
        EXPECT_LE(at.x, 12.0f);
        EXPECT_GE(at.z, 9.0f);
        EXPECT_LE(at.z, 11.0f);
      }
      EXPECT_EQ(at.y, 0.0f);
      float turn = avatar->transform()->eulerAngles().y - (15.5f + 180.0f);
      // The middle of the range is 15.5 + 180 = 195.5 degrees. Were that angle read as -164.5, the
      // difference would be -360, and adding 360 brings it back to 0.
      if (turn < -180) turn += 360;
      EXPECT_GE(turn, -25.01f);
      // The turn runs from -25 to 24 whole degrees, so the two ends are not alike. The extra 0.01
      // allows for rounding in the angles.
      EXPECT_LE(turn, 24.01f);
      EXPECT_NEAR(turn, std::round(turn), 1e-3f) << "a whole number of degrees";
    }
  }
  // Without a navigation mesh no walkable point can be found, so the avatar must still be placed
  // after the search fails.
  EXPECT_GE(Logged("No walkable point within 50 units of the spawn point"), 1u);
}

TEST_F(RoomManagerSpawnTest, ComingBackThroughAGateStartsAtItsReturnPointAndABadGateChildFallsBack) {
  Engine::Transform* gates = Place("Gates", {}, level_->transform());
  level_->gates = gates;
  GameObject* gateObject = Place("ToForest", {}, gates)->gameObject();
  auto* gate = gateObject->AddComponent<LevelGate>();
  // The gate is found by the level it leads to, which has to equal the previous level's id set
  // below: whoever comes from 90700 starts at the gate that goes back there.
  gate->toLevelID = "90700";
  gate->returnSpawnPoint = Place("Return", {20, 0, 20}, gateObject->transform());
  Engine::Transform* walkTo = Place("WalkTo", {22, 0, 24}, gateObject->transform());
  // One destination leaves nothing to chance, so the target checked below is certain to be this
  // one.
  gate->returnSpawnDestinations.emplace_back(walkTo);
  rooms_->PreviousLevelID = "90700";
  rooms_->InitLevelAsWorld();
  ASSERT_NE(Avatar_Local::instance(), nullptr);
  EXPECT_EQ(Avatar_Local::instance()->transform()->position(), (Engine::Vector3{20, 0, 20})) << "not scattered";
  EXPECT_EQ(rooms_->_currentTargetSpawnDestination.get(), walkTo);

  // A child of the gates without a gate ends the search with the error; the spawn point is used.
  Avatar_Local::DestroyInstance();
  // The gate must be gone before the next call looks through the children, and an ordinary Destroy
  // would leave it there until a later frame. The previous level id stays set, so the search runs
  // again.
  Engine::Object::DestroyImmediate(gateObject);
  Place("Rock", {}, gates);
  // Without the scatter the avatar's place can be compared with the spawn point exactly.
  level_->useExactSpawnPoint = true;
  rooms_->InitLevelAsWorld();
  EXPECT_EQ(Logged("Object: Rockis under RoomManager.Gates, but it doesn't have a Gate Component. Please make it a "
                   "gate or move it."),
            1u)
      << net_.t().log().Dump();
  ASSERT_NE(Avatar_Local::instance(), nullptr);
  EXPECT_EQ(Avatar_Local::instance()->transform()->position(), level_->spawnPoint()->position());
}

}  // namespace
