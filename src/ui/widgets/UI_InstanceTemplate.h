#pragma once
// One copy of a template under a parent while enabled: made on enable (when none lives) at the
// parent's origin on the parent's layer, active unless `startOff`; destroyed on disable.
#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class UI_InstanceTemplate : public ManagedBehaviour {
  KVRT_TYPE(UI_InstanceTemplate, ManagedBehaviour, "UI_InstanceTemplate")

 public:
  UI_InstanceTemplate() = default;
  UI_InstanceTemplate(const UI_InstanceTemplate& other) = default;
  Engine::Ref<Engine::GameObject> templateObject;  // the template's "template" field
  Engine::Ref<Engine::Transform> parent;
  bool startOff = false;
  Engine::GameObject* spawnedObject() const { return _spawnedObject.get(); }
  void MOnEnable() override;
  void MOnDisable() override;

 private:
  Engine::Ref<Engine::GameObject> _spawnedObject;
};
