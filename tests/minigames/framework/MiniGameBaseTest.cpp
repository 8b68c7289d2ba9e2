// The mini-game base on a live window manager and network manager: the pause counter and the
// time scale, the frame loop over the driven objects, the outcome with its play count, the quit
// question of the back key and the exit; the typed layer's instance and tuning data, and the
// level music.
#include "minigames/framework/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalSettingsManager.h"
#include "data/charts/MiniGameChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "minigames/framework/MiniGameAudio.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/SceneObjectPoolManager.h"
#include "model/ItemDefs.h"
#include "support/client/NetHarness.h"
#include "tools/dataserver/QXDataServer.h"
#include "ui/framework/WindowTestHost.h"
#include "util/GetLayer.h"
#include "world/RoomManager.h"

namespace {

using namespace uitest;
using Lines = std::vector<std::string>;

// A game that turns the hooks it overrides into words in one list, so a test can compare which
// calls came and in what order. The pause hooks go on to the base after noting themselves; the
// start, the outcomes and the quit question end here.
class ProbeGame : public MiniGameBase {
  KVRT_TYPE(ProbeGame, MiniGameBase, "minigametest.ProbeGame")

 public:
  ProbeGame() = default;
  // Copies the base part alone, so a copy begins with an empty hooks list instead of the history
  // of its source.
  ProbeGame(const ProbeGame& other) : MiniGameBase(other) {}
  Lines hooks;

  void StartGame() override { hooks.push_back("start"); }
  void OnGamePaused() override {
    hooks.push_back("paused");
    MiniGameBase::OnGamePaused();
  }
  void OnGameUnPaused() override {
    hooks.push_back("unpaused");
    MiniGameBase::OnGameUnPaused();
  }
  void Success() override { hooks.push_back("success"); }
  void Failure() override { hooks.push_back("failure"); }
  void Tie() override { hooks.push_back("tie"); }
  void OnGlobalQuitConfirmationOpened() override { hooks.push_back("quit asked"); }
};

// Writes its passes to a shared journal; one may add another object while it is updated.
class ProbeObject : public MiniGameObject {
  KVRT_TYPE(ProbeObject, MiniGameObject, "minigametest.ProbeObject")

 public:
  ProbeObject() = default;
  ProbeObject(const ProbeObject& other) : MiniGameObject(other) {}
  // Not owned, and used without a null check: it must be set before the game first drives the
  // object, and a copy starts without one.
  Lines* journal = nullptr;
  std::string tag;
  ProbeObject* addOnUpdate = nullptr;

