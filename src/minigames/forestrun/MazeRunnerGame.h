#pragma once
// The forest run: objectives scattered over a forest terrain that the players pick up by walking
// close, carry to deposits and deliver, chests that open for the local player, and a clock.
//
// Four kinds of run: pack and friendship runs are networked (real-server mode, not a pet
// expedition; seed and player count from the start message), a pet expedition draws its seed
// from 1 to 99, and any run without the real server lays out seed 1. A networked run sends each
// local action ("collect" with the next value of the account's shifter as unsigned decimal,
// "open", "interact", "deposit") under the maze's mini-game id and applies it only on the
// server's echo; a run that is not networked applies it at once (a collect then delivers at
// once). "countdown", "begin" and "end" come from the server; "end" plays `resultsSucceed` with
// time left, else `sfxTimesUp`, and enters the results once.
//
// Generation (`Generate`, once per game): the maze data is awaited up to `runDataTimeoutSeconds`
// (then "runData is NULL" is logged and the run leaves), the layout placed from the seed on
// `Engine::SeededRandom` (`_random` from the seed, `_randomExternal` from seed + 1), deposits,
// chests and objectives spawned a frame apart under "Gameplay Parent", the two player routines
// started, forced colours given and "ready" sent when networked. Templates and yaws come from
// `Engine::Random` and may differ between clients; positions, kinds, counts and indexes do not.
// Placement tries at most `maxPlacementAttempts` spots per record; reaching that logs an error
// naming the maze and ends placement (below it the records are the same on every client).
//
// Messages naming an index without an object are logged and change nothing; a malformed number
// in a message is logged and the message dropped.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "engine/SeededRandom.h"
#include "minigames/forestrun/RunData.h"
#include "minigames/forestrun/SpawnInfo.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/WorldGameBase.h"
#include "net/wire/UsernameInfo.h"

class ActorBase;
class ChatBubbleMessage;
class ChatTypedMessage;
class FacilitatorCurrencyUpdateMessage;
class MazeDef;
namespace Engine {
class GameObject;
class Terrain;
class Transform;
}  // namespace Engine

namespace MiniGames::MazeRunner {

class RunChest;
class RunInteractable;
class RunDeposit;
class RunObjective;
class RunPlayerLogic;

struct MazeRunnerData : MiniGameDataOf<MazeRunnerData> {
  KVRT_MEMBERS(MazeRunnerData)
};

class MazeRunnerGame : public WorldGameBase<MazeRunnerGame, MazeRunnerData> {
  KVRT_TYPE(MazeRunnerGame, ::MiniGameBase, "MiniGames.MazeRunner.MazeRunnerGame")
  KVRT_MEMBERS(MazeRunnerGame)

 public:
  class RunPlayer {
   public:
    int32_t playerId = 0;
    UsernameInfo usernameInfo;
    Engine::Ref<ActorBase> actorBase;
    Engine::Ref<RunPlayerLogic> logic;
    int32_t gems = 0;
    bool inGame = true;
    std::vector<int32_t> heldObjectiveList;
    std::vector<int32_t> deliveredObjectiveList;
    std::vector<int32_t> chestsCollectedList;
    std::vector<int32_t> interactableList;

    std::string displayName() const;
    int32_t heldObjectives() const { return static_cast<int32_t>(heldObjectiveList.size()); }
    int32_t deliveredObjectives() const { return static_cast<int32_t>(deliveredObjectiveList.size()); }
  };
  MazeRunnerGame() = default;
  MazeRunnerGame(const MazeRunnerGame& other);
  ~MazeRunnerGame() override;

  // --- set in the level scene ---
  std::vector<std::string> mazes;
  bool isPetExpedition = false;
  Engine::Ref<Engine::Transform> terrainDeposit;
  Engine::Ref<Engine::Transform> terrainChest;
  Engine::Ref<Engine::GameObject> playerBlocker;
  // --- tuning ---
  float gravity = -20;
  float pickupDistance = 7;
  float tooClose = 3;
  float runDataTimeoutSeconds = 30;
  int32_t maxPlacementAttempts = 10000;

