/*
 * Builds a complete forest run in memory and drives it by hand, so tests can step it frame by
 * frame. The constructor lays out terrain, charts and templates and registers the local avatar;
 * `MakeGame` then wires a game to them, `Generate` feeds it the start reply and `StartRun` takes
 * it through the countdown. `Running` does those three in order. `game_` is the shared state:
 * `Frames` updates whatever game it points to, and the waiting helpers all rest on `Frames`.
 */
#pragma once
// A small forest level for the forest-run tests, on the actor room rig: a 200 × 200 terrain
// centred on the origin whose western half lies 2 m high and eastern half 6 m (on the touch
// layer), one tree at (50, 0, 50), a walkable mesh 6 m up over all of it, the default spawn at
// the origin, two deposit points, three chest points (one in the low west), the maze "5000" (15
// objectives and 2 chests at the top tier, mini-game "810") and maze data whose templates carry
// the run objects. The local avatar "ann" (server id 7) stands at the spawn, registered.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "actors/MoverRig.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MazeChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Terrain.h"
#include "engine/Transform.h"
#include "minigames/forestrun/MazeRunnerAudio.h"
#include "minigames/forestrun/MazeRunnerGame.h"
#include "minigames/forestrun/RunChest.h"
#include "minigames/forestrun/RunDeposit.h"
#include "minigames/forestrun/RunInteractable.h"
#include "minigames/forestrun/RunObject.h"
#include "minigames/framework/UI_Window_MazeRunner.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/wire/XtReader.h"
#include "net/connection/RealServerManager.h"
#include "net/connection/SentRequest.h"
#include "support/NavMeshSource.h"
#include "util/GetLayer.h"
#include "actors/AvatarManager.h"

namespace MiniGames::MazeRunner::ForestTests {

using Engine::GameObject;
using Engine::Vector3;
using Strings = std::vector<std::string>;

class ForestRunRig : public ActorTests::MoverRig {
 protected:
  // Leftovers in static state (navigation meshes, audio, the run window) are cleared before
  // anything is built, so an earlier test can't leak in. The avatar comes last and gets its user
  // info before it is registered.
  explicit ForestRunRig(bool connectedAndLoggedIn = true,
                        TestSupport::NetHarness::Server server = TestSupport::NetHarness::Server::Recording)
      : MoverRig(connectedAndLoggedIn, server) {
    Engine::NavMesh::RemoveAllNavMeshData();
    MazeRunnerAudio::Reset();
    UI_Window_MazeRunner::Reset();
    BuildLevel();
    BuildCharts();
    BuildTemplates();
    me_ = UserInfo::Create("ann", UserNameStatus::Moderated, 7);
    UserInfo::Me::SetUser(me_);
    local_ = MakeLocal(false);
    local_->userInfo = me_;
    local_->transform()->SetPosition({0, 6, 0});  // at the spawn: no spot lies within 25 m
    AvatarManager::Register(local_);
  }
  // Runs before the members and `MoverRig` are torn down, so the static references to the avatar
  // and user are dropped while `me_` and the rig still exist.
  ~ForestRunRig() override {
    Avatar_Local::DestroyInstance();
    UserInfo::Me::SetUser(nullptr);
    MazeRunnerAudio::Reset();
    UI_Window_MazeRunner::Reset();
  }

