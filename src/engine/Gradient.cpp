/*
 * Evaluates a colour gradient from two independent key lists, one for colour and one for alpha.
 * Sampling relies on both lists being sorted by time, so SetKeys and the check after reading each
 * sort them before Evaluate uses them.
 */
#include "engine/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/MemberTableBuilder.h"

namespace Engine {

namespace {
// Times outside the keys take the nearest end value. Between keys at 0 and 0.5, t = 0.25 gives u =
// 0.5, halfway between the two values.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // Starts at 1 because t is already past the first key, and stops in range because t lies before
  // the last.
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  // Fixed mode holds the value of the later key over the whole interval, up to and including that
  // key's time.
  if (mode == GradientMode::Fixed) return get(b);
  const float span = b.time - a.time;
  const float u = span > 0 ? (t - a.time) / span : 1.0f;
  return get(a) + (get(b) - get(a)) * u;
}

// The stable sort keeps keys of equal time in their given order. Cutting comes after sorting, so
// the keys dropped are the latest in time.
template <class Key>
void SortAndCap(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (keys.size() > Gradient::kMaxKeys) keys.resize(Gradient::kMaxKeys);
}
}  // namespace

Gradient::Gradient() : colorKeys_{{Color::white(), 0}, {Color::white(), 1}}, alphaKeys_{{1, 0}, {1, 1}} {}

MemberTable GradientColorKey::MakeMemberTable() {
  return MemberTableBuilder<GradientColorKey>("Engine.GradientColorKey")
      .Field("color", &GradientColorKey::color)
      .Field("time", &GradientColorKey::time)
      .Build();
}

MemberTable GradientAlphaKey::MakeMemberTable() {
  return MemberTableBuilder<GradientAlphaKey>("Engine.GradientAlphaKey")
      .Field("alpha", &GradientAlphaKey::alpha)
      .Field("time", &GradientAlphaKey::time)
      .Build();
}

MemberTable Gradient::MakeMemberTable() {
  return MemberTableBuilder<Gradient>("Engine.Gradient")
      .Field("colorKeys", &Gradient::colorKeys_)
      .Field("alphaKeys", &Gradient::alphaKeys_)
      .Field("mode", &Gradient::mode)
      .ReadCheck(&Gradient::CheckRead)
      .Build();
}

// Stricter than SetKeys: too many keys are an error here, not cut. Both lists and the mode are
// checked before sorting, so key numbers in errors follow the order as read.
bool Gradient::CheckRead(void* object, std::string& error) {
  auto& g = *static_cast<Gradient*>(object);
  const auto times = [&](const auto& keys, const char* what) {
    if (keys.size() > kMaxKeys) {
      error = std::to_string(keys.size()) + " " + what + " keys, at most " + std::to_string(kMaxKeys);
      return false;
    }
    // The negated comparison also rejects NaN, which fails both tests.
    for (size_t i = 0; i < keys.size(); ++i)
      if (!(keys[i].time >= 0 && keys[i].time <= 1)) {
        error = std::string(what) + " key " + std::to_string(i) + ": time is not in 0..1";
        return false;
      }
    return true;
  };
  if (!times(g.colorKeys_, "colour") || !times(g.alphaKeys_, "alpha")) return false;
  if (g.mode != GradientMode::Blend && g.mode != GradientMode::Fixed) {
    error = "mode " + std::to_string(static_cast<int>(g.mode)) + " is not 0 or 1";
    return false;
  }
  SortAndCap(g.colorKeys_);
  SortAndCap(g.alphaKeys_);
  return true;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SortAndCap(colorKeys);
  SortAndCap(alphaKeys);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  // NaN would pass both end tests in Sample and, with a single key, index past the end of the
  // list.
  if (std::isnan(time)) time = 0.0f;
  Color c = Sample(colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
  // Replaces whatever alpha the colour keys carry.
  c.a = Sample(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace Engine
