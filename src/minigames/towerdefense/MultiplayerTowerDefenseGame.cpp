#include "minigames/towerdefense/MultiplayerTowerDefenseGame.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonSettings.h"
#include "model/ActorInfo.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/JsonUtility.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/framework/SceneObjectPoolManager.h"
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
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "core/messaging/EventID.h"
#include "net/requests/MinigameXtHandler.h"
#include "net/wire/XtReader.h"
#include "util/Base64.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/PlayerCamera.h"

namespace MiniGames::TowerDefense {

namespace {

constexpr float kTdAvatarWaitSeconds = 0.25f;
constexpr float kTdBoostFieldOfView = 65;
constexpr float kTdBoostFieldOfViewBlend = 0.5f;
constexpr float kTdBoostAnimationSpeed = 1.5f;
constexpr int32_t kTdRechargeTries = 10;
constexpr Engine::Color kTdNoticeGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Engine::Vector3 kTdVictoryArrowTarget{27.8f, 9.2f, 10.6f};

using TdFields = ::MiniGameBase::Fields;

// A reader over an in-game reply's payload (field 3 on) that shares the fields without copying.
XtReader TdPayload(const TdFields& list) {
  return XtReader(std::shared_ptr<const TdFields>(std::shared_ptr<const TdFields>(), &list), 3);
}

// Runs a handler's reading; a field that does not read stops it there, logged with the code and
// the field's position, and what it applied stays.
template <class F>
void TdRead(const char* code, const TdFields& list, F&& body) {
  int32_t at = 3;
  try {
    XtReader reader = TdPayload(list);
    try {
      body(reader);
    } catch (...) {
      at = reader.CursorIndex() - 1;
      throw;
    }
  } catch (const XtReadError& e) {
    Dbg::LogError(std::string("Tower defense \"") + code + "\" stopped at field " + std::to_string(at) +
                  ": missing (" + e.what() + ")");
  } catch (const std::invalid_argument& e) {
    Dbg::LogError(std::string("Tower defense \"") + code + "\" stopped at field " + std::to_string(at) + ": " +
                  e.what());
  } catch (const std::overflow_error& e) {
    Dbg::LogError(std::string("Tower defense \"") + code + "\" stopped at field " + std::to_string(at) + ": " +
                  e.what());
  }
}

void TdOutOfRange(const char* code, const char* list, int32_t index, size_t count) {
  Dbg::LogError(std::string("Tower defense \"") + code + "\": index " + std::to_string(index) + " is outside " +
                list + " (" + std::to_string(count) + ")");
}

template <class T>
T* TdAt(const std::vector<Engine::Ref<T>>& list, int32_t index, const char* code, const char* name) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    TdOutOfRange(code, name, index, list.size());
    return nullptr;
  }
  return list[static_cast<size_t>(index)].get();
}

// A tower record of "pu" read and dropped.
void TdSkipTowerRecord(XtReader& reader) {
  if (!reader.ReadBool()) return;
  reader.ReadInt();
  reader.ReadInt();
  reader.ReadInt();
}

// A lane record of "pu" read and dropped.
void TdSkipLaneRecord(XtReader& reader) {
  if (reader.ReadBool()) {
    reader.ReadInt();
    reader.ReadInt();
    reader.ReadFloat();
    reader.ReadInt();
  }
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    reader.ReadInt();
    reader.ReadFloat();
    if (reader.ReadInt() != -1) reader.ReadInt();
    reader.ReadInt();
  }
}

int32_t TdLocalUserId() {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  return me ? me->sfsUserId() : -1;
}

ThirdPersonSettings* TdThirdPersonSettings() {
  ThirdPersonControllerManager* controls = ThirdPersonControllerManager::instance();
  return controls ? controls->settings.get() : nullptr;
}

}  // namespace

Engine::MemberTable MultiplayerTowerDefenseGame::MakeMemberTable() {
  using G = MultiplayerTowerDefenseGame;
  return Engine::MemberTableBuilder<G>("MiniGames.TowerDefense.MultiplayerTowerDefenseGame")
      .Field("resourceNodes", &G::resourceNodes)
      .Field("objectPoolManager", &G::objectPoolManager)
      .Field("inventoryManagerTemplate", &G::inventoryManagerTemplate)
      .Field("ui", &G::ui)
      .Field("shoutManager", &G::shoutManager)
      .Field("gatherVisuals", &G::gatherVisuals)
      .Field("worldPings", &G::worldPings)
      .Field("boostStreaks", &G::boostStreaks)
      .Field("phantomTemplates", &G::phantomTemplates)
      .Field("cinematics", &G::cinematics)
      .Field("paths", &G::paths)
      .Field("towers", &G::towers)
      .Field("cannons", &G::cannons)
      .Field("playerParticleTemplate", &G::playerParticleTemplate)
      .Field("playerColors", &G::playerColors)
      .Field("introCutscene", &G::introCutscene)
      .Field("tutorial", &G::tutorial)
      .Field("_defaultSpawnPoint", static_cast<Engine::Ref<Engine::Transform> G::*>(&WorldGameCore::_defaultSpawnPoint))
      .template Base<::MiniGameBase>()
      .Build();
}
KVRT_BUNDLE_COMPONENT(MultiplayerTowerDefenseGame);

