#pragma once
// Swaps parts of an item template shown in an interface preview: when it starts on the layer
// named "UI" it activates every object of enableList, then deactivates every object of
// disableList. Elsewhere it changes nothing.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class DisableIfUI final : public SceneBehaviour {
  KVRT_TYPE(DisableIfUI, SceneBehaviour, "DisableIfUI")
  KVRT_MEMBERS(DisableIfUI)

 public:
  DisableIfUI() = default;
  DisableIfUI(const DisableIfUI& other) = default;

  std::vector<Engine::Ref<Engine::GameObject>> disableList;
  std::vector<Engine::Ref<Engine::GameObject>> enableList;

  void Start() override;
};