  // --- statics ---
  static MazeRunnerGame* Instance() { return instance(); }
  static bool runStarted() { return instance() != nullptr && runStarted_; }
  // Pairs "finishers=multiplier" of global "50337"; the last pair whose key is not above the
  // number wins; 1 without the global or a pair that applies.
  static float GetMultiplierPerPlayers(int32_t players);
  // A live pet expedition's maze; else the first maze of the chart per class of calendar (a date
  // range, then weekday or specific day, then every day), available now and not "65512".
  static std::shared_ptr<MazeDef> GetAvailableMazeDef();

  // --- properties ---
  bool IsPackRun() const { return !isPetExpedition; }
  bool IsNetworked() const;
  WorldGameKind Kind() const override { return WorldGameKind::MazeRun; }
  float pickupDistanceSqr();
  std::shared_ptr<MazeDef> mazeDef();
  const std::shared_ptr<RunData>& runData() const { return runData_; }
  void SetRunData(std::shared_ptr<RunData> data) { runData_ = std::move(data); }
  int32_t rndSeed() const { return rndSeed_; }
  int32_t playersInRun();
  bool inResults() const { return inResults_; }
  bool initialized() const { return initialized_; }
  bool startingVariablesSet() const { return startingVariablesSet_; }
  int32_t objectivesDeliveredTotal() const { return objectivesDeliveredTotal_; }
  int32_t objectivesTotal() const { return objectivesTotal_; }
  int32_t objectivesToSpawn() const { return objectivesToSpawn_; }
  int32_t chestsToSpawn() const { return chestsToSpawn_; }
  float countdownGameplay() const { return countdownGameplay_; }
  int32_t playersWhoFinishedRun() const { return playersWhoFinishedRun_; }
  bool CollectedAllItems() const { return collectedAllItems_; }
  float resultsMultiplier() const { return resultsMultiplier_; }
  bool lowQualityObjective();
  double gameTimer();
  double gameTimeEnd() const { return gameTimeEnd_; }
  Engine::Transform* gameplayParent();
  int32_t localPlayerId();
  RunPlayer* localPlayer();
  int32_t localPlayerDelivered() { return localPlayer() ? localPlayer()->deliveredObjectives() : 0; }
  int32_t localPlayerHeld() { return localPlayer() ? localPlayer()->heldObjectives() : 0; }
  int32_t totalPlayers() const { return static_cast<int32_t>(runPlayers.size()); }
  // Never removed; kept in place, so a record's address holds for the game's life.
  const std::deque<RunPlayer>& RunPlayers() const { return runPlayers; }
  const Engine::Vector3& priorGravity() const { return priorGravity_; }

  // --- records and objects ---
  std::vector<SpawnInfo> depositInfos, chestInfos, interactableInfos, objectiveInfos;
  std::vector<Engine::Ref<MazeRunner::RunDeposit>> runDeposits;
  std::vector<Engine::Ref<MazeRunner::RunChest>> runChests;
  std::vector<Engine::Ref<MazeRunner::RunInteractable>> runInteractables;
  std::vector<Engine::Ref<MazeRunner::RunObjective>> runObjectives;
  std::vector<Engine::Vector3> usedSpawnLocations;

  RunPlayer* GetRunPlayer(int32_t playerId);
  ActorBase* GetActorBase(int32_t playerId) const;
  int32_t GetObjectivesHeld(int32_t playerId);
  int32_t GetObjectivesDelivered(int32_t playerId);

  // --- life cycle ---
  void MStart() override;
  void MOnDestroy() override;
  void MUpdate() override;
  void StartGame() override;
  void HandleStartMessage(const Fields& list) override;

  // --- the local player's actions, reported by the run objects ---
  void RunObjective(MazeRunner::RunObjective* objective);
  void RunChest(MazeRunner::RunChest* chest);
  void RunInteractable(MazeRunner::RunInteractable* interactable);
  void RunDeposit(MazeRunner::RunDeposit* deposit);

  // --- server messages or local actions ---
  void HandleCollect(int32_t playerId, int32_t index);
  void HandleDeposit(int32_t playerId, int32_t count, int32_t depositIndex);
  void HandleInteract(int32_t playerId, int32_t index);
  void HandleChest(int32_t playerId, int32_t index);
  void HandleStartCountdown(float seconds);
  void HandleBeginGame();
  void HandleEndGame(int32_t finishers, bool collectedAll);
  void HandleWaitingForPlayers() { countdownGameplay_ = isPetExpedition ? 5.0f : -1.0f; }
  void Results();
  // The cue played last by `HandleEndGame` ("resultsSucceed" or "sfxTimesUp").
  const std::string& lastEndCue() const { return lastEndCue_; }