std::vector<Engine::Color> MultiplayerTowerDefenseGame::DefaultPlayerColors() {
  return {{0.22f, 0.54f, 0.87f, 1}, {0.11f, 0.62f, 0.46f, 1}, {0.50f, 0.47f, 0.87f, 1},
          {0.39f, 0.60f, 0.13f, 1}, {0.52f, 0.72f, 0.92f, 1}, {0.36f, 0.79f, 0.65f, 1}};
}

MultiplayerTowerDefenseGame::MultiplayerTowerDefenseGame() : playerColors(DefaultPlayerColors()) {}

MultiplayerTowerDefenseGame::MultiplayerTowerDefenseGame(const MultiplayerTowerDefenseGame& other)
    : WorldGameBase(other),
      resourceNodes(other.resourceNodes),
      objectPoolManager(other.objectPoolManager),
      inventoryManagerTemplate(other.inventoryManagerTemplate),
      ui(other.ui),
      shoutManager(other.shoutManager),
      gatherVisuals(other.gatherVisuals),
      worldPings(other.worldPings),
      boostStreaks(other.boostStreaks),
      phantomTemplates(other.phantomTemplates),
      cinematics(other.cinematics),
      paths(other.paths),
      towers(other.towers),
      cannons(other.cannons),
      playerParticleTemplate(other.playerParticleTemplate),
      playerColors(other.playerColors),
      introCutscene(other.introCutscene),
      tutorial(other.tutorial) {}

MultiplayerTowerDefenseGame::~MultiplayerTowerDefenseGame() { Unsubscribe(); }

// --- life cycle ---

void MultiplayerTowerDefenseGame::MStart() {
  WorldGameBase::MStart();
  Subscribe();
}

void MultiplayerTowerDefenseGame::MOnDestroy() {
  WorldGameBase::MOnDestroy();
  Unsubscribe();
  if (Engine::Texture2D* texture = _solutionTexture.get()) Engine::Object::DestroyImmediate(texture);
}

void MultiplayerTowerDefenseGame::Subscribe() {
  if (std::exchange(subscribed_, true)) return;
  CoreMessageManager::AddListener(EventID::AvatarCreated, this, &MultiplayerTowerDefenseGame::OnAvatarCreated);
  CoreMessageManager::AddListener(EventID::AvatarDestroyed, this, &MultiplayerTowerDefenseGame::OnAvatarDestroyed);
}

void MultiplayerTowerDefenseGame::Unsubscribe() {
  if (!std::exchange(subscribed_, false)) return;
  CoreMessageManager::RemoveListener(EventID::AvatarCreated, this, &MultiplayerTowerDefenseGame::OnAvatarCreated);
  CoreMessageManager::RemoveListener(EventID::AvatarDestroyed, this, &MultiplayerTowerDefenseGame::OnAvatarDestroyed);
}

void MultiplayerTowerDefenseGame::OnAvatarCreated(Message& message) { NotifyPlayer(message, "47880"); }
void MultiplayerTowerDefenseGame::OnAvatarDestroyed(Message& message) { NotifyPlayer(message, "20365"); }

void MultiplayerTowerDefenseGame::NotifyPlayer(Message& message, const char* textId) {
  const ActorBase* avatar = message.GetParam<ActorBase*>("avatar");
  MpTdUI* hud = ui.get();
  if (!hud || !avatar) return;
  const std::string name = avatar->userInfo ? avatar->userInfo->GetUserName(true) : std::string();
  hud->ShowNotification(LocalizationChartData::Format(textId, {FormatArg(name)}), kTdNoticeGrey);
}

void MultiplayerTowerDefenseGame::StartGame() {
  WorldGameBase::StartGame();
  if (MpTdShoutManager* shouts = shoutManager.get()) shouts->Init(this, ui.get());
  if (MpTdGatherVisuals* visuals = gatherVisuals.get()) visuals->SetGame(this);
  StartCoroutine(InitializePlayerAvatar());
  _positionTimer.emplace(1.0f, [this] { SendPosition(); }, true);
  _speedBoostTimer.emplace(_miniGameData.BoostPadDuration, true);
  for (size_t i = 0; i < cannons.size(); ++i)
    if (MpTdSkarnCannon* cannon = cannons[i].get()) cannon->Init(static_cast<int32_t>(i), this);
  for (size_t p = 0; p < _miniGameData.Paths.size(); ++p) {
    MpTDPath* lane = TdAt(paths, static_cast<int32_t>(p), "Paths", "paths");
    if (!lane) continue;
    const std::vector<BarrierData>& gates = _miniGameData.Paths[p].Barriers;
    for (size_t g = 0; g < gates.size(); ++g) {
      MpTDBarrier* gate = TdAt(lane->barriers, static_cast<int32_t>(g), "Paths", "barriers");
      if (!gate) continue;
      gate->BuildBarrier(gates[g].Health);
      if (MpTdMiniMap* map = MiniMap()) map->TrackGate(gate, lane);
    }
  }
  _gameStarted = true;
}

