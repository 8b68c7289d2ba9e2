#pragma once
// One pooled conveyor-sorting item. Its body is held to a depth band every physics step: around
// `startingDepth` (width `startingDepthWidth`) on the belts, around `pickedUpDepth` once picked up
// (the receptacles' plane); `pickedUp` stays set after release until the next spawn. While picked
// up it keeps the receptacles whose trigger it is inside; released, the first of them judges it.
// Each spawn from the pool restores its layers, constraints and a still body; its lifetime runs
// from its first frame, and collisions after the first second play its kind's sound.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Rigidbody.h"
#include "minigames/conveyor/SortingItemType.h"

namespace Engine {
class GameObject;
}

namespace MiniGames::Sorting {

class SortingReceptacle;

class SortingItem : public SceneBehaviour {
  KVRT_TYPE(SortingItem, SceneBehaviour, "MiniGames.Sorting.SortingItem")
  KVRT_MEMBERS(SortingItem)

 public:
  SortingItem() = default;
  SortingItem(const SortingItem& other);

  SortingItemType sortingType = SortingItemType::A;
  float startingDepth = 0;
  float startingDepthWidth = 1;
  float pickedUpDepth = -4;
  float pickedUpDepthWidth = 2;
  Engine::Ref<Engine::GameObject> playerInteractObj;
  bool pickedUp = false;

  float lifetime() const { return _lifetime; }
  const std::vector<Engine::Ref<SortingReceptacle>>& inSortingReceptacles() const { return _inSortingReceptacles; }
  Engine::Rigidbody* body() const { return _body.get(); }

  void OnPickedUp() { pickedUp = true; }
  // Back to the layers remembered at the first frame (a layer of -1 is left alone).
  void ResetLayers();
  // On release: the first receptacle the item is inside judges it.
  void OnDropped();
  // Holds the body's z within the band of its state.
  void ClampDepth();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 private:
  Engine::Ref<Engine::Rigidbody> _body;
  Engine::RigidbodyConstraints _originalConstraints = Engine::RigidbodyConstraints::None;
  int32_t _originalMainLayer = -1;
  int32_t _originalInteractLayer = -1;
  float _lifetime = 0;
  std::vector<Engine::Ref<SortingReceptacle>> _inSortingReceptacles;
};

}  // namespace MiniGames::Sorting
