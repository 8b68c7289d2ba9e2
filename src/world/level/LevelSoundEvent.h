#pragma once
// Plays a sound when the local avatar comes within `activationDistance`: always, once per visit
// (OncePerSession: until the component is disabled) or once per user on this device
// (OncePerDevice: the local save under the sound source's name, per user). As scene music
// (replacing the level's music for a while) with `useSceneMusicOverride`, else through the shared
// UI source. With `calendarID` it plays only while that calendar is available; a calendar that
// cannot be found is logged and gates nothing.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;

class LevelSoundEvent : public ManagedBehaviour {
  KVRT_TYPE(LevelSoundEvent, ManagedBehaviour, "LevelSoundEvent")
  KVRT_MEMBERS(LevelSoundEvent)

 public:
  enum class PlayOptions : int32_t { Always = 0, OncePerSession = 1, OncePerDevice = 2 };

  LevelSoundEvent() = default;
  LevelSoundEvent(const LevelSoundEvent& other)
      : ManagedBehaviour(other),
        playOption(other.playOption),
        soundSource(other.soundSource),
        useSceneMusicOverride(other.useSceneMusicOverride),
        activationDistance(other.activationDistance),
        calendarID(other.calendarID) {}

  PlayOptions playOption = PlayOptions::Always;
  Engine::Ref<CoreAudioSource> soundSource;
  bool useSceneMusicOverride = false;
  float activationDistance = 10;
  std::string calendarID;

  bool inRange() const { return inRange_; }
  bool played() const { return played_; }
  bool calendarAvailable() const { return calendarAvailable_; }
  void Play();

  void MStart() override;
  void MUpdate() override;
  void MOnDisable() override;

 private:
  bool inRange_ = false;
  bool activated_ = false;
  bool played_ = false;
  bool calendarAvailable_ = true;
};
