#pragma once
// A behaviour on its own scene object to run routines on in tests.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace TestSupport {

class RoutineHost : public Engine::Behaviour {
  KVRT_TYPE(RoutineHost, Engine::Behaviour, "TestSupport.RoutineHost")

 public:
  static RoutineHost* Create() { return Engine::GameObject::Create("RoutineHost")->AddComponent<RoutineHost>(); }
};

}  // namespace TestSupport
