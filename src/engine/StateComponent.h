#pragma once
// A behaviour run as a state machine over the members of an enumeration. A state's steps are the
// handlers "<State>_Enter", "<State>_Update" and "<State>_Exit" that the component's type (or a
// base) registered with MessageHandlers, each optional; an enter step may return a routine.
//
//   enum class Mode { Sit_Idle, FollowOwner };
//   InitStateMachine({"Sit_Idle", "FollowOwner"});   // names in enumeration order
//   ChangeState(Mode::FollowOwner);
//
// - A request for the current state does nothing.
// - A change runs the exit step of the state left, makes the new state current and runs its
//   enter step; when that returns a routine, the change lasts until the routine ends.
// - The update step of the current state runs once per frame in Update, except while a change lasts.
// - A request while a change lasts is held and carried out when the change ends; a newer request
//   replaces a held one.
// Deactivating the object stops the enter routine: the change ends there, and a held request is
// carried out at the next Update. A component that overrides Update calls StateComponent::Update.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MessageHandlers.h"

namespace Engine {

class StateComponent : public Behaviour {
  KVRT_TYPE(StateComponent, Behaviour, "StateComponent")

 public:
  StateComponent() = default;
  StateComponent(const StateComponent& other);

  bool stateMachineInitialized() const { return !states_.empty(); }
  // The current state's value, −1 before the first change.
  int currentState() const { return current_; }
  bool isChangingState() const { return changing_; }

  template <class E>
  void ChangeState(E state) {
    RequestState(static_cast<int>(state));
  }
  template <class E>
  E State() const {
    return static_cast<E>(current_);
  }

 protected:
  // Sets the machine up for an enumeration whose member i is named `names[i]`.
  void InitStateMachine(std::vector<std::string> names);
  void InitStateMachine(std::initializer_list<const char*> names);
  void RequestState(int state);
  void Update() override;
  void OnDisable() override;

 private:
  struct Steps {
    std::string name;
    const MessageHandlers::Handler* enter = nullptr;
    const MessageHandlers::Handler* update = nullptr;
    const MessageHandlers::Handler* exit = nullptr;
  };
  static Routine RunEnter(StateComponent* self, Routine enter, uint64_t change);
  void Change(int state);
  void EndChange(uint64_t change);
  Routine Call(const MessageHandlers::Handler* step);

  std::vector<Steps> states_;
  int current_ = -1;
  int held_ = -1;
  bool changing_ = false;
  uint64_t changes_ = 0;  // number of the latest change
};

}  // namespace Engine
