#include "minigames/toymachines/CookoffProps.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

void CookoffValidityArrow::MStart() {
  ManagedBehaviour::MStart();
  OnRequestCountChanged();
}

void CookoffValidityArrow::AddOnRequest() {
  if (!enabled()) return;
  ++_onRequests;
  OnRequestCountChanged();
}

void CookoffValidityArrow::RemoveOnRequest() {
  --_onRequests;
  OnRequestCountChanged();
}

void CookoffValidityArrow::OnRequestCountChanged() { gameObject()->SetActive(_onRequests > 0); }

void CookoffCameraFacingBillboard::MUpdate() {
  ManagedBehaviour::MUpdate();
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  Engine::Transform* cam = camera->transform();
  Engine::Transform* self = transform();
  self->LookAt(self->position() + cam->rotation() * Engine::Vector3::forward(), cam->up());
}
