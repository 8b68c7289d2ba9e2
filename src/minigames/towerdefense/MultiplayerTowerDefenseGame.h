#pragma once
// The co-op tower-defense world game. The server runs the match; the client keeps the players by
// pid with their colours, runs the start handshake and the local speed boost, hands each server
// change to the scene part that shows it and sends the local player's intents, all as in-game
// messages (code first) under the mini-game id with game mode.
//
// Handshake: "ms" names the mode. The tutorial mode "102140" hides the intro and, once the local
// avatar is registered, sends "r" and "l" together. Any other mode plays the intro; its end
// enables the controls, sends "r" and starts `WaitForAllAvatarsLoaded` on the global runner:
// "pc", then every 0.25 s "l" (and the end) when every user id of the last "pc" reply has a
// registered avatar (none yet counts as all), else "pc" again.
//
// Records of a message that name an unknown pid, uuid, tower id or cannon index change nothing
// and the rest of the message is handled; so are indexes into the scene and tuning lists (a
// phantom type, a lane index) that lie outside their list, logged with the code, index and list.
// A field that does not read as its number stops that handler where it stands, logged with the
// code and field position; what it applied stays. An empty `playerColors` gives white.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/framework/WorldGameBase.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseData.h"
#include "util/core/UpdateTimer.h"

class Actor_Mover_World;
class Message;
class SceneObjectPoolManager;
class UserInfo;
class XtReader;
namespace Engine {
class Collider;
class GameObject;
class Texture2D;
}  // namespace Engine

namespace MiniGames::TowerDefense {

class MpTDIntroCutscene;
class MpTDPath;
class MpTDPhantom;
class MpTdBoostStreaks;
class MpTdEndgameCinematics;
class MpTdGatherVisuals;
class MpTdInventoryDisplay;
class MpTdMiniMap;
class MpTdPlayerParticles;
class MpTdResourceNode;
class MpTdShoutManager;
class MpTdSkarnCannon;
class MpTdTower;
class MpTdTutorial;
class MpTdUI;
class MpTdWorldPings;

class MultiplayerTowerDefenseGame : public WorldGameBase<MultiplayerTowerDefenseGame, MultiplayerTowerDefenseData> {
  KVRT_TYPE(MultiplayerTowerDefenseGame, ::MiniGameBase, "MiniGames.TowerDefense.MultiplayerTowerDefenseGame")
  KVRT_MEMBERS(MultiplayerTowerDefenseGame)

 public:
  // The in-game message codes.
  struct CMD {
    static constexpr const char* READY = "r";
    static constexpr const char* LOADED = "l";
    static constexpr const char* PLAYER_COUNT = "pc";
    static constexpr const char* POSITION = "p";
    static constexpr const char* ResourceStart = "rs";
    static constexpr const char* ResourceCheck = "rc";
    static constexpr const char* Build = "b";
    static constexpr const char* CannonLaunch = "cl";
    static constexpr const char* BoostPad = "bp";
    static constexpr const char* Ping = "pg";
    static constexpr const char* START = "ms";
    static constexpr const char* PATH_UPDATE = "pu";
    static constexpr const char* INVENTORY_UPDATE = "iu";
    static constexpr const char* TOWER_BUILT = "tb";
    static constexpr const char* WAVE_START = "ws";
    static constexpr const char* WAVE_END = "we";
    static constexpr const char* NODE_RESPAWN = "nr";
    static constexpr const char* GAME_OVER = "go";
  };
  static constexpr const char* kTutorialMode = "102140";

  struct TowerDefensePlayerData {
    int32_t pid = 0;
    std::shared_ptr<UserInfo> userInfo;
    Engine::Ref<Actor_Mover_World> mover;
    Engine::Ref<MpTdInventoryDisplay> inventory;
    Engine::Ref<MpTdPlayerParticles> particles;
  };

  MultiplayerTowerDefenseGame();
  MultiplayerTowerDefenseGame(const MultiplayerTowerDefenseGame& other);
  ~MultiplayerTowerDefenseGame() override;

  // --- set on the scene object ---
  std::vector<Engine::Ref<MpTdResourceNode>> resourceNodes;
  Engine::Ref<SceneObjectPoolManager> objectPoolManager;
  Engine::Ref<Engine::GameObject> inventoryManagerTemplate;
  Engine::Ref<MpTdUI> ui;
  Engine::Ref<MpTdShoutManager> shoutManager;
  Engine::Ref<MpTdGatherVisuals> gatherVisuals;
  Engine::Ref<MpTdWorldPings> worldPings;
  Engine::Ref<MpTdBoostStreaks> boostStreaks;
  std::vector<Engine::Ref<MpTDPhantom>> phantomTemplates;
  Engine::Ref<MpTdEndgameCinematics> cinematics;
  std::vector<Engine::Ref<MpTDPath>> paths;
  std::vector<Engine::Ref<MpTdTower>> towers;
  std::vector<Engine::Ref<MpTdSkarnCannon>> cannons;
  Engine::Ref<MpTdPlayerParticles> playerParticleTemplate;
  std::vector<Engine::Color> playerColors;
  Engine::Ref<MpTDIntroCutscene> introCutscene;
  Engine::Ref<MpTdTutorial> tutorial;