  void MAwake() override {
    journal->push_back("awake " + tag);
    MiniGameObject::MAwake();
  }
  void MStart() override {
    journal->push_back("start " + tag);
    MiniGameObject::MStart();
  }
  void MUpdate() override {
    journal->push_back("update " + tag);
    // The exchange empties the field before the call, so the object is added once however many
    // passes follow. The call runs inside the game's own update loop, which is what makes the
    // object list grow while it is being walked.
    if (ProbeObject* added = std::exchange(addOnUpdate, nullptr)) MiniGameBase::baseInstance->AddObject(added);
  }
};

// Runs games against the window host and a recording network, so an outcome or an exit can be
// checked by the requests it leaves behind.
class MiniGameBaseTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    AddPopupTemplate("UI_Popup_YesNo", {"btn_yes", "btn_no"});
    net_.Start();
    real_ = net_.real;
    // The play counter is a user variable, and this lookup knows a single one, "5150", the same ID
    // that AddGame puts into gameCountVar. Any other kind or ID gets null.
    ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (kind != InventoryType::UserVar || id != "5150") return nullptr;
      auto def = std::make_shared<BaseDef>();
      def->defID = "5150";
      return def;
    };
    games_ = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games_->SetInstance();
  }
  void TearDown() override {
    // The time scale is global, and a test that ends with a paused game would hand a stopped clock
    // to the next one.
    Engine::Time::SetTimeScale(1);
    net_.Stop();
    ItemDefs::ResetHooks();
    // These lists are static as well; the saving test expects exactly one queued change and one
    // sent line, so nothing may be left over.
    QXDataServer::Queued().clear();
    QXDataServer::Sent().clear();
  }
  // Puts a def into the chart under the given ID. The default text "Missing" stands for a game
  // without tuning data: the typed layer then keeps its field defaults.
  std::shared_ptr<MiniGameDef> AddGame(const std::string& id, const std::string& json = "Missing") {
    auto def = std::make_shared<MiniGameDef>();
    def->defID = id;
    def->gameCountVar = "5150";
    def->gameDataJson = json;
    games_->CacheDef(def);
    return def;
  }
  template <class T = ProbeGame>
  T* MakeGame(const std::string& id) {
    Engine::GameObject* go = Engine::GameObject::Create("game");
    // The object is inactive while the component is added, so that activation finds miniGameID
    // already filled in. MStart is then called by hand, and the caller gets a started game without
    // running a frame.
    go->SetActive(false);
    T* game = go->AddComponent<T>();
    game->miniGameID = id;
    go->SetActive(true);
    game->MStart();
    return game;
  }
  ProbeObject* MakeObject(const std::string& tag) {
    // The journal can be set after AddComponent because the game's update drives MAwake, not the
    // creation of the component.
    auto* o = Engine::GameObject::Create("object " + tag)->AddComponent<ProbeObject>();
    o->journal = &journal_;
    o->tag = tag;
    return o;
  }
  size_t PreviousRoomJoins() {
    size_t n = 0;
    // Adds the comparison as 0 or 1, so the sum is the number of "rjp" requests sent since the
    // list was last cleared.
    for (const SentRequest& r : real_->requests) n += r.command == "rjp";
    return n;
  }
  size_t PlayCounts() {
    size_t n = 0;
    // Other user variables also travel as "zs", so the first parameter must name the play counter;
    // the empty check has to come before the index.
    for (const SentRequest& r : real_->requests) n += r.command == "zs" && !r.parameters.empty() && r.parameters[0] == "5150";
    return n;
  }

  RecordingNetwork net_;
  TestSupport::RecordingRealServer* real_ = nullptr;
  MiniGameChartData* games_ = nullptr;
  Lines journal_;
};

TEST_F(MiniGameBaseTest, NestedPausesNeedAsManyUnpausesAndAnExtraOneIsHarmless) {
  ProbeGame* game = MakeGame("300");
  struct Step {
    bool pause;
    int32_t count;
    float timeScale;
  };
  // The count goes 1, 2, 1, 0 and then stays at 0 instead of turning negative, so a later Pause
  // would stop the game again. Time runs only at count 0.
  const Step steps[] = {{true, 1, 0}, {true, 2, 0}, {false, 1, 0}, {false, 0, 1}, {false, 0, 1}};
  for (const Step& s : steps) {
    s.pause ? game->Pause() : game->UnPause();
    EXPECT_EQ(game->pauseCount(), s.count);
    EXPECT_EQ(Engine::Time::timeScale(), s.timeScale);
  }
  // The hooks fire on the steps from 0 to 1 and from 1 to 0; the inner pause, the inner unpause
  // and the surplus one stay silent.
  EXPECT_EQ(game->hooks, (Lines{"paused", "unpaused"}));
}

TEST_F(MiniGameBaseTest, WhilePausedNeitherTheClockNorTheObjectsMove) {
  ProbeGame* game = MakeGame("300");
  game->Pause();
  MakeObject("a");
  t.Frames(1);  // the object starts and registers with the live game
  ASSERT_EQ(game->miniGameObjects().size(), 1u);
  // Registration works during a pause, but these two passes neither add game time nor give the
  // waiting object its awake and start.
  game->MUpdate();
  game->MUpdate();
  EXPECT_EQ(game->GameTime(), 0.0f);
  EXPECT_TRUE(journal_.empty());
  game->UnPause();
  // A frame at full speed is needed first, because the last delta was taken while time stood
  // still. The frame itself does not run the game's MUpdate: afterwards the clock holds exactly
  // one step, from the call below.
  t.Frames(1);
  const float step = Engine::Time::deltaTime();
  game->MUpdate();
  EXPECT_FLOAT_EQ(game->GameTime(), step);
  EXPECT_EQ(journal_, (Lines{"awake a", "start a", "update a"}));
}

