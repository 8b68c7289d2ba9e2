/*
 * Turns the interactor's touch and release events into calls on the item they concern. Start
 * subscribes both handlers and OnDestroy removes the same pair, so the interactor holds no
 * callback to a destroyed manager. Each handler finds the SortingItem from the collider or object
 * it is given, and the item itself carries the picked-up state from one event to the other.
 */
#include "minigames/conveyor/SortingInputManager.h"

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "minigames/conveyor/SortingAudio.h"
#include "minigames/conveyor/SortingItem.h"
#include "minigames/framework/MinigamePhysicsInteractor.h"
#include "util/CoreTransformExtensions.h"

namespace MiniGames::Sorting {

Engine::MemberTable SortingInputManager::MakeMemberTable() {
  using I = SortingInputManager;
  return Engine::MemberTableBuilder<I>("MiniGames.Sorting.SortingInputManager")
      .Field("sortingItemLayerName", &I::sortingItemLayerName)
      .Field("foregroundLayerName", &I::foregroundLayerName)
      .Field("interactor", &I::interactor)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SortingInputManager);

void SortingInputManager::Start() {
  foregroundLayer = Engine::LayerMask::NameToLayer(foregroundLayerName);
  if (MinigamePhysicsInteractor* input = interactor.get()) {
    input->onMinigameObjectTouched.Add(this, &SortingInputManager::OnMiniGameObjectTouched);
    input->onMinigameObjectReleased.Add(this, &SortingInputManager::OnMiniGameObjectReleased);
  }
}

void SortingInputManager::OnDestroy() {
  if (MinigamePhysicsInteractor* input = interactor.get()) {
    input->onMinigameObjectTouched.Remove(this, &SortingInputManager::OnMiniGameObjectTouched);
    input->onMinigameObjectReleased.Remove(this, &SortingInputManager::OnMiniGameObjectReleased);
  }
}

void SortingInputManager::OnMiniGameObjectTouched(Engine::Collider* touched, Engine::Vector3 /*position*/,
                                                  bool pickedUp) {
  // Touches that are not a new grab end here, so an item's state is set once per grab.
  if (!pickedUp || !touched) return;
  // Going through the attached body lets a touch on a child collider still find the item.
  Engine::Rigidbody* body = touched->attachedRigidbody();
  SortingItem* item = body ? body->gameObject()->GetComponentInParent<SortingItem>() : nullptr;
  if (!item) return;
  item->OnPickedUp();
  CoreTransformExtensions::SetLayer(item->gameObject()->transform(), foregroundLayer);
  // This applies to the exact kind Bad; BadA, BadB and BadC keep their constraints. The item's
  // OnEnable puts the original ones back at its next spawn.
  if (item->sortingType == SortingItemType::Bad)
    if (Engine::Rigidbody* own = item->body()) own->SetConstraints(Engine::RigidbodyConstraints::None);
  SortingAudio::PlayItemPickedUp(item->sortingType);
  DBG_LOG("#Sorting# Picked up " + item->gameObject()->name());
}

void SortingInputManager::OnMiniGameObjectReleased(Engine::GameObject* released) {
  // A receptacle can take an item while it is still held; once inactive in the pool it must not be
  // judged again.
  if (!released || !released->activeInHierarchy()) return;
  SortingItem* item = released->GetComponentInParent<SortingItem>();
  if (!item) return;
  // Layers go back first, because OnDropped may return the item to its pool.
  item->ResetLayers();
  item->OnDropped();
}

}  // namespace MiniGames::Sorting
