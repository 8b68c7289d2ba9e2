#pragma once
// Least form: the action is a template of scene data (`actionTemplate`) rather than a resource
// loaded by the path `m_action` from the program's built-in resources, which ship no scene objects.
//
// A gate's world button. A click while idle starts the action: the local avatar's mover stops, a
// copy of the action object is made and its default clip plays from 0, and every frame the avatar
// rides the copy's first node named like "attach". When the clip stops the avatar goes back to
// its parent, its mover runs again, the copy is destroyed and the gate's button is hidden
// (`InteractiveGate::DisableGate`; without a gate "Missing Interactive Gate on: " + name).
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class InteractiveGate;
namespace Engine {
class Animation;
class GameObject;
class Transform;
}  // namespace Engine

class UI_ButtonLoadInteractive : public ManagedBehaviour {
  KVRT_TYPE(UI_ButtonLoadInteractive, ManagedBehaviour, "UI_ButtonLoadInteractive")
  KVRT_MEMBERS(UI_ButtonLoadInteractive)

 public:
  UI_ButtonLoadInteractive() = default;
  UI_ButtonLoadInteractive(const UI_ButtonLoadInteractive& other)
      : ManagedBehaviour(other), m_interactiveGate(other.m_interactiveGate), m_action(other.m_action),
        actionTemplate(other.actionTemplate) {}

  Engine::Ref<InteractiveGate> m_interactiveGate;
  std::string m_action;
  Engine::Ref<Engine::GameObject> actionTemplate;
  Engine::Ref<Engine::GameObject> m_instancedObject;
  Engine::Ref<Engine::Animation> m_animComponent;
  Engine::Ref<Engine::Transform> m_follow, m_priorParent;
  bool m_inAction = false;

  void onClick();
  void StartAction();
  void EndAction();

  void MAwake() override;
  void MUpdate() override;
};
