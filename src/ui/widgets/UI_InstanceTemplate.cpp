/*
 * Ties the life of one template copy to this behaviour being enabled, with the stored reference
 * deciding whether a new copy is needed.
 */
#include "ui/widgets/UI_InstanceTemplate.h"

#include "engine/GameObject.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

void UI_InstanceTemplate::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (_spawnedObject || !templateObject || !parent) return;
  Engine::GameObject* copy = SharedUtils::Instance(templateObject.get());
  copy->transform()->SetParent(parent.get(), false);
  copy->transform()->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
  copy->transform()->SetLocalScale(Engine::Vector3::one());
  // Switched on even with startOff and turned off again two steps later, so the copy is briefly
  // active while its layer is set.
  copy->SetActive(true);
  CoreTransformExtensions::SetLayer(copy->transform(), parent->gameObject()->layer());
  copy->SetActive(!startOff);
  _spawnedObject = copy;
}

void UI_InstanceTemplate::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (_spawnedObject) Engine::Object::Destroy(_spawnedObject.get());
  _spawnedObject = nullptr;
}
