#pragma once
// Shakes the level while `earthquakeOn` is set: the first frame with the switch on starts a
// quake (start sound, the loop 1.3 s later, the timer at `duration`, a camera impulse of gain
// `magnitude` at frequency gain 10 from `impulseSource`, and 4 s later the level's mesh effects
// and camera effect "52725"); the first frame with it off, or the timer running out, stops it
// (end sound, the impulse fired once more with both gains 0, the effects off at once) and clears
// the switch. The live virtual camera of the player camera gets an impulse listener when it has
// none. A quake stopped before its loop began plays no loop.
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class ImpulseSource;
}
namespace OV::Waiters {
class TimeWaiter;
}
class CoreAudioSource;
class MeshFX;

class LevelEarthquake : public ManagedBehaviour {
  KVRT_TYPE(LevelEarthquake, ManagedBehaviour, "LevelEarthquake")
  KVRT_MEMBERS(LevelEarthquake)

 public:
  static constexpr const char* kCameraFXBundleID = "52725";
  static constexpr float kEffectsDelaySeconds = 4.0f;
  static constexpr float kLoopDelaySeconds = 1.3f;
  static constexpr float kFrequencyGain = 10.0f;

  LevelEarthquake() = default;
  LevelEarthquake(const LevelEarthquake& other)
      : ManagedBehaviour(other),
        magnitude(other.magnitude),
        earthquakeOn(other.earthquakeOn),
        impulseSource(other.impulseSource),
        audioEarthquakeStart(other.audioEarthquakeStart),
        audioEarthquakeLoop(other.audioEarthquakeLoop),
        audioEarthquakeEnd(other.audioEarthquakeEnd),
        duration(other.duration) {}

  float magnitude = 0.008f;
  bool earthquakeOn = false;
  Engine::Ref<Engine::ImpulseSource> impulseSource;
  Engine::Ref<CoreAudioSource> audioEarthquakeStart, audioEarthquakeLoop, audioEarthquakeEnd;
  float duration = 10.0f;

  float EarthquakeDuration() const { return earthquakeTimer_; }
  void SetEarthquakeDuration(float seconds) { earthquakeTimer_ = seconds; }
  bool quaking() const { return quaking_; }
  CoreAudioSource* currentSound() const { return currentSound_.get(); }

  void MStart() override;
  void MUpdate() override;

 private:
  void SetQuake(bool on);
  void SwitchEffects(bool on);
  void PlayEarthquakeSound(CoreAudioSource* sound);

  bool quaking_ = false;
  float earthquakeTimer_ = 0;
  std::vector<Engine::Ref<MeshFX>> levelEffects_;  // the scene's mesh effects, found at start
  Engine::Ref<CoreAudioSource> currentSound_;
  std::shared_ptr<OV::Waiters::TimeWaiter> loopWaiter_;
};