  // Returns void because gtest's ASSERT macros need that and can't be used in a constructor. A
  // failed ASSERT leaves only this helper; the constructor carries on.
  void BuildLevel() {
    GameObject* ground = GameObject::Create("Terrain");
    ground->SetLayer(GetLayer::TouchCollision());
    // Half the 200 m size, which puts the terrain's centre on the origin.
    ground->transform()->SetPosition({-100, 0, -100});
    auto data = std::make_shared<Engine::TerrainData>();
    data->SetSize({200, 10, 200});
    std::vector<float> heights;
    // Heights are fractions of the 10 m terrain height: 0.2 gives 2 m and 0.6 gives 6 m. The 33
    // samples lie 200 / 32 = 6.25 m apart, so sample 16 is at x = 0 and already high, while sample
    // 15 at x = -6.25 is low; the ground slopes between them.
    for (int z = 0; z < 33; ++z)
      for (int x = 0; x < 33; ++x) heights.push_back(x < 16 ? 0.2f : 0.6f);
    ASSERT_TRUE(data->SetHeights(heights));
    // Tree positions are fractions of the terrain size: 0.75 × 200 - 100 = 50 on both x and z.
    data->treeInstances().push_back({{0.75f, 0, 0.75f}});
    ground->AddComponent<Engine::Terrain>()->SetTerrainData(data);
    ground->AddComponent<Engine::TerrainCollider>()->SetTerrainData(data);
    Engine::NavMeshSourceData nav;
    nav.name = "forest";
    nav.settings.cellSize = 1;
    nav.settings.cellHeight = 0.5f;
    // The mesh stays flat at 6 m, so over the western half it runs 4 m above the ground.
    TestNav::AddQuad(nav, {-100, 6, -100}, {-100, 6, 100}, {100, 6, 100}, {100, 6, -100}, 0);
    ASSERT_TRUE(Engine::NavMesh::Load(nav));
    spawn_ = GameObject::Create("spawn")->transform();
    deposits_ = GameObject::Create("TerrainDeposit")->transform();
    // The deposit points sit at ground height, 6 m in the east and 2 m in the west.
    for (Vector3 at : {Vector3{60, 6, 60}, Vector3{-60, 2, 60}}) Point(deposits_, at);
    chests_ = GameObject::Create("TerrainChest")->transform();
    // The chest points hang at 20 m, well above the ground in either half.
    for (Vector3 at : {Vector3{30, 20, 30}, Vector3{50, 20, -40}, Vector3{-50, 20, 40}}) Point(chests_, at);
  }
  // The position is set after parenting, so `at` is a world position whatever the parent's own
  // placement.
  static void Point(Engine::Transform* parent, Vector3 at) {
    Engine::Transform* point = GameObject::Create("point")->transform();
    point->SetParent(parent, false);
    point->SetPosition(at);
  }
  // Each chart must exist before entries are added: `Maze` writes to `mazes_` and `Text` to
  // `texts_`.
  void BuildCharts() {
    mazes_ = GameObject::Create("mazes")->AddComponent<MazeChartData>();
    mazes_->SetInstance();
    // No calendar entry is cached here, so "Missing" matches nothing in `calendars_` unless a test
    // adds it.
    maze_ = Maze("5000", "Missing");
    auto* games = GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games->SetInstance();
    auto game = std::make_shared<MiniGameDef>();
    game->defID = "810";
    games->CacheDef(game);
    calendars_ = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    texts_ = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    Text("47866", "{0} delivered {1} {2}");
    Text("47880", "{0} joined");
    Text("20365", "{0} left");
    Text("900", "fireflies");
    Text("901", "firefly");
    Text("57073", "Members open chests");
  }
  // Tests can call this for further mazes; the definition is cached under `id` and also returned.
  std::shared_ptr<MazeDef> Maze(const std::string& id, const std::string& calendar) {
    auto maze = std::make_shared<MazeDef>();
    maze->defID = id;
    maze->minigameRef = "810";
    maze->calendarRef = calendar;
    // Pairs of tier and amount: "1=3,4=15" means 3 objectives at tier 1 and 15 at tier 4.
    maze->objectivesPerPlayer = "1=3,4=15";
    maze->chestsPerPlayer = "4=2";
    maze->timer = 2;
    maze->interactableProbability = 0.5f;
    maze->interactableSocialProbability = 0.5f;
    maze->interactableTouchProbability = 0.5f;
    // Plural and singular texts, "fireflies" and "firefly", as cached by `BuildCharts`.
    maze->objectiveLocalizationRef = "900";
    maze->objectiveSingularLocalizationRef = "901";
    mazes_->CacheDef(maze);
    return maze;
  }
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  template <class T>
  static GameObject* Template(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<T>();
    return go;
  }
  // The two objective templates differ only in name and in the last flag, so a test can tell which
  // was picked.
  void BuildTemplates() {
    data_ = std::make_shared<RunData>();
    data_->objectiveInfo.push_back({Template<RunObjective>("firefly"), nullptr, false, true});
    data_->objectiveInfo.push_back({Template<RunObjective>("glowworm"), nullptr, false, false});
    data_->chestInfo.push_back({Template<RunChest>("chest")});
    data_->depositInfo.push_back({Template<RunDeposit>("jar")});
  }

