#pragma once
// A camera-option zone: while the local avatar is within `activationDistance` of it (at most 5
// above its centre, any depth below) and, unless `ignoreLocalPlayerMoverState`, walking in
// MoveInWorld, and of all enabled zones it is the nearest, its `cameraOptions` are the player
// camera's options override. Their strength is 1 within `fullDistance` and eases to 0 at the rim:
// (1 − cos(π(1 − t)))/2 with t the distance's place between the two. Equal distances give 1
// within and 0 beyond. Leaving range, or the zone's disabling, clears an override that is its own.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/PlayerCamera.h"

class InteractivePlayerCameraOptions : public ManagedBehaviour {
  KVRT_TYPE(InteractivePlayerCameraOptions, ManagedBehaviour, "InteractivePlayerCameraOptions")
  KVRT_MEMBERS(InteractivePlayerCameraOptions)

 public:
  static constexpr float kMaxHeightAbove = 5;

  InteractivePlayerCameraOptions() = default;
  InteractivePlayerCameraOptions(const InteractivePlayerCameraOptions& other);
  ~InteractivePlayerCameraOptions() override;

  PlayerCameraOptions_CM cameraOptions;
  bool ignoreLocalPlayerMoverState = false;
  float fullDistance = 5;
  float activationDistance = 10;
  inline static std::vector<Engine::Ref<InteractivePlayerCameraOptions>> activeInScene;
  static void ResetStatics() { activeInScene.clear(); }

  // start + distance × (1 − cos(π × min(elapsed, duration) / duration)) / 2.
  static float EaseInOutSine(float start, float distance, float elapsed, float duration);
  // The strength at distance `d` from the centre.
  float StrengthAt(float d) const;
  bool isOverriding() const { return isOverriding_; }

  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  void Unregister();
  bool isOverriding_ = false;
};
