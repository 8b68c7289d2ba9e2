/*
 * Sorts the named nodes of a placed accessory into pet perches and other perches and equips the
 * latter for touch; AddPerchable attaches the component at most once per object, and MStart then
 * does the sorting.
 */
#include "world/interactive/Perchable.h"

#include <algorithm>
#include <string>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "util/CoreTransformExtensions.h"
#include "world/interactive/PerchPoint.h"
#include "world/InteractableSeam.h"

Engine::MemberTable Perchable::MakeMemberTable() {
  return Engine::MemberTableBuilder<Perchable>("Perchable").Field("perchType", &Perchable::perchType).Build();
}
KVRT_BUNDLE_COMPONENT(Perchable);

void Perchable::MStart() {
  ManagedBehaviour::MStart();
  GetPerches();
}

void Perchable::GetPerches() {
  const auto collect = [this](const char* name) {
    const std::string names[] = {name};
    std::vector<Engine::Ref<Engine::Transform>> out;
    for (Engine::Transform* t : CoreTransformExtensions::FindChildrenByName(transform(), names)) out.emplace_back(t);
    return out;
  };
  petperches_ = collect("pet");
  perches_ = collect("attach");
  allPerches_.clear();
  for (const auto& pet : petperches_) {
    allPerches_.push_back(pet);
    // A node named "pet_attach" is found by both searches. Removing it here keeps it a pet perch,
    // listed once and without a PerchPoint.
    perches_.erase(std::remove(perches_.begin(), perches_.end(), pet), perches_.end());
  }
  for (const auto& node : perches_) {
    if (!node) continue;
    allPerches_.push_back(node);
    Engine::GameObject* go = node->gameObject();
    PerchPoint* point = go->GetComponent<PerchPoint>();
    // An existing point is reused, so calling GetPerches again refreshes the perch type instead of
    // stacking a second component.
    if (!point) point = go->AddComponent<PerchPoint>();
    point->Setup(perchType);
  }
}

// --- the perches of a placed accessory ---
void InteractableSeam::AddPerchable(Engine::GameObject& object) {
  if (!object.GetComponent<Perchable>()) object.AddComponent<Perchable>();
}
