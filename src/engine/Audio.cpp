/*
 * Moves voices, clip loads and sequencer notes forward in steps their caller supplies. The play
 * and stop calls set up a source's voices, Step advances or drops them, and both end in Recount,
 * which keeps the shared count of voiced sources right. The DSP clock is shared too, but only
 * PlayScheduled reads it here: Step goes by the seconds it is given. In the sequencer kit the
 * clock must step before its sequencers, as they fire from the span between its previous and
 * current time.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioMixer.h"
#include "engine/EnabledList.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

namespace {
double gDspTime = 0;
int gVoicedSources = 0;
bool gListenerPause = false;
float gListenerVolume = 1;
}  // namespace

double AudioSettings::dspTime() { return gDspTime; }
// The clock never runs backwards: zero, negative and non-finite steps leave it as it is.
void AudioSettings::Advance(double seconds) {
  if (std::isfinite(seconds) && seconds > 0) gDspTime += seconds;
}
// The voiced count is left alone, because each voiced source still alive takes itself off later;
// zeroing it here would let it fall below 0.
void AudioSettings::Reset() {
  gDspTime = 0;
  gListenerPause = false;
  gListenerVolume = 1;
}

// ---- clips ----

AudioClip::AudioClip(std::string clipName, int samples, int channels, int frequency, bool preloadData)
    : Asset(std::move(clipName)), samples_(samples > 0 ? samples : 0), channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 44100),
      state_(preloadData ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded) {}
AudioClip::~AudioClip() = default;

// A load has no step of its own: it ends when this is asked at or after its last frame, and
// `loadFails` is read then, not when the load began.
AudioDataLoadState AudioClip::loadState() const {
  if (state_ == AudioDataLoadState::Loading && Time::frameCount() >= doneFrame_)
    state_ = loadFails ? AudioDataLoadState::Failed : AudioDataLoadState::Loaded;
  return state_;
}

// Asks loadState() first so that a load already due is settled. A failed clip may try again.
// Called in frame 10 with `loadFrames` 3, it is done from frame 13; with 0, at the next question.
bool AudioClip::LoadAudioData() {
  const AudioDataLoadState now = loadState();
  if (now == AudioDataLoadState::Loaded || now == AudioDataLoadState::Loading) return true;
  if (refuseLoad) return false;
  state_ = AudioDataLoadState::Loading;
  doneFrame_ = Time::frameCount() + std::max(0, loadFrames);
  return true;
}

size_t AudioClip::MemorySize() const {
  // 16-bit samples once loaded.
  return state_ == AudioDataLoadState::Loaded ? static_cast<size_t>(samples_) * static_cast<size_t>(channels_) * 2
                                              : FixedMemorySize;
}

// ---- listener ----

AudioListener::AudioListener() { SetFrameEvents(0); }
AudioListener::~AudioListener() = default;

bool AudioListener::pause() { return gListenerPause; }
void AudioListener::SetPause(bool paused) { gListenerPause = paused; }
float AudioListener::volume() { return gListenerVolume; }
void AudioListener::SetVolume(float v) {
  // A NaN would pass through the clamp, so non-finite values keep the old volume.
  if (std::isfinite(v)) gListenerVolume = std::clamp(v, 0.0f, 1.0f);
}

// ---- sources ----

AudioSource::AudioSource() {
  SetFrameEvents(0);
  oneShots_.reserve(4);
}
// Copies the settings but no voices, pause or `voiced_`: the copy starts silent. A copied
// `voiced_` would be taken off the shared count without ever having been added.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), outputAudioMixerGroup(other.outputAudioMixerGroup), volume(other.volume),
      pitch(other.pitch), loop(other.loop), mute(other.mute), playOnAwake(other.playOnAwake),
      ignoreListenerPause(other.ignoreListenerPause), bypassEffects(other.bypassEffects),
      bypassListenerEffects(other.bypassListenerEffects), bypassReverbZones(other.bypassReverbZones),
      priority(other.priority), panStereo(other.panStereo), reverbZoneMix(other.reverbZoneMix),
      velocityUpdateMode(other.velocityUpdateMode), spatial(other.spatial),
      customRolloffCurve(other.customRolloffCurve) {
  SetFrameEvents(0);
}
AudioSource::~AudioSource() {
  EnabledList<AudioSource>::Remove(this);
  if (voiced_) --gVoicedSources;
}
int AudioSource::VoicedCount() { return gVoicedSources; }
// Must follow every change to the voices. It touches the shared count only when the source turns
// voiced or silent, so several voices count once; a paused source stays counted.
void AudioSource::Recount() {
  const bool now = main_.playing || !oneShots_.empty();
  if (now == voiced_) return;
  voiced_ = now;
  gVoicedSources += now ? 1 : -1;
}
const std::vector<AudioSource*>& AudioSource::All() { return EnabledList<AudioSource>::Get(); }
void AudioSource::OnEnable() { EnabledList<AudioSource>::Add(this); }
void AudioSource::OnDisable() { EnabledList<AudioSource>::Remove(this); }
void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Play() { PlayDelayed(0); }

// Restarts the main voice from 0 and lifts a pause, while one-shots go on. Without a clip the main
// voice just ends.
void AudioSource::PlayDelayed(float seconds) {
  main_ = {};
  main_.playing = static_cast<bool>(clip);
  main_.delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  paused_ = false;
  Recount();
}

void AudioSource::PlayScheduled(double dspTime) {
  PlayDelayed(std::isfinite(dspTime) ? static_cast<float>(std::max(0.0, dspTime - AudioSettings::dspTime())) : 0.0f);
}

// Does not lift a pause: on a paused source the new voice stands still until UnPause or Play.
void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogWarning("PlayOneShot was called with no clip", this);
    return;
  }
  Voice v;
  v.playing = true;
  v.volumeScale = std::isfinite(volumeScale) ? volumeScale : 1.0f;
  v.clip = oneShot;
  oneShots_.push_back(std::move(v));
  Recount();
}

void AudioSource::Stop() {
  main_ = {};
  oneShots_.clear();
  paused_ = false;
  Recount();
}
void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (main_.playing || !oneShots_.empty()); }
int AudioSource::voiceCount() const { return (main_.playing ? 1 : 0) + static_cast<int>(oneShots_.size()); }

// Seek after Play, since Play puts the position back to 0.
void AudioSource::SetTime(float seconds) {
  if (!clip || !std::isfinite(seconds)) return;
  main_.position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->length()));
}
int AudioSource::timeSamples() const {
  return clip ? static_cast<int>(main_.position * clip->frequency()) : 0;
}
void AudioSource::SetTimeSamples(int samples) {
  if (!clip) return;
  main_.position = static_cast<double>(std::clamp(samples, 0, clip->samples())) / clip->frequency();
}

// Returns false when the voice has ended, and the caller drops it.
bool AudioSource::StepVoice(Voice& v, const AudioClip* c, bool loops, double seconds) const {
  if (!v.playing || !c) return false;
  if (v.delay > 0) {
    v.delay -= seconds;
    if (v.delay > 0) return true;
    // The part of the step left after the wait is played: a delay of 0.3 and a step of 0.5 give
    // 0.2 seconds of sound.
    seconds = -v.delay;
    v.delay = 0;
  }
  // Only the size of the pitch counts, so a negative one also moves forward; 0 or a non-finite one
  // holds the voice in place, still playing.
  const double rate = std::isfinite(pitch) ? std::fabs(static_cast<double>(pitch)) : 0.0;
  v.position += seconds * rate;
  const double len = c->length();
  if (v.position < len) return true;
  if (loops && len > 0) {
    // Keeps the overshoot, so loops don't drift: 2.3 in a clip of 2 seconds goes on at 0.3. The
    // length check above keeps an empty clip from dividing by zero, so it ends even when looping.
    v.position = std::fmod(v.position, len);
    return true;
  }
  v.position = 0;
  return false;
}

void AudioSource::Step(double seconds) {
  if (paused_ || (AudioListener::pause() && !ignoreListenerPause)) return;
  if (main_.playing && !StepVoice(main_, clip.get(), loop, seconds)) main_ = {};
  // Closes the gaps in place, keeping the order of the voices that go on.
  size_t kept = 0;
  for (size_t i = 0; i < oneShots_.size(); ++i)
    if (StepVoice(oneShots_[i], oneShots_[i].clip.get(), false, seconds)) {
      if (kept != i) oneShots_[kept] = std::move(oneShots_[i]);
      ++kept;
    }
  oneShots_.resize(kept);
  Recount();
}

// ---- sequencer kit ----

SequencerClock::SequencerClock() { SetFrameEvents(0); }
SequencerClock::~SequencerClock() { EnabledList<SequencerClock>::Remove(this); }
const std::vector<SequencerClock*>& SequencerClock::All() { return EnabledList<SequencerClock>::Get(); }
void SequencerClock::OnEnable() { EnabledList<SequencerClock>::Add(this); }
void SequencerClock::OnDisable() { EnabledList<SequencerClock>::Remove(this); }

// The small addend lifts a quotient such as 2.9999999999, left by rounding, to beat 3. Floor keeps
// times before the start negative: half a beat early is -1, not 0.
long long SequencerClock::beats() const {
  const double beat = beatDuration();
  return beat > 0 ? static_cast<long long>(std::floor(time_ / beat + 1e-9)) : 0;
}

void SequencerClock::Step(double seconds) {
  // Set even while stopped, so the span becomes empty and sequencers don't fire the last notes
  // again.
  previous_ = time_;
  if (running && std::isfinite(seconds) && seconds > 0) time_ += seconds;
}

Sequencer::Sequencer() { SetFrameEvents(0); }
Sequencer::~Sequencer() { EnabledList<Sequencer>::Remove(this); }
const std::vector<Sequencer*>& Sequencer::All() { return EnabledList<Sequencer>::Get(); }
void Sequencer::OnEnable() { EnabledList<Sequencer>::Add(this); }
void Sequencer::OnDisable() { EnabledList<Sequencer>::Remove(this); }

Sampler::Sampler() { SetFrameEvents(0); }

void Sequencer::Step() {
  SequencerClock* c = clock.get();
  if (!c) return;
  const double from = c->previousTime(), to = c->time(), beat = c->beatDuration();
  if (!(to > from) || beat <= 0) return;
  for (size_t i = 0; i < notes.size(); ++i) {
    const SequencerNote n = notes[i];  // a listener may change the list
    const double on = n.beat * beat, off = (n.beat + n.length) * beat;
    if (on >= from && on < to) noteOn(n);
    if (off >= from && off < to) noteOff(n);
  }
}

}  // namespace Engine
