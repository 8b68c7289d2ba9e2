#pragma once
// The room's directional shadow light for actors: its rotation comes from the global light, or,
// with `respectLevelChartLightRot`, from the current level def's shadow light rotation.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Actor_Global_ShadowLight : public ManagedBehaviour {
  KVRT_TYPE(Actor_Global_ShadowLight, ManagedBehaviour, "Actor_Global_ShadowLight")
  KVRT_MEMBERS(Actor_Global_ShadowLight)

 public:
  Actor_Global_ShadowLight() { SetFrameEvents(0); }
  Actor_Global_ShadowLight(const Actor_Global_ShadowLight& other)
      : ManagedBehaviour(other), respectLevelChartLightRot(other.respectLevelChartLightRot) {}

  bool respectLevelChartLightRot = false;

  static Actor_Global_ShadowLight* instance() { return instance_.get(); }
  static void ResetStatics() { instance_ = nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  inline static Engine::Ref<Actor_Global_ShadowLight> instance_;
};