  // --- life cycle ---
  WorldGameKind Kind() const override { return WorldGameKind::CoopTowerDefense; }
  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;
  void StartGame() override;

  // --- received, the whole in-game reply (payload from field 3) ---
  void OnStart(const Fields& list);
  void OnReady(const Fields& list);
  void OnPlayerCount(const Fields& list);
  void OnPathUpdate(const Fields& list);
  void OnResourceStart(const Fields& list);
  void OnResourceCheck(const Fields& list);
  void OnInventoryUpdate(const Fields& list);
  void OnBuildResponse(const Fields& list);
  void OnTowerBuilt(const Fields& list);
  void OnWaveStart(const Fields& list);
  void OnWaveEnd(const Fields& list);
  void OnCannonLaunch(const Fields& list);
  void OnBoostPadUsed(const Fields& list);
  void OnNodeRespawn(const Fields& list);
  void OnGameOver(const Fields& list);
  void OnPing(const Fields& list);

  // --- sent ---
  void SendReady();
  void SendLoaded() { Send({CMD::LOADED}); }
  void SendPlayerCount() { Send({CMD::PLAYER_COUNT}); }
  void SendPosition();
  void SendResourceStart(const std::string& uuid);
  void SendResourceCheck(const std::string& uuid, int32_t runeIndex);
  void SendBuild(int32_t towerId);
  void SendUseCannon(int32_t cannonId);
  void SendPing(Engine::Vector3 point);
  void SendUseBoostPad(bool on);

  // --- offered to the game's parts ---
  void ActivateSpeedBoost();
  void OnExitVolumeEnter(Engine::Collider* collider);
  void ResetPlayerMoveSpeed();
  void OnResourceGatherFail();
  TowerDefensePlayerData* GetPlayer(int32_t pid);
  const TowerDefensePlayerData* LocalPlayerData() const { return _localPlayerData; }
  Engine::Color PlayerColor(int32_t pid) const;
  // None (logged with the asking code) outside the list.
  MpTDPath* GetPath(int32_t index, const char* code = CMD::PATH_UPDATE) const;
  MpTDPhantom* GetPhantomTemplate(int32_t type, const char* code = CMD::PATH_UPDATE) const;
  MpTdResourceNode* GetRandomRechargeableNode() const;
  MpTdResourceNode* NodeByUuid(const std::string& uuid) const;
  bool LocalPlayerCarries(MpTdResourceType type) const;
  bool LocalPlayerCarriesAny() const;
  Engine::Vector3 CannonCentre() const;
  float PhantomDamageDelayTime() const;
  // The server's tick period in seconds.
  float Heartbeat() const;
  MpTdMiniMap* MiniMap() const;
  MpTdGatherVisuals* GatherVisuals() const;
  MpTdWorldPings* WorldPings() const;

  // --- state ---
  bool InTutorial() const { return _inTutorial; }
  bool GameStarted() const { return _gameStarted; }
  bool GameOverReached() const { return _gameOver; }
  bool SpeedBoostActive() const { return _speedBoostActive; }
  int32_t PlayerCount() const { return _playerCount; }
  const std::vector<int32_t>& LoadingIds() const { return _loadingIds; }
  const std::map<int32_t, TowerDefensePlayerData>& Players() const { return _playersByPid; }
  Engine::Texture2D* SolutionTexture() const;
  // The colours a scene starts with.
  static std::vector<Engine::Color> DefaultPlayerColors();

  // Resumable: "pc", then "l" once every listed avatar is registered (every 0.25 s).
  static Engine::Routine WaitForAllAvatarsLoaded(Engine::Ref<MultiplayerTowerDefenseGame> game);

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  void Send(std::vector<std::string> fields);
  void OnAvatarCreated(Message& message);
  void OnAvatarDestroyed(Message& message);
  void NotifyPlayer(Message& message, const char* textId);
  void OnIntroComplete();
  bool LocalAvatarRegistered() const;
  void AddPlayer(int32_t userId, int32_t pid);
  void DeliverUnits(MpTdTower* tower, MpTdInventoryDisplay* display, MpTdResourceType type, int32_t count);
  void EndSpeedBoost();
  void SetLocalAnimationSpeed(float speed);
  void Subscribe();
  void Unsubscribe();

  std::map<std::string, Engine::Ref<MpTdResourceNode>, std::less<>> _nodesByUuid;
  std::vector<Engine::Ref<MpTdResourceNode>> _rechargeableNodes;
  std::map<int32_t, TowerDefensePlayerData> _playersByPid;
  TowerDefensePlayerData* _localPlayerData = nullptr;
  Engine::Ref<Engine::Texture2D> _solutionTexture;
  std::optional<UpdateTimer> _positionTimer;
  bool _speedBoostActive = false;
  std::optional<UpdateTimer> _speedBoostTimer;
  bool _gameStarted = false;
  bool _gameOver = false;
  bool _inTutorial = false;
  int32_t _playerCount = -1;
  std::vector<int32_t> _loadingIds;
  bool subscribed_ = false;
};

}  // namespace MiniGames::TowerDefense