void MultiplayerTowerDefenseGame::MUpdate() {
  WorldGameBase::MUpdate();
  if (!_gameStarted || !_speedBoostActive || !_speedBoostTimer) return;
  if (_speedBoostTimer->Update(Engine::Time::deltaTime())) EndSpeedBoost();
}

// --- routes ---

std::vector<::MiniGameBase::MessageMethod> MultiplayerTowerDefenseGame::MinigameMessageMethods() {
  using G = MultiplayerTowerDefenseGame;
  const auto route = [this](const char* name, const char* code, void (G::*handler)(const Fields&)) {
    return MessageMethod{name, {{code}}, [this, handler](const Fields& list) { (this->*handler)(list); }};
  };
  return {route("OnStart", CMD::START, &G::OnStart),
          route("OnReady", CMD::READY, &G::OnReady),
          route("OnPlayerCount", CMD::PLAYER_COUNT, &G::OnPlayerCount),
          route("OnPathUpdate", CMD::PATH_UPDATE, &G::OnPathUpdate),
          route("OnResourceStart", CMD::ResourceStart, &G::OnResourceStart),
          route("OnResourceCheck", CMD::ResourceCheck, &G::OnResourceCheck),
          route("OnInventoryUpdate", CMD::INVENTORY_UPDATE, &G::OnInventoryUpdate),
          route("OnBuildResponse", CMD::Build, &G::OnBuildResponse),
          route("OnTowerBuilt", CMD::TOWER_BUILT, &G::OnTowerBuilt),
          route("OnWaveStart", CMD::WAVE_START, &G::OnWaveStart),
          route("OnWaveEnd", CMD::WAVE_END, &G::OnWaveEnd),
          route("OnCannonLaunch", CMD::CannonLaunch, &G::OnCannonLaunch),
          route("OnBoostPadUsed", CMD::BoostPad, &G::OnBoostPadUsed),
          route("OnNodeRespawn", CMD::NODE_RESPAWN, &G::OnNodeRespawn),
          route("OnGameOver", CMD::GAME_OVER, &G::OnGameOver),
          route("OnPing", CMD::Ping, &G::OnPing)};
}

// --- start handshake ---

void MultiplayerTowerDefenseGame::OnStart(const Fields& list) {
  bool named = false;
  TdRead(CMD::START, list, [&](XtReader& reader) {
    _minigameModeDefId = reader.ReadString();
    named = true;
    const NetworkManager* network = NetworkManager::instance();
    if (network && network->IsDev() && list.size() > 4 && list[4] == "1") {
      std::string json;
      for (size_t i = 5; i < list.size(); ++i) json += list[i];
      Engine::JsonUtility::FromJsonOverwrite(json, _miniGameData);
    }
  });
  if (!named) return;  // a start without its mode starts nothing
  MpTdAudio::PlayUISound("gameStartCameraWhoosh");
  Engine::Ref<MultiplayerTowerDefenseGame> self(this);
  if (_minigameModeDefId == kTutorialMode) {
    _inTutorial = true;
    if (MpTDIntroCutscene* intro = introCutscene.get()) intro->gameObject()->SetActive(false);
    if (MpTdTutorial* steps = tutorial.get()) steps->StartTutorial(this, ui.get());
    OV::Waiters::WaitController::DoAfter([self] { return !self || self->LocalAvatarRegistered(); },
                                         [self] {
                                           if (!self) return;
                                           self->SendReady();
                                           self->SendLoaded();
                                         });
    return;
  }
  if (MpTDIntroCutscene* intro = introCutscene.get()) {
    intro->StartCutscene([self] {
      if (self) self->OnIntroComplete();
    });
    return;
  }
  Dbg::LogError("Tower defense has no intro cut-scene: the game starts at once");
  OnIntroComplete();
}

void MultiplayerTowerDefenseGame::OnIntroComplete() {
  if (ThirdPersonControllerManager* controls = ThirdPersonControllerManager::instance()) {
    controls->EnableJoystick();
    if (ThirdPersonSettings* settings = controls->settings.get()) settings->SetPlayerMoveSpeed(_miniGameData.PlayerBaseSpeed);
    controls->EnableCameraControl();
  }
  if (MpTdUI* hud = ui.get()) hud->ShowMinimap();
  SendReady();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(WaitForAllAvatarsLoaded(this));
}

void MultiplayerTowerDefenseGame::SendReady() {
  MpTdAudio::PlayRandomMusic();
  Send({CMD::READY});
  SpoofMiniGameMessageForFakeServer({"mm", "", CMD::READY});
}

bool MultiplayerTowerDefenseGame::LocalAvatarRegistered() const {
  const int32_t me = TdLocalUserId();
  for (const auto& [id, avatar] : AvatarManager::registeredAvatars)
    if (const ActorBase* actor = avatar.get(); actor && actor->userInfo && actor->userInfo->sfsUserId() == me) return true;
  return false;
}

