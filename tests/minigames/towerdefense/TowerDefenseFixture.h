/*
 * Wires a playable match in code, so that a test can feed it server replies and read back the
 * requests it sends. The constructor resets static state, fills the charts and registers the local
 * avatar; MakeGame then builds the scene parts and starts the game on them, and Ready carries it
 * on to a running match. Replies enter through Say, time advances through Frames or Seconds, and
 * the answers are read with InGame or Codes. The charts have to be in place before MakeGame, and
 * the part pointers and accessors are of use after it.
 */
#pragma once
// A tower-defense arena for the tests, on the actor room rig: the game "101700" with three
// resource nodes, two lanes of two gates, two tower sites (ids 10 and 11), two cannons, two
// phantom templates, the HUD with its minimap, the scene parts that record, a spawn point, and
// tuning JSON in its def (a 100 ms tick, 3 s boosts at 1.6, capacity 3, gates of 500/400 and
// 300/200 health). The local avatar "ann" (server id 7) is registered; third-person controls
// with their settings are set up. `Say` hands the client an in-game reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "actors/MoverRig.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonSettings.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/towerdefense/MpTDPath.h"
#include "minigames/towerdefense/MpTdAudio.h"
#include "minigames/towerdefense/MpTdEndgameCinematics.h"
#include "minigames/towerdefense/MpTdGatherVisuals.h"
#include "minigames/towerdefense/MpTdMiniMap.h"
#include "minigames/towerdefense/MpTdPlayerParticles.h"
#include "minigames/towerdefense/MpTdResourceNode.h"
#include "minigames/towerdefense/MpTdTower.h"
#include "minigames/towerdefense/MpTdTutorial.h"
#include "minigames/towerdefense/MpTdUI.h"
#include "minigames/towerdefense/MpTdWorldPings.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseGame.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "net/connection/SentRequest.h"
#include "net/wire/XtReader.h"
#include "actors/AvatarManager.h"
#include "world/PlayerCamera.h"

namespace MiniGames::TowerDefense::Tests {

using Engine::GameObject;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// The raw pieces join into one JSON string, so a piece that is followed by another key ends with
// its own comma. The path IDs 1 and 2 are the pathId values MakeGame gives its lanes, and each
// path lists two barriers for the two gates built there.
inline constexpr const char* kArenaTuning =
    R"({"invMax":3,"PlayerBaseSpeed":6.5,"BoostPadDuration":3,"BoostPadSpeedIncrease":1.6,)"
    R"("PhantomDamageDelayTicks":4,"DeltaTime":100,"PingsEnabled":true,)"
    R"("Paths":[{"ID":1,"Barriers":[{"Health":500},{"Health":400}]},{"ID":2,"Barriers":[{"Health":300},{"Health":200}]}],)"
    R"("resourceDefinitions":[{"waveAvailable":0},{"waveAvailable":0},{"waveAvailable":2},{"waveAvailable":3}]})";

class TowerDefenseRig : public ActorTests::MoverRig {
 protected:
  // Both arguments go on to MoverRig in the opposite order. The audio is reset before anything
  // else, so that a test does not start with sounds left by an earlier one, and the charts are
  // filled before a game can ask for them.
  explicit TowerDefenseRig(TestSupport::NetHarness::Server server = TestSupport::NetHarness::Server::Recording,
                           bool connectedAndLoggedIn = true)
      : MoverRig(connectedAndLoggedIn, server) {
    // Static state outlives a test, so it is cleared here as well as in the destructor.
    MpTdAudio::Reset();
    BuildCharts();
    me_ = UserInfo::Create("ann", UserNameStatus::Moderated, 7);
    UserInfo::Me::SetUser(me_);
    local_ = MakeLocal(false);
    local_->userInfo = me_;
    AvatarManager::Register(local_);
    GameObject* controls = GameObject::Create("ThirdPersonController");
    controls_ = controls->AddComponent<ThirdPersonControllerManager>();
    settings_ = controls->AddComponent<ThirdPersonSettings>();
    // Settings are assigned before Initialize, which also takes the mover of the avatar made just
    // above; local_ must therefore exist by now.
    controls_->settings = settings_;
    controls_->Initialize(local_->Mover(), PlayerCamera::instance());
  }
  // Undoes the static registrations of the constructor: the local avatar, the current user and the
  // audio. This body runs before the base destructor, so the network rig is still there while they
  // go.
  ~TowerDefenseRig() override {
    Avatar_Local::DestroyInstance();
    UserInfo::Me::SetUser(nullptr);
    MpTdAudio::Reset();
  }

