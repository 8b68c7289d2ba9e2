#pragma once
// A trigger volume that holds the actor light at the level tint's day colour while the local
// avatar (walking, not sliding or flying) is inside, and sets the night colour when it leaves.
#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DayNightLevelTint;

class DayNightOverride : public SceneBehaviour {
  KVRT_TYPE(DayNightOverride, SceneBehaviour, "DayNightOverride")
  KVRT_MEMBERS(DayNightOverride)

 public:
  DayNightOverride() = default;
  DayNightOverride(const DayNightOverride& other) : SceneBehaviour(other), tintOverride(other.tintOverride) {}

  Engine::Ref<DayNightLevelTint> tintOverride;

  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerStay(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 private:
  void SetLight(Engine::Collider* other, Engine::Color color);
};
