#pragma once
// The room manager: the level road from `LoadLevel` through the "rj" join, the join replies,
// the level's bundles and scenes, the player camera, the set-up by level type, the local avatar
// at its spawn point, "LevelLoaded" and the hidden loading screen; the 15-second join watchdog,
// refused joins and the level analytics record; and every other way into a room: a teleport by
// level id, a switch of level without a join, the previous room ("rjp"), dens ("dj", "dhj"), the
// pack hideout ("hj"), parties ("sj"), a random top-level room ("rjtl") and mini-games ("mj").
// Each join but the level switch first leaves a mini-game run lobby ("ll") and goes out only
// once the leave is confirmed; every join starts the watchdog, and a refused "mj" shows the
// server's message and stops it.
//
// Class-level state (callers read it without a manager): the start scene ("Main"; a reset sets
// it back), the current level (def and id: none before the first level), the room and den the
// player is in. `LoadLevel` records every level asked for in `LevelLoads()` (in order) and
// starts the manager's load when a manager runs; teleports ("<level def id> <from world map
// 0|1>"), level switches, den loads ("<owner> <flag 0|1>") and mini-game loads (the def id and
// each parameter, space-separated) are also recorded for the callers' tests. `ListenForJoins` is
// the join handling of a program without a manager: "Network.rj.success" makes the message's
// level the current one (and records its load), "Network.rj.fail" is recorded as its failure's
// error def id ("17102" when absent); it also gives the reply router the current level's type. A
// running manager replaces those listeners with its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class LevelDef;
class LobbyLeaveMessage;
class ManifestDef;
class PartyDef;
class MiniGameDef;
class RoomJoinSuccessMessage;
class RoomJoinFailedMessage;
class Message;
enum class ELevelType : int32_t;
namespace Engine {
class Transform;
}

class RoomManager : public SingletonManagerBase<RoomManager> {
  KVRT_TYPE(RoomManager, SingletonManagerBase<RoomManager>, "RoomManager")

 public:
  // How the player entered the current level.
  struct AnalyticLevel {
    enum class EValue : int32_t { WORLDMAP = 0, NAVIGATION = 1, LOGIN = 2, MINIGAME = 3 };
    std::string defName;
    EValue value = EValue::WORLDMAP;
  };

  RoomManager() = default;
  RoomManager(const RoomManager& other) : SingletonManagerBase(other) {}

  // --- class-level state ---
  inline static std::string startScene = "Main";
  inline static std::optional<std::string> currentLevelID;
  inline static std::shared_ptr<LevelDef> currentLevelDef;
  inline static std::string CurrentRoomName;
  inline static std::string CurrentDenUserName;

  // Records the load and, when a manager runs, starts its level load on the global runner.
  static void LoadLevel(const std::string& levelDefID);
  // Nothing when `checkAlreadyInLevel` and the level is the current one.
  static void TeleportToLevel(const std::string& levelDefID, bool fromWorldMap, bool checkAlreadyInLevel = false);
  static void LoadLevelSingle(const std::string& sceneName);
  static void LoadLevelAdditive(const std::string& sceneName);
  // Without a def nothing loads ("inMiniGameDef is NULL").
  static void LoadMinigame(const std::shared_ptr<MiniGameDef>& def, const std::vector<std::string>& parameters);
  // Switches to another level of the same room (a den's room changed): a client-made
  // "Network.rj.success" once the loading screen is up.
  static void SwitchCurrentLevel(const std::string& levelDefID);
  static void LoadDenLevel(const std::string& ownerName, bool confirmLanguage);
  static void LoadDenLevelViaPortal(const std::string& ownerName, bool confirmLanguage);
  static void LoadEpicDenLevel(const std::string& ownerName);
  static void LoadHideoutLevel();
  static void LoadPartyLevel(const std::string& partyDefID, bool ignoreAvailability);
  static void LoadPreviousLevel();
  static void LoadRandomTopLevel();
  static void LoadTreasureHunts();
  // The prize-box game, its entry logged with the tag ("velmoraJournal" when empty).
  static void LoadSuperBox(const std::string& analyticsTag);
  void Server_OnMinigameJoin(Message& message);
  static void SetCurrentLevel(std::shared_ptr<LevelDef> level);
  static void ListenForJoins();
  static void StopListeningForJoins();

  static std::vector<std::string>& LevelSwitches() {
    static std::vector<std::string> switches;
    return switches;
  }
  static std::vector<std::string>& Teleports() {
    static std::vector<std::string> teleports;
    return teleports;
  }
  static std::vector<std::string>& LevelLoads() {
    static std::vector<std::string> loads;
    return loads;
  }
  static std::vector<std::string>& MinigameLoads() {
    static std::vector<std::string> loads;
    return loads;
  }
  static std::vector<std::string>& DenLoads() {
    static std::vector<std::string> loads;
    return loads;
  }
  // The error def ids of the join failures received without a manager.
  static std::vector<std::string>& JoinFailures() {
    static std::vector<std::string> failures;
    return failures;
  }
  static void ResetStatics();

  // --- the manager ---
  void Init() override;
  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override;
  void MStart() override;
  void OnDestroy() override;

