#pragma once
// Objects shown by context: `UI_DisableSceneObject` sets its targets to `stateIsUI` in the user
// interface or a den display case (off under an actor's body there) and to `stateIsNotUI`
// elsewhere; `UI_DisableSceneObjectOverTime` deactivates its object `timeTillDisable` seconds
// after each enable.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class UI_DisableSceneObject : public ManagedBehaviour {
  KVRT_TYPE(UI_DisableSceneObject, ManagedBehaviour, "UI_DisableSceneObject")

 public:
  UI_DisableSceneObject() = default;
  UI_DisableSceneObject(const UI_DisableSceneObject& other) = default;
  std::vector<Engine::Ref<Engine::GameObject>> targets;
  bool stateIsUI = false;
  bool stateIsNotUI = false;
  void MOnEnable() override;
  void Toggle(bool inValue);
};

class UI_DisableSceneObjectOverTime : public ManagedBehaviour {
  KVRT_TYPE(UI_DisableSceneObjectOverTime, ManagedBehaviour, "UI_DisableSceneObjectOverTime")

 public:
  UI_DisableSceneObjectOverTime() = default;
  UI_DisableSceneObjectOverTime(const UI_DisableSceneObjectOverTime& other) = default;
  float timeTillDisable = 1;
  void MOnEnable() override;
  void MUpdate() override;

 private:
  float _timer = 0;
};