Engine::Routine MultiplayerTowerDefenseGame::WaitForAllAvatarsLoaded(Engine::Ref<MultiplayerTowerDefenseGame> game) {
  if (!game) co_return;
  game->SendPlayerCount();
  co_yield Engine::WaitForSeconds{kTdAvatarWaitSeconds};
  while (game) {
    bool all = true;
    for (const int32_t id : game->_loadingIds)
      if (!AvatarManager::GetBySfsUserId(id)) all = false;
    if (all) {
      game->SendLoaded();
      co_return;
    }
    game->SendPlayerCount();
    co_yield Engine::WaitForSeconds{kTdAvatarWaitSeconds};
  }
}

void MultiplayerTowerDefenseGame::OnPlayerCount(const Fields& list) {
  TdRead(CMD::PLAYER_COUNT, list, [&](XtReader& reader) {
    _playerCount = reader.ReadInt();
    const int32_t count = reader.ReadInt();
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < count; ++i) ids.push_back(reader.ReadInt());
    _loadingIds = std::move(ids);
  });
}

// --- set-up ---

void MultiplayerTowerDefenseGame::OnReady(const Fields& list) {
  TdRead(CMD::READY, list, [&](XtReader& reader) {
    _nodesByUuid.clear();
    _rechargeableNodes.clear();
    const int32_t nodes = reader.ReadInt();
    for (int32_t i = 0; i < nodes; ++i) {
      const auto type = static_cast<MpTdResourceType>(reader.ReadInt());
      const std::string uuid = reader.ReadString();
      const bool stocked = reader.ReadString() != "0";
      const int32_t harvests = reader.ReadInt();
      reader.ReadInt();  // no client use
      MpTdResourceNode* node = TdAt(resourceNodes, i, CMD::READY, "resourceNodes");
      if (!node) continue;
      node->Initialize(this, i, type, uuid, stocked, harvests);
      _nodesByUuid[uuid] = node;
      if (MpTdMiniMap* map = MiniMap()) map->TrackNode(node);
      if (type == MpTdResourceType::Obsidian) _rechargeableNodes.emplace_back(node);
    }
    _localPlayerData = nullptr;
    _playersByPid.clear();
    const int32_t players = reader.ReadInt();
    for (int32_t i = 0; i < players; ++i) {
      const int32_t userId = reader.ReadInt();
      AddPlayer(userId, reader.ReadInt());
    }
    for (const Engine::Ref<MpTdTower>& ref : towers) {
      MpTdTower* tower = ref.get();
      if (!tower) continue;
      tower->Init(this);
      tower->SetNeeds(0, {});
      if (MpTdMiniMap* map = MiniMap()) map->TrackTower(tower);
    }
    if (MpTdMiniMap* map = MiniMap())
      for (const Engine::Ref<MpTDPath>& lane : paths)
        if (lane) map->TrackLane(lane.get());
    if (MpTdUI* hud = ui.get()) hud->SetPlayersReady(true);
  });
}

void MultiplayerTowerDefenseGame::AddPlayer(int32_t userId, int32_t pid) {
  ActorBase* avatar = AvatarManager::GetBySfsUserId(userId);
  Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
  if (!mover) {
    DBG_LOG("Tower defense: no avatar for user " + std::to_string(userId) + " (pid " + std::to_string(pid) + ")");
    return;
  }
  TowerDefensePlayerData player;
  player.pid = pid;
  player.userInfo = avatar->userInfo;
  player.mover = mover;
  Engine::Transform* carrier = mover->transform();
  if (const Engine::GameObject* display = inventoryManagerTemplate.get()) {
    player.inventory = Engine::GameObject::Instantiate(*display, carrier)->GetComponent<MpTdInventoryDisplay>();
    if (MpTdInventoryDisplay* carried = player.inventory.get()) carried->SetCapacity(_miniGameData.invMax);
  }
  if (const MpTdPlayerParticles* effects = playerParticleTemplate.get())
    player.particles = Engine::GameObject::Instantiate(*effects, carrier);
  const bool local = userId == TdLocalUserId();
  const std::string avatarDef = avatar->info() ? avatar->info()->defID() : std::string();
  if (MpTdPlayerParticles* effects = player.particles.get(); effects && !local)
    if (MpTdPlayerMarker* marker = effects->Marker()) marker->Setup(PlayerColor(pid), avatarDef);
  TowerDefensePlayerData& stored = _playersByPid[pid] = std::move(player);
  if (MpTdMiniMap* map = MiniMap()) map->TrackPlayer(carrier, PlayerColor(pid), local, avatarDef, stored.inventory.get());
  if (local) _localPlayerData = &stored;
}

// --- one server tick ---

void MultiplayerTowerDefenseGame::OnPathUpdate(const Fields& list) {
  const float heartbeat = Heartbeat();
  TdRead(CMD::PATH_UPDATE, list, [&](XtReader& reader) {
    const int32_t towerCount = reader.ReadInt();
    for (int32_t i = 0; i < towerCount; ++i) {
      if (MpTdTower* tower = TdAt(towers, i, CMD::PATH_UPDATE, "towers"))
        tower->UpdateFromServer(heartbeat, reader);
      else
        TdSkipTowerRecord(reader);
    }
    const int32_t laneCount = reader.ReadInt();
    for (int32_t i = 0; i < laneCount; ++i) {
      if (MpTDPath* lane = TdAt(paths, i, CMD::PATH_UPDATE, "paths"))
        lane->UpdatePath(heartbeat, reader);
      else
        TdSkipLaneRecord(reader);
    }
  });
}

