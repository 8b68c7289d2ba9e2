#pragma once
// The spin shared by the drag-to-spin widgets: a velocity in screen pixels, a rotation kept in
// -360..360 degrees, one step that turns by velocity × -0.5 degrees about the widget's axis, and
// the momentum that follows a release: a step a frame while |velocity| > 0.05, the velocity × 0.9
// after each; then, when asked, a smooth-damped return to 0 degrees (0.5 s, no speed limit).
#include <cstdint>
#include <span>

#include "engine/Object.h"

namespace Engine {
class Transform;
}

enum class EAxis : int32_t { Y = 0, Z = 1 };

class SpinRotation {
 public:
  float velocity = 0;
  float rotation = 0;
  EAxis axis = EAxis::Y;

  void RotateBy(std::span<const Engine::Ref<Engine::Transform>> targets, float degrees);
  void RotateTo(std::span<const Engine::Ref<Engine::Transform>> targets, float degrees);
  void Step(std::span<const Engine::Ref<Engine::Transform>> targets) { RotateBy(targets, velocity * -0.5f); }
  // Starts the momentum (then the return) over; each FrictionFrame is one frame of it, false once
  // nothing is left to do.
  void StartFriction() { returning_ = false; }
  bool FrictionFrame(std::span<const Engine::Ref<Engine::Transform>> targets, bool returnToZero, float deltaTime);

 private:
  bool returning_ = false;  // the momentum has died out; the velocity now damps the return
};
