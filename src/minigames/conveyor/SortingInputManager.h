#pragma once
// Picking conveyor-sorting items up and letting them go, bound to the physics interactor's touched
// and released events. A new grab of an item marks it picked up, moves it and its children to the
// foreground layer, frees a plain phantom item's body (held in place until grabbed) and plays its
// kind's pick-up sound; a release puts the remembered layers back and lets the item be judged.
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class MinigamePhysicsInteractor;

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace MiniGames::Sorting {

class SortingInputManager : public SceneBehaviour {
  KVRT_TYPE(SortingInputManager, SceneBehaviour, "MiniGames.Sorting.SortingInputManager")
  KVRT_MEMBERS(SortingInputManager)

 public:
  SortingInputManager() = default;
  SortingInputManager(const SortingInputManager& other)
      : SceneBehaviour(other), sortingItemLayerName(other.sortingItemLayerName),
        foregroundLayerName(other.foregroundLayerName), interactor(other.interactor) {}

  std::string sortingItemLayerName;
  std::string foregroundLayerName;
  // The interactor whose events this manager takes (the scene's binding).
  Engine::Ref<MinigamePhysicsInteractor> interactor;
  int32_t foregroundLayer = 0;

  void OnMiniGameObjectTouched(Engine::Collider* touched, Engine::Vector3 position, bool pickedUp);
  void OnMiniGameObjectReleased(Engine::GameObject* released);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace MiniGames::Sorting
