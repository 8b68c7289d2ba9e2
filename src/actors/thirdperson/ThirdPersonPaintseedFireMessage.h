#pragma once
// A paint seed fired by the third-person controls: world launch point and launch velocity
// (world units per second). Sent on the bus in its typed form, under its full type name; the
// world game that uses the cannon makes its own projectile of it.
#include "core/messaging/Message.h"
#include "engine/Math.h"

namespace ThirdPersonController::Messages {

class ThirdPersonPaintseedFireMessage : public Message {
  KVRT_TYPE(ThirdPersonPaintseedFireMessage, Message, "ThirdPersonController.Messages.ThirdPersonPaintseedFireMessage")

 public:
  ThirdPersonPaintseedFireMessage() = default;
  ThirdPersonPaintseedFireMessage(Engine::Vector3 position, Engine::Vector3 velocity)
      : firePosition(position), fireVelocity(velocity) {}

  Engine::Vector3 firePosition;
  Engine::Vector3 fireVelocity;
};

}  // namespace ThirdPersonController::Messages
