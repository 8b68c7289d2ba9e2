#pragma once
// The live perch points of the scene as a flyer that looks for a perch sees them, without their
// class: the room objects define it (world/interactive/PerchPoint.cpp).
#include <vector>

namespace Engine {
class Transform;
}

struct PerchPoints {
  // The transforms of the live points, in the order they were listed.
  static std::vector<Engine::Transform*> Live();
};
