#pragma once
// The slip trigger of a banana peel, least form: `FixLayer` puts its object on the
// player-interaction layer and its `slipEffect` on the touch-collision layer, and counts the
// calls. No avatar slips.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class TriggerEnterSlip : public SceneBehaviour {
  KVRT_TYPE(TriggerEnterSlip, SceneBehaviour, "TriggerEnterSlip")
  KVRT_MEMBERS(TriggerEnterSlip)

 public:
  TriggerEnterSlip() = default;
  TriggerEnterSlip(const TriggerEnterSlip& other) : SceneBehaviour(other), slipEffect(other.slipEffect) {}

  Engine::Ref<Engine::GameObject> slipEffect;
  int fixLayerCalls = 0;

  void FixLayer();
};
