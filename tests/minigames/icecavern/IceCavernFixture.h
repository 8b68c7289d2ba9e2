/*
 * Sets up a playable cavern in memory and lets a test act as the server, the clock and the player.
 * The constructor fills the charts and registers the local avatar; MakeGame then builds the scene
 * and starts the game, so chart values the game reads at its start must be set between the two.
 * Arrive feeds a server line through the normal reply path, and InGame reads back what the client
 * sent. Updates are driven by hand: Frames advances the engine and then calls Tick for the game
 * and the items lying in it.
 */
#pragma once
// A small ice cavern for the ice-cavern tests, on the actor room rig: the game "76400" with its
// tuning in the mini-game chart (3 parts a wave, parts 1 to 4 and candy bags 7 and 8 at known
// places, pick-up distance 4 squared metres, a 300-second game, a fire cooldown of 0.5 s), the
// HUD, the cut-scenes, the blocker, the four templates and two gates ("gateA" with two phantoms,
// "gateB" with one). The local avatar "ann" (server id 7) stands at the spawn (0, 0, -20),
// registered; texts of the notifications are in the localisation chart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "actors/MoverRig.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/icecavern/IceCavernCollectable.h"
#include "minigames/icecavern/IceCavernCutScenes.h"
#include "minigames/icecavern/IceCavernFrozenPlayer.h"
#include "minigames/icecavern/IceCavernGame.h"
#include "minigames/icecavern/IceCavernPaintseed.h"
#include "minigames/icecavern/IceCavernPhantomEncounter.h"
#include "minigames/icecavern/IceCavernUI.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "net/connection/SentRequest.h"
#include "net/wire/XtReader.h"
#include "actors/AvatarManager.h"

namespace MiniGames::IceCavern::IceTests {

using Engine::GameObject;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// BuildCharts files the tuning under this id and MakeGame gives the same id to the game, which is
// how the game finds its definition.
inline constexpr const char* kIceGameId = "76400";
// A part's x is ten times its id, which lets tests work out the expected place from the id. Part 2
// is turned a quarter about y (0.7071 is the sine and cosine of 45 degrees), while parts 3 and 4
// leave the rotation out to exercise its default.
inline constexpr const char* kIceTuning = R"({
  "PartCount": 3, "GameLengthTime": 300, "MaxDistance": 4.0, "fireCooldown": 0.5, "frozenHp": 5,
  "Parts": [
    {"Id": 1, "Position": {"x": 10, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}},
    {"Id": 2, "Position": {"x": 20, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0.70710677, "z": 0, "w": 0.70710677}},
    {"Id": 3, "Position": {"x": 30, "y": 0, "z": 0}},
    {"Id": 4, "Position": {"x": 40, "y": 0, "z": 0}}
  ],
  "CandyBags": [
    {"Id": 7, "Position": {"x": 0, "y": 0, "z": 50}},
    {"Id": 8, "Position": {"x": 0, "y": 0, "z": 60}}
  ]
})";

class IceCavernRig : public ActorTests::MoverRig {
 protected:
  explicit IceCavernRig(bool connectedAndLoggedIn = true,
                        TestSupport::NetHarness::Server server = TestSupport::NetHarness::Server::Recording)
      : MoverRig(connectedAndLoggedIn, server) {
    BuildCharts();
    // One UserInfo serves both as the logged-in user and as the avatar's user, so a variable set
    // through me_ is seen whichever way the game reaches it. Its server id 7 is what "ic" replies
    // use to name the local player.
    me_ = UserInfo::Create("ann", UserNameStatus::Moderated, 7);
    UserInfo::Me::SetUser(me_);
    local_ = MakeLocal(false);
    local_->userInfo = me_;
    local_->transform()->SetPosition({0, 0, -20});
    AvatarManager::Register(local_);
    AvatarManager::RegisterAvatar(local_);
  }
  ~IceCavernRig() override {
    // The local avatar and the current user are static state that would carry over into the next
    // test. This body runs before the base rig's destructor.
    Avatar_Local::DestroyInstance();
    UserInfo::Me::SetUser(nullptr);
  }

