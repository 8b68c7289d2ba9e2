#pragma once
// The co-op turn-based dungeon crawler. The server decides everything; the client sends the
// local player's choices as in-game messages under `MinigameIdWithGameMode` ("dr" once at start,
// "sc", "sn", "sa", "pt", "pe", "dd", "ls", "skc" at the end of each playback) and shows what the
// server reports ("dr", "ts", "sc", "sn", "en", "ne", "ee", "tst", "sa", "tr", "st", "pt", "ge",
// "dl", "aj", "al", "se", "eb", "fc"). Only "ts" moves the state machine; "en" queues the state of
// the room's kind (0, 1, 4 `NewEncounter`, 2 `Treasure`, anything else nothing).
//
// Bad input: a payload field that does not read as a number, a slot that no unit holds, or an
// index outside the tuning list it names (`Actions`, `Treasure`, `Enemies`, `PhantomTemplates`,
// the spawn platforms, a status code outside the statuses) stops that handler at that point: what
// it already applied stays, nothing is sent back, and the error is logged with the code and the
// payload field's position (1 the first after the code).
//
// The echoes mode holds only for mode "100910" on a tier other than production.
//
// The battle avatars, the clones of players and the local player's map pawn show no name bar.
// While a dungeon game exists, the world's billboards face `GetActiveCamera`.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Delegate.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/dragondungeon/DDStateMachine.h"
#include "minigames/dragondungeon/DragonDungeonData.h"
#include "minigames/dragondungeon/DragonDungeonUnits.h"
#include "minigames/framework/MiniGameBaseTyped.h"

