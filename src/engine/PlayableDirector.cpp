/*
 * Loads timelines from JSON and plays them on bound objects. FromJson validates tracks, clips and
 * markers and resolves asset names through the caller's callbacks. A director keeps one tracks_
 * entry per track index, with the bound object, cached curves and current audio clip. Step
 * advances time_, lets FireSignals send the markers passed, then has Pose bring the bound, unmuted
 * tracks to the new time; Evaluate poses without signals or audio. Signal handlers may pause, stop
 * or destroy the director, so Step checks for that before it poses.
 */
#include "engine/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/EnabledList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

namespace {
using json = nlohmann::json;

// An absent key gives the fallback, but a present value of the wrong type throws. Non-finite
// values are refused here because NaN would slip through the callers' range checks: NaN <= 0 is
// false.
double TimelineNumber(const json& j, const char* key, double fallback) {
  if (!j.contains(key)) return fallback;
  const double v = j.at(key).get<double>();
  if (!std::isfinite(v)) throw std::runtime_error(std::string(key) + " is not a finite number");
  return v;
}
std::string TimelineText(const json& j, const char* key) { return j.contains(key) ? j.at(key).get<std::string>() : ""; }

// Returns false when the clip is dropped (its asset is missing).
bool ReadTimelineClip(const json& j, TrackKind kind, const TimelineAsset::Assets& assets, const std::string& where,
                      TimelineClip& c, std::vector<std::string>* warnings) {
  c.start = TimelineNumber(j, "start", 0);
  c.duration = TimelineNumber(j, "duration", 0);
  c.clipIn = TimelineNumber(j, "clipIn", 0);
  c.displayName = TimelineText(j, "name");
  // A missing duration reads as 0 and is refused here, so each clip has to state one.
  if (c.start < 0 || c.duration <= 0 || c.clipIn < 0)
    throw std::runtime_error(where + ": clip \"" + c.displayName + "\" needs start ≥ 0, duration > 0, clipIn ≥ 0");
  auto warn = [&](const std::string& what, const std::string& name) {
    if (warnings) warnings->push_back(where + ": " + what + " \"" + name + "\" not found");
  };
  const std::string asset = TimelineText(j, kind == TrackKind::Control ? "timeline" : "clip");
  if (kind == TrackKind::Animation || kind == TrackKind::Audio) {
    // An unnamed asset is a malformed file and fails the whole load, while a name that cannot be
    // resolved only drops this clip with a warning.
    if (asset.empty()) throw std::runtime_error(where + ": clip \"" + c.displayName + "\" names no clip");
    if (kind == TrackKind::Animation) c.animation = assets.animation ? assets.animation(asset) : nullptr;
    if (kind == TrackKind::Audio) c.audio = assets.audio ? assets.audio(asset) : nullptr;
    if (!c.animation && !c.audio) {
      warn("clip", asset);
      return false;
    }
  } else if (kind == TrackKind::Control && !asset.empty()) {
    // A control clip is kept even when its timeline is not found, since Pose still uses its time
    // range to switch the bound object on and off.
    c.nested = assets.timeline ? assets.timeline(asset) : nullptr;
    if (!c.nested) warn("timeline", asset);
  }
  return true;
}
}  // namespace

// On failure returns null and fills error; on success error is left untouched. Pass null for
// warnings to ignore missing assets silently. Exceptions thrown while reading the tracks are
// turned into error text and do not reach the caller.
std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(std::string_view text, const Assets& assets, std::string& error,
                                                       std::vector<std::string>* warnings) {
  // With exceptions turned off, bad syntax comes back as a discarded value, which the next check
  // catches.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "timeline: not a JSON object";
    return nullptr;
  }
  static const std::map<std::string, TrackKind, std::less<>> kinds{
      {"Activation", TrackKind::Activation}, {"Animation", TrackKind::Animation}, {"Audio", TrackKind::Audio},
      {"Signal", TrackKind::Signal},         {"Control", TrackKind::Control},     {"Shot", TrackKind::Shot}};
  auto t = std::make_shared<TimelineAsset>();
  try {
    // Read first so that later errors can name the timeline.
    t->name = TimelineText(doc, "name");
    t->fixedDuration = TimelineNumber(doc, "duration", 0);
    if (t->fixedDuration < 0) throw std::runtime_error("duration is negative");
    if (!doc.contains("tracks") || !doc.at("tracks").is_array()) throw std::runtime_error("no tracks");
    for (const json& tj : doc.at("tracks")) {
      TimelineTrack track;
      track.name = TimelineText(tj, "name");
      auto kind = kinds.find(TimelineText(tj, "type"));
      if (track.name.empty() || kind == kinds.end())
        throw std::runtime_error("track \"" + track.name + "\" has no name or an unknown type");
      track.kind = kind->second;
      track.muted = tj.value("muted", false);
      const std::string where = "track \"" + track.name + "\"";
      if (tj.contains("clips"))
        for (const json& cj : tj.at("clips")) {
          TimelineClip c;
          // Dropped clips leave no gap, so clip indexes count the kept clips and not the entries
          // in the JSON.
          if (ReadTimelineClip(cj, track.kind, assets, where, c, warnings)) track.clips.push_back(std::move(c));
        }
      if (tj.contains("markers")) {
        if (track.kind != TrackKind::Signal) throw std::runtime_error(where + ": markers on a track that is not a signal track");
        for (const json& mj : tj.at("markers")) {
          SignalMarker m;
          m.time = TimelineNumber(mj, "time", 0);
          m.hook = TimelineText(mj, "hook");
          if (m.time < 0 || m.hook.empty()) throw std::runtime_error(where + ": a marker needs a time ≥ 0 and a hook");
          m.argument.floatParameter = static_cast<float>(TimelineNumber(mj, "float", 0));
          // Converting a double outside the range of int is undefined, so it is clamped first: 5e9
          // becomes 2000000000. Fractions are cut off, 2.9 giving 2.
          m.argument.intParameter = static_cast<int>(std::clamp(TimelineNumber(mj, "int", 0), -2.0e9, 2.0e9));
          m.argument.stringParameter = TimelineText(mj, "string");
          track.markers.push_back(std::move(m));
        }
      }
      t->tracks.push_back(std::move(track));
    }
  } catch (const std::exception& e) {
    error = std::string("timeline \"") + t->name + "\": " + e.what();
    return nullptr;
  }
  return t;
}

