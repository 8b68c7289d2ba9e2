#pragma once
// Removes the player camera's effect when its object is disabled or destroyed, or when its
// particle system stops, each only with its flag set.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class PlayerCameraFX_Remover : public SceneBehaviour {
  KVRT_TYPE(PlayerCameraFX_Remover, SceneBehaviour, "PlayerCameraFX_Remover")
  KVRT_MEMBERS(PlayerCameraFX_Remover)

 public:
  PlayerCameraFX_Remover() = default;
  PlayerCameraFX_Remover(const PlayerCameraFX_Remover& other)
      : SceneBehaviour(other),
        fadeOnRemove(other.fadeOnRemove),
        autoRemoveOnDisable(other.autoRemoveOnDisable),
        autoRemoveOnDestroy(other.autoRemoveOnDestroy),
        autoRemoveOnParticleSystemStopped(other.autoRemoveOnParticleSystemStopped) {}

  bool fadeOnRemove = true;
  bool autoRemoveOnDisable = false;
  bool autoRemoveOnDestroy = false;
  bool autoRemoveOnParticleSystemStopped = false;

  // RemoveCameraFX(fadeOnRemove, none) on the player camera's effect owner; nothing without one.
  void RemoveCameraFx();

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool particlesWerePlaying_ = false;
};