  // The level road (routines; the manager's static entry starts LoadLevelRoutine on GCR).
  Engine::Routine LoadLevelRoutine(std::string levelDefID);
  Engine::Routine ActuallyLoadLevel(std::shared_ptr<LevelDef> inLevelDef, bool loadingScreenShown);
  void Server_OnRoomJoinSuccess(RoomJoinSuccessMessage& message);
  void Server_OnRoomJoinFailed(RoomJoinFailedMessage& message);
  void StartTimeoutForServerResponseOnLevelLoad();
  void StopTimeoutForServerResponseOnLevelLoad();
  static void OnLoadLevelTimeoutClosed(const std::string& button);
  Engine::Routine MoveBackAfterFailRoomJoin();
  void BtnClicked_LevelDownloading(const std::string& button);
  Engine::Routine DownloadProgress(std::shared_ptr<ManifestDef> manifest);
  bool DoesLevelUseAstronautAnimation() const;
  void SendCurrentAnalyticsLevel();
  void SetCurrentAnalyticsLevel();
  // Leaves a mini-game run lobby before a load: with a lobby "ll" goes out and the callback hears
  // true once the leave is confirmed (then the saved level loads); without one it hears false.
  void LeaveRunLobby(std::function<void(bool)> callback, std::optional<std::string> levelDefID);
  void OnLobbyLeave(LobbyLeaveMessage& message);
  std::shared_ptr<PartyDef> _currentPartyDef;

  // Level set-up by type.
  void InitCurrentLevel();
  // In a world, den, tutorial, party, hideout or pet-party level with a pending persistent emote:
  // the local avatar plays and sends it 0.5 s later (on the global routine runner).
  static void StartPendingPersistentEmote(ELevelType type);
  static Engine::Routine InstancePlayerCamera();
  static Engine::Routine InitCurrentLevelFromFakeServer();
  void InitLevelAsWorld();
  void InitLevelAsLogin();
  void InitLevelAsEditor() {}
  static void ResetTouchableLayerMode();
  static void ResetPlayerCameraMode();
  void FirstLevelInit();
  void FirstWorldInit();
  void SetCustomNavToPosition(float x, float y, float z) { CustomRoomNavToPoint = Engine::Vector3{x, y, z}; }

  // --- properties ---
  LevelDef* CurrentLevelDef() const { return currentLevelDef.get(); }
  std::string CurrentLevelID() const;
  void SetCurrentLevelID(const std::string& id);
  std::shared_ptr<LevelDef> PreviousLevelDef() const;
  void SetPreviousLevelDef(const std::shared_ptr<LevelDef>& def);
  bool IsWorld() const;
  bool IsParty() const;
  bool IsDen() const { return !CurrentDenUserName.empty() && !IsEpicDen; }
  bool IsUsersDen(const std::string& userName) const {
    return !CurrentDenUserName.empty() && CurrentDenUserName == userName && !IsEpicDen;
  }
  bool IsAlphaHideout() const;
  const AnalyticLevel* CurrentAnalyticLevel() const { return _currentAnalyticLevel ? &*_currentAnalyticLevel : nullptr; }
  bool WatchdogRunning() const { return _levelLoadServerTimeout.IsRunning(); }
  bool ProgressRoutineRunning() const { return _progressBarRoutine.IsRunning(); }

  // Fields in the design's order (the class-level ones above come first in it).
  std::string _savedLevelID;
  std::string PreviousLevelID;
  bool UseAstronautAnimation = false;
  bool _firstLevelInited = false;
  bool _firstWorldInited = false;
  bool _lastTeleportFromWorldMap = false;
  Engine::Coroutine _progressBarRoutine;
  std::function<void()> OnJoinRoomSuccess;
  bool IsLevelFinishedLoading = false;
  bool IsEpicDen = false;
  bool IsVUZEEpicDen = false;
  bool IsPackHideout = false;
  Engine::Ref<Engine::Transform> FailRoomJoinSpawnPoint;
  std::optional<Engine::Vector3> CustomRoomNavToPoint;
  std::function<void(bool)> _callbackLeaveRunLobby;
  Engine::Coroutine _levelLoadServerTimeout;
  Engine::Ref<Engine::Transform> _currentTargetSpawnPoint;
  Engine::Ref<Engine::Transform> _currentTargetSpawnDestination;
  Engine::Ref<Engine::Transform> _overrideTargetSpawnPoint;
  std::optional<AnalyticLevel> _currentAnalyticLevel;

 private:
  static Engine::Routine LoadLevelFor(Engine::Ref<RoomManager> self, std::string levelDefID);
  static Engine::Routine ActuallyLoadLevelFor(Engine::Ref<RoomManager> self, std::shared_ptr<LevelDef> def,
                                              bool loadingScreenShown);
  static Engine::Routine Watchdog();
  // Leaves the run lobby first (when a manager runs), then joins.
  static void JoinAfterLobby(std::function<void()> join);
  bool listeningForLobbyLeave_ = false;
  static Engine::Routine LoadBundle(std::string path);
  void ListenForOwnJoins();
  void StopListeningForOwnJoins();
  bool listening_ = false;
};

// The type's name as the enumeration spells it ("WORLD"); the number for a value outside it.
std::string ToString(ELevelType type);
