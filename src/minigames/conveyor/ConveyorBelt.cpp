/*
 * Moves a conveyor belt and turns the roller at its end. Update eases the belt's actual speed and
 * scrolls its texture, while FixedUpdate uses that same speed to drive the rigidbody. The roller
 * reads its parent belt's target speed and adds up an angle on its own. Both classes fetch their
 * rigidbody in Start and skip the physics step without one.
 */
#include "minigames/conveyor/ConveyorBelt.h"

#include <cmath>
#include <numbers>

#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace MiniGames::Sorting {

Engine::MemberTable ConveyorBelt::MakeMemberTable() {
  using B = ConveyorBelt;
  return Engine::MemberTableBuilder<B>("MiniGames.Sorting.ConveyorBelt")
      .Field("conveyorSpeed", &B::conveyorSpeed)
      .Field("conveyorRenderer", &B::conveyorRenderer)
      .Field("conveyorRendererMatIndex", &B::conveyorRendererMatIndex)
      .Field("uvScrollSpeedMultiplier", &B::uvScrollSpeedMultiplier)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ConveyorBelt);

Engine::MemberTable ConveyorBeltEnd::MakeMemberTable() {
  return Engine::MemberTableBuilder<ConveyorBeltEnd>("MiniGames.Sorting.ConveyorBeltEnd")
      .Field("parentBelt", &ConveyorBeltEnd::parentBelt)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ConveyorBeltEnd);

void ConveyorBelt::Start() {
  _actualSpeed = 0;
  _body = gameObject()->GetComponent<Engine::Rigidbody>();
  if (Engine::Renderer* renderer = conveyorRenderer.get()) {
    std::vector<Engine::Material*> materials = renderer->materials();
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    if (conveyorRendererMatIndex >= 0 && static_cast<size_t>(conveyorRendererMatIndex) < materials.size()) {
      _conveyorMaterial = materials[static_cast<size_t>(conveyorRendererMatIndex)];
      // Scrolling continues from the offset the material already has.
      if (_conveyorMaterial) _texOffset = _conveyorMaterial->GetTextureOffset("_MainTex");
    }
  }
}

void ConveyorBelt::Update() { Step(Engine::Time::deltaTime()); }

void ConveyorBelt::Step(float deltaTime) {
  const float change = kAcceleration * deltaTime;
  const float gap = conveyorSpeed - _actualSpeed;
  // Snapping to the target once the gap fits in one step prevents overshoot. With steps of 0.02 s
  // the change is 0.12, so a target of 1 is approached up to 0.96 after eight steps and met
  // exactly on the ninth.
  _actualSpeed = std::fabs(gap) <= change ? conveyorSpeed : _actualSpeed + (gap > 0 ? change : -change);
  // Returns only after the easing, because FixedUpdate needs the speed even when no material
  // scrolls.
  if (!_conveyorMaterial) return;
  _texOffset.y += deltaTime * _actualSpeed * uvScrollSpeedMultiplier;
  _conveyorMaterial->SetTextureOffset("_MainTex", _texOffset);
}

void ConveyorBelt::FixedUpdate() {
  Engine::Rigidbody* body = _body.get();
  if (!body) return;
  const Engine::Vector3 travel = transform()->forward() * (_actualSpeed * Engine::Time::fixedDeltaTime());
  // Read before the transform is set back, so that the body returns to the same place and does not
  // creep backwards. At speed 2 and a 0.02 s step the set-back is 0.04.
  const Engine::Vector3 at = body->position();
  transform()->SetPosition(at - travel);
  body->MovePosition(at);
}

void ConveyorBeltEnd::Start() {
  _body = gameObject()->GetComponent<Engine::Rigidbody>();
  if (auto* capsule = gameObject()->GetComponent<Engine::CapsuleCollider>()) _radius = capsule->radius();
  _initialRotation = transform()->rotation();
  _currentAngle = 0;
}

void ConveyorBeltEnd::FixedUpdate() {
  Engine::Rigidbody* body = _body.get();
  ConveyorBelt* belt = parentBelt.get();
  // The radius stays 0 when there is no capsule collider, and this test keeps it out of the
  // division below.
  if (!body || !belt || _radius <= 0) return;
  // Speed over radius is radians a second, turned into degrees. Speed 1 on radius 0.5 gives 2
  // radians, about 114.6 degrees, a second.
  _currentAngle += belt->conveyorSpeed / _radius * (180.0f / std::numbers::pi_v<float>) * Engine::Time::fixedDeltaTime();
  // Built from the start rotation and the whole angle each time, so rounding errors in the
  // rotation do not pile up.
  body->MoveRotation(_initialRotation * Engine::Quaternion::AngleAxis(_currentAngle, {1, 0, 0}));
}

}  // namespace MiniGames::Sorting
