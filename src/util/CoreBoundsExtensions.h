#pragma once
// The eight corners of an axis-aligned box and its rectangle on screen.
#include <array>

#include "engine/Geometry.h"

namespace Engine {
class Camera;
}

class CoreBoundsExtensions {
 public:
  // min, max, then (min.x,min.y,max.z), (min.x,max.y,min.z), (max.x,min.y,min.z),
  // (min.x,max.y,max.z), (max.x,min.y,max.z), (max.x,max.y,min.z).
  static std::array<Engine::Vector3, 8> GetBoundPoints(const Engine::Bounds& box);
  // (x, y, width, height) in pixels with y from the top of the screen, from the screen points of
  // the box's top-left and bottom-right corners at its centre depth; all zero without a camera.
  static Engine::Rect ToScreenSpace(const Engine::Bounds& box, const Engine::Camera* camera);
};
