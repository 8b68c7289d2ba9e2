/*
 * Turns trigger callbacks into forces on rigid bodies. Enter and stay both go through one helper,
 * differing only in the force vector and force mode they pass.
 */
#include "minigames/framework/ForceTrigger.h"

#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace MiniGames {

Engine::MemberTable ForceTrigger::MakeMemberTable() {
  return Engine::MemberTableBuilder<ForceTrigger>("MiniGames.ForceTrigger")
      .Field("onTriggerEnterForce", &ForceTrigger::onTriggerEnterForce)
      .Field("enterForceMode", &ForceTrigger::enterForceMode)
      .Field("onTriggerStayForce", &ForceTrigger::onTriggerStayForce)
      .Field("stayForceMode", &ForceTrigger::stayForceMode)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ForceTrigger);

void ForceTrigger::OnTriggerEnter(Engine::Collider* other) { Push(other, onTriggerEnterForce, enterForceMode); }

void ForceTrigger::OnTriggerStay(Engine::Collider* other) { Push(other, onTriggerStayForce, stayForceMode); }

void ForceTrigger::Push(Engine::Collider* other, Engine::Vector3 localForce, Engine::ForceMode mode) const {
  // The body is the one the collider is attached to, so a body with several colliders can be
  // pushed once for each of them.
  Engine::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
  if (!body) return;
  // Only the direction is transformed, so turning this object turns the push.
  body->AddForce(transform()->TransformDirection(localForce), mode);
}

}  // namespace MiniGames
