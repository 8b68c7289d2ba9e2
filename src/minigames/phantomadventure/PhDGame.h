#pragma once
// The phantom adventure (mini-game "52021"): the player's avatar walks the levels of the phantom
// dimension, fights enemy phantoms in the battle arena for one paint seed an attack, harvests each
// level's paint-seed tree once a day and feeds paint seeds to phantom blobs. The game keeps the
// kill count, the strikes, the death and battle marks, the levels and the day's tree states, talks
// to the server through in-game messages and announces its changes through its events. It has no
// score and no end: the exit button, the back key's question, the server's "kick" or the world's
// portal leave it.
//
// In-game messages under "52021" (numbers as decimal text):
//   to the server: "harvest" level; "spend" seeds used, coins earned; "spendCoins"; "reset";
//   "mGameChk"; "mGame" slider value; "prizeSpin"; "prizeShow".
//   from the server (arguments from element 3): "harvest" level; "spendCoins" "1" (anything else
//   refuses); "mGame" top and bottom pictures ("1" and "1": no challenge); "prizeSpin" (the whole
//   reply goes to the blob); "prizeShow"; "kick". The start reply "ms": [2] N, the trees harvested
//   today, then their N level ids; an N beyond the elements applies the ids present and logs the
//   shortfall.
//
// Death: three strikes kill, unless global "83960" offers one revive a life for "83961" phantom
// coins (popup "83962"/"83963", "2550"/"2551"; too poor: "52702"/"52701", whose closing kills).
// One second after a death the strikes and kills are cleared, "reset" is sent, the arena is reset
// and the hub "1454" is loaded again.
//
// The travelling salesman "53910" stands at one of `salesmanTravelerSpawns`, drawn from the engine
// generator seeded with the server's day of the year × 7 (its state saved and put back), so every
// player finds it at the same place on the same day; "52528" stands under `_travelingSalesmanParent`.
//
// Offline (fake-server mode) the wheel's "prizeSpin" reply is made up 0.5 to 5 s after the spin and
// "prizeShow" at once, and delivered to the game's own routes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/phantomadventure/PhDData.h"
#include "minigames/phantomadventure/TimingBasedTapUI.h"

class Message;
class TravelingSalesman;
class Avatar_Local;
namespace Engine {
class Transform;
}

namespace MiniGames::PhD {

class BattleArena;
class PhDDirectorFlag;
class PhDEnemyPhantom;
class PhDPhantomBlob;
class PhDPostProcessingController;
class PhDUI;

// One possible place of the travelling salesman.
struct SalesmanWorldSpawns {
  KVRT_MEMBERS(SalesmanWorldSpawns)

 public:
  Engine::Ref<Engine::Transform> parent;
  std::string levelDefID;
};

class PhDGame : public MiniGames::MiniGameBase<PhDGame, PhDData> {
  KVRT_TYPE(PhDGame, ::MiniGameBase, "MiniGames.PhD.PhDGame")
  KVRT_MEMBERS(PhDGame)

 public:
  static constexpr const char* kHubLevelDefId = "1454";
  static constexpr const char* kVardunSalesmanDefId = "52528";
  static constexpr const char* kTravelerSalesmanDefId = "53910";

  PhDGame() = default;
  PhDGame(const PhDGame& other);
  ~PhDGame() override;

  // --- set in the scene ---
  Engine::Ref<PhDUI> _uiManager;
  Engine::Ref<PhDPostProcessingController> _postProcessingController;
  Engine::Ref<PhDDirectorFlag> _directorFlag;
  Engine::Ref<BattleArena> battleArena;
  Engine::Ref<Engine::Transform> _vardunSpawn;
  Engine::Ref<Engine::Transform> _travelingSalesmanParent;
  std::string _travelingSalesmanLevelDefID;
  std::vector<SalesmanWorldSpawns> salesmanTravelerSpawns;
  int32_t _dayOfYear = 0;

  // --- run-time state ---
  float _savedPlayerCameraDepth = -1;
  bool reviveUsed = false;
  Engine::Ref<PhDPhantomBlob> phantomBlobPrizeWheel;
  Engine::Ref<Avatar_Local> localPlayer;
  Engine::Ref<TravelingSalesman> salesmanVardun;
  Engine::Ref<TravelingSalesman> salesmanTraveler;
  // The level loads asked (level, after a death), in order.
  std::vector<std::pair<std::string, bool>> levelLoads;

