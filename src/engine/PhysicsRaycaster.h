#pragma once
// Pointer raycasters for the event system: placed on an object with a Camera, they turn a screen
// position into the objects under it, nearest first, within the camera's far plane and culling
// mask (and their own event mask).
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace Engine {

class Camera;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  float distance = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
};

class PhysicsRaycaster : public Behaviour {
  KVRT_TYPE(PhysicsRaycaster, Behaviour, "Engine.PhysicsRaycaster")

 public:
  PhysicsRaycaster() { SetFrameEvents(0); }
  int32_t eventMask = -1;
  Camera* eventCamera() const;
  // Appends what is under the point; false without a camera on this object.
  virtual bool Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) const;
};

class Physics2DRaycaster final : public PhysicsRaycaster {
  KVRT_TYPE(Physics2DRaycaster, PhysicsRaycaster, "Engine.Physics2DRaycaster")

 public:
  bool Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) const override;
};

}  // namespace Engine