  // Each chart is made the instance first and then given its defs. The def id "101700" has to
  // equal the miniGameID set in MakeGame, or the game would not find this tuning. The texts chart
  // is kept in texts_ so that a test can add strings later through Text.
  void BuildCharts() {
    auto* games = GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games->SetInstance();
    auto game = std::make_shared<MiniGameDef>();
    game->defID = "101700";
    game->gameDataJson = kArenaTuning;
    games->CacheDef(game);
    texts_ = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    Text("47880", "{0} joined");
    Text("20365", "{0} left");
  }
  // Needs texts_, so it works from the middle of BuildCharts onward. The {0} in a text is the
  // place for an argument, such as a player's name.
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  // Makes an object with one component and returns the component. With no parent the object stays
  // at the scene root; with one it is attached by its local transform, so its position counts from
  // the parent.
  template <class T>
  static T* Part(const std::string& name, Engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<T>();
  }

  // The arena, started (MStart) and initialised (StartGame).
  MultiplayerTowerDefenseGame* MakeGame() {
    GameObject* go = GameObject::Create("TowerDefense");
    // The root stays inactive while the parts are attached and assigned, so the game does not come
    // alive half wired. It is switched on again once the last reference is set.
    go->SetActive(false);
    game_ = go->AddComponent<MultiplayerTowerDefenseGame>();
    game_->miniGameID = "101700";
    Engine::Transform* root = go->transform();
    for (const char* name : {"NodeStone", "NodeObsidian", "NodeMetal"})
      game_->resourceNodes.emplace_back(Part<MpTdResourceNode>(name, root));
    ui_ = Part<MpTdUI>("HUD", root);
    map_ = Part<MpTdMiniMap>("MiniMap", ui_->transform());
    ui_->miniMap = map_;
    game_->ui = ui_;
    shouts_ = Part<MpTdShoutManager>("Shouts", root);
    game_->shoutManager = shouts_;
    gather_ = Part<MpTdGatherVisuals>("Gather", root);
    game_->gatherVisuals = gather_;
    game_->worldPings = Part<MpTdWorldPings>("Pings", root);
    streaks_ = Part<MpTdBoostStreaks>("Streaks", root);
    game_->boostStreaks = streaks_;
    cinematics_ = Part<MpTdEndgameCinematics>("Cinematics", root);
    game_->cinematics = cinematics_;
    intro_ = Part<MpTDIntroCutscene>("Intro", root);
    game_->introCutscene = intro_;
    tutorial_ = Part<MpTdTutorial>("Tutorial", root);
    game_->tutorial = tutorial_;
    GameObject* carried = GameObject::Create("InventoryTemplate");
    // Templates are meant to be copied, so they are made outside the root and switched off
    // themselves; activating the root does not wake them.
    carried->SetActive(false);
    carried->AddComponent<MpTdInventoryDisplay>();
    game_->inventoryManagerTemplate = carried;
    MpTdPlayerParticles* effects = Part<MpTdPlayerParticles>("PlayerParticles");
    effects->gameObject()->AddComponent<MpTdPlayerMarker>();
    effects->gameObject()->SetActive(false);
    game_->playerParticleTemplate = effects;
    for (const char* name : {"PhantomSmall", "PhantomBig"}) {
      MpTDPhantom* prototype = Part<MpTDPhantom>(name);
      prototype->gameObject()->SetActive(false);
      game_->phantomTemplates.emplace_back(prototype);
    }
    for (int lane = 0; lane < 2; ++lane) {
      MpTDPath* path = Part<MpTDPath>("Lane" + std::to_string(lane), root);
      // Lanes count from 0 but path ids from 1: lane 0 gets id 1 with gates of 500 and 400, lane 1
      // gets id 2 with 300 and 200.
      path->pathId = lane + 1;
      GameObject* warning = GameObject::Create("Warning");
      warning->transform()->SetParent(path->transform(), false);
      warning->SetActive(false);
      path->groupPathActive = warning;
      for (int gate = 0; gate < 2; ++gate) path->barriers.emplace_back(Part<MpTDBarrier>("Gate", path->transform()));
      game_->paths.emplace_back(path);
    }
    for (int32_t id : {10, 11}) {
      MpTdTower* tower = Part<MpTdTower>("Tower" + std::to_string(id), root);
      tower->towerId = id;
      game_->towers.emplace_back(tower);
    }
    for (float x : {-4.0f, 8.0f}) {
      MpTdSkarnCannon* cannon = Part<MpTdSkarnCannon>("Cannon", root);
      // The cannons stand at x = -4 and x = 8, unequal distances from the origin, so a test can
      // tell them apart by position.
      cannon->transform()->SetPosition({x, 0, 2});
      game_->cannons.emplace_back(cannon);
    }
    game_->_defaultSpawnPoint = GameObject::Create("Spawn")->transform();
    go->SetActive(true);
    // Both steps are called by hand and in this order: the start comes first, the initialisation
    // after it.
    game_->MStart();
    game_->MiniGameInit();
    return game_;
  }
  // These accessors do not check the index and read through game_, so MakeGame has to run first.
  MpTdResourceNode* Node(size_t i) const { return game_->resourceNodes[i].get(); }
  MpTDPath* Lane(size_t i) const { return game_->paths[i].get(); }
  MpTdTower* Tower(size_t i) const { return game_->towers[i].get(); }
  MpTdSkarnCannon* Cannon(size_t i) const { return game_->cannons[i].get(); }