  // --- events ---
  Engine::Delegate<void(PhDEnemyPhantom*)> OnBattleStarted;
  Engine::Delegate<void(PhDEnemyPhantom*, bool)> OnBattleEnded;
  Engine::Delegate<void(int32_t, int32_t)> OnKillCountUpdated;
  Engine::Delegate<void(int32_t)> OnPlayerStrikesUpdated;
  Engine::Delegate<void()> OnPlayerDied;
  Engine::Delegate<void(const std::string&)> OnTreeHarvested;
  Engine::Delegate<void()> OnTreeStatesInitialized;
  Engine::Delegate<void()> OnFactWindowOpenedOrClose;

  // --- properties ---
  PhDUI* UIManager() const;
  PhDDirectorFlag* DirectorFlag() const;
  bool FactWindowOpen() const { return _windowOpenLastFrame; }
  bool PlayerIsDead() const { return _playerIsDead; }
  bool IsInBattle() const { return _isInBattle; }
  bool LoadingLevel() const { return _loadingLevel; }
  int32_t KillCount() const { return _killCount; }
  void SetKillCount(int32_t count);
  int32_t PlayerStrikes() const { return _playerStrikes; }
  void SetPlayerStrikes(int32_t strikes);
  const std::string& CurrentLevelDefId() const { return _currentLevelDefId; }
  const std::string& PreviousLevelDefId() const { return _previousLevelDefId; }
  int32_t RandomSeedFromDayOfYear() const { return _dayOfYear * 7; }
  const std::map<std::string, bool>& paintSeedTreeStates() const { return _paintSeedTreeStates; }

  // --- life cycle ---
  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;
  void StartGame() override;
  void ExitGame() override;
  void HandleStartMessage(const Fields& list) override;

  // --- battles, strikes and death ---
  void DoPhantomAttack(PhDEnemyPhantom* enemy);
  void GoToBattleArena(PhDEnemyPhantom* enemy);
  void ReturnFromBattleArena(PhDEnemyPhantom* enemy);
  int32_t GetHitReward(TapResult result, int32_t phantomLevel) const;
  int32_t GetKillReward(int32_t phantomLevel) const;
  void AddStrikes(int32_t count);
  void OnPhantomAttack() { AddStrikes(1); }
  void IncreaseKillCount();
  void CheckAndHandlePlayerDeath();
  void DoPlayerDeath();
  void AwardCoins(int32_t seedsUsed, int32_t coinsEarned);
  void SetupBattleArena();
  void SetMoverState(bool canMove);

  // --- trees, blobs and levels ---
  bool CheckTreeHarvestable(const std::string& levelDefId) const;
  void HarvestTree(const std::string& levelDefId);
  void CheckForMinigame();
  void ShowMinigame(const std::string& top, const std::string& bottom);
  void OnMinigameSubmit(float value);
  void SpinWheel();
  void ShowPrize();
  void LoadLevel(const std::string& levelDefId, bool hasDied);
  // The level load, least form (PhDLevelGate.h says what it leaves out).
  static Engine::Routine LoadLevelAdditiveRoutine(Engine::Ref<PhDGame> self, std::string levelDefId,
                                                  Engine::Ref<Engine::Transform> spawn, bool hasDied);

  // --- server messages (the whole reply; arguments from element 3) ---
  void OnHarvest(const Fields& list);
  void OnPrizeSpin(const Fields& list);
  void OnPrizeShow(const Fields& list);
  void OnSpendCoins(const Fields& list);
  void OnServerKick(const Fields& list);
  void OnMinigameChallenge(const Fields& list);
  void SpoofMiniGameMessageForFakeServer(const Fields& list) override;

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  void Send(std::vector<std::string> fields);
  void OnNewDay(Message& message);
  void OnNeedSapphiresClosed(Engine::Ref<PhDEnemyPhantom> enemy);
  void OnReviveAnswer(const std::string& pressed);
  void OnDirectorFlagSet(bool playing);
  void StartLevelLoad(const std::string& levelDefId, bool hasDied);
  bool BlockingWindowOpen() const;
  void PlaceSalesmen(const std::vector<TravelingSalesman*>& salesmen);
  static Engine::Routine WaitForSalesmen(Engine::Ref<PhDGame> self);
  static Engine::Routine RespawnAfterDeath(Engine::Ref<PhDGame> self);
  static Engine::Routine SpoofAfter(Engine::Ref<PhDGame> self, float seconds, std::string subCommand);

  bool _windowOpenLastFrame = false;
  bool _playerIsDead = false;
  bool _isInBattle = false;
  int32_t _killCount = 0;
  int32_t _playerStrikes = 0;
  std::string _currentLevelDefId;
  std::string _previousLevelDefId;
  std::map<std::string, bool> _paintSeedTreeStates;
  bool _loadingLevel = false;
  bool listeningNewDay_ = false;
  uint64_t directorToken_ = 0;
};

}  // namespace MiniGames::PhD
