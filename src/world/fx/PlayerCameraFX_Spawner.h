#pragma once
// Shows a camera effect on the player camera when enabled (after `timeToSpawn` seconds), and
// after `duration` seconds (when above 0) or when disabled removes it with fade, bringing back
// the effect shown before, and deactivates its own object.
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class PlayerCameraFX;

class PlayerCameraFX_Spawner : public SceneBehaviour {
  KVRT_TYPE(PlayerCameraFX_Spawner, SceneBehaviour, "PlayerCameraFX_Spawner")
  KVRT_MEMBERS(PlayerCameraFX_Spawner)

 public:
  PlayerCameraFX_Spawner() = default;
  PlayerCameraFX_Spawner(const PlayerCameraFX_Spawner& other)
      : SceneBehaviour(other),
        bundleID(other.bundleID),
        timeToSpawn(other.timeToSpawn),
        duration(other.duration),
        fadeInColorFx(other.fadeInColorFx) {}

  std::string bundleID;
  float timeToSpawn = 0;
  float duration = -1;  // no limit
  bool fadeInColorFx = false;
  float _timer = 0;
  bool _spawned = false;
  Engine::Ref<PlayerCameraFX> _cameraFX;
  std::string _prevFXID;

  void SpawnFX();
  void DestroyFX();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