// --- gathering ---

void MultiplayerTowerDefenseGame::OnResourceStart(const Fields& list) {
  TdRead(CMD::ResourceStart, list, [&](XtReader& reader) {
    const std::string uuid = reader.ReadString();
    const std::string image = reader.ReadString();
    auto* texture = Engine::Asset::Make<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    texture->filterMode = Engine::FilterMode::Bilinear;
    texture->hideFlags = Engine::HideFlags::HideAndDontSave;
    MpTdResourceNode* named = NodeByUuid(uuid);
    for (const Engine::Ref<MpTdResourceNode>& node : resourceNodes) {
      if (!node) continue;
      if (node.get() != named) node->ResetTrigger();
      node->DisableParticles();
    }
    try {
      const std::string bytes = Base64::Decode(image);
      if (!texture->LoadImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}))
        Dbg::LogError("Tower defense \"rs\": the rune image of node " + uuid + " did not load");
    } catch (const std::exception& e) {
      Dbg::LogError("Tower defense \"rs\": the rune image of node " + uuid + " is not Base64: " + e.what());
    }
    if (named) named->OnSolutionResponse(texture);
    // The previous rune is no longer drawn by any node.
    if (Engine::Texture2D* previous = _solutionTexture.get()) Engine::Object::DestroyImmediate(previous);
    _solutionTexture = texture;
  });
}

void MultiplayerTowerDefenseGame::OnResourceCheck(const Fields& list) {
  TdRead(CMD::ResourceCheck, list, [&](XtReader& reader) {
    const bool success = reader.ReadString() == "1";
    if (MpTdResourceNode* node = NodeByUuid(reader.ReadString())) node->OnCheckResponse(success);
    for (const Engine::Ref<MpTdResourceNode>& node : resourceNodes)
      if (node) node->ResetTrigger();
    if (Engine::Texture2D* texture = _solutionTexture.get()) Engine::Object::DestroyImmediate(texture);
    _solutionTexture = nullptr;
  });
}

void MultiplayerTowerDefenseGame::OnInventoryUpdate(const Fields& list) {
  TdRead(CMD::INVENTORY_UPDATE, list, [&](XtReader& reader) {
    const int32_t pid = reader.ReadInt();
    const auto type = static_cast<MpTdResourceType>(reader.ReadInt());
    const int32_t change = reader.ReadInt();
    const int32_t removal = reader.ReadInt();
    TowerDefensePlayerData* player = GetPlayer(pid);
    MpTdInventoryDisplay* display = player ? player->inventory.get() : nullptr;
    if (!display) return;
    if (removal >= 0) display->DespawnItem(static_cast<MpTdResourceType>(removal));
    const bool local = player == _localPlayerData;
    for (int32_t k = 0; k < std::abs(change); ++k) {
      if (change < 0) {
        display->DespawnItem(type);
        continue;
      }
      if (display->SpawnItem(type))
        if (MpTdGatherVisuals* visuals = gatherVisuals.get()) visuals->ItemSpawned(type, local);
      if (_inTutorial)
        if (MpTdTutorial* steps = tutorial.get()) steps->ReceivedResource(static_cast<int32_t>(type));
    }
  });
}

// --- building ---

void MultiplayerTowerDefenseGame::OnBuildResponse(const Fields& list) {
  TdRead(CMD::Build, list, [&](XtReader& reader) {
    reader.ReadString();
    reader.ReadInt();
  });
}

void MultiplayerTowerDefenseGame::OnTowerBuilt(const Fields& list) {
  TdRead(CMD::TOWER_BUILT, list, [&](XtReader& reader) {
    const int32_t towerId = reader.ReadInt();
    const int32_t tier = reader.ReadInt();
    std::map<int32_t, int32_t> needs;
    const int32_t needCount = reader.ReadInt();
    for (int32_t i = 0; i < needCount; ++i) {
      const int32_t type = reader.ReadInt();
      needs[type] = reader.ReadInt();
    }
    const int32_t pid = reader.ReadInt();
    std::vector<std::pair<int32_t, int32_t>> deliveries;
    const int32_t deliveryCount = reader.ReadInt();
    for (int32_t i = 0; i < deliveryCount; ++i) {
      const int32_t type = reader.ReadInt();
      deliveries.emplace_back(type, reader.ReadInt());
    }
    MpTdTower* tower = nullptr;
    for (const Engine::Ref<MpTdTower>& site : towers)
      if (site && site->towerId == towerId) {
        tower = site.get();
        break;
      }
    TowerDefensePlayerData* player = GetPlayer(pid);
    MpTdInventoryDisplay* display = player ? player->inventory.get() : nullptr;
    for (const auto& [type, count] : deliveries)
      DeliverUnits(tower, display, static_cast<MpTdResourceType>(type), std::abs(count));
    if (!tower) return;
    tower->SetNeeds(tier, needs);
    tower->SetTier(tier);
  });
}

