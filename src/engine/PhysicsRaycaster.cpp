#include "engine/PhysicsRaycaster.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Physics2D.h"

namespace Engine {

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

bool PhysicsRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
  const Camera* cam = eventCamera();
  if (!cam) return false;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  const float reach = cam->farClipPlane - cam->nearClipPlane;
  std::vector<RaycastHit> hits =
      Physics::RaycastAll(ray.origin, ray.direction, reach, cam->cullingMask & eventMask);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  for (const RaycastHit& h : hits)
    out.push_back({h.collider->gameObject(), h.distance, h.point, h.normal, screen});
  return true;
}

bool Physics2DRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
  const Camera* cam = eventCamera();
  if (!cam) return false;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  const RaycastHit2D hit =
      Physics2D::GetRayIntersection(ray, cam->farClipPlane - cam->nearClipPlane, cam->cullingMask & eventMask);
  if (hit.collider) {
    const Vector3 p = ray.GetPoint(hit.distance);
    out.push_back({hit.collider->gameObject(), hit.distance, p, -ray.direction, screen});
  }
  return true;
}

}  // namespace Engine