  // --- generation ---
  Engine::Routine Generate();
  // Loads the maze data asset at `path` (the maze's bundle id) through the bundle manager.
  void SetMazeDeets(const std::string& path);
  void InitRandomLogic();
  float Randomize(bool ignored, float min, float max);
  int32_t Randomize(bool ignored, int32_t min, int32_t max);
  float RandomizeExternal(bool ignored, float min, float max);
  int32_t RandomizeExternal(bool ignored, int32_t min, int32_t max);
  template <class T>
  void RandomizeList(std::vector<T>& list) {
    const auto n = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < n; ++i) std::swap(list[static_cast<size_t>(i + random().Next(0, n - i))], list[static_cast<size_t>(i)]);
  }
  bool RayCast(float x, float y, float z, Engine::Vector3& hitPoint, Engine::Vector3& hitNormal);
  bool IsLocationAvailable(float x, float y, float z) const;
  void AddUsedSpawnLocation(Engine::Vector3 point);
  void SpawnDeposits();
  void SpawnChests();
  void SpawnObjectives();
  MazeRunner::RunObjective* SpawnObjective(const SpawnInfo& info);
  MazeRunner::RunInteractable* SpawnInteractable(const SpawnInfo& info);
  // The spawned objective of the record's index; none when it is missing.
  MazeRunner::RunObjective* GetObjectiveByInfo(const SpawnInfo& info) const;
  const SpawnInfo* GetObjectiveSpawnInfo(int32_t index) const;
  static int32_t GetIndex(const MazeRunner::RunObjective* objective);
  static int32_t GetIndex(const MazeRunner::RunChest* chest);
  static int32_t GetIndex(const MazeRunner::RunInteractable* interactable);
  static int32_t GetIndex(const MazeRunner::RunDeposit* deposit);
  MazeRunner::RunDeposit* GetRunDeposit(int32_t index);
  void RunReady();

  // --- the two endless routines ---
  static Engine::Routine SetRunPlayers(Engine::Ref<MazeRunnerGame> game);
  static Engine::Routine OnPlayerLeft(Engine::Ref<MazeRunnerGame> game);

  // --- bus ---
  void OnChatTyped(ChatTypedMessage& message);
  void OnChatBubble(ChatBubbleMessage& message);
  void OnCurrencyGifted(FacilitatorCurrencyUpdateMessage& message);

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  Engine::SeededRandom& random() { return *_random; }
  void Send(std::vector<std::string> data);
  void SetRunClock();
  void ChatLine(int32_t senderId, const std::string& text);
  void RecordRunPlayer(ActorBase* avatar);
  void DropHeldObjectives(RunPlayer& player);
  void ForceColours();
  void PlacePlacementRecords(const std::string& mazeName);
  void LeaveWithoutData();
  void Subscribe();
  void Unsubscribe();

  int32_t rndSeed_ = 1;
  std::optional<Engine::SeededRandom> _random, _randomExternal;
  std::shared_ptr<MazeDef> mazeDef_;
  std::shared_ptr<RunData> runData_;
  Engine::Ref<Engine::Terrain> terrain_;
  Engine::Vector3 terrainSize_;
  float objectPositionCheck_ = 0;
  int32_t objectivesToSpawn_ = 0, chestsToSpawn_ = 0, objectivesTotal_ = 0;
  bool startingVariablesSet_ = false;
  int32_t objectivesDeliveredTotal_ = 0;
  float countdownGameplay_ = -1;
  double gameTimeStart_ = 0, gameTimeEnd_ = 0, gameTimer_ = 0;
  bool inResults_ = false, initialized_ = false, tensionMusicPlaying_ = false;
  int32_t playersWhoFinishedRun_ = 0;
  bool collectedAllItems_ = false;
  float resultsMultiplier_ = 0;
  Engine::Vector3 priorGravity_;
  int32_t playersInRun_ = -1;
  int32_t localPlayerId_ = -1;
  float pickupDistanceSqr_ = -1;
  std::optional<bool> lowQualityObjective_;
  Engine::Ref<Engine::Transform> gameplayParent_;
  std::deque<RunPlayer> runPlayers;
  std::string lastEndCue_;
  bool generating_ = false;
  bool subscribed_ = false;
  inline static bool runStarted_ = false;
};

}  // namespace MiniGames::MazeRunner