void MultiplayerTowerDefenseGame::DeliverUnits(MpTdTower* tower, MpTdInventoryDisplay* display, MpTdResourceType type,
                                               int32_t count) {
  const auto kind = static_cast<int32_t>(type);
  for (int32_t k = 0; k < count; ++k) {
    Engine::Vector3 target;
    if (tower && tower->TryGetIconPosition(kind, k, target)) {
      tower->BeginLanding();
      Engine::Ref<MpTdTower> site(tower);
      const bool flying = display && display->BankResourceTo(tower->transform()->position(), target, type, [site, kind] {
        if (site) site->OnResourceLanded(kind);
      });
      if (!flying) tower->OnResourceLanded(kind);
    } else if (display) {
      display->BankResource(tower, type);
    }
  }
}

// --- waves ---

void MultiplayerTowerDefenseGame::OnWaveStart(const Fields& list) {
  if (_gameOver) return;
  TdRead(CMD::WAVE_START, list, [&](XtReader& reader) {
    const int32_t wave = reader.ReadInt();
    const int32_t total = reader.ReadInt();
    MpTdUI* hud = ui.get();
    if (_inTutorial) {
      if (hud) hud->SetWaveCounterVisible(false);
    } else {
      if (hud) hud->UpdateWaveCounterLabel(wave + 1, total);
      if (MpTdShoutManager* shouts = shoutManager.get()) shouts->OnWaveStart(wave);
    }
    if (hud) hud->SetNextWaveVisible(false, 0);
    if (wave == _miniGameData.CannonWaveAvailable && !_inTutorial)
      for (const Engine::Ref<MpTdSkarnCannon>& cannon : cannons)
        if (cannon) cannon->Activate();
    for (const Engine::Ref<MpTDPath>& lane : paths)
      if (lane) lane->SetBetweenWaves(false);
  });
}

void MultiplayerTowerDefenseGame::OnWaveEnd(const Fields& list) {
  TdRead(CMD::WAVE_END, list, [&](XtReader& reader) {
    const int32_t seconds = reader.ReadInt();
    const int32_t next = reader.ReadInt();
    const int32_t total = reader.ReadInt();
    if (MpTdUI* hud = ui.get(); hud && !_inTutorial) {
      hud->SetNextWaveVisible(true, seconds);
      hud->UpdateWaveCounterLabel(next + 1, total);
    }
    const int32_t laneFlags = reader.ReadInt();
    for (int32_t i = 0; i < laneFlags; ++i) {
      const bool carries = reader.ReadBool();
      if (_inTutorial) continue;
      if (MpTDPath* lane = TdAt(paths, i, CMD::WAVE_END, "paths")) {
        lane->SetBetweenWaves(true);
        lane->SetPathWarningActive(carries);
      }
    }
    const int32_t nodes = reader.ReadInt();
    for (int32_t i = 0; i < nodes; ++i) {
      const std::string uuid = reader.ReadString();
      const bool active = reader.ReadBool();
      if (MpTdResourceNode* node = NodeByUuid(uuid)) node->SetActive(active);
    }
    // Each entry's place in the list stands for its resource type.
    MpTdShoutManager* shouts = shoutManager.get();
    for (size_t i = 0; shouts && i < _miniGameData.resourceDefinitions.size(); ++i)
      if (_miniGameData.resourceDefinitions[i].waveAvailable == next) shouts->OnResourceAvailable(static_cast<int32_t>(i));
  });
}

void MultiplayerTowerDefenseGame::OnNodeRespawn(const Fields& list) {
  TdRead(CMD::NODE_RESPAWN, list, [&](XtReader& reader) {
    const int32_t count = reader.ReadInt();
    for (int32_t i = 0; i < count; ++i) {
      const std::string uuid = reader.ReadString();
      const int32_t state = reader.ReadInt();
      const float progress = reader.ReadFloat();
      const bool stocked = reader.ReadBool();
      const int32_t perStock = reader.ReadInt();
      const int32_t remaining = reader.ReadInt();
      MpTdResourceNode* node = NodeByUuid(uuid);
      if (!node) continue;
      if (state >= 0) node->SetRespawnProgress(progress);
      node->SetHasResources(stocked, perStock, remaining);
    }
  });
}

// --- cannons, boosts, pings, the end ---

void MultiplayerTowerDefenseGame::OnCannonLaunch(const Fields& list) {
  TdRead(CMD::CannonLaunch, list, [&](XtReader& reader) {
    const int32_t pid = reader.ReadInt();
    const int32_t index = reader.ReadInt();
    MpTdSkarnCannon* cannon = TdAt(cannons, index, CMD::CannonLaunch, "cannons");
    if (cannon && GetPlayer(pid)) cannon->LaunchPlayer(pid);
  });
}

