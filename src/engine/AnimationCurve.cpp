/*
 * Holds a curve's keys in strictly rising time order and evaluates the curve between and beyond
 * them. Whole key lists are sorted and stripped of duplicate times, and single keys are inserted
 * at their place, so evaluation can find a segment by binary search and divide by its duration. A
 * time outside the keys is first wrapped or left to hold the end value; the segment is then a
 * step, a Hermite cubic or a weighted Bézier. Curves filled through the member table go through a
 * check that restores the same order.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"

namespace Engine {

namespace {
bool WeightedOut(const Keyframe& k) {
  return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}
bool WeightedIn(const Keyframe& k) {
  return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}

// Tangents are slopes per unit of time, so they are scaled by the segment's duration. From (0, 0)
// to (2, 4) with zero tangents, t = 1 gives 2; an out tangent of 2 on the first key adds 0.125 ×
// 4, giving 2.5. The key times must differ.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  const float dt = b.time - a.time;
  const float u = (t - a.time) / dt;
  const float u2 = u * u, u3 = u2 * u;
  const float m0 = a.outTangent * dt, m1 = b.inTangent * dt;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
}

float Bezier(float p0, float p1, float p2, float p3, float s) {
  const float r = 1.0f - s;
  return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// A weighted segment: a cubic Bézier in (time, value) whose handles span the weights' share of
// the segment; the curve's parameter for `t` is found by bisection on the (monotone) time.
float Weighted(const Keyframe& a, const Keyframe& b, float t) {
  const float dt = b.time - a.time;
  // An unweighted side uses a third, the handle length at which a Bézier equals the Hermite form.
  // Clamping to 0..1 keeps both handles inside the segment, which makes time monotone as the
  // bisection needs.
  const float wa = WeightedOut(a) ? Mathf::Clamp(a.outWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
  const float wb = WeightedIn(b) ? Mathf::Clamp(b.inWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
  const float x0 = a.time, x1 = a.time + wa * dt, x2 = b.time - wb * dt, x3 = b.time;
  const float y0 = a.value, y1 = a.value + wa * dt * a.outTangent, y2 = b.value - wb * dt * b.inTangent, y3 = b.value;
  // The first guess is the linear share of the segment, already exact when both weights are a
  // third.
  float lo = 0, hi = 1, s = (t - a.time) / dt;
  for (int i = 0; i < 40; ++i) {
    const float x = Bezier(x0, x1, x2, x3, s);
    // The tolerance grows with the size of the time, as float precision gets coarser; the 40
    // rounds bound the loop where it is not reached.
    if (std::fabs(x - t) < 1e-7f * Mathf::Max(1.0f, std::fabs(t))) break;
    (x < t ? lo : hi) = s;
    s = (lo + hi) * 0.5f;
  }
  return Bezier(y0, y1, y2, y3, s);
}

// Default and Once count as clamping here too: outside the keys they hold the end value.
bool IsClampMode(WrapMode m) { return m != WrapMode::Loop && m != WrapMode::PingPong; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return AnimationCurve({{t0, v}, {t1, v}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so a single key with the first value remains.
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  const float slope = (v1 - v0) / (t1 - t0);
  // Only the two inner tangents shape the segment. From (0, 1) to (2, 5) both are 2, giving 3 at
  // time 1.
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  return AnimationCurve({{t0, v0}, {t1, v1}});
}

bool AnimationCurve::ValidateKeys(std::vector<Keyframe>& keys, std::string& error) {
  // NaN is ruled out before sorting because it has no place in the order the sort relies on.
  // Infinite tangents pass, since they mark steps. The first bad key ends the check, with the keys
  // still in their given order.
  for (size_t i = 0; i < keys.size(); ++i) {
    const Keyframe& k = keys[i];
    const char* bad = std::isnan(k.time)         ? "time"
                      : std::isnan(k.value)      ? "value"
                      : std::isnan(k.inTangent)  ? "in tangent"
                      : std::isnan(k.outTangent) ? "out tangent"
                      : std::isnan(k.inWeight)   ? "in weight"
                      : std::isnan(k.outWeight)  ? "out weight"
                                                 : nullptr;
    if (bad) {
      error = "key " + std::to_string(i) + ": " + bad + " is NaN";
      return false;
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Being stable, the sort lets the first of several keys at one time win: (1, 5), (0, 0), (1, 9)
  // becomes (0, 0), (1, 5).
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  keys_ = std::move(keys);
}

MemberTable Keyframe::MakeMemberTable() {
  return MemberTableBuilder<Keyframe>("Engine.Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent)
      .Field("inWeight", &Keyframe::inWeight)
      .Field("outWeight", &Keyframe::outWeight)
      .Field("weightedMode", &Keyframe::weightedMode)
      .Build();
}

MemberTable AnimationCurve::MakeMemberTable() {
  // The "keys" field is bound directly to keys_, bypassing SetKeys, so CheckRead has to restore
  // the order and uniqueness of the times.
  return MemberTableBuilder<AnimationCurve>("Engine.AnimationCurve")
      .Field("keys", &AnimationCurve::keys_)
      .Field("preWrapMode", &AnimationCurve::preWrapMode)
      .Field("postWrapMode", &AnimationCurve::postWrapMode)
      .ReadCheck(&AnimationCurve::CheckRead)
      .Build();
}

bool AnimationCurve::CheckRead(void* object, std::string& error) {
  auto& curve = *static_cast<AnimationCurve*>(object);
  for (size_t i = 0; i < curve.keys_.size(); ++i) {
    // Enum fields may hold any number after reading, so they are compared as integers.
    const int mode = static_cast<int>(curve.keys_[i].weightedMode);
    if (mode < 0 || mode > 3) {
      error = "key " + std::to_string(i) + ": weighted mode " + std::to_string(mode) + " is not 0..3";
      return false;
    }
  }
  for (const WrapMode w : {curve.preWrapMode, curve.postWrapMode}) {
    const int mode = static_cast<int>(w);
    if (mode != 0 && mode != 1 && mode != 2 && mode != 4 && mode != 8) {
      error = "wrap mode " + std::to_string(mode) + " is not 0, 1, 2, 4 or 8";
      return false;
    }
  }
  std::vector<Keyframe> keys = std::move(curve.keys_);
  const bool valid = ValidateKeys(keys, error);
  // Puts the keys back even when validation failed, and drops duplicate times, which ValidateKeys
  // leaves in.
  curve.SetKeys(std::move(keys));
  return valid;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  // A taken time is refused and the existing key stays.
  if (at != keys_.end() && at->time == key.time) return -1;
  // Computed before the insert, which may invalidate the iterator.
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  const Keyframe old = keys_[static_cast<size_t>(index)];
  // Removed first, so that the key's own old time does not count as taken. With keys at 0, 1 and
  // 2, moving the first to 1.5 returns index 1. If another key holds the new time, the old key
  // goes back and the result is -1.
  RemoveKey(index);
  const int placed = AddKey(key);
  if (placed < 0) AddKey(old);
  return placed;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= length() || length() < 2) return;
  const auto i = static_cast<size_t>(index);
  Keyframe& k = keys_[i];
  auto slope = [](const Keyframe& a, const Keyframe& b) { return (b.value - a.value) / (b.time - a.time); };
  // An end key has one neighbour, whose slope serves for both sides.
  const float in = i > 0 ? slope(keys_[i - 1], k) : slope(k, keys_[i + 1]);
  const float out = i + 1 < keys_.size() ? slope(k, keys_[i + 1]) : in;
  // Weight 0 averages the slopes, 1 takes only the incoming one and -1 only the outgoing one.
  // Slopes 1 and 3 give 2 at weight 0 and 1.5 at weight 0.5.
  const float t = ((1.0f + weight) * in + (1.0f - weight) * out) * 0.5f;
  k.inTangent = k.outTangent = t;
}

float AnimationCurve::EvaluateInside(float time) const {
  // Finds the first key after `time`, so a time exactly on a key belongs to the segment starting
  // there. Times before the first or from the last key on get that end's value, which is how
  // clamping works.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // An infinite tangent on either side holds the first value until the next key. This must precede
  // the cubic forms, where infinity times zero would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  if (WeightedOut(a) || WeightedIn(b)) return Weighted(a, b, time);
  return Hermite(a, b, time);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  const float start = keys_.front().time, end = keys_.back().time, span = end - start;
  // The comparisons are strict, so a looping curve still yields its last value exactly at its end.
  const WrapMode mode = time < start ? preWrapMode : (time > end ? postWrapMode : WrapMode::Clamp);
  if (!IsClampMode(mode)) {
    // With keys from 1 to 3, time 3.5 maps to 1.5 under Loop and to 2.5 under PingPong. The span
    // is above zero because key times are distinct.
    time = start + (mode == WrapMode::Loop ? Mathf::Repeat(time - start, span) : Mathf::PingPong(time - start, span));
  }
  return EvaluateInside(time);
}

}  // namespace Engine
