/*
 * Keeps one item's physical state across pool reuse and tracks which receptacles it is inside.
 * Start captures the original layers and constraints, and OnEnable puts them back on each reuse.
 * While the item is picked up, the trigger callbacks maintain the receptacle list that OnDropped
 * reads, and the same flag chooses the depth band that FixedUpdate enforces.
 */
#include "minigames/conveyor/SortingItem.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/conveyor/SortingAudio.h"
#include "minigames/conveyor/SortingReceptacle.h"

namespace MiniGames::Sorting {

Engine::MemberTable SortingItem::MakeMemberTable() {
  using I = SortingItem;
  return Engine::MemberTableBuilder<I>("MiniGames.Sorting.SortingItem")
      .Field("sortingType", &I::sortingType)
      .Field("startingDepth", &I::startingDepth)
      .Field("startingDepthWidth", &I::startingDepthWidth)
      .Field("pickedUpDepth", &I::pickedUpDepth)
      .Field("pickedUpDepthWidth", &I::pickedUpDepthWidth)
      .Field("playerInteractObj", &I::playerInteractObj)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SortingItem);

// A copy (a pool's new item) starts as a fresh item: nothing remembered, nothing held.
SortingItem::SortingItem(const SortingItem& other)
    : SceneBehaviour(other),
      sortingType(other.sortingType),
      startingDepth(other.startingDepth),
      startingDepthWidth(other.startingDepthWidth),
      pickedUpDepth(other.pickedUpDepth),
      pickedUpDepthWidth(other.pickedUpDepthWidth),
      playerInteractObj(other.playerInteractObj) {}

// Until this has run the body is null and both layers are -1, so an earlier OnEnable restores
// nothing instead of applying unset values. The lifetime is zeroed here and not in OnEnable, so a
// reused item keeps its old count and can sound on its first collision.
void SortingItem::Start() {
  _body = gameObject()->GetComponent<Engine::Rigidbody>();
  if (Engine::Rigidbody* body = _body.get()) _originalConstraints = body->constraints();
  _originalMainLayer = gameObject()->layer();
  if (Engine::GameObject* interact = playerInteractObj.get()) _originalInteractLayer = interact->layer();
  _lifetime = 0;
}

void SortingItem::OnEnable() {
  pickedUp = false;
  // Exits are ignored while the item is not picked up, so entries left from the last use have to
  // be dropped here.
  _inSortingReceptacles.clear();
  ResetLayers();
  if (Engine::Rigidbody* body = _body.get()) {
    // A reused body would otherwise keep the motion it had when it was despawned.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetConstraints(_originalConstraints);
  }
}

void SortingItem::ResetLayers() {
  if (_originalMainLayer != -1) gameObject()->SetLayer(_originalMainLayer);
  if (Engine::GameObject* interact = playerInteractObj.get())
    if (_originalInteractLayer != -1) interact->SetLayer(_originalInteractLayer);
}

void SortingItem::Update() { _lifetime += Engine::Time::deltaTime(); }

void SortingItem::OnCollisionEnter(const Engine::Collision& /*collision*/) {
  if (_lifetime > 1.0f) SortingAudio::PlayItemCollide(sortingType);
}

void SortingItem::FixedUpdate() { ClampDepth(); }

void SortingItem::ClampDepth() {
  Engine::Rigidbody* body = _body.get();
  if (!body) return;
  const float depth = pickedUp ? pickedUpDepth : startingDepth;
  const float width = pickedUp ? pickedUpDepthWidth : startingDepthWidth;
  Engine::Vector3 position = body->position();
  // With the defaults the band is -0.5 to 0.5 on the belt and -5 to -3 once picked up, so an item
  // grabbed at z 0.2 jumps to -3 on the next physics step. Widths must not be negative, since
  // std::clamp needs its low bound at or below the high one.
  const float clamped = std::clamp(position.z, depth - width / 2, depth + width / 2);
  // Exact comparison is fine here: clamp returns the value unchanged when it is in range, and the
  // position write is then skipped.
  if (clamped == position.z) return;
  position.z = clamped;
  body->transform()->SetPosition(position);
}

void SortingItem::OnTriggerEnter(Engine::Collider* other) {
  if (!pickedUp || !other) return;
  SortingReceptacle* receptacle = other->gameObject()->GetComponent<SortingReceptacle>();
  if (!receptacle) return;
  // A repeated enter must not list a receptacle twice. New ones go to the end, so the front is the
  // one entered earliest: after entering X, then Y, then leaving X, Y is the front.
  for (const Engine::Ref<SortingReceptacle>& known : _inSortingReceptacles)
    if (known.get() == receptacle) return;
  _inSortingReceptacles.emplace_back(receptacle);
}

void SortingItem::OnTriggerExit(Engine::Collider* other) {
  if (!pickedUp || !other) return;
  SortingReceptacle* receptacle = other->gameObject()->GetComponent<SortingReceptacle>();
  if (!receptacle) return;
  std::erase_if(_inSortingReceptacles,
                [receptacle](const Engine::Ref<SortingReceptacle>& known) { return known.get() == receptacle; });
}

void SortingItem::OnDropped() {
  if (_inSortingReceptacles.empty()) return;
  // A receptacle destroyed in the meantime leaves an empty reference, and the drop then goes
  // unjudged.
  if (SortingReceptacle* first = _inSortingReceptacles.front().get()) first->OnItemReleasedInReceptacle(this);
}

}  // namespace MiniGames::Sorting