void MultiplayerTowerDefenseGame::OnBoostPadUsed(const Fields& list) {
  TdRead(CMD::BoostPad, list, [&](XtReader& reader) {
    const int32_t pid = reader.ReadInt();
    const bool on = reader.ReadBool();
    if (TowerDefensePlayerData* player = GetPlayer(pid); player && player->particles)
      player->particles->ToggleBoostParticles(on);
  });
}

void MultiplayerTowerDefenseGame::OnPing(const Fields& list) {
  TdRead(CMD::Ping, list, [&](XtReader& reader) {
    const int32_t pid = reader.ReadInt();
    const float x = reader.ReadFloat();
    const float z = reader.ReadFloat();
    const bool sound = reader.ReadBool();
    TowerDefensePlayerData* sender = GetPlayer(pid);
    MpTdMiniMap* map = MiniMap();
    if (sender && map) map->ShowPing({x, 0, z}, sender->mover ? sender->mover->transform() : nullptr, sound);
  });
}

void MultiplayerTowerDefenseGame::OnGameOver(const Fields& list) {
  TdRead(CMD::GAME_OVER, list, [&](XtReader& reader) {
    const bool victory = reader.ReadBool();
    if (MpTdUI* hud = ui.get()) hud->SetNextWaveVisible(false, 0);
    _gameOver = true;
    if (victory) {
      if (MpTdEndgameCinematics* ending = cinematics.get()) ending->OnGameOverWin();
      if (_localPlayerData && _localPlayerData->particles) _localPlayerData->particles->EnableTutorialArrow(kTdVictoryArrowTarget);
      return;
    }
    if (MpTdShoutManager* shouts = shoutManager.get()) shouts->OnGameOver();
    if (ThirdPersonControllerManager* controls = ThirdPersonControllerManager::instance()) controls->DisableJoystick();
    if (MpTdEndgameCinematics* ending = cinematics.get()) ending->OnGameOverLoss(paths);
  });
}

// --- the speed boost ---

void MultiplayerTowerDefenseGame::ActivateSpeedBoost() {
  MpTdAudio::PlayUISound("turboActivate");
  if (PlayerCamera* camera = PlayerCamera::instance()) camera->SetOverrideFOV(kTdBoostFieldOfView, kTdBoostFieldOfViewBlend);
  if (!_speedBoostActive) {
    _speedBoostActive = true;
    if (ThirdPersonSettings* settings = TdThirdPersonSettings()) settings->SetPlayerMoveSpeedModifier(_miniGameData.BoostPadSpeedIncrease);
    SetLocalAnimationSpeed(kTdBoostAnimationSpeed);
  }
  if (!_speedBoostTimer) _speedBoostTimer.emplace(_miniGameData.BoostPadDuration, true);
  _speedBoostTimer->Reset();
  if (_localPlayerData && _localPlayerData->particles) _localPlayerData->particles->ToggleBoostParticles(true);
  if (MpTdBoostStreaks* streaks = boostStreaks.get()) streaks->Toggle(true);
  SendUseBoostPad(true);
}

void MultiplayerTowerDefenseGame::EndSpeedBoost() {
  MpTdAudio::PlayUISound("turboDeactivate");
  _speedBoostActive = false;
  if (ThirdPersonSettings* settings = TdThirdPersonSettings()) settings->SetPlayerMoveSpeedModifier(1);
  SetLocalAnimationSpeed(1);
  if (_localPlayerData && _localPlayerData->particles) _localPlayerData->particles->ToggleBoostParticles(false);
  if (MpTdBoostStreaks* streaks = boostStreaks.get()) streaks->Toggle(false);
  SendUseBoostPad(false);
  if (PlayerCamera* camera = PlayerCamera::instance()) camera->DisableOverrideFOV();
}

void MultiplayerTowerDefenseGame::SetLocalAnimationSpeed(float speed) {
  Avatar_Local* local = Avatar_Local::instance();
  ActorMesh* mesh = local ? local->Mesh() : nullptr;
  if (Engine::Animator* animator = mesh ? mesh->MeshAnimator() : nullptr) animator->speed = speed;
}

// --- sent ---

void MultiplayerTowerDefenseGame::Send(std::vector<std::string> fields) {
  MinigameXtHandler::SendMessage(MinigameIdWithGameMode(), fields);
}

void MultiplayerTowerDefenseGame::SendPosition() {
  Avatar_Local* local = Avatar_Local::instance();
  if (!local) return;
  const Engine::Vector3 at = local->transform()->position();
  Send({CMD::POSITION, Invariant::ToString(DateTime::Now().Millisecond()), Invariant::ToString(at.x),
        Invariant::ToString(at.z)});
}

void MultiplayerTowerDefenseGame::SendResourceStart(const std::string& uuid) {
  Send({CMD::ResourceStart, uuid});
  if (_inTutorial)
    if (MpTdTutorial* steps = tutorial.get()) steps->InteractedWithNode(uuid);
}

void MultiplayerTowerDefenseGame::SendResourceCheck(const std::string& uuid, int32_t runeIndex) {
  Send({CMD::ResourceCheck, uuid, Invariant::ToString(runeIndex)});
}