TEST_F(MiniGameBaseTest, AnObjectAddedDuringTheUpdatePassIsUpdatedBeforeItsAwakeAndStart) {
  ProbeGame* game = MakeGame("300");
  ProbeObject* first = MakeObject("a");
  t.Frames(1);
  ProbeObject* later = MakeObject("b");
  later->SetEnabled(false);  // registered only through the first object's update
  first->addOnUpdate = later;
  game->MUpdate();
  // A pass runs awake, start and update in that order. The new object joins when the first two are
  // over, but the update loop still reaches it; its awake and start follow in the next pass, ahead
  // of both updates.
  EXPECT_EQ(journal_, (Lines{"awake a", "start a", "update a", "update b"}));
  journal_.clear();
  game->MUpdate();
  EXPECT_EQ(journal_, (Lines{"awake b", "start b", "update a", "update b"}));
  // Destroying an object takes it off the game's list, so the next pass does not meet a dead
  // entry.
  Engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(game->miniGameObjects().size(), 1u);
}

TEST_F(MiniGameBaseTest, TheOutcomeCallsItsHookAndCountsThePlayAsTheOptionSays) {
  AddGame("300");
  struct Case {
    // The option passed to SetUpdatePlayCountOnCondition: NOT_AVAILABLE counts a play on whatever
    // outcome comes, while another value counts only the outcome equal to it. With SUCCESS set, a
    // FAILURE therefore counts 0 and a SUCCESS counts 1.
    EWinCondition onCondition;
    EWinCondition outcome;
    const char* hook;  // nullptr: none
    size_t counted;
  };
  const Case cases[] = {
      {EWinCondition::NOT_AVAILABLE, EWinCondition::NOT_AVAILABLE, nullptr, 1},
      {EWinCondition::NOT_AVAILABLE, EWinCondition::FAILURE, "failure", 1},
      {EWinCondition::SUCCESS, EWinCondition::FAILURE, "failure", 0},
      {EWinCondition::SUCCESS, EWinCondition::SUCCESS, "success", 1},
      {EWinCondition::NOT_AVAILABLE, EWinCondition::TIE, "tie", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // Cleared before the game is made, so the expected number covers its whole life, from creation
    // to outcome.
    real_->requests.clear();
    ProbeGame* game = MakeGame("300");
    ASSERT_NE(game->miniGameDef, nullptr);
    game->SetUpdatePlayCountOnCondition(c.onCondition);
    game->GameOver(c.outcome);
    t.Frames(1);
    EXPECT_EQ(game->winCondition(), c.outcome);
    EXPECT_EQ(game->hooks, c.hook ? Lines{c.hook} : Lines{});
    EXPECT_EQ(PlayCounts(), c.counted);
    Engine::Object::DestroyImmediate(game->gameObject());
  }
  ProbeGame* manual = MakeGame("300");
  manual->SetAutoUpdatePlayCount(false);
  real_->requests.clear();
  manual->GameOver(EWinCondition::SUCCESS);
  EXPECT_EQ(PlayCounts(), 0u);
  // An ID the chart does not know leaves miniGameDef null, and the outcome has to get by without a
  // counter to raise.
  ProbeGame* noDef = MakeGame("not a def");
  EXPECT_EQ(noDef->miniGameDef, nullptr);
  noDef->GameOver(EWinCondition::SUCCESS);
  EXPECT_EQ(PlayCounts(), 0u) << "no def: no play counted";
}

TEST_F(MiniGameBaseTest, TheBackKeyAsksAndOnlyYesLeavesForThePreviousRoom) {
  ProbeGame* game = MakeGame("300");
  // The init calls StartGame, which is the "start" found in front of "quit asked" below.
  game->MiniGameInit();
  EXPECT_TRUE(game->Initialized());
  PressBack();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(game->hooks, (Lines{"start", "quit asked"}));
  Press("btn_no");
  EXPECT_EQ(PreviousRoomJoins(), 0u) << "the game goes on";
  EXPECT_EQ(MiniGameBase::baseInstance, game);

  // Pausing stops scaled time, yet the 15 frames that follow still have to let the back key answer
  // again, so its interval cannot depend on the time scale.
  game->Pause();
  t.Frames(15);  // the back key answers at most every 0.25 s
  PressBack();
  Press("btn_yes");
  EXPECT_EQ(PreviousRoomJoins(), 1u);
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "a paused game leaves at full speed";

  Engine::Object::DestroyImmediate(game->gameObject());
  EXPECT_EQ(MiniGameBase::baseInstance, nullptr);
  PressBack();
  EXPECT_EQ(Shown(), nullptr) << "the question left with the game";
}

TEST_F(MiniGameBaseTest, TheTearDownReleasesTheGamesWidgetsAndPoolsOnlyInDownloadMode) {
  auto* settings = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
  settings->InitInternal();
  // Both modes run the same scene. With local files the shared content stays, with downloaded
  // bundles the teardown clears it.
  for (const BundleManagerMode mode : {BundleManagerMode::LocalFiles, BundleManagerMode::DownloadBundles}) {
    SCOPED_TRACE(static_cast<int>(mode));
    settings->bundleMode = mode;
    ProbeGame* game = MakeGame("300");
    // Leaves the time scale at 0, so the check for 1 after the teardown proves that it was
    // restored.
    game->Pause();
    auto widget = [](const char* name, int layer) {
      Engine::GameObject* go = Engine::GameObject::Create(name);
      go->SetLayer(layer);
      auto* sprite = go->AddComponent<Engine::UISprite>();
      sprite->atlas = "Game_Atlas";
      // The reference turns null once its object is destroyed, so the checks below can ask for it
      // without touching a dead pointer.
      return Engine::Ref<Engine::UISprite>(sprite);
    };
    const Engine::Ref<Engine::UISprite> ours = widget("ours", GetLayer::MiniGameUI());
    // Layer 0 is not the mini-game layer: this widget has to survive in both modes, although it
    // uses the same atlas.
    const Engine::Ref<Engine::UISprite> other = widget("other", 0);
    // The scene's pools go with the widgets: every copy, handed out or not.
    auto* pools = Engine::GameObject::Create("Pools")->AddComponent<SceneObjectPoolManager>();
    Engine::GameObject* shot = Engine::GameObject::Create("Shot");
    pools->CreatePool(shot, 2);
    const Engine::Ref<Engine::GameObject> spawned(pools->Spawn("Shot", {}, {}));
    ASSERT_NE(spawned.get(), nullptr);
    game->MOnDestroy();
    // Gives destruction that waits for the end of the frame the time to happen before the
    // references are read.
    t.Frames(1);
    EXPECT_EQ(MiniGameBase::baseInstance, nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ours.get() != nullptr, mode == BundleManagerMode::LocalFiles);
    EXPECT_NE(other.get(), nullptr);
    EXPECT_EQ(pools->HasPool("Shot"), mode == BundleManagerMode::LocalFiles);
    EXPECT_EQ(spawned.get() != nullptr, mode == BundleManagerMode::LocalFiles);
    // With local files the pools and the template outlive the teardown, so they are removed by
    // hand before the next mode creates its own.
    Engine::Object::DestroyImmediate(pools->gameObject());
    Engine::Object::DestroyImmediate(shot);
    Engine::Object::DestroyImmediate(game->gameObject());
  }
  settings->DeinitInternal();
  Engine::Object::DestroyImmediate(settings->gameObject());
}

// --- typed layer ---

struct MazeData : MiniGameDataOf<MazeData> {
  KVRT_MEMBERS(MazeData)

 public:
  // These defaults are what a game plays with for each field its JSON leaves out.
  float speed = 1.5f;
  int32_t lives = 3;
  std::string theme = "forest";
};
Engine::MemberTable MazeData::MakeMemberTable() {
  // The names given here are the keys of the JSON, and their order is the order in which a save
  // writes them. Renaming one would make stored data for that field go unread.
  return Engine::MemberTableBuilder<MazeData>("MazeData")
      .Field("speed", &MazeData::speed)
      .Field("lives", &MazeData::lives)
      .Field("theme", &MazeData::theme)
      .Build();
}

class MazeGame : public MiniGames::MiniGameBase<MazeGame, MazeData> {
  // The leading :: is needed: inside this class the plain name means the typed template it derives
  // from, not the global base.
  KVRT_TYPE(MazeGame, ::MiniGameBase, "minigametest.MazeGame")

 public:
  MazeGame() = default;
  MazeGame(const MazeGame& other) = default;
};

// A data type without fields, enough to give the second game a type of its own.
struct DartsData : MiniGameDataOf<DartsData> {
  KVRT_MEMBERS(DartsData)
};
Engine::MemberTable DartsData::MakeMemberTable() { return Engine::MemberTableBuilder<DartsData>("DartsData").Build(); }

class DartsGame : public MiniGames::MiniGameBase<DartsGame, DartsData> {
  KVRT_TYPE(DartsGame, ::MiniGameBase, "minigametest.TypedDartsGame")

 public:
  DartsGame() = default;
  DartsGame(const DartsGame& other) = default;
};

TEST_F(MiniGameBaseTest, TheTypedInstanceIsNoneWhileAnotherGameRuns) {
  MazeGame* maze = MakeGame<MazeGame>("400");
  EXPECT_EQ(MazeGame::instance(), maze);
  // The data lives inside the running game, so this pointer is good only as long as that game is.
  EXPECT_EQ(MazeGame::data(), &maze->_miniGameData);
  EXPECT_EQ(DartsGame::instance(), nullptr);
  EXPECT_EQ(DartsGame::data(), nullptr);
  // The first game goes before the second starts, so one game is live at a time and the instance
  // changes hands cleanly.
  Engine::Object::DestroyImmediate(maze->gameObject());
  DartsGame* darts = MakeGame<DartsGame>("401");
  EXPECT_EQ(MazeGame::instance(), nullptr);
  EXPECT_EQ(DartsGame::instance(), darts);
}

TEST_F(MiniGameBaseTest, TuningDataOverwritesOnlyTheFieldsItsJsonNames) {
  struct Case {
    const char* id;
    // With nullptr no def is added for the case, which leaves the ID either to the shared def or
    // to none.
    const char* json;
    float speed;
    int32_t lives;
    const char* theme;
  };
  // Game "100910" reads the tuning data of this def, which is why its case expects 7 lives though
  // it has no def of its own.
  AddGame("87259", R"({"lives": 7})");  // shared by "100910"
  const Case cases[] = {
      {"400", R"({"speed": 4.25, "unknown": {"a": [1, 2]}, "theme": "ice"})", 4.25f, 3, "ice"},
      {"401", "Missing", 1.5f, 3, "forest"},
      {"402", "[1, 2]", 1.5f, 3, "forest"},
      {"100910", nullptr, 1.5f, 7, "forest"},
      {"403", nullptr, 1.5f, 3, "forest"},  // no def
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.json) AddGame(c.id, c.json);
    MazeGame* maze = MakeGame<MazeGame>(c.id);
    EXPECT_FLOAT_EQ(maze->_miniGameData.speed, c.speed);
    EXPECT_EQ(maze->_miniGameData.lives, c.lives);
    EXPECT_EQ(maze->_miniGameData.theme, c.theme);
    Engine::Object::DestroyImmediate(maze->gameObject());
  }
}

TEST_F(MiniGameBaseTest, SavingTuningDataWritesToTheUnmappedDef) {
  MazeGame* maze = MakeGame<MazeGame>("102140");
  maze->_miniGameData.lives = 5;
  maze->_miniGameData.SaveDataToChart();
  // One changed field still makes one change with the whole data: speed and theme go out with
  // their defaults beside lives 5. The quotes inside the value are escaped with backslashes.
  ASSERT_EQ(QXDataServer::Queued().size(), 1u);
  const QXPROP& change = QXDataServer::Queued()[0];
  EXPECT_EQ(change.chart, "MiniGame");
  EXPECT_EQ(change.defId, 102140u);
  EXPECT_EQ(change.column, "GameDataJson");
  EXPECT_EQ(change.value, R"({\"speed\":1.5,\"lives\":5,\"theme\":\"forest\"})");
  EXPECT_EQ(QXDataServer::Sent(), (Lines{"Writing MazeData to chart."}));
}

}  // namespace