class XtMessage;
class XtReader;
namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::DragonDungeon {

class DDAnimationManager;
class DDFXManager;
class DDTigerBoss;
class DDUnitPlatform;
class DragonDungeonUI;
class DungeonMap;
class WorldDungeonMap;

class DragonDungeonGame : public MiniGames::MiniGameBase<DragonDungeonGame, DragonDungeonData> {
  KVRT_TYPE(DragonDungeonGame, ::MiniGameBase, "MiniGames.DragonDungeon.DragonDungeonGame")
  KVRT_MEMBERS(DragonDungeonGame)

 public:
  using GameState = DDStateMachine::GameState;
  using Platforms = std::vector<Engine::Ref<DDUnitPlatform>>;
  // The mode of the echoes game.
  static constexpr const char* kEchoesModeId = "100910";

  DragonDungeonGame();
  DragonDungeonGame(const DragonDungeonGame& other);
  ~DragonDungeonGame() override;

  // --- set in the scene ---
  Engine::Ref<DragonDungeonUI> UI;
  Engine::Ref<WorldDungeonMap> WorldMap;
  Engine::Ref<DDFXManager> fxManager;
  Engine::Ref<Engine::GameObject> shopGroup;
  Platforms AllyTeamSpawns, PhantomTeamSpawns, BossTeamSpawns, FinalBossTeamSpawns;
  std::vector<Engine::Ref<Engine::GameObject>> PhantomTemplates;
  Engine::Ref<Engine::GameObject> GroupBossPlatform, GroupFinalBossPlatform, GroupWavePlatform;
  Engine::Ref<DDTigerBoss> BossController;
  Engine::Ref<Engine::Transform> BattleFieldGroup;
  Engine::AnimationCurve StageTransitionLerp;
  Engine::Ref<Engine::Material> bodyCorruption, eyeCorruption;
  int32_t StageCount = 5;
  int32_t xOffset = 75;

  // --- events for the widgets and animations ---
  Engine::Delegate<void()> TurnTickEvent;
  Engine::Delegate<void(DragonDungeonUnit*, DDStatus, int32_t, float)> StatusAppliedEvent;
  Engine::Delegate<void(DragonDungeonUnit*, DDStatus)> StatusClearedEvent;
  Engine::Delegate<void(DragonDungeonUnit*, DDStatus)> StatusTickedEvent;

  // --- read-only state ---
  const DragonDungeonData& GameData() const { return _miniGameData; }
  DDFXManager* FXManager() const;
  const std::map<int32_t, std::shared_ptr<DragonDungeonPlayerData>>& Players() const { return _players; }
  const std::map<int32_t, std::shared_ptr<DragonDungeonEnemyData>>& Enemies() const { return _enemies; }
  Engine::Transform* BattleFieldGroupObject() const { return BattleFieldGroup.get(); }
  int32_t LocalPlayerId() const { return _localPlayerId; }
  bool IsBossLevel() const { return _nextEncounterBoss; }
  bool IsMiniBossLevel() const { return _nextEncounterMiniBoss; }
  bool IsEchoesGameMode() const;
  const DDStateMachine* StateMachine() const { return _state ? &*_state : nullptr; }
  DDAnimationManager* Anim() const { return _anim.get(); }
  const ActionData& FrozenAction() const { return _frozenAction; }
  const std::map<int32_t, const ActionData*>& LocalPlayerActions() const { return localPlayerActions; }
  const std::vector<DragonDungeonTurnReport>& LatestTurn() const { return _latestTurn; }
  const std::vector<DragonDungeonStatusHealthDeltaReport>& LatestStatusTurn() const { return _latestStatusTurn; }
  bool IsPlayerTurn() const { return _isPlayerTurn; }
  int32_t EncounterCount() const { return _encounterCount; }
  float Timer() const { return _timer; }
  bool GameEndThisTurn() const { return _gameEndThisTurn; }
  bool Victory() const { return _victory; }
  int32_t SelectedActionSlot() const { return _selectedAction; }
  bool PlaybackRunning() const { return _playbackRunning; }

  // --- life cycle ---
  void MUpdate() override;
  void MOnDestroy() override;
  void StartGame() override;
  void HandleStartMessage(const Fields& list) override;

  // --- the local player's choices ---
  void SelectClass(int32_t classIndex);
  void SelectAction(int32_t actionIndex) { _selectedAction = actionIndex; }
  void SelectTarget(int32_t targetIndex);
  void SendSelectTreasure(int32_t treasureIndex, int32_t replacementIndex);
  void SendSelectEcho(int32_t echoIndex, int32_t replacementIndex);
  void SendLeaveDungeon() { Send({"ls"}); }
  void SendDelveDeeper() { Send({"dd"}); }
  void SendNodeVote(int32_t col);
  void SendSkip() { Send({"skc"}); }
  void SendReady() { Send({"dr"}); }
  void OnReplaceActionSelected(int32_t newActionIndex, int32_t indexToReplace);
  const ActionData* SelectedLocalAction() const;
  void TriggerTurnAnims();

  // --- look-ups ---
  DragonDungeonPlayerData* GetPlayerOrNull(int32_t id) const;
  DragonDungeonEnemyData* GetEnemyOrNull(int32_t id) const;
  bool IsPlayerAlive(int32_t id) const;
  bool IsEnemyAlive(int32_t id) const;
  int32_t GetNextEmptyPlayerSlot() const;
  bool IsStatusPositive(DDStatus status) const;
  DDUnitPlatform* GetSpawnPosition(const DragonDungeonUnit* unit) const;
  Engine::Camera* GetActiveCamera() const;
  // The backdrop stage `UpdateBackdrop` moves to next (echoes: drawn at random).
  int32_t BackdropStage() const;
  // The look of an enemy that copies a party member: a copy of the member's record without its
  // upgrades, attribute "85706" set to "85707" when present (a dragon's "88400" to "88459", a
  // jackalope's "94468" to "94469", a phoenix's "97524" to "97607"), and the upgrade "89900".
  static std::shared_ptr<AvatarInfo> CloneRecord(const AvatarInfo& copied);

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  friend class DragonDungeonTurnPlayback;
  struct NewEnemy {
    int32_t prototype = 0, maxHp = 0, variant = 0, copyId = -1;
    bool corrupt = false;
  };
  using Handler = void (DragonDungeonGame::*)(XtReader&);

  void Send(std::vector<std::string> data);
  // Runs `handler` over the payload of `list`; a bad field or slot stops it and is logged.
  void Read(const char* code, const Fields& list, Handler handler);
  void OnStateEnter(GameState state);
  void OnStateLeave(GameState state);
  void ShowShop(bool shown);
  void HideBarsShowShop();
  void EchoTransition(GameState state);

  void OnDungeonReady(XtReader& reader);
  void OnTimerStart(XtReader& reader);
  void OnSelectClass(XtReader& reader);
  void OnSelectNode(XtReader& reader);
  void OnEnterNode(XtReader& reader);
  void OnNewEncounter(XtReader& reader);
  void OnEncounterEnd(XtReader& reader);
  void OnTurnStart(XtReader& reader);
  void OnSelectAction(XtReader& reader);
  void OnTurnReport(XtReader& reader);
  void OnShowTreasure(XtReader& reader);
  void OnPickTreasure(XtReader& reader);
  void OnGameEnd(XtReader& reader);
  void OnPlayerLeave(XtReader& reader);
  void OnAiJoin(XtReader& reader);
  void OnAiLeave(XtReader& reader);
  void OnShowEchoes(XtReader& reader);
  void OnEchoBoss(XtReader& reader);
  void OnFloorComplete(XtReader& reader);

  void BringInPlayer(const std::shared_ptr<DragonDungeonPlayerData>& player);
  void CreateAvatar(const std::shared_ptr<DragonDungeonPlayerData>& player, const std::shared_ptr<AvatarInfo>& record,
                    bool isAi);
  void OnAvatarReply(XtMessage& message);
  void StopAvatarRequests();
  const ActionData* ActionById(int32_t id) const;
  static Engine::Routine SpawnEnemies(Engine::Ref<DragonDungeonGame> game, std::vector<NewEnemy> enemies);
  void SpawnEnemy(const NewEnemy& entry, int32_t slot);
  void UpdateBackdrop();
  static Engine::Routine MoveBackdrop(Engine::Ref<DragonDungeonGame> game, Engine::Vector3 target);
  void PlaceAvatarsOnPlatforms();
  void StartPlayback();

  std::shared_ptr<DungeonMap> _map;
  // --- units, actions and the round ---
  std::map<int32_t, std::shared_ptr<DragonDungeonPlayerData>> _players;
  std::map<int32_t, std::shared_ptr<DragonDungeonEnemyData>> _enemies;
  std::map<int32_t, ActionData> _actionById;
  std::map<int32_t, const ActionData*> localPlayerActions;
  int32_t _selectedAction = -1;
  std::vector<DragonDungeonTurnReport> _latestTurn;
  std::vector<DragonDungeonStatusHealthDeltaReport> _latestStatusTurn;
  bool _isPlayerTurn = false;
  int32_t _encounterCount = -1;
  bool _nextEncounterBoss = false;
  bool _nextEncounterMiniBoss = false;
  float _timer = 0;
  int32_t _currentTimerMax = 0;
  bool _gameEndThisTurn = false;
  bool _victory = false;
  ActionData _frozenAction;
  int32_t _localPlayerId = -1;
  std::optional<DDStateMachine> _state;
  std::unique_ptr<DDAnimationManager> _anim;
  bool _playbackRunning = false;
  uint64_t _playbackSerial = 0;
  // Players waiting for their user's "ag" reply, by user name.
  std::vector<std::pair<std::string, std::shared_ptr<DragonDungeonPlayerData>>> avatarRequests_;
};

}  // namespace MiniGames::DragonDungeon
