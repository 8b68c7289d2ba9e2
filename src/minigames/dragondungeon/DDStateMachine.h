#pragma once
// The client's side of the dungeon's phases. Only a tick ("ts") moves it: the leave callback runs
// for the current state, a queued state becomes the state (else the table of `NextState`), and
// the enter callback runs, also when the state stays. Other messages only queue a state, queue an
// echo floor step or set the new-encounter flag. In the echoes mode a tick while in
// `SelectClass`, `Treasure`, `SelectEcho` or `FloorComplete`, or with a floor step queued, runs the
// floor step instead (the next entry of `TempEchoLayout`: 0 `NewEncounter`, 1 `SelectEcho`,
// 2 `Treasure`; past the last `FloorComplete`, whose next step starts the layout again).
// Every tick, entry and exit is logged: "!P Ticking state! Current state: ", "!P State Enter: ",
// "!P State Exit: ", each followed by the state's name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace MiniGames::DragonDungeon {

class DDStateMachine {
 public:
  enum class GameState : int32_t {
    Start = 0,
    SelectClass = 1,
    NewEncounter = 2,
    SelectAction = 3,
    SelectNode = 4,
    Treasure = 5,
    Miniboss = 6,
    FinalBoss = 7,
    PlayerActions = 8,
    EnemyActions = 9,
    SelectEcho = 10,
    FloorComplete = 11,
  };
  using Callback = std::function<void(GameState)>;
  // Answers whether the game runs in the echoes mode, asked at each tick.
  using EchoesMode = std::function<bool()>;

  DDStateMachine(const std::vector<int32_t>* echoLayout, EchoesMode echoes, Callback onStateLeave,
                 Callback onStateEnter);

  static std::string Name(GameState state);

  GameState State() const { return _state; }
  int32_t CurrentFloorProgress() const { return _echoFloorProgress; }
  bool NewEncounterFlag() const { return _newEncounterFlag; }
  bool HasQueuedState() const { return _queuedStateFlag; }
  bool HasQueuedFloorStep() const { return _queuedProgressFloorFlag; }

  void TickState();
  void QueueState(GameState state);
  void QueueProgressFloor() { _queuedProgressFloorFlag = true; }
  void SetNewEncounterFlag() { _newEncounterFlag = true; }

 private:
  GameState NextState();
  void EchoEncounterEnd();
  void Leave();
  void Enter();

  GameState _state = GameState::Start;
  GameState _queuedState = GameState::Start;
  bool _newEncounterFlag = false;
  bool _queuedStateFlag = false;
  bool _queuedProgressFloorFlag = false;
  int32_t _echoFloorProgress = 0;
  const std::vector<int32_t>* echoLayout_;
  EchoesMode echoes_;
  Callback _onStateLeave;
  Callback _onStateEnter;
};

}  // namespace MiniGames::DragonDungeon
