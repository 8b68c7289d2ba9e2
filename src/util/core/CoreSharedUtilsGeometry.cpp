/*
 * Tests points against colliders and projects world points onto a canvas. The collider tests first
 * bring the point into the collider's local space, so its rotation and scale need no separate
 * handling.
 */
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/RectTransform.h"
#include "util/core/CoreSharedUtils.h"

using Engine::Vector3;

bool CoreSharedUtils::IsInside(Vector3 point, const Engine::BoxCollider& box) {
  const Vector3 p = box.transform()->InverseTransformPoint(point) - box.center();
  const Vector3 half = box.size() * 0.5f;
  return -half.x < p.x && p.x < half.x && -half.y < p.y && p.y < half.y && -half.z < p.z && p.z < half.z;
}

bool CoreSharedUtils::IsInside(Vector3 point, const Engine::SphereCollider& sphere) {
  const Vector3 p = sphere.transform()->InverseTransformPoint(point) - sphere.center();
  return p.sqrMagnitude() <= sphere.radius() * sphere.radius();
}

Engine::Vector2 CoreSharedUtils::WorldToCanvasPosition(const Engine::RectTransform& canvas, const Engine::Camera& camera,
                                                       Vector3 point, bool centredVertically) {
  const Vector3 viewport = camera.WorldToViewportPoint(point);
  const Engine::Rect r = canvas.rect();
  const Engine::Vector2 pivot = canvas.pivot();
  // Viewport coordinates run from 0 to 1 across the view. With width 800, pivot 0.5 and viewport x
  // 0.75, the result is 600 - 400 = 200.
  const float vy = centredVertically ? 0.5f : viewport.y;
  return {viewport.x * r.width - r.width * pivot.x, vy * r.height - r.height * pivot.y};
}
