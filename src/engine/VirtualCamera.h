#pragma once
// Virtual cameras: poses and lenses a camera brain (CameraBrain.h) chooses from and blends
// between. Each frame the brain updates the live camera: the body places it (its own transform,
// or the follow target plus an offset, damped), the aim turns it (its own rotation, or towards
// the look-at target, damped), then the noise channel and impulse listener add their shake.
// The virtual camera's transform takes the pose without the shake.
//
// Noise runs on a seeded profile over game time; it never draws from the shared generator.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {

class Transform;

struct LensSettings {
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 5000.0f;
  float dutch = 0.0f;  // roll in degrees about the forward axis
  static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
  KVRT_MEMBERS(LensSettings)
};

// What a virtual camera (or a blend of two) asks of the real camera.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// Sums of sines per axis: position in world units along the camera's own axes, rotation in
// degrees about them. The seed gives every octave its phase (a hash of seed, channel, octave).
struct NoiseProfile {
  struct Octave {
    float frequency = 1.0f;  // Hz
    float amplitude = 0.0f;
  };
  std::vector<Octave> position[3];
  std::vector<Octave> rotation[3];
  std::uint32_t seed = 0;

  // A shake of one octave per axis on position and rotation.
  static std::shared_ptr<NoiseProfile> Shake(float positionAmplitude, float rotationAmplitude, float frequency,
                                             std::uint32_t seed);
  void Evaluate(float time, Vector3& positionOut, Vector3& rotationOut) const;
};

// The noise channel of a virtual camera.
// A shake as content names it: NoiseProfile::Shake's arguments (no amplitude: no noise).
struct NoiseShake {
  float positionAmplitude = 0;
  float rotationAmplitude = 0;
  float frequency = 1;
  std::uint32_t seed = 0;
  KVRT_MEMBERS(NoiseShake)
};

struct CameraNoise {
  std::shared_ptr<const NoiseProfile> profile;  // none: no noise
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;
  // Noise time: advances by game time × frequency gain.
  float time = 0.0f;
  // The shake content gave ("profile"): setting it makes the profile.
  NoiseShake shake() const { return shake_; }
  void SetShake(NoiseShake shake);
  KVRT_MEMBERS(CameraNoise)

 private:
  NoiseShake shake_;
};

enum class BodyMode { None, FollowOffset };
enum class BindingMode { WorldSpace, LockToTarget };
enum class AimMode { None, LookAt };

class VirtualCamera final : public Behaviour {
  KVRT_TYPE(VirtualCamera, Behaviour, "Engine.VirtualCamera")

 public:
  VirtualCamera();
  VirtualCamera(const VirtualCamera& other);
  ~VirtualCamera() override;

  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  LensSettings lens;

  BodyMode body = BodyMode::FollowOffset;
  BindingMode binding = BindingMode::WorldSpace;
  Vector3 followOffset{0, 0, -10};
  // Seconds to close 99 % of the distance per axis; 0 follows at once.
  Vector3 bodyDamping{1, 1, 1};
  AimMode aim = AimMode::LookAt;
  float aimDamping = 0.0f;  // seconds to close 99 % of the turn
  // The aim composer's horizontal screen position of the look-at target (0 left, 1 right); kept
  // for the features that slide a framing, not used by the headless pose.
  float screenX = 0.5f;

  CameraNoise* GetNoise() { return &noise_; }
  const CameraNoise& noise() const { return noise_; }

  // The state of the last update (pose with shake, lens).
  const CameraState& State() const { return state_; }
  // Advances body, aim and shake by `deltaTime` (the brain calls it; once per frame).
  void UpdateState(float deltaTime);
  // The next update places the camera without damping (after a jump of its target).
  void InvalidateState() { stateValid_ = false; }
  // A counter stamped when the camera was last enabled (the brain's tie-break).
  std::uint64_t activationStamp() const { return activationStamp_; }

  // Enabled virtual cameras on active objects.
  static const std::vector<VirtualCamera*>& All();
  KVRT_MEMBERS(VirtualCamera)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraNoise noise_;
  CameraState state_;
  bool stateValid_ = false;
  std::uint64_t activationStamp_ = 0;
};

}  // namespace Engine
