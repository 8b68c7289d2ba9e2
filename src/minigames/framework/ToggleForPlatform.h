#pragma once
// Shows a game scene's objects for the kind of device it runs on: each list is set active
// exactly when the device is of its kind (mobile, standalone computer, console, web player). It
// acts once, when it is created; in the editor it first waits for the global settings manager,
// whose test platform answers the device questions there.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

namespace MiniGames {

class ToggleForPlatform : public SceneBehaviour {
  KVRT_TYPE(ToggleForPlatform, SceneBehaviour, "MiniGames.ToggleForPlatform")
  KVRT_MEMBERS(ToggleForPlatform)

 public:
  ToggleForPlatform() = default;
  ToggleForPlatform(const ToggleForPlatform& other) = default;

  std::vector<Engine::Ref<Engine::GameObject>> _mobileObjects;
  std::vector<Engine::Ref<Engine::GameObject>> _standaloneObjects;
  std::vector<Engine::Ref<Engine::GameObject>> _consoleObjects;
  std::vector<Engine::Ref<Engine::GameObject>> _webPlayerObjects;

  // Sets the four lists by the device's kind.
  void ApplyPlatform() const;

 protected:
  void Awake() override;
};

}  // namespace MiniGames
