#pragma once
// Legacy animation: clips by name, each with a state (time, speed, weight, wrap mode, layer).
// The animation pass steps every enabled Animation on an active object by game time: playing
// states advance (time in double), fades move weights toward their targets, events fire as the
// time passes them, and the poses are written, layers in rising order and states of one layer
// blended by weight. At the end of a Once or Clamp state (or Default, when neither the clip nor
// the component names another mode) the last pose is written and the state stops and rewinds;
// ClampForever holds the last pose and keeps playing; Loop and PingPong go on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/MemberTable.h"

namespace Engine {

// A clip written out in a bundle record: its curves by path, component type and property.
struct AnimationCurveRecord {
  KVRT_MEMBERS(AnimationCurveRecord)

 public:
  std::string path;
  std::string type = "Transform";
  std::string property;
  AnimationCurve curve;
};
struct AnimationClipRecord {
  KVRT_MEMBERS(AnimationClipRecord)

 public:
  std::string name;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationCurveRecord> curves;
};

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

class AnimationState {
 public:
  std::string name;
  AnimationClipPtr clip;
  double time = 0;
  float speed = 1;
  float weight = 1;
  WrapMode wrapMode = WrapMode::Default;
  int layer = 0;
  bool enabled = false;  // playing

  float length() const { return clip ? clip->length() : 0; }
  double normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void SetNormalizedTime(double t) { time = t * length(); }

 private:
  friend class Animation;
  float fadeTarget_ = 1;
  float fadeRate_ = 0;  // weight per second; 0 when not fading
  bool stopAtZero_ = false;
  bool fresh_ = false;  // started since the last step: an event at its start fires
};

class Animation final : public Behaviour {
  KVRT_TYPE(Animation, Behaviour, "Engine.Animation")
  KVRT_MEMBERS(Animation)

 public:
  Animation();
  Animation(const Animation& other);
  ~Animation() override;

  AnimationClipPtr clip;  // the default clip (also added under its name)
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  // Adds or replaces a clip under `name` (the clip's own name when empty).
  void AddClip(AnimationClipPtr c, std::string_view name = {});
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  AnimationState* GetState(std::string_view name);
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  // The state of the first clip added; nullptr without clips.
  AnimationState* FirstState() { return states_.empty() ? nullptr : states_.front().get(); }
  // Every state, in the order the clips were added.
  std::vector<AnimationState*> states() const {
    std::vector<AnimationState*> all;
    for (const auto& state : states_) all.push_back(state.get());
    return all;
  }

  // Plays the default clip, or the named one; false when it is missing.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the named state in and the others (same layer, or all) out over `fadeLength` seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the named state toward `targetWeight`, leaving the others alone.
  void Blend(std::string_view name, float targetWeight = 1, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  // Writes the poses of the playing states as they stand.
  void Sample();
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // The clips a bundle record wrote out; setting them adds each as a legacy clip (the first is
  // the default clip).
  const std::vector<AnimationClipRecord>& clipRecords() const { return clipRecords_; }
  void SetClipRecords(std::vector<AnimationClipRecord> records);

  // One step of game time (the animation pass calls it).
  void Step(float deltaTime);

  // Enabled animations on active objects, in the order they were enabled.
  static const std::vector<Animation*>& All();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  WrapMode ModeOf(const AnimationState& s) const;
  void Write();
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<ClipBinding> bindings_;  // parallel to states_
  std::vector<std::string> unhandled_;
  std::vector<std::string> scratch_;
  std::vector<AnimationClipRecord> clipRecords_;
};

}  // namespace Engine
