/*
 * Drives a state machine whose steps are looked up once by name and then called through stored
 * handler pointers. RequestState validates and either holds the request or passes it to Change,
 * which runs the exit and enter steps; EndChange closes the change and starts a held one. Each
 * change has a number, so a routine from an earlier change cannot end a later one.
 */
#include "engine/StateComponent.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

// A copy takes over the step table but starts with no current state, no held request and no change
// under way.
StateComponent::StateComponent(const StateComponent& other) : Behaviour(other), states_(other.states_) {}

void StateComponent::InitStateMachine(std::vector<std::string> names) {
  states_.clear();
  for (std::string& n : names) {
    Steps s;
    s.enter = MessageHandlers::Find(GetType(), n + "_Enter");
    s.update = MessageHandlers::Find(GetType(), n + "_Update");
    s.exit = MessageHandlers::Find(GetType(), n + "_Exit");
    s.name = std::move(n);
    states_.push_back(std::move(s));
  }
}

void StateComponent::InitStateMachine(std::initializer_list<const char*> names) {
  InitStateMachine(std::vector<std::string>(names.begin(), names.end()));
}

void StateComponent::RequestState(int state) {
  if (state < 0 || static_cast<size_t>(state) >= states_.size()) {
    Debug::LogError("State machine on '" + (gameObject() ? gameObject()->name() : std::string()) +
                        "': no state " + std::to_string(state) + (states_.empty() ? " (not set up)" : ""),
                    this);
    return;
  }
  // Even a request for the current state is held here, as it must replace an older one: in a
  // change to 1, requests 2 and then 1 leave 1 held, and EndChange drops it.
  if (changing_) {
    held_ = state;
    return;
  }
  if (state == current_) return;
  Change(state);
}

Routine StateComponent::Call(const MessageHandlers::Handler* step) {
  if (!step) return {};
  try {
    return (*step)(*this, MessageArgument{});
  } catch (...) {
    Debug::LogException(std::current_exception(), this);
    return {};
  }
}

void StateComponent::Change(int state) {
  changing_ = true;
  const uint64_t change = ++changes_;
  if (current_ >= 0) {
    Routine exitRoutine = Call(states_[static_cast<size_t>(current_)].exit);
    if (exitRoutine.Valid()) StartCoroutine(std::move(exitRoutine));
  }
  current_ = state;
  Routine enter = Call(states_[static_cast<size_t>(state)].enter);
  if (enter.Valid()) {
    // The wrapper waits for the enter routine and then calls EndChange, which may happen before
    // StartCoroutine returns.
    Coroutine running = StartCoroutine(RunEnter(this, std::move(enter), change));
    if (changes_ != change || !changing_) return;  // it ended (and maybe a held change began)
    if (running.IsRunning()) return;                // it ends the change itself
  }
  // Reached when the enter step gave no routine or its coroutine is not running; without this the
  // machine would stay in the change.
  EndChange(change);
}

Routine StateComponent::RunEnter(StateComponent* self, Routine enter, uint64_t change) {
  co_yield std::move(enter);
  self->EndChange(change);
}

void StateComponent::EndChange(uint64_t change) {
  if (!changing_ || change != changes_) return;
  changing_ = false;
  const int held = std::exchange(held_, -1);
  if (held >= 0 && held != current_) Change(held);
}

void StateComponent::Update() {
  if (changing_) return;
  if (held_ >= 0) {  // left over from a change cut short by deactivation
    RequestState(std::exchange(held_, -1));
    if (changing_) return;
  }
  if (current_ >= 0) {
    Routine r = Call(states_[static_cast<size_t>(current_)].update);
    if (r.Valid()) StartCoroutine(std::move(r));
  }
}

// Only the flag is cleared: the current state stays, and the held request waits for Update.
void StateComponent::OnDisable() {
  changing_ = false;
}

}  // namespace Engine
