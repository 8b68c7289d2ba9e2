#pragma once
// A belt of the conveyor-sorting game and the roller at its end. The belt's speed eases towards
// `conveyorSpeed` by at most 6 units a second per second; its texture scrolls with it. Each physics
// step the kinematic body is set back by one step of travel and moved forward again by physics, so
// it stays in place while what rests on it is carried along its forward direction. The roller
// turns about its local x axis at the belt's target speed over its capsule's radius.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {
class Material;
class Renderer;
class Rigidbody;
}  // namespace Engine

namespace MiniGames::Sorting {

class ConveyorBelt : public SceneBehaviour {
  KVRT_TYPE(ConveyorBelt, SceneBehaviour, "MiniGames.Sorting.ConveyorBelt")
  KVRT_MEMBERS(ConveyorBelt)

 public:
  static constexpr float kAcceleration = 6;  // units a second per second

  ConveyorBelt() = default;
  ConveyorBelt(const ConveyorBelt& other)
      : SceneBehaviour(other), conveyorSpeed(other.conveyorSpeed), conveyorRenderer(other.conveyorRenderer),
        conveyorRendererMatIndex(other.conveyorRendererMatIndex), uvScrollSpeedMultiplier(other.uvScrollSpeedMultiplier) {}

  float conveyorSpeed = 0;
  Engine::Ref<Engine::Renderer> conveyorRenderer;
  int32_t conveyorRendererMatIndex = 0;
  float uvScrollSpeedMultiplier = 1;

  float actualSpeed() const { return _actualSpeed; }
  Engine::Vector2 texOffset() const { return _texOffset; }
  // One frame of easing and scrolling over `deltaTime`.
  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  float _actualSpeed = 0;
  Engine::Ref<Engine::Rigidbody> _body;
  Engine::Material* _conveyorMaterial = nullptr;
  Engine::Vector2 _texOffset;
};

class ConveyorBeltEnd : public SceneBehaviour {
  KVRT_TYPE(ConveyorBeltEnd, SceneBehaviour, "MiniGames.Sorting.ConveyorBeltEnd")
  KVRT_MEMBERS(ConveyorBeltEnd)

 public:
  ConveyorBeltEnd() = default;
  ConveyorBeltEnd(const ConveyorBeltEnd& other) : SceneBehaviour(other), parentBelt(other.parentBelt) {}

  Engine::Ref<ConveyorBelt> parentBelt;

  float currentAngle() const { return _currentAngle; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  Engine::Ref<Engine::Rigidbody> _body;
  float _radius = 0;
  float _currentAngle = 0;
  Engine::Quaternion _initialRotation;
};

}  // namespace MiniGames::Sorting
