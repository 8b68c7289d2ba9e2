#pragma once
// Audio on the frame clock: clips are records (frequency, samples, channels), sources keep
// voices with positions in the clip; nothing is mixed or played out. The animation pass steps
// every enabled source on an active object by the DSP clock, which advances by the runtime's
// unscaled frame time (time scale has no effect; AudioListener::SetPause freezes every source
// except those that ignore it).
//
// A source plays one main voice (Play, PlayDelayed, PlayScheduled) and any number of one-shot
// voices (PlayOneShot: each from the clip's start, overlapping, ending with the clip). Positions
// advance at `pitch` × DSP time; a voice that is waiting for its start counts as playing and
// stands at 0. `isPlaying` is true while any voice plays or waits.
//
// Clips are assets (bundles make them, a reset finds them by kind); a source holds its clip by
// handle, so a destroyed clip reads none and its voices end. A clip's sample data is loaded or
// not: a clip made with `preloadAudioData` false starts unloaded, and LoadAudioData then takes
// `loadFrames` frames of the frame clock and ends loaded, or failed with `loadFails`
// (`refuseLoad` refuses the request itself). Sources route to mixer groups
// (engine/AudioMixer.h); the listener is a component whose master volume is class-level.
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Delegate.h"

namespace Engine {

class AudioMixerGroup;

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip final : public Asset {
  KVRT_TYPE(AudioClip, Object, "Engine.AudioClip")

 public:
  AudioClip(std::string clipName, int samples, int channels, int frequency, bool preloadData = true);
  AudioClip(const AudioClip& other) = default;
  ~AudioClip() override;
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  // How a data load goes: the frames it takes, failing at its end, or refused at once.
  int loadFrames = 0;
  bool loadFails = false;
  bool refuseLoad = false;
  AudioDataLoadState loadState() const;
  // Starts loading the sample data (nothing when loaded or loading); false when refused.
  bool LoadAudioData();
  void UnloadAudioData() { state_ = AudioDataLoadState::Unloaded; }
  size_t MemorySize() const override;

 private:
  int samples_, channels_, frequency_;
  mutable AudioDataLoadState state_;
  int doneFrame_ = 0;
};
// Clips made outside the asset store (tests, tools) and shared by their users.
using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// The 3D settings of a source, kept as given.
struct AudioSpatialSettings {
  float spatialBlend = 0;  // 0 = 2D, 1 = 3D
  float minDistance = 1;
  float maxDistance = 500;
  float dopplerLevel = 1;
  float spread = 0;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  KVRT_MEMBERS(AudioSpatialSettings)
};

class AudioSettings {
 public:
  // Seconds of the DSP clock since the runtime started.
  static double dspTime();
  static void Advance(double seconds);  // the animation pass
  static void Reset();                  // a new runtime
};

enum class AudioVelocityUpdateMode { Auto = 0, Fixed = 1, Dynamic = 2 };

// The listener: a component marking where sound is heard; pause and the master volume are
// class-level, as there is one listener.
class AudioListener final : public Behaviour {
  KVRT_TYPE(AudioListener, Behaviour, "Engine.AudioListener")

 public:
  AudioListener();
  AudioListener(const AudioListener& other) = default;
  ~AudioListener() override;
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);
};

class AudioSource final : public Behaviour {
  KVRT_TYPE(AudioSource, Behaviour, "Engine.AudioSource")

 public:
  AudioSource();
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  Ref<AudioClip> clip;
  Ref<AudioMixerGroup> outputAudioMixerGroup;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  int priority = 128;
  float panStereo = 0;
  float reverbZoneMix = 1;
  AudioVelocityUpdateMode velocityUpdateMode = AudioVelocityUpdateMode::Auto;
  AudioSpatialSettings spatial;
  AnimationCurve customRolloffCurve;  // read when the roll-off mode is Custom
  KVRT_MEMBERS(AudioSource)

 public:

  void Play();
  void PlayDelayed(float seconds);
  // Starts at `dspTime` of the DSP clock (at once when that has passed).
  void PlayScheduled(double dspTime);
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  void Stop();  // every voice
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Number of voices playing or waiting, the main one included.
  int voiceCount() const;

  // Position of the main voice in seconds and in samples; setting it seeks (clamped to the clip).
  float time() const { return static_cast<float>(main_.position); }
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  // One step of the DSP clock (the animation pass calls it).
  void Step(double seconds);

  static const std::vector<AudioSource*>& All();
  // Number of sources with a voice playing or waiting (the animation pass skips all when 0).
  static int VoicedCount();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    Ref<AudioClip> clip;  // one-shots; the main voice reads `clip`
    double position = 0;
    double delay = 0;  // seconds before it starts
    float volumeScale = 1;
    bool playing = false;
  };
  bool StepVoice(Voice& v, const AudioClip* c, bool loops, double seconds) const;
  void Recount();
  bool voiced_ = false;
  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

// The sequencer kit: a clock of grid beats (a sixteenth note, 15 / BPM seconds) and sequencers
// that fire note-on and note-off as the clock passes their notes. No sound is made.
class SequencerClock final : public Behaviour {
  KVRT_TYPE(SequencerClock, Behaviour, "SequencerClock")

 public:
  SequencerClock();
  ~SequencerClock() override;
  float bpm = 120;
  bool running = false;
  double beatDuration() const { return bpm > 0 ? 15.0 / bpm : 0; }
  // Seconds of kit time (advancing only while running) and whole grid beats passed.
  double time() const { return time_; }
  double previousTime() const { return previous_; }
  long long beats() const;
  void Reset() { time_ = previous_ = 0; }
  // Puts the position at the start of grid beat `step` (-1: one beat before the first).
  void SetStep(long long step) { time_ = previous_ = static_cast<double>(step) * beatDuration(); }
  void Step(double seconds);
  static const std::vector<SequencerClock*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  double time_ = 0, previous_ = 0;
};

struct SequencerNote {
  double beat = 0;    // grid beat of the note-on
  double length = 1;  // grid beats until the note-off
  int note = 60;
  float velocity = 1;
};

class Sequencer final : public Behaviour {
  KVRT_TYPE(Sequencer, Behaviour, "Sequencer")

 public:
  Sequencer();
  ~Sequencer() override;
  Ref<SequencerClock> clock;
  // Length of the sequence in grid beats (content decides whether it repeats).
  int length = 0;
  std::vector<SequencerNote> notes;
  Delegate<void(const SequencerNote&)> noteOn;
  Delegate<void(const SequencerNote&)> noteOff;
  // Fires the notes whose on or off times lie in [previous, now) of the clock's time.
  void Step();
  static const std::vector<Sequencer*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A sampler of the sequencer kit: its key zones each name the mixer group their sound goes to
// (`outputGroupName`, looked up in the mixer `mixerName`); `outputGroup` is the group once
// routed. No sound is made.
struct SamplerKeyZone {
  std::string outputGroupName;
  Ref<AudioMixerGroup> outputGroup;
};

class Sampler final : public Behaviour {
  KVRT_TYPE(Sampler, Behaviour, "Sampler")

 public:
  Sampler();
  std::string mixerName;
  std::vector<SamplerKeyZone> keyZones;
};

}  // namespace Engine
