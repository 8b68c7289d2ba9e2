#pragma once
// Curves of keys (time, value, tangents, weights) evaluated as cubic Hermite segments, or as
// weighted Bézier segments where a side is weighted. Keys stay sorted by time; two keys never
// share a time. Outside the keys the pre- and post-wrap modes clamp, loop or ping-pong.
// No keys evaluate to 0; one key to its value everywhere. An infinite tangent holds the segment's
// first value (a step).
#include <string>
#include <vector>

#include "engine/MemberTable.h"

namespace Engine {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };
// Once and ClampForever clamp like Clamp; Default means Clamp.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8, Clamp = 1 };

struct Keyframe {
  float time = 0, value = 0;
  float inTangent = 0, outTangent = 0;
  // Share of the segment's time the tangent handle spans; 1/3 is the unweighted handle.
  float inWeight = 1.0f / 3.0f, outWeight = 1.0f / 3.0f;
  WeightedMode weightedMode = WeightedMode::None;
  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
  Keyframe(float t, float v, float in, float out, float inW, float outW)
      : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW), weightedMode(WeightedMode::Both) {}
  KVRT_MEMBERS(Keyframe)
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted; of keys with equal times the first stays.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Constant(float t0, float t1, float v);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Checks keys that arrive from content: sorts them by time and refuses NaN times, values,
  // tangents or weights. False with `error` naming the first bad key ("key 2: value is NaN").
  static bool ValidateKeys(std::vector<Keyframe>& keys, std::string& error);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }
  // The index of the new key, or -1 when a key with that time exists already.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index` by `key` (re-sorted); the key's new index, or -1 for a bad index or a
  // time taken by another key.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  // Sets both tangents of key `index` from the slopes to its neighbours:
  // ((1 + weight) × incoming slope + (1 − weight) × outgoing slope) / 2; weight in −1..1.
  void SmoothTangents(int index, float weight);

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // Read from content ("keys", "preWrapMode", "postWrapMode"): a read is refused when a key is
  // NaN, a weighted mode is not 0..3 or a wrap mode not 0, 1, 2, 4 or 8; the keys are sorted.
  KVRT_MEMBERS(AnimationCurve)

 private:
  static bool CheckRead(void* object, std::string& error);
  float EvaluateInside(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