  // Requires the level, charts and templates from the constructor. The object stays inactive until
  // its fields are filled, so activation and `MStart` see a fully wired game. "810" and "5000"
  // must match the ids in the charts. A second call repoints `game_`, and `Frames` then no longer
  // updates the earlier game.
  MazeRunnerGame* MakeGame() {
    GameObject* go = GameObject::Create("MazeRunnerGame");
    go->SetActive(false);
    game_ = go->AddComponent<MazeRunnerGame>();
    game_->miniGameID = "810";
    game_->mazes = {"5000"};
    game_->terrainDeposit = deposits_;
    game_->terrainChest = chests_;
    game_->_defaultSpawnPoint = spawn_;
    game_->SetRunData(data_);
    go->SetActive(true);
    game_->MStart();
    return game_;
  }
  // Frames with the game's managed update and the run objects' updates.
  void Frames(int n) {
    // The engine frame comes first, then the game, its active objectives, the interactable
    // controller, deposits and chests. Without a game only the engine frame runs. Inactive
    // objectives are skipped, whereas deposits and chests are updated whether active or not.
    for (int i = 0; i < n; ++i) {
      net_.t().Frames(1);
      if (!game_) continue;
      game_->MUpdate();
      for (const auto& o : game_->runObjectives)
        if (o && o->gameObject()->activeInHierarchy()) o->MUpdate();
      if (RunInteractableController* controller = RunInteractableController::instance()) controller->Pass();
      for (const auto& d : game_->runDeposits)
        if (d) d->MUpdate();
      for (const auto& c : game_->runChests)
        if (c) c->MUpdate();
    }
  }
  // Counts 60 frames to the second and rounds to the nearest: 1.1 s becomes 66 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Networked: "ms" with the seed and two players, then frames until generated.
  void Generate(MazeRunnerGame* game, int32_t seed) {
    // Calls the handler directly, bypassing the network. `game` must be the one in `game_`, since
    // `Frames` updates that one; the wait gives up after 30 frames.
    game->HandleStartMessage({"ms", "-1", std::to_string(seed), "2"});
    for (int i = 0; i < 30 && !game->initialized(); ++i) Frames(1);
    ASSERT_TRUE(game->initialized()) << net_.t().log().Dump();
  }
  // The game's "mm" requests from the sub-command on.
  std::vector<Strings> InGame() {
    // Each "mm" request must hold at least one parameter, because the last is always cut off:
    // three parameters come out as two strings.
    std::vector<Strings> out;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "mm") out.emplace_back(r.parameters.begin(), r.parameters.end() - 1);  // no signature
    return out;
  }
  // Another player's avatar, registered with `AvatarManager` only; the game isn't told about it
  // here.
  Avatar_Network* Remote(int32_t serverId, const std::string& name, Vector3 at) {
    GameObject* go = GameObject::Create("(Avatar_Network) " + name);
    go->transform()->SetPosition(at);
    go->AddComponent<ActorMesh>();
    auto* remote = go->AddComponent<Avatar_Network>();
    remote->userInfo = UserInfo::Create(name, UserNameStatus::Moderated, serverId);
    AvatarManager::Register(remote);
    return remote;
  }
  // Unlike `Generate`, this takes a raw wire line and sends it through the reply dispatch.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // A generated, started networked run with "ann" recorded.
  MazeRunnerGame* Running() {
    // EXPECT is used below because gtest's ASSERT can't be used in a function that returns a
    // value.
    MazeRunnerGame* game = MakeGame();
    Generate(game, 4711);
    StartRun();
    Frames(3);
    EXPECT_NE(game->localPlayer(), nullptr);
    return game;
  }
  // The first objective's spawn index and the avatar standing `d2` (squared metres) from it.
  int32_t StandBy(MazeRunnerGame* game, float d2) {
    // There must be at least one objective, so call this after `Generate`.
    RunObjective* objective = game->runObjectives.front().get();
    // The offset is along x only, at the objective's own height: a `d2` of 9 puts the avatar 3 m
    // away.
    local_->transform()->SetPosition(objective->transform()->position() + Vector3{std::sqrt(d2), 0, 0});
    return objective->spawnInfo()->index;
  }
  // The run counted down and started.
  void StartRun() {
    // Needs `game_` from `MakeGame`. The 66 frames that follow outlast the countdown of 1 by a
    // small margin.
    game_->HandleStartCountdown(1);
    Seconds(1.1f);
    ASSERT_TRUE(MazeRunnerGame::runStarted());
  }

  Engine::Transform* spawn_ = nullptr;
  Engine::Transform* deposits_ = nullptr;
  Engine::Transform* chests_ = nullptr;
  MazeChartData* mazes_ = nullptr;
  CalendarChartData* calendars_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  std::shared_ptr<MazeDef> maze_;
  std::shared_ptr<RunData> data_;
  std::shared_ptr<UserInfo> me_;
  Avatar_Local* local_ = nullptr;
  // Null until `MakeGame` runs; `Frames` checks for that, `StartRun` doesn't.
  MazeRunnerGame* game_ = nullptr;
};

}  // namespace MiniGames::MazeRunner::ForestTests
