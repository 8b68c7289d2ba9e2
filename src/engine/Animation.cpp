/*
 * Plays named clips on a game object by advancing weighted states and blending them into a pose.
 * Play, CrossFade and Blend only set up states; Step then moves time and weights, fires clip
 * events, writes the pose and lastly ends finished states. states_ and bindings_ are parallel
 * lists, so an entry is added to or removed from both together. Sample writes the current pose
 * without moving time.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/EnabledList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

Animation::Animation() { SetFrameEvents(0); }
Animation::Animation(const Animation& other)
    : Behaviour(other), clip(other.clip), playAutomatically(other.playAutomatically), wrapMode(other.wrapMode) {
  SetFrameEvents(0);
  // A copy gets states of its own, with empty bindings that Write fills for its own game object.
  for (const auto& s : other.states_) {
    states_.push_back(std::make_unique<AnimationState>(*s));
    bindings_.emplace_back();
  }
}
Animation::~Animation() { EnabledList<Animation>::Remove(this); }

const std::vector<Animation*>& Animation::All() { return EnabledList<Animation>::Get(); }

void Animation::OnEnable() {
  EnabledList<Animation>::Add(this);
}
void Animation::OnDisable() { EnabledList<Animation>::Remove(this); }

void Animation::Start() {
  if (clip && !GetState(clip->name)) AddClip(clip);
  if (playAutomatically && clip) Play();
}

void Animation::AddClip(AnimationClipPtr c, std::string_view name) {
  if (!c) return;
  const std::string key = name.empty() ? c->name : std::string(name);
  // A clip added under a name in use replaces the clip but keeps the state's time, weight and
  // enabled flag.
  if (AnimationState* s = GetState(key)) {
    s->clip = std::move(c);
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name = key;
  s->clip = std::move(c);
  states_.push_back(std::move(s));
  bindings_.emplace_back();
}

void Animation::RemoveClip(std::string_view name) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->name == name) {
      states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(i));
      bindings_.erase(bindings_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

bool Animation::Play(PlayMode mode) {
  if (!clip) return false;
  if (!GetState(clip->name)) AddClip(clip);
  return Play(clip->name, mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* target = GetState(name);
  if (!target) {
    Debug::LogWarning("Animation on '" + (gameObject() ? gameObject()->name() : std::string()) + "': no clip named '" +
                          std::string(name) + "'",
                      this);
    return false;
  }
  // Unless the mode is StopAll, states on other layers keep playing.
  for (auto& s : states_)
    if (s.get() != target && (mode == PlayMode::StopAll || s->layer == target->layer)) s->enabled = false, s->time = 0;
  // A clip that is already playing carries on from its current time; Rewind or Stop has to come
  // first to restart it.
  if (!target->enabled) target->time = 0, target->fresh_ = true;
  target->enabled = true;
  target->weight = 1;
  target->fadeRate_ = 0;
  target->stopAtZero_ = false;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* target = GetState(name);
  if (!target) return;
  // The negated test also sends a NaN length to Play.
  if (!(fadeLength > 0)) {
    Play(name, mode);
    return;
  }
  for (auto& s : states_) {
    if (s.get() == target || !s->enabled || (mode != PlayMode::StopAll && s->layer != target->layer)) continue;
    s->fadeTarget_ = 0;
    // The rate is weight per second: a length of 0.25 gives 4, so a step of 0.05 moves the weight
    // by 0.2. A state at weight 0.5 therefore fades out in half the length.
    s->fadeRate_ = 1 / fadeLength;
    s->stopAtZero_ = true;
  }
  if (!target->enabled) target->time = 0, target->weight = 0, target->fresh_ = true;
  target->enabled = true;
  target->fadeTarget_ = 1;
  target->fadeRate_ = 1 / fadeLength;
  target->stopAtZero_ = false;
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
  AnimationState* target = GetState(name);
  if (!target || !std::isfinite(targetWeight)) return;
  if (!target->enabled) target->time = 0, target->weight = 0, target->fresh_ = true;
  target->enabled = true;
  target->fadeTarget_ = std::max(0.0f, targetWeight);
  target->fadeRate_ = fadeLength > 0 ? 1 / fadeLength : 0;
  // Without a positive length the weight jumps at once, as Step skips fades of rate 0.
  if (target->fadeRate_ == 0) target->weight = target->fadeTarget_;
  target->stopAtZero_ = false;
}

void Animation::Stop() {
  for (auto& s : states_) s->enabled = false, s->time = 0;
}
void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->enabled = false, s->time = 0;
}
void Animation::Rewind() {
  for (auto& s : states_) s->time = 0;
}
void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}
bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name == name) return s->enabled;
  return false;
}

WrapMode Animation::ModeOf(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
  return wrapMode;
}

namespace {
// The clip time a state's time stands for under its wrap mode.
double ClipTime(double t, double len, WrapMode mode) {
  if (len <= 0) return 0;
  // Floor keeps negative times in range as well: with length 2, time 5 gives 1 and time -0.5 gives
  // 1.5.
  if (mode == WrapMode::Loop) return t - std::floor(t / len) * len;
  if (mode == WrapMode::PingPong) {
    // With length 2, time 5 gives u = 1, while time 3 gives u = 3, which is mirrored to 1.
    const double u = t - std::floor(t / (2 * len)) * 2 * len;
    return u <= len ? u : 2 * len - u;
  }
  return std::clamp(t, 0.0, len);
}
}  // namespace

void Animation::Step(float deltaTime) {
  if (!std::isfinite(deltaTime)) return;
  const Ref<Animation> self(this);
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled) continue;
    const double len = s.length();
    const WrapMode mode = ModeOf(s);
    const double prev = s.time;
    s.time += static_cast<double>(deltaTime) * (std::isfinite(s.speed) ? s.speed : 0.0f);
    if (s.fadeRate_ > 0) {
      const float stepW = s.fadeRate_ * deltaTime;
      s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + stepW) : std::max(s.fadeTarget_, s.weight - stepW);
      if (s.weight == s.fadeTarget_) s.fadeRate_ = 0;
    }
    const bool loops = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    if (s.clip && !s.clip->events().empty() && gameObject()) {
      scratch_.clear();
      // Other modes stop at the clip's end: with length 1, a step from 0.9 to 1.1 covers 0.9 to
      // 1.0, and the next one covers 1.0 to 1.0. Playing backwards gives an empty range too.
      const double to = loops ? s.time : std::min(s.time, len);
      const bool fresh = std::exchange(s.fresh_, false);
      if (!s.clip->FireEvents(*gameObject(), std::min(prev, to), to, loops, fresh, &scratch_))
        for (const std::string& name : scratch_)
          if (std::find(unhandled_.begin(), unhandled_.end(), name) == unhandled_.end()) {
            unhandled_.push_back(name);
            Debug::LogError("Animation event '" + name + "' of clip '" + s.clip->name + "' on '" + gameObject()->name() +
                                "' has no receiver",
                            this);
          }
      // Handlers may destroy the component or remove states, which would leave s dangling. self is
      // tested first because the other tests read members; the step then ends without writing a
      // pose.
      if (!self || i >= states_.size() || states_[i].get() != &s) return;  // a handler changed the component
    }
    s.fresh_ = false;
  }
  Write();
  // States end after Write, so a finishing clip's last pose is written before its state is
  // disabled and its time returns to 0. With negative speed, time alone doesn't end a state.
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    const WrapMode mode = ModeOf(s);
    const bool ends = mode == WrapMode::Once || mode == WrapMode::Default || mode == WrapMode::Clamp;
    if ((ends && s.time >= s.length() && s.speed >= 0) || (s.stopAtZero_ && s.weight <= 0))
      s.enabled = false, s.time = 0;
  }
}

void Animation::Sample() { Write(); }

void Animation::SetClipRecords(std::vector<AnimationClipRecord> records) {
  clipRecords_ = std::move(records);
  for (const AnimationClipRecord& record : clipRecords_) {
    auto made = std::make_shared<AnimationClip>(record.name);
    made->legacy = true;
    made->wrapMode = record.wrapMode;
    for (const AnimationCurveRecord& curve : record.curves) made->SetCurve(curve.path, curve.type, curve.property, curve.curve);
    // The first record becomes the default clip if none is set, so Start can play it.
    if (!clip) clip = made;
    AddClip(made);
  }
}

void Animation::Write() {
  GameObject* go = gameObject();
  if (!go) return;
  int maxLayer = 0;
  for (const auto& s : states_) maxLayer = std::max(maxLayer, s->layer);
  for (int layer = 0; layer <= maxLayer; ++layer) {
    // The pose underneath counts as a state of weight 1 − total when the total is below 1.
    float total = 0;
    for (const auto& s : states_)
      if (s->enabled && s->layer == layer && s->clip && s->weight > 0) total += s->weight;
    float cumulative = std::max(0.0f, 1 - total);
    for (size_t i = 0; i < states_.size(); ++i) {
      AnimationState& s = *states_[i];
      if (!s.enabled || s.layer != layer || !s.clip || s.weight <= 0) continue;
      ClipBinding& b = bindings_[i];
      // Binds again after AddClip swapped the clip or the clip's version changed.
      if (b.clip != s.clip.get() || b.version != s.clip->version()) b.Bind(*s.clip, *go);
      // Each share is relative to the weight written so far. Weights 0.25 and 0.25 start
      // cumulative at 0.5 and give shares 1/3 and 1/4, which leaves 0.25 for each state and 0.5
      // for the pose underneath. Weights 1 and 1 start at 0 and give shares 1 and 1/2, an equal
      // mix.
      cumulative += s.weight;
      b.Apply(static_cast<float>(ClipTime(s.time, s.length(), ModeOf(s))), s.weight / cumulative);
    }
  }
}

}  // namespace Engine
