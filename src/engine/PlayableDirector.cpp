#include "engine/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/EnabledList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

double TimelineAsset::duration() const {
  if (fixedDuration > 0) return fixedDuration;
  double d = 0;
  for (const TimelineTrack& t : tracks) {
    for (const TimelineClip& c : t.clips) d = std::max(d, c.end());
    for (const SignalMarker& m : t.markers) d = std::max(d, m.time);
  }
  return d;
}

PlayableDirector::PlayableDirector() {
  SetFrameEvents(0);
  tracks_.reserve(8);
}
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other), playableAsset(other.playableAsset), extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode), playOnAwake(other.playOnAwake), initialTime(other.initialTime) {
  SetFrameEvents(0);
  for (const TrackState& t : other.tracks_) tracks_.push_back({t.binding, {}, -1});
}
PlayableDirector::~PlayableDirector() { EnabledList<PlayableDirector>::Remove(this); }
const std::vector<PlayableDirector*>& PlayableDirector::All() { return EnabledList<PlayableDirector>::Get(); }
void PlayableDirector::OnEnable() { EnabledList<PlayableDirector>::Add(this); }
void PlayableDirector::OnDisable() { EnabledList<PlayableDirector>::Remove(this); }
void PlayableDirector::Start() {
  if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::Resize() {
  const size_t n = playableAsset ? playableAsset->tracks.size() : 0;
  if (tracks_.size() < n) tracks_.resize(n);
}

void PlayableDirector::SetGenericBinding(int track, Object* target) {
  if (track < 0) return;
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  tracks_[static_cast<size_t>(track)].binding = target;
  tracks_[static_cast<size_t>(track)].curves = {};
}

void PlayableDirector::SetGenericBinding(std::string_view trackName, Object* target) {
  if (!playableAsset) return;
  for (size_t i = 0; i < playableAsset->tracks.size(); ++i)
    if (playableAsset->tracks[i].name == trackName) {
      SetGenericBinding(static_cast<int>(i), target);
      return;
    }
  Debug::LogWarning("PlayableDirector: no track named '" + std::string(trackName) + "'", this);
}

Object* PlayableDirector::GetGenericBinding(int track) const {
  return track >= 0 && static_cast<size_t>(track) < tracks_.size() ? tracks_[static_cast<size_t>(track)].binding.get()
                                                                     : nullptr;
}

void PlayableDirector::Play() {
  if (!playableAsset) return;
  Resize();
  if (!playing_) {
    playing_ = true;
    fresh_ = true;
    played(*this);
  }
}
void PlayableDirector::Pause() {
  if (!playing_) return;
  playing_ = false;
  for (TrackState& t : tracks_)
    if (auto* s = dynamic_cast<AudioSource*>(t.binding.get()); s && t.audioClip >= 0) s->Pause();
  paused(*this);
}
void PlayableDirector::Resume() {
  if (playing_ || !playableAsset) return;
  playing_ = true;
  for (TrackState& t : tracks_)
    if (auto* s = dynamic_cast<AudioSource*>(t.binding.get()); s && t.audioClip >= 0) s->UnPause();
  played(*this);
}
void PlayableDirector::Stop() {
  const bool was = playing_;
  playing_ = false;
  for (TrackState& t : tracks_) {
    if (auto* s = dynamic_cast<AudioSource*>(t.binding.get()); s && t.audioClip >= 0) s->Stop();
    t.audioClip = -1;
  }
  time_ = initialTime;
  if (was) stopped(*this);
}

void PlayableDirector::SetTime(double seconds) {
  if (std::isfinite(seconds)) time_ = std::max(0.0, seconds);
}

void PlayableDirector::Evaluate() {
  Resize();
  const double dur = duration();
  Pose(time_, false, dur > 0 && time_ >= dur);
}

void PlayableDirector::FireSignals(double from, double to, bool includeStart) {
  for (size_t i = 0; i < playableAsset->tracks.size() && i < tracks_.size(); ++i) {
    const TimelineTrack& track = playableAsset->tracks[i];
    if (track.kind != TrackKind::Signal || track.muted) continue;
    auto* go = dynamic_cast<GameObject*>(tracks_[i].binding.get());
    if (!go) continue;
    const Ref<GameObject> receiver(go);
    for (const SignalMarker& m : track.markers) {
      if (!((m.time > from || (includeStart && m.time == from)) && m.time <= to)) continue;
      if (!receiver) return;
      if (MessageHandlers::Send(*receiver, m.hook, m.argument) == 0)
        Debug::LogWarning("Signal '" + m.hook + "' of timeline '" + playableAsset->name + "' has no receiver on '" +
                              receiver->name() + "'",
                          this);
    }
  }
}

void PlayableDirector::Pose(double t, bool playingPass, bool atEnd) {
  if (!playableAsset) return;
  const auto& tracks = playableAsset->tracks;
  for (size_t i = 0; i < tracks.size() && i < tracks_.size(); ++i) {
    const TimelineTrack& track = tracks[i];
    TrackState& state = tracks_[i];
    Object* bound = state.binding.get();
    if (!bound || track.muted) continue;
    int inside = -1;
    for (size_t c = 0; c < track.clips.size(); ++c)
      if (track.clips[c].Contains(t) || (atEnd && t == track.clips[c].end() && track.clips[c].duration > 0))
        inside = static_cast<int>(c);
    switch (track.kind) {
      case TrackKind::Activation:
      case TrackKind::Control:
      case TrackKind::Shot: {
        auto* go = dynamic_cast<GameObject*>(bound);
        if (!go) break;
        if (go->activeSelf() != (inside >= 0)) go->SetActive(inside >= 0);
        if (track.kind == TrackKind::Control && inside >= 0 && track.clips[static_cast<size_t>(inside)].nested)
          if (auto* nested = go->GetComponent<PlayableDirector>(); nested && nested != this) {
            nested->playableAsset = track.clips[static_cast<size_t>(inside)].nested;
            nested->SetTime(t - track.clips[static_cast<size_t>(inside)].start);
            nested->Evaluate();
          }
        break;
      }
      case TrackKind::Animation: {
        auto* go = dynamic_cast<GameObject*>(bound);
        if (!go || inside < 0) break;
        const TimelineClip& c = track.clips[static_cast<size_t>(inside)];
        if (!c.animation) break;
        if (state.curves.clip != c.animation.get() || state.curves.version != c.animation->version())
          state.curves.Bind(*c.animation, *go);
        state.curves.Apply(static_cast<float>(t - c.start + c.clipIn), 1.0f);
        break;
      }
      case TrackKind::Audio: {
        auto* source = dynamic_cast<AudioSource*>(bound);
        if (!source || !playingPass) break;
        if (inside != state.audioClip) {
          if (state.audioClip >= 0) source->Stop();
          state.audioClip = inside;
          if (inside >= 0 && track.clips[static_cast<size_t>(inside)].audio) {
            const TimelineClip& c = track.clips[static_cast<size_t>(inside)];
            source->clip = c.audio;
            source->Play();
            source->SetTime(static_cast<float>(t - c.start + c.clipIn));
          }
        }
        break;
      }
      case TrackKind::Signal:
        break;
    }
  }
}

void PlayableDirector::Step(float deltaTime) {
  if (!playing_ || !playableAsset || !std::isfinite(deltaTime)) return;
  Resize();
  const Ref<PlayableDirector> self(this);
  const double dur = duration();
  const double from = time_;
  const bool includeStart = std::exchange(fresh_, false);
  double to = from + std::max(0.0f, deltaTime);
  if (to < dur || (dur <= 0 && extrapolationMode == DirectorWrapMode::Hold)) {
    time_ = to;
    FireSignals(from, to, includeStart);
    if (self && playing_) Pose(time_, true);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      time_ = dur;
      FireSignals(from, dur, includeStart);
      if (self && playing_) Pose(dur, true, true);
      break;
    case DirectorWrapMode::Loop:
      FireSignals(from, dur, includeStart);
      if (!self || !playing_) return;
      time_ = dur > 0 ? std::fmod(to - dur, dur) : 0;
      FireSignals(0, time_, true);
      if (self && playing_) Pose(time_, true);
      break;
    case DirectorWrapMode::None:
      FireSignals(from, dur, includeStart);
      if (!self || !playing_) return;
      Pose(dur, true, true);
      Stop();
      break;
  }
}

}  // namespace Engine