// A positive fixed duration wins even if clips run past it. Otherwise the latest clip end or
// marker counts, muted tracks included: a clip ending at 5 and a marker at 6 give 6. An empty
// timeline gives 0.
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
// Copies settings and bindings but not playback: time and playing state start at their defaults,
// curves are unbound and no audio clip is current. Taking over bindingsApplied_ stops the copy
// from applying the list again over bindings changed at run time.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other), playableAsset(other.playableAsset), extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode), playOnAwake(other.playOnAwake), initialTime(other.initialTime),
      bindings(other.bindings), bindingsApplied_(other.bindingsApplied_), timelineAsset_(other.timelineAsset_) {
  SetFrameEvents(0);
  for (const TrackState& t : other.tracks_) tracks_.push_back({t.binding, {}, -1});
}
// Removing itself here as well keeps All() from holding a dangling pointer.
PlayableDirector::~PlayableDirector() { EnabledList<PlayableDirector>::Remove(this); }
const std::vector<PlayableDirector*>& PlayableDirector::All() { return EnabledList<PlayableDirector>::Get(); }
void PlayableDirector::OnEnable() { EnabledList<PlayableDirector>::Add(this); }
void PlayableDirector::OnDisable() { EnabledList<PlayableDirector>::Remove(this); }
void PlayableDirector::Start() {
  ApplyBindings();
  if (playOnAwake && playableAsset) Play();
}

// Runs once, as soon as there is an asset. Later calls from Play or Evaluate therefore do not
// overwrite bindings set by code in the meantime, and swapping the asset does not apply the list
// again.
void PlayableDirector::ApplyBindings() {
  if (bindingsApplied_ || !playableAsset) return;
  bindingsApplied_ = true;
  for (const PlayableBinding& b : bindings)
    if (Object* target = b.target.get()) SetGenericBinding(b.track, target);
}

// Only grows, so bindings survive a change to a timeline with fewer tracks. Loops over tracks must
// therefore check both sizes.
void PlayableDirector::Resize() {
  const size_t n = playableAsset ? playableAsset->tracks.size() : 0;
  if (tracks_.size() < n) tracks_.resize(n);
}

// Works without an asset: binding track 4 on an empty director makes five entries, and the first
// four stay unbound.
void PlayableDirector::SetGenericBinding(int track, Object* target) {
  if (track < 0) return;
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  tracks_[static_cast<size_t>(track)].binding = target;
  // The curves were bound to the old target, and Pose compares only clip and version, so it would
  // not notice the new one.
  tracks_[static_cast<size_t>(track)].curves = {};
}

// If several tracks share the name, the first one is bound.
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

// Continues from the current time without rewinding. fresh_ makes the next Step include markers
// lying exactly on the starting time; calling this while already playing does not set it again.
void PlayableDirector::Play() {
  if (!playableAsset) return;
  ApplyBindings();
  Resize();
  if (!playing_) {
    playing_ = true;
    fresh_ = true;
    played(*this);
  }
}
// Keeps time_ and each audioClip, so that Resume can unpause the same sources.
void PlayableDirector::Pause() {
  if (!playing_) return;
  playing_ = false;
  for (TrackState& t : tracks_)
    if (auto* s = dynamic_cast<AudioSource*>(t.binding.get()); s && t.audioClip >= 0) s->Pause();
  paused(*this);
}
// Unlike Play, leaves fresh_ alone, so a marker at the paused time that has already fired is not
// sent again.
void PlayableDirector::Resume() {
  if (playing_ || !playableAsset) return;
  playing_ = true;
  for (TrackState& t : tracks_)
    if (auto* s = dynamic_cast<AudioSource*>(t.binding.get()); s && t.audioClip >= 0) s->UnPause();
  played(*this);
}
// Rewinds to initialTime without posing, so objects keep their last state. Also works on a paused
// director, but stopped is raised only if it was playing.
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

