#pragma once
// A dummy actor's idle behaviour: it idles 10 to 29 s, then does one random thing (runs to a point
// within 5 units, emotes, performs an action or says a line of list "2927") and idles again.
#include <cstdint>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/StateComponent.h"

class Actor_Dummy;

class Actor_Dummy_StateMachine : public Engine::StateComponent {
  KVRT_TYPE(Actor_Dummy_StateMachine, Engine::StateComponent, "Actor_Dummy_StateMachine")
  KVRT_MEMBERS(Actor_Dummy_StateMachine)

 public:
  enum class DummyAIState : int32_t { Idle = 0, RunToNewPoint = 1, RandomAction = 2 };

  Actor_Dummy_StateMachine() = default;
  Actor_Dummy_StateMachine(const Actor_Dummy_StateMachine& other) : Engine::StateComponent(other), avatar(other.avatar) {}

  // The actor it drives, set on the template.
  Engine::Ref<Actor_Dummy> avatar;

  void Init();
  DummyAIState CurrentState() const { return State<DummyAIState>(); }

  // state steps
  Engine::Routine Idle_Enter();
  void RandomAction_Enter();
  Engine::Routine RunToNewPoint_Enter();
  // RandomAction_Enter with a given draw (0 to 3).
  void RandomAction(int32_t draw);

 private:
  static void RegisterSteps();
  static Engine::Routine IdleEnter(Engine::Ref<Actor_Dummy_StateMachine> self);
  static Engine::Routine RunToNewPointEnter(Engine::Ref<Actor_Dummy_StateMachine> self);
};
