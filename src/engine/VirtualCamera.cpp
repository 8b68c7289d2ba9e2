/*
 * Computes the pose and lens that each virtual camera asks for. UpdateState starts from the
 * camera's transform, moves it towards the follow target, turns it to the look-at target and
 * stores that pose back; noise, impulses and roll go only into the separate state that State
 * returns. Enabled cameras are kept in one shared list, stamped in the order they were enabled.
 * The noise is a pure function of time and seed, so equal inputs give equal shakes.
 */
#include "engine/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/CameraImpulse.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
std::vector<VirtualCamera*>& Cameras() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
std::uint64_t gStamp = 0;

// Share of the remaining distance closed in dt when 99 % is closed in `damping` seconds.
float DampFactor(float damping, float dt) {
  // No damping closes the whole distance even when no time passes; with damping, a zero step moves
  // nothing.
  if (damping <= 0.0f || dt <= 0.0f) return damping <= 0.0f ? 1.0f : 0.0f;
  // 4.6051702 is ln 100, so dt = damping leaves 1 % of the distance. With damping 1, a step of 0.5
  // closes 90 %, and a second one closes 90 % of the rest, which makes 99 %: the result does not
  // depend on how the time is split.
  return 1.0f - std::exp(-4.6051702f * dt / damping);
}

// A phase in 0..2π from seed, channel and octave (a 32-bit mix, no generator state).
float Phase(std::uint32_t seed, std::uint32_t channel, std::uint32_t octave) {
  std::uint32_t h = seed * 0x9E3779B9u + channel * 0x85EBCA6Bu + octave * 0xC2B2AE35u + 0x27D4EB2Fu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the fraction stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f * 2.0f * Mathf::PI;
}

float Channel(const std::vector<NoiseProfile::Octave>& octaves, float time, std::uint32_t seed, std::uint32_t channel) {
  float sum = 0;
  std::uint32_t i = 0;
  for (const NoiseProfile::Octave& o : octaves)
    sum += o.amplitude * std::sin(2.0f * Mathf::PI * o.frequency * time + Phase(seed, channel, i++));
  return sum;
}
}  // namespace

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
  return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t), Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
          Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t), Mathf::Lerp(a.farClipPlane, b.farClipPlane, t),
          Mathf::Lerp(a.dutch, b.dutch, t)};
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
          LensSettings::Lerp(a.lens, b.lens, t)};
}

std::shared_ptr<NoiseProfile> NoiseProfile::Shake(float positionAmplitude, float rotationAmplitude, float frequency,
                                                  std::uint32_t seed) {
  auto p = std::make_shared<NoiseProfile>();
  // All axes share one frequency and differ only in phase, which comes from the channel number.
  for (int i = 0; i < 3; ++i) {
    p->position[i].push_back({frequency, positionAmplitude});
    p->rotation[i].push_back({frequency, rotationAmplitude});
  }
  p->seed = seed;
  return p;
}

void NoiseProfile::Evaluate(float time, Vector3& positionOut, Vector3& rotationOut) const {
  for (int i = 0; i < 3; ++i) {
    const auto axis = static_cast<std::uint32_t>(i);
    positionOut[i] = Channel(position[i], time, seed, axis);
    // Rotation uses channels 3 to 5, so it does not swing in step with position, which uses 0 to
    // 2.
    rotationOut[i] = Channel(rotation[i], time, seed, axis + 3);
  }
}

VirtualCamera::VirtualCamera() { SetFrameEvents(0); }

// The noise is copied with its current time, and the profile is shared. The stored state, its
// valid flag and the stamp are not copied, so the copy's first update is undamped.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Behaviour(other),
      priority(other.priority),
      follow(other.follow),
      lookAt(other.lookAt),
      lens(other.lens),
      body(other.body),
      binding(other.binding),
      followOffset(other.followOffset),
      bodyDamping(other.bodyDamping),
      aim(other.aim),
      aimDamping(other.aimDamping),
      screenX(other.screenX),
      noise_(other.noise_) {
  SetFrameEvents(0);
}

VirtualCamera::~VirtualCamera() { std::erase(Cameras(), this); }

void VirtualCamera::OnEnable() {
  activationStamp_ = ++gStamp;
  // The pose may be out of date after a time disabled, so the next update snaps to the target
  // instead of gliding.
  stateValid_ = false;
  // Keeps the camera in the list at most once.
  if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Cameras(), this); }

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Cameras(); }

void VirtualCamera::UpdateState(float dt) {
  Transform* self = transform();
  if (!self) return;
  const bool damp = stateValid_;
  Vector3 position = self->position();
  Quaternion rotation = self->rotation();

  if (Transform* target = follow.get(); target && body == BodyMode::FollowOffset) {
    // When locked, the offset turns with the target; otherwise it keeps its world direction.
    const Vector3 offset = binding == BindingMode::LockToTarget ? target->rotation() * followOffset : followOffset;
    const Vector3 desired = target->position() + offset;
    if (damp) {
      // Each world axis is damped by its own time, so one can follow at once while another lags.
      const Vector3 d = desired - position;
      position += Vector3{d.x * DampFactor(bodyDamping.x, dt), d.y * DampFactor(bodyDamping.y, dt),
                          d.z * DampFactor(bodyDamping.z, dt)};
    } else {
      position = desired;
    }
  }
  if (Transform* target = lookAt.get(); target && aim == AimMode::LookAt) {
    // Aims from the position just computed, so the body step has to come first.
    const Vector3 dir = target->position() - position;
    // A target at the camera's own position gives no direction, so the rotation is kept.
    if (dir.sqrMagnitude() > 1e-12f) {
      const Quaternion desired = Quaternion::LookRotation(dir, Vector3::up());
      rotation = damp ? Quaternion::Slerp(rotation, desired, DampFactor(aimDamping, dt)) : desired;
    }
  }
  // Stored before the shake is added: the next update damps from this transform, and a shaken pose
  // would feed back into the motion.
  self->SetPositionAndRotation(position, rotation);
  stateValid_ = true;

  // Shake on top of the pose.
  Vector3 shakePosition, shakeRotation;
  if (noise_.profile) {
    // Gain scales the time step rather than the total time, so changing it alters the speed
    // without a jump in phase.
    noise_.time += dt * noise_.frequencyGain;
    noise_.profile->Evaluate(noise_.time, shakePosition, shakeRotation);
    shakePosition *= noise_.amplitudeGain;
    shakeRotation *= noise_.amplitudeGain;
  }
  // The noise offset is along the camera's own axes and is turned into world space here; the
  // impulse signal is added to it unrotated.
  Vector3 worldShake = rotation * shakePosition;
  if (const ImpulseListener* listener = gameObject()->GetComponent<ImpulseListener>();
      listener && listener->isActiveAndEnabled())
    worldShake += ImpulseManager::SignalAt(position, listener->channelMask) * listener->gain;
  state_.position = position + worldShake;
  // The shake and then the roll are applied on the right, so both act about the camera's own axes
  // after aiming.
  state_.rotation = rotation * Quaternion::Euler(shakeRotation) * Quaternion::AngleAxis(lens.dutch, Vector3::forward());
  state_.lens = lens;
}

}  // namespace Engine