void MultiplayerTowerDefenseGame::SendBuild(int32_t towerId) {
  Send({CMD::Build, Invariant::ToString(towerId)});
  if (_inTutorial)
    if (MpTdTutorial* steps = tutorial.get()) steps->BuiltTower();
}

void MultiplayerTowerDefenseGame::SendUseCannon(int32_t cannonId) { Send({CMD::CannonLaunch, Invariant::ToString(cannonId)}); }

void MultiplayerTowerDefenseGame::SendPing(Engine::Vector3 point) {
  if (!_miniGameData.PingsEnabled) return;
  Send({CMD::Ping, Invariant::ToString(point.x), Invariant::ToString(point.z)});
}

void MultiplayerTowerDefenseGame::SendUseBoostPad(bool on) { Send({CMD::BoostPad, on ? "1" : "0"}); }

// --- offered to the parts ---

void MultiplayerTowerDefenseGame::OnExitVolumeEnter(Engine::Collider* collider) {
  if (!SharedUtils::ColliderIsLocalPlayer(collider)) return;
  if (MpTdUI* hud = ui.get()) hud->BtnClicked_ExitGame();
}

void MultiplayerTowerDefenseGame::ResetPlayerMoveSpeed() {
  if (ThirdPersonSettings* settings = TdThirdPersonSettings()) settings->SetPlayerMoveSpeed(_miniGameData.PlayerBaseSpeed);
}

void MultiplayerTowerDefenseGame::OnResourceGatherFail() {
  if (MpTdTutorial* steps = tutorial.get()) steps->OnResourceGatherFail();
}

MultiplayerTowerDefenseGame::TowerDefensePlayerData* MultiplayerTowerDefenseGame::GetPlayer(int32_t pid) {
  const auto it = _playersByPid.find(pid);
  return it == _playersByPid.end() ? nullptr : &it->second;
}

Engine::Color MultiplayerTowerDefenseGame::PlayerColor(int32_t pid) const {
  if (playerColors.empty()) return {1, 1, 1, 1};
  const auto n = static_cast<int32_t>(playerColors.size());
  return playerColors[static_cast<size_t>(((pid % n) + n) % n)];
}

MpTDPath* MultiplayerTowerDefenseGame::GetPath(int32_t index, const char* code) const {
  return TdAt(paths, index, code, "paths");
}

MpTDPhantom* MultiplayerTowerDefenseGame::GetPhantomTemplate(int32_t type, const char* code) const {
  return TdAt(phantomTemplates, type, code, "phantomTemplates");
}

MpTdResourceNode* MultiplayerTowerDefenseGame::NodeByUuid(const std::string& uuid) const {
  const auto it = _nodesByUuid.find(uuid);
  return it == _nodesByUuid.end() ? nullptr : it->second.get();
}

MpTdResourceNode* MultiplayerTowerDefenseGame::GetRandomRechargeableNode() const {
  if (_rechargeableNodes.empty()) return nullptr;
  const auto n = static_cast<int32_t>(_rechargeableNodes.size());
  for (int32_t i = 0; i < kTdRechargeTries; ++i) {
    MpTdResourceNode* node = _rechargeableNodes[static_cast<size_t>(Engine::Random::Range(0, n))].get();
    if (node && node->IsRespawning() && node->NodeActive()) return node;
  }
  return nullptr;
}

bool MultiplayerTowerDefenseGame::LocalPlayerCarries(MpTdResourceType type) const {
  const MpTdInventoryDisplay* carried = _localPlayerData ? _localPlayerData->inventory.get() : nullptr;
  return carried && carried->CountOf(type) > 0;
}

bool MultiplayerTowerDefenseGame::LocalPlayerCarriesAny() const {
  const MpTdInventoryDisplay* carried = _localPlayerData ? _localPlayerData->inventory.get() : nullptr;
  return carried && carried->Count() > 0;
}

Engine::Vector3 MultiplayerTowerDefenseGame::CannonCentre() const {
  Engine::Vector3 sum;
  int32_t count = 0;
  for (const Engine::Ref<MpTdSkarnCannon>& cannon : cannons)
    if (cannon) {
      sum = sum + cannon->transform()->position();
      ++count;
    }
  return count ? sum / static_cast<float>(count) : sum;
}

float MultiplayerTowerDefenseGame::Heartbeat() const { return static_cast<float>(_miniGameData.DeltaTime) / 1000.0f; }

float MultiplayerTowerDefenseGame::PhantomDamageDelayTime() const {
  return Heartbeat() * static_cast<float>(_miniGameData.PhantomDamageDelayTicks);
}

MpTdMiniMap* MultiplayerTowerDefenseGame::MiniMap() const {
  MpTdUI* hud = ui.get();
  return hud ? hud->miniMap.get() : nullptr;
}

MpTdGatherVisuals* MultiplayerTowerDefenseGame::GatherVisuals() const { return gatherVisuals.get(); }
MpTdWorldPings* MultiplayerTowerDefenseGame::WorldPings() const { return worldPings.get(); }

Engine::Texture2D* MultiplayerTowerDefenseGame::SolutionTexture() const { return _solutionTexture.get(); }

}  // namespace MiniGames::TowerDefense
