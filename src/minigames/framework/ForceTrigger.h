#pragma once
// A trigger volume that pushes the bodies passing through it: a collider with a rigid body gets
// `onTriggerEnterForce` when it enters and `onTriggerStayForce` each physics step it stays, both
// given in this object's local axes and turned into world directions. Colliders without a body
// are left alone.
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Physics.h"

namespace MiniGames {

class ForceTrigger : public SceneBehaviour {
  KVRT_TYPE(ForceTrigger, SceneBehaviour, "MiniGames.ForceTrigger")
  KVRT_MEMBERS(ForceTrigger)

 public:
  ForceTrigger() = default;
  ForceTrigger(const ForceTrigger& other) = default;

  Engine::Vector3 onTriggerEnterForce;
  Engine::ForceMode enterForceMode = Engine::ForceMode::Force;
  Engine::Vector3 onTriggerStayForce;
  Engine::ForceMode stayForceMode = Engine::ForceMode::Force;

 protected:
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerStay(Engine::Collider* other) override;

 private:
  void Push(Engine::Collider* other, Engine::Vector3 localForce, Engine::ForceMode mode) const;
};

}  // namespace MiniGames
