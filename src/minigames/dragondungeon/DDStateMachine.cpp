/*
 * Steps a dungeon through its states and reports each step by a leave callback with the old state
 * and an enter callback with the new one. TickState takes one step: in echoes mode floor steps
 * follow the layout list, otherwise a state stored by QueueState wins over the fixed order in
 * NextState.
 */
#include "minigames/dragondungeon/DDStateMachine.h"

#include <utility>

#include "core/logging/Dbg.h"

namespace MiniGames::DragonDungeon {

// The layout is kept by pointer and read at each floor step, so it must outlive the machine.
DDStateMachine::DDStateMachine(const std::vector<int32_t>* echoLayout, EchoesMode echoes, Callback onStateLeave,
                               Callback onStateEnter)
    : echoLayout_(echoLayout),
      echoes_(std::move(echoes)),
      _onStateLeave(std::move(onStateLeave)),
      _onStateEnter(std::move(onStateEnter)) {}

std::string DDStateMachine::Name(GameState state) {
  switch (state) {
    case GameState::Start: return "Start";
    case GameState::SelectClass: return "SelectClass";
    case GameState::NewEncounter: return "NewEncounter";
    case GameState::SelectAction: return "SelectAction";
    case GameState::SelectNode: return "SelectNode";
    case GameState::Treasure: return "Treasure";
    case GameState::Miniboss: return "Miniboss";
    case GameState::FinalBoss: return "FinalBoss";
    case GameState::PlayerActions: return "PlayerActions";
    case GameState::EnemyActions: return "EnemyActions";
    case GameState::SelectEcho: return "SelectEcho";
    case GameState::FloorComplete: return "FloorComplete";
  }
  return std::to_string(static_cast<int32_t>(state));
}

// There is a single slot: queuing again before the next tick replaces the earlier state.
void DDStateMachine::QueueState(GameState state) {
  _queuedState = state;
  _queuedStateFlag = true;
}

void DDStateMachine::TickState() {
  DBG_LOG("!P Ticking state! Current state: " + Name(_state));
  if (echoes_ && echoes_()) {
    const bool floorStep = _state == GameState::SelectClass || _state == GameState::Treasure ||
                           _state == GameState::SelectEcho || _state == GameState::FloorComplete;
    // This path returns before the queue is looked at, so a queued state stays stored for a later
    // tick.
    if (floorStep || _queuedProgressFloorFlag) {
      _queuedProgressFloorFlag = false;
      EchoEncounterEnd();
      return;
    }
  }
  Leave();
  if (_queuedStateFlag) {
    _state = _queuedState;
    _queuedStateFlag = false;
  } else {
    _state = NextState();
  }
  Enter();
}

DDStateMachine::GameState DDStateMachine::NextState() {
  switch (_state) {
    case GameState::Start: return GameState::SelectClass;
    case GameState::SelectClass: return GameState::SelectNode;
    case GameState::Treasure: return GameState::SelectNode;
    case GameState::NewEncounter:
      _newEncounterFlag = false;
      return GameState::SelectAction;
    case GameState::SelectAction: return GameState::PlayerActions;
    case GameState::PlayerActions: return GameState::EnemyActions;
    case GameState::EnemyActions:
      // The flag is used up here, so one request leads to one new encounter and later enemy turns
      // return to SelectAction.
      if (!_newEncounterFlag) return GameState::SelectAction;
      _newEncounterFlag = false;
      return GameState::NewEncounter;
    // SelectNode, the boss states, SelectEcho and FloorComplete have no fixed successor. Unless a
    // state is queued, a tick leaves and re-enters them.
    default: return _state;
  }
}

void DDStateMachine::EchoEncounterEnd() {
  Leave();
  // Leaving a completed floor restarts the layout. With {0, 2} the steps are NewEncounter,
  // Treasure, FloorComplete, then NewEncounter again. A null or empty layout leads straight to
  // FloorComplete.
  if (_state == GameState::FloorComplete) _echoFloorProgress = 0;
  const auto steps = static_cast<int32_t>(echoLayout_ ? echoLayout_->size() : 0);
  if (_echoFloorProgress < steps) {
    const int32_t step = (*echoLayout_)[static_cast<size_t>(_echoFloorProgress)];
    ++_echoFloorProgress;
    if (step == 0) _state = GameState::NewEncounter;
    else if (step == 1) _state = GameState::SelectEcho;
    else if (step == 2) _state = GameState::Treasure;
  } else {
    _state = GameState::FloorComplete;
  }
  Enter();
}

void DDStateMachine::Leave() {
  DBG_LOG("!P State Exit: " + Name(_state));
  if (_onStateLeave) _onStateLeave(_state);
}

void DDStateMachine::Enter() {
  DBG_LOG("!P State Enter: " + Name(_state));
  if (_onStateEnter) _onStateEnter(_state);
}

}  // namespace MiniGames::DragonDungeon