// Negative times become 0 and non-finite ones are ignored. Nothing moves until the next Evaluate
// or Step.
void PlayableDirector::SetTime(double seconds) {
  if (std::isfinite(seconds)) time_ = std::max(0.0, seconds);
}

void PlayableDirector::Evaluate() {
  ApplyBindings();
  Resize();
  const double dur = duration();
  Pose(time_, false, dur > 0 && time_ >= dur);
}

// Sends markers in the window after from, up to and including to, so adjoining steps send each one
// once: with steps 0 to 0.5 and 0.5 to 1, a marker at 0.5 fires in the first only. includeStart
// adds markers exactly at from. Order follows tracks and their lists, not time.
void PlayableDirector::FireSignals(double from, double to, bool includeStart) {
  for (size_t i = 0; i < playableAsset->tracks.size() && i < tracks_.size(); ++i) {
    const TimelineTrack& track = playableAsset->tracks[i];
    if (track.kind != TrackKind::Signal || track.muted) continue;
    auto* go = dynamic_cast<GameObject*>(tracks_[i].binding.get());
    if (!go) continue;
    // A handler may destroy the receiver, so it is held by a checked reference and tested before
    // each send.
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
    // The loop does not break at a match, so the last of several overlapping clips wins. atEnd
    // keeps a clip that finishes exactly at t active for the closing pose.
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
            // The nested director is driven from here and need not be playing. With a clip
            // starting at 2, t = 3.5 puts it at 1.5. Since it is only evaluated, its own signals
            // and audio stay silent.
            nested->playableAsset = track.clips[static_cast<size_t>(inside)].nested;
            nested->SetTime(t - track.clips[static_cast<size_t>(inside)].start);
            nested->Evaluate();
          }
        break;
      }
      case TrackKind::Animation: {
        auto* go = dynamic_cast<GameObject*>(bound);
        // Between clips nothing is written, so the object keeps the last animated pose.
        if (!go || inside < 0) break;
        const TimelineClip& c = track.clips[static_cast<size_t>(inside)];
        if (!c.animation) break;
        // Binding is repeated only when another clip takes over or the clip's version changes.
        if (state.curves.clip != c.animation.get() || state.curves.version != c.animation->version())
          state.curves.Bind(*c.animation, *go);
        state.curves.Apply(static_cast<float>(t - c.start + c.clipIn), 1.0f);
        break;
      }
      case TrackKind::Audio: {
        auto* source = dynamic_cast<AudioSource*>(bound);
        if (!source || !playingPass) break;
        // Acts only when the current clip changes; in between, the source runs on by itself. An
        // index of -1 means no clip.
        if (inside != state.audioClip) {
          if (state.audioClip >= 0) source->Stop();
          state.audioClip = inside;
          if (inside >= 0 && track.clips[static_cast<size_t>(inside)].audio) {
            const TimelineClip& c = track.clips[static_cast<size_t>(inside)];
            source->clip = c.audio.get();
            source->Play();
            // A step seldom lands exactly on the clip start, so the overshoot is skipped: start 4,
            // clipIn 1 and t = 4.25 begin at 1.25.
            source->SetTime(static_cast<float>(t - c.start + c.clipIn));
          }
        }
        break;
      }
      // Signals depend on the interval crossed, not on a single time, so FireSignals handles them.
      case TrackKind::Signal:
        break;
    }
  }
}

// Does nothing unless playing. A negative delta counts as zero.
void PlayableDirector::Step(float deltaTime) {
  if (!playing_ || !playableAsset || !std::isfinite(deltaTime)) return;
  Resize();
  // Tells after each round of signals whether a handler destroyed this director; members may be
  // read only if it still holds.
  const Ref<PlayableDirector> self(this);
  const double dur = duration();
  const double from = time_;
  const bool includeStart = std::exchange(fresh_, false);
  double to = from + std::max(0.0f, deltaTime);
  // An empty timeline in Hold mode has no end to reach, so its time just keeps growing.
  if (to < dur || (dur <= 0 && extrapolationMode == DirectorWrapMode::Hold)) {
    time_ = to;
    FireSignals(from, to, includeStart);
    if (self && playing_) Pose(time_, true);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      // Still counts as playing. The next step starts at dur with an empty window, so end markers
      // do not repeat.
      time_ = dur;
      FireSignals(from, dur, includeStart);
      if (self && playing_) Pose(dur, true, true);
      break;
    case DirectorWrapMode::Loop:
      FireSignals(from, dur, includeStart);
      if (!self || !playing_) return;
      // Carries the overshoot into the new round: with dur 4, from 3.5 and a delta of 1, time
      // becomes 0.5. Rounds skipped entirely by a long delta send no signals.
      time_ = dur > 0 ? std::fmod(to - dur, dur) : 0;
      FireSignals(0, time_, true);
      if (self && playing_) Pose(time_, true);
      break;
    case DirectorWrapMode::None:
      FireSignals(from, dur, includeStart);
      if (!self || !playing_) return;
      // Stop does not pose, so the end state must be applied before it rewinds.
      Pose(dur, true, true);
      Stop();
      break;
  }
}

}  // namespace Engine
