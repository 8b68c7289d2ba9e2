#pragma once
// Object switches of templates: `UI_ToggleSceneObject` flips one object on a click;
// `UI_ToggleSceneObjects` sets two lists on and off at start and flips every object of both on
// demand.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class UI_ToggleSceneObject : public SceneBehaviour {
  KVRT_TYPE(UI_ToggleSceneObject, SceneBehaviour, "UI_ToggleSceneObject")

 public:
  UI_ToggleSceneObject() = default;
  UI_ToggleSceneObject(const UI_ToggleSceneObject& other) = default;
  Engine::Ref<Engine::GameObject> objectToToggle;
  void OnClick();
};

class UI_ToggleSceneObjects : public ManagedBehaviour {
  KVRT_TYPE(UI_ToggleSceneObjects, ManagedBehaviour, "UI_ToggleSceneObjects")

 public:
  UI_ToggleSceneObjects() = default;
  UI_ToggleSceneObjects(const UI_ToggleSceneObjects& other) = default;
  std::vector<Engine::Ref<Engine::GameObject>> m_startOnObjects, m_startOffObjects;
  void MStart() override;
  void ToggleObjects();
};