  // A remote avatar of that server id, registered in the room.
  Avatar_Network* Remote(int32_t serverId, const std::string& name) {
    GameObject* go = GameObject::Create("(Avatar_Network) " + name);
    go->AddComponent<ActorMesh>();
    auto* remote = go->AddComponent<Avatar_Network>();
    // The user info is set before the avatar is registered, so the manager never holds this avatar
    // without its server id.
    remote->userInfo = UserInfo::Create(name, UserNameStatus::Moderated, serverId);
    AvatarManager::Register(remote);
    return remote;
  }
  // An in-game reply: "mm", sender, then the code and its payload.
  static void Say(const Strings& codeAndPayload) {
    // Say({"ms", "101701"}) delivers the fields "mm", "-1", "ms", "101701".
    auto fields = std::make_shared<Strings>(Strings{"mm", "-1"});
    fields->insert(fields->end(), codeAndPayload.begin(), codeAndPayload.end());
    RealServerManager::DeliverReply(fields);
  }
  // Each step runs one frame of the rig and then one update of the game, so the game sees what
  // that frame brought in. Before MakeGame the rig advances alone.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      net_.t().Frames(1);
      if (game_) game_->MUpdate();
    }
  }
  // Counts 60 frames to the second and rounds to the nearest: 0.3 s gives 18.5 before the cut,
  // thus 18 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // The game's in-game requests: the id sent under, then the code and payload (no signature).
  std::vector<Strings> InGame() {
    std::vector<Strings> out;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "mm") out.emplace_back(r.parameters.begin(), r.parameters.end() - 1);
    return out;
  }
  // The codes of the in-game requests, in order.
  Strings Codes() {
    Strings out;
    // Field 0 is the id and field 1 the code. A request without a code adds an empty string, which
    // keeps the positions equal to those of InGame.
    for (const Strings& r : InGame()) out.push_back(r.size() > 1 ? r[1] : "");
    return out;
  }
  // The arena after the "ms" of a match ("101701"), the intro's end and the server's "r" reply:
  // nodes "n0" (Stone), "n1" (Obsidian), "n2" (Metal); ann pid 8, bob (8) pid 1, cat (9) pid 3.
  MultiplayerTowerDefenseGame* Ready() {
    MultiplayerTowerDefenseGame* game = MakeGame();
    // The remote avatars are registered before the "r" reply names their server ids 8 and 9.
    Remote(8, "bob");
    Remote(9, "cat");
    Say({"ms", "101701"});
    intro_->OnComplete();
    // After the node count 3 come five fields for each node, its id being the second. Then follow
    // the player count 3 and pairs of server id and pid: 7 has 8, 8 has 1, 9 has 3. The ids and
    // pids overlap on 8, so code that mixes them up picks the wrong player.
    Say({"r", "3", "0", "n0", "1", "2", "9", "3", "n1", "0", "1", "9", "2", "n2", "x", "3", "9", "3", "7", "8", "8",
         "1", "9", "3"});
    Seconds(0.3f);  // the wait for the avatars ends with "l"
    return game;
  }

  std::shared_ptr<UserInfo> me_;
  // The plain pointers from here on are views of engine components; the rig does not delete them
  // itself.
  Avatar_Local* local_ = nullptr;
  ThirdPersonControllerManager* controls_ = nullptr;
  ThirdPersonSettings* settings_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  // Null until MakeGame, or until a test assigns a game of its own; Frames checks for that.
  MultiplayerTowerDefenseGame* game_ = nullptr;
  MpTdUI* ui_ = nullptr;
  MpTdMiniMap* map_ = nullptr;
  MpTdShoutManager* shouts_ = nullptr;
  MpTdGatherVisuals* gather_ = nullptr;
  MpTdBoostStreaks* streaks_ = nullptr;
  MpTdEndgameCinematics* cinematics_ = nullptr;
  MpTDIntroCutscene* intro_ = nullptr;
  MpTdTutorial* tutorial_ = nullptr;
};

}  // namespace MiniGames::TowerDefense::Tests
