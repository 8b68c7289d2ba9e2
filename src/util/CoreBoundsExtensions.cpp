/*
 * Expands an axis-aligned box into its corner points, or projects two opposite corners of its
 * centre plane through a camera to get a screen rectangle.
 */
#include "util/CoreBoundsExtensions.h"

#include "engine/Camera.h"
#include "engine/Screen.h"

using Engine::Vector3;

std::array<Vector3, 8> CoreBoundsExtensions::GetBoundPoints(const Engine::Bounds& box) {
  const Vector3 mn = box.min();
  const Vector3 mx = box.max();
  return {Vector3(mn.x, mn.y, mn.z), Vector3(mx.x, mx.y, mx.z), Vector3(mn.x, mn.y, mx.z), Vector3(mn.x, mx.y, mn.z),
          Vector3(mx.x, mn.y, mn.z), Vector3(mn.x, mx.y, mx.z), Vector3(mx.x, mn.y, mx.z), Vector3(mx.x, mx.y, mn.z)};
}

Engine::Rect CoreBoundsExtensions::ToScreenSpace(const Engine::Bounds& box, const Engine::Camera* camera) {
  if (camera == nullptr) return {};
  const Vector3 mn = box.min();
  const Vector3 mx = box.max();
  const Vector3 p1 = camera->WorldToScreenPoint(Vector3(mn.x, mx.y, box.center.z));
  const Vector3 p2 = camera->WorldToScreenPoint(Vector3(mx.x, mn.y, box.center.z));
  // Subtracting from the screen height flips y: with height 1080, p1 (100, 800) and p2 (300, 500)
  // give x 100, y 280, width 200, height 300.
  return {p1.x, static_cast<float>(Engine::Screen::height()) - p1.y, p2.x - p1.x, p1.y - p2.y};
}
