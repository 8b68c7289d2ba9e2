#pragma once
// One phantom spire of the invasion event, standing for invasion node `id`: full, damaged or
// broken, with its under-attack effect, and for the final spire its height, eye and rising effect.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class GLOAM2025_Spire : public SceneBehaviour {
  KVRT_TYPE(GLOAM2025_Spire, SceneBehaviour, "GLOAM2025_Spire")
  KVRT_MEMBERS(GLOAM2025_Spire)

 public:
  GLOAM2025_Spire() = default;
  GLOAM2025_Spire(const GLOAM2025_Spire& other) = default;

  int32_t id = 0;
  Engine::Ref<Engine::GameObject> fullSpire;
  Engine::Ref<Engine::GameObject> damagedSpire;
  Engine::Ref<Engine::GameObject> brokenSpire;
  Engine::Ref<Engine::GameObject> eye;
  Engine::Ref<Engine::GameObject> finalSpireRisingEffect;
  Engine::Ref<Engine::GameObject> underAttackEffect;

  void SetBroken();
  void SetDamaged();
  void EnableUnderAttackParticle();
  void AdjustTowerHeight(float y);
  void DisableEye();
  void EnableRisingParticle();
};
