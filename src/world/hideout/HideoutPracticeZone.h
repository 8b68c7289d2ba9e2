#pragma once
// Least form of the hideout's practice zone (`HideoutPracticeZone`): only its offer to the HUD's
// paint-seed launcher. At start it adds a `LocalAvatarDistanceCheck` of radius 1 and hides the
// launcher control; when the local avatar comes near and may throw (it wears a launcher, does not
// fly and the room is not the phantom level "52025") the zone sets the control up with itself as
// the target and shows it; leaving (or the zone's end) removes the target. Not here: the camera
// framing, seeds sticking in the target, the hit report "65509", the hit effect, `Refresh`, the
// global variable base.
// Threads: main thread only.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class LocalAvatarDistanceCheck;
namespace Engine {
class Transform;
}

class HideoutPracticeZone : public ManagedBehaviour {
  KVRT_TYPE(HideoutPracticeZone, ManagedBehaviour, "HideoutPracticeZone")
  KVRT_MEMBERS(HideoutPracticeZone)

 public:
  static constexpr const char* kPhantomLevel = "52025";
  static constexpr float kNearDistance = 1;

  HideoutPracticeZone() = default;
  HideoutPracticeZone(const HideoutPracticeZone&) = default;

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

  bool LocalActorClose() const;
  bool CanInteract() const;
  // The transform the launcher aims at: the zone itself.
  Engine::Transform* GetTargetTransform();
  void OnLocalActorClose(bool value);
  bool IsClose() const { return _isClose; }

 private:
  Engine::Ref<LocalAvatarDistanceCheck> _distanceScript;
  bool _isClose = false;
};
