#pragma once
// The game's audio mapping assets: tables from a def id or an animal name to the sounds that
// belong to it (emitter templates), read from bundles as data assets and never changed. Each
// look-up scans its table in order, skips empty entries and compares exactly (the selection
// sounds match packed def names); a missing entry is none (the status effects: the base sound).
//   if (CoreAudioSource* track = mapping->GetMusic("70850")) CoreSceneMusic::OverrideSceneMusic(track);
#include <map>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"

class CoreAudioSource;

class AudioMapping : public Engine::DataAsset {
  KVRT_TYPE(AudioMapping, DataAsset, "AudioMapping")
};

struct AvatarActionSound {
  KVRT_MEMBERS(AvatarActionSound)

 public:
  struct ActionInfo {
    KVRT_MEMBERS(ActionInfo)

   public:
    std::string actionDefId;
    Engine::Ref<CoreAudioSource> actionSound;
  };
  std::string avatarDefId;
  std::vector<ActionInfo> actionInfos;
};

class AvatarActionSoundMapping final : public AudioMapping {
  KVRT_TYPE(AvatarActionSoundMapping, AudioMapping, "AvatarActionSoundMapping")
  KVRT_MEMBERS(AvatarActionSoundMapping)

 public:
  std::vector<AvatarActionSound> avatatActionSounds;
  CoreAudioSource* GetAudioSource(const std::string& avatarDefId, const std::string& actionDefId) const;
  // Animal def id -> its action list; the first entry of an animal wins.
  std::map<std::string, std::vector<AvatarActionSound::ActionInfo>> GetMappings() const;
};

struct AvatarSelectSound {
  KVRT_MEMBERS(AvatarSelectSound)

 public:
  std::string AvatarName;
  Engine::Ref<CoreAudioSource> SelectSound;
};

class AvatarSelectSoundMapping final : public AudioMapping {
  KVRT_TYPE(AvatarSelectSoundMapping, AudioMapping, "AvatarSelectSoundMapping")
  KVRT_MEMBERS(AvatarSelectSoundMapping)

 public:
  std::vector<AvatarSelectSound> avatarSelectSounds;
  CoreAudioSource* GetAudioSource(const std::string& avatarName) const;
  std::map<std::string, CoreAudioSource*> GetMappings() const;
};

struct DenMusicMapEntry {
  KVRT_MEMBERS(DenMusicMapEntry)

 public:
  std::string name;
  Engine::Ref<CoreAudioSource> musicFile;
  std::string denAudioDefID;
};

class DenMusicMapping final : public AudioMapping {
  KVRT_TYPE(DenMusicMapping, AudioMapping, "DenMusicMapping")
  KVRT_MEMBERS(DenMusicMapping)

 public:
  std::vector<DenMusicMapEntry> denMusicMaps;
  const std::vector<DenMusicMapEntry>& DenMusicMaps() const { return denMusicMaps; }
  CoreAudioSource* GetMusic(const std::string& denAudioDefId) const;
  std::map<std::string, CoreAudioSource*> GetMappings() const;
};

struct StatusEffectAudioMapEntry {
  KVRT_MEMBERS(StatusEffectAudioMapEntry)

 public:
  std::string name;
  std::string statusEffectDefID;
  Engine::Ref<CoreAudioSource> oneShot;
};

class StatusEffectAudioMapping final : public AudioMapping {
  KVRT_TYPE(StatusEffectAudioMapping, AudioMapping, "StatusEffectAudioMapping")
  KVRT_MEMBERS(StatusEffectAudioMapping)

 public:
  Engine::Ref<CoreAudioSource> baseStatusEffectsAudioSource;
  std::vector<StatusEffectAudioMapEntry> statusEffectsAudioMaps;
  CoreAudioSource* GetStatusEffectAudio(const std::string& statusEffectDefId) const;
};

struct SuitAudioMapEntry {
  KVRT_MEMBERS(SuitAudioMapEntry)

 public:
  std::string name;
  std::string suitAudioDefID;
  Engine::Ref<CoreAudioSource> onStart, onLoop, onStop;
  bool muteMusic = false;
  bool muteMinigameMusic = false;
};

class SuitAudioMapping final : public AudioMapping {
  KVRT_TYPE(SuitAudioMapping, AudioMapping, "SuitAudioMapping")
  KVRT_MEMBERS(SuitAudioMapping)

 public:
  std::vector<SuitAudioMapEntry> suitAudioMaps;
  const SuitAudioMapEntry* GetSuitAudio(const std::string& suitAudioDefId) const;
  const std::vector<SuitAudioMapEntry>& GetMappings() const { return suitAudioMaps; }
};

// Keeps the mapping kinds' bundle registration (statics of their source) linked into a program
// that loads them; the audio manager calls it before its first mapping load.
void LinkAudioMappingKinds();
