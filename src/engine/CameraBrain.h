#pragma once
// The camera brain: on the camera's object, it picks the live virtual camera (the highest
// priority among enabled ones on active objects; of equals the one enabled last), blends from the
// previous one when the live camera changes, and writes the result into the camera's transform
// and lens. It runs in the render stage after LateUpdate, so a LateUpdate reads the pose the brain
// wrote in the previous frame. A disabled brain writes nothing: the camera keeps its pose.
//
// Blend weights over the blend's share of its time u in 0..1: cut (none), linear u, ease-in-out
// 3u² − 2u³, and cubic Hermite steps for the others (start slope, end slope): ease-in (0, 1),
// ease-out (1, 0), hard-in (0, 2), hard-out (2, 0); custom: the curve at u. A blend starts from
// the brain's output at the moment of the switch and runs on game time; the frame that sees the
// switch is its time 0.
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/VirtualCamera.h"

namespace Engine {

class Camera;

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

struct BlendDefinition {
  BlendStyle style = BlendStyle::EaseInOut;
  float time = 2.0f;
  AnimationCurve customCurve;  // for Custom, over 0..1
  BlendDefinition() = default;
  BlendDefinition(BlendStyle s, float t) : style(s), time(t) {}
  // The weight of the incoming camera at u (0..1).
  float Weight(float u) const;
  KVRT_MEMBERS(BlendDefinition)
};

// A blend for one pair of virtual cameras by object name; an empty name matches any camera.
struct CustomBlend {
  std::string from;
  std::string to;
  BlendDefinition blend;
  KVRT_MEMBERS(CustomBlend)
};

class CameraBrain final : public Behaviour {
  KVRT_TYPE(CameraBrain, Behaviour, "Engine.CameraBrain")

 public:
  CameraBrain();
  CameraBrain(const CameraBrain& other);
  ~CameraBrain() override;

  BlendDefinition defaultBlend{BlendStyle::EaseInOut, 2.0f};
  // Looked up in order: exact pair, then (from, any), then (any, to); else the default.
  std::vector<CustomBlend> customBlends;

  VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blending_; }
  // The state the brain wrote last.
  const CameraState& CurrentState() const { return output_; }

  // One step of the brain on game time (the render stage calls it).
  void ManualUpdate(float deltaTime);

  // Enabled brains on active objects, in the order they were enabled.
  static const std::vector<CameraBrain*>& All();
  KVRT_MEMBERS(CameraBrain)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const BlendDefinition& BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;
  void Write(const CameraState& s);

  Ref<VirtualCamera> live_;
  bool hasOutput_ = false;
  bool blending_ = false;
  CameraState blendFrom_;
  BlendDefinition blend_;
  float blendElapsed_ = 0;
  CameraState output_;
};

}  // namespace Engine
