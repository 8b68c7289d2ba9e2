/*
 * Lends the player camera a zone's own option set while the local avatar is near. Enabled zones
 * list themselves in the shared `activeInScene`, and each zone's update picks the nearest from
 * that list, so the zones agree on one holder. Ownership is told by address: the camera is given a
 * pointer to the zone's `cameraOptions`, which has to be withdrawn before the zone goes away.
 */
#include "world/level/InteractivePlayerCameraOptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The zone measures the local avatar and reads its mover, which live in the actor layer above.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"

Engine::MemberTable InteractivePlayerCameraOptions::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractivePlayerCameraOptions>("InteractivePlayerCameraOptions")
      .Field("cameraOptions", &InteractivePlayerCameraOptions::cameraOptions)
      .Field("ignoreLocalPlayerMoverState", &InteractivePlayerCameraOptions::ignoreLocalPlayerMoverState)
      .Field("fullDistance", &InteractivePlayerCameraOptions::fullDistance)
      .Field("activationDistance", &InteractivePlayerCameraOptions::activationDistance)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractivePlayerCameraOptions);

// A copy starts outside the zone list and without the override; it enters the list once it is
// enabled.
InteractivePlayerCameraOptions::InteractivePlayerCameraOptions(const InteractivePlayerCameraOptions& other)
    : ManagedBehaviour(other),
      cameraOptions(other.cameraOptions),
      ignoreLocalPlayerMoverState(other.ignoreLocalPlayerMoverState),
      fullDistance(other.fullDistance),
      activationDistance(other.activationDistance) {}

InteractivePlayerCameraOptions::~InteractivePlayerCameraOptions() { Unregister(); }

// With start 2, distance 4, elapsed 1 and duration 2, the part is 0.5, the cosine 0 and the result
// 4. A duration of 0 or less counts as finished and gives start + distance.
float InteractivePlayerCameraOptions::EaseInOutSine(float start, float distance, float elapsed, float duration) {
  const float part = duration > 0 ? std::min(elapsed, duration) / duration : 1;
  return start + distance * (1 - std::cos(std::numbers::pi_v<float> * part)) / 2;
}

// With the default distances 5 and 10, d = 6 gives t = 0.2 and a strength of about 0.9, and d =
// 7.5 gives 0.5. The first line keeps equal or swapped distances away from the division and from
// `std::clamp`, which needs its bounds in order.
float InteractivePlayerCameraOptions::StrengthAt(float d) const {
  if (activationDistance <= fullDistance) return d <= fullDistance ? 1.0f : 0.0f;
  const float t = (std::clamp(d, fullDistance, activationDistance) - fullDistance) / (activationDistance - fullDistance);
  return (1 - std::cos(std::numbers::pi_v<float> * (1 - t))) / 2;
}

void InteractivePlayerCameraOptions::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (std::find(activeInScene.begin(), activeInScene.end(), Engine::Ref<InteractivePlayerCameraOptions>(this)) ==
      activeInScene.end())
    activeInScene.emplace_back(this);
}

void InteractivePlayerCameraOptions::MOnDisable() {
  Unregister();
  ManagedBehaviour::MOnDisable();
}

void InteractivePlayerCameraOptions::Unregister() {
  std::erase_if(activeInScene, [this](const Engine::Ref<InteractivePlayerCameraOptions>& z) { return !z || z.get() == this; });
  if (PlayerCamera* camera = PlayerCamera::instance(); camera && camera->OptionsOverride() == &cameraOptions)
    camera->SetOptionsOverride(nullptr);
  isOverriding_ = false;
}

void InteractivePlayerCameraOptions::MUpdate() {
  ManagedBehaviour::MUpdate();
  PlayerCamera* camera = PlayerCamera::instance();
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!camera || !avatar) return;
  const Engine::Vector3 at = transform()->position();
  const Engine::Vector3 a = avatar->transform()->position();
  const float d = Engine::Vector3::Distance(at, a);
  std::erase_if(activeInScene, [](const Engine::Ref<InteractivePlayerCameraOptions>& z) { return !z; });
  InteractivePlayerCameraOptions* nearest = nullptr;
  float nearestDistance = 0;
  for (const auto& zone : activeInScene) {
    const float zd = Engine::Vector3::Distance(zone->transform()->position(), a);
    // The nearest zone is chosen before its range is tested, so a near zone with a short reach
    // keeps a farther one from taking over. On a tie the zone listed first wins.
    if (!nearest || zd < nearestDistance) {
      nearest = zone.get();
      nearestDistance = zd;
    }
  }
  bool inRange = nearest == this && a.y - at.y <= kMaxHeightAbove && d <= activationDistance;
  if (inRange && !ignoreLocalPlayerMoverState) {
    const Actor_Mover_World* mover = avatar->Mover();
    inRange = mover && mover->State() == ActorMoverState::MoveInWorld;
  }
  // Only the holder clears the override. When the avatar crosses into another zone that updates
  // first, the old zone finds a foreign pointer here and leaves it alone.
  const bool mine = camera->OptionsOverride() == &cameraOptions;
  if (inRange && !mine) {
    camera->SetOptionsOverride(&cameraOptions);
    Dbg::Log("#Camera# zone " + gameObject()->name() + " overrides the camera options");
  }
  if (!inRange && mine) {
    camera->SetOptionsOverride(nullptr);
    Dbg::Log("#Camera# zone " + gameObject()->name() + " gives the camera options back");
  }
  isOverriding_ = camera->OptionsOverride() == &cameraOptions;
  if (isOverriding_) cameraOptions.strength = StrengthAt(d);
}