  void BuildCharts() {
    auto* games = GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games->SetInstance();
    auto game = std::make_shared<MiniGameDef>();
    game->defID = kIceGameId;
    game->gameDataJson = kIceTuning;
    games->CacheDef(game);
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    texts_ = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    // {0} takes the player's name and {1} the parts still missing. The second text is the one
    // shown when a single part remains; 2 and 0 remaining use the first.
    Text("76253", "{0} found a part: {1} to go");
    Text("76254", "{0} found a part: only {1} to go");
    Text("76265", "{0} found their stolen candy");
    Text("20365", "{0} left the game");
  }
  // Needs texts_, so it can be called once BuildCharts has created that chart.
  void Text(const std::string& id, const std::string& text) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts_->CacheDef(def);
  }
  // Call it before MakeGame for a value the game reads while starting, as the turbo test does for
  // its duration.
  void GlobalFloat(const std::string& id, float value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->floatValue = value;
    globals_->CacheDef(def);
  }
  template <class T>
  static GameObject* Template(const std::string& name, T** component = nullptr) {
    // The game is given the template's GameObject, while the optional out parameter hands back the
    // component, so that a caller can set fields on it, such as CollectableType.
    GameObject* go = GameObject::CreateTemplate(name);
    T* made = go->AddComponent<T>();
    if (component) *component = made;
    return go;
  }

  // The scene object of the game, started (its tuning loaded); not yet at its game start.
  IceCavernGame* MakeGame() {
    // Another call builds new objects and moves the pointers to them, so the UI and cut-scene
    // counters start afresh. The earlier objects are not destroyed here.
    ui_ = GameObject::Create("IceCavernUI")->AddComponent<IceCavernUI>();
    cuts_ = GameObject::Create("IceCavernCutScenes")->AddComponent<IceCavernCutScenes>();
    blocker_ = GameObject::Create("Blocker");
    // Starts inactive so that a test can see the game itself closing the cavern during its start.
    blocker_->SetActive(false);
    spawn_ = GameObject::Create("spawn")->transform();
    spawn_->SetPosition({0, 0, -20});
    IceCavernCollectable* part = nullptr;
    IceCavernCollectable* bag = nullptr;
    GameObject* partTemplate = Template<IceCavernCollectable>("CannonPart", &part);
    part->CollectableType = ECollectableType::CannonParts;
    GameObject* bagTemplate = Template<IceCavernCollectable>("CandyBag", &bag);
    bag->CollectableType = ECollectableType::CandyBag;
    gateA_ = Gate("gateA", 2);
    gateB_ = Gate("gateB", 1);

    GameObject* go = GameObject::Create("IceCavernGame");
    // The object stays inactive while its fields are filled, so code that runs on activation finds
    // them set. MStart comes last because it loads the tuning by miniGameID.
    go->SetActive(false);
    game_ = go->AddComponent<IceCavernGame>();
    game_->miniGameID = kIceGameId;
    game_->_defaultSpawnPoint = spawn_;
    game_->_uiManager = ui_;
    game_->_blocker = blocker_;
    game_->_cannonPartTemplate = partTemplate;
    game_->_candyBagTemplate = bagTemplate;
    game_->_paintseedTemplate = Template<IceCavernPaintseed>("Paintseed");
    game_->_frozenPlayerTemplate = Template<IceCavernFrozenPlayer>("IceBlock");
    game_->_phantomEncounters = {gateA_, gateB_};
    // The multiplier climbs from 2 at the start of a turbo to 3 at its end, so half-way it is 2.5.
    game_->TurboCurve = Engine::AnimationCurve::Linear(0, 2, 1, 3);
    game_->PlayerMoveDecayCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
    go->SetActive(true);
    game_->MStart();
    return game_;
  }
  static IceCavernPhantomEncounter* Gate(const std::string& id, int phantoms) {
    GameObject* go = GameObject::Create(id);
    auto* gate = go->AddComponent<IceCavernPhantomEncounter>();
    gate->id = id;
    // The order matters: phantoms[0] belongs to the first encounter and phantoms[1] to the second.
    for (int i = 0; i < phantoms; ++i) {
      GameObject* p = GameObject::Create(id + "Phantom" + std::to_string(i));
      p->transform()->SetParent(go->transform(), false);
      gate->phantoms.emplace_back(p->AddComponent<IceCavernPhantom>());
    }
    return gate;
  }
  Avatar_Network* Remote(int32_t serverId, const std::string& name, Vector3 at) {
    GameObject* go = GameObject::Create("(Avatar_Network) " + name);
    go->transform()->SetPosition(at);
    go->AddComponent<ActorMesh>();
    auto* remote = go->AddComponent<Avatar_Network>();
    // Replies refer to a remote player in two ways: "ic" by server id, and "frozen", "fire" and
    // "il" by name. Both have to match what the test sends.
    remote->userInfo = UserInfo::Create(name, UserNameStatus::Moderated, serverId);
    AvatarManager::Register(remote);
    AvatarManager::RegisterAvatar(remote);
    return remote;
  }
  // Fields are separated by "%". The reply is handled within the call, so tests can check its
  // effects without running a frame, apart from effects such as destruction that they give a
  // frame.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // The game's "mm" requests from the code on (no game id, no signature).
  std::vector<Strings> InGame() {
    std::vector<Strings> out;
    // The size check keeps begin + 1 from passing end - 1. A request with exactly two parameters
    // yields an empty list.
    for (const SentRequest& r : net_.Sent())
      if (r.command == "mm" && r.parameters.size() >= 2) out.emplace_back(r.parameters.begin() + 1, r.parameters.end() - 1);
    return out;
  }
  // The game's managed update and its collectables' updates.
  void Tick() {
    if (!game_) return;
    game_->MUpdate();
    // The items are gathered first because an item's update can collect it, which erases it from
    // partList and would upset a loop still running over that container.
    std::vector<IceCavernCollectable*> lying;
    for (const auto& [id, part] : game_->partList())
      if (auto* c = part ? part->GetComponent<IceCavernCollectable>() : nullptr) lying.push_back(c);
    if (GameObject* bag = game_->candyBag())
      if (auto* c = bag->GetComponent<IceCavernCollectable>()) lying.push_back(c);
    for (IceCavernCollectable* c : lying) c->MUpdate();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The engine's frame comes first, so the game's update sees the time already advanced.
      net_.t().Frames(1);
      Tick();
    }
  }
  std::vector<int32_t> PartIds() const {
    std::vector<int32_t> ids;
    // Lists the ids in the container's own order, whatever order the server named them in. An id
    // counts even if its object is gone, whereas Tick skips such an entry.
    for (const auto& [id, part] : game_->partList()) ids.push_back(id);
    return ids;
  }

  GlobalChartData* globals_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  Avatar_Local* local_ = nullptr;
  // Null until MakeGame, as are the scene pointers below. A test that destroys the game must set
  // this back to null, because Tick checks for nothing else before using it.
  IceCavernGame* game_ = nullptr;
  IceCavernUI* ui_ = nullptr;
  IceCavernCutScenes* cuts_ = nullptr;
  GameObject* blocker_ = nullptr;
  Engine::Transform* spawn_ = nullptr;
  IceCavernPhantomEncounter* gateA_ = nullptr;
  IceCavernPhantomEncounter* gateB_ = nullptr;
};

}  // namespace MiniGames::IceCavern::IceTests
