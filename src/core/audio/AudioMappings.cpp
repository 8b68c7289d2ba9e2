/*
 * Answers sound look-ups from the loaded mapping tables and describes the layout of those tables
 * to the engine. The single look-ups scan the vectors directly and build no index, while the
 * GetMappings functions here build a new map on each call. The member tables pair a text key with
 * a C++ member, so the two must be kept in step when a field is added.
 */
#include "core/audio/AudioMappings.h"

#include "core/audio/CoreAudioSource.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "util/core/CoreSharedUtils.h"

// A match needs both ids and a set sound. When an animal's entry lacks the action, the scan goes
// on, so a later entry with the same animal id can still supply it.
CoreAudioSource* AvatarActionSoundMapping::GetAudioSource(const std::string& avatarDefId,
                                                          const std::string& actionDefId) const {
  for (const AvatarActionSound& animal : avatatActionSounds) {
    if (animal.avatarDefId != avatarDefId) continue;
    for (const AvatarActionSound::ActionInfo& action : animal.actionInfos)
      if (action.actionDefId == actionDefId && action.actionSound) return action.actionSound.get();
  }
  return nullptr;
}

// Copies the action lists, so changing the result leaves the asset as it was. Unlike
// GetAudioSource, a second entry for the same animal adds nothing here, because try_emplace keeps
// the first.
std::map<std::string, std::vector<AvatarActionSound::ActionInfo>> AvatarActionSoundMapping::GetMappings() const {
  std::map<std::string, std::vector<AvatarActionSound::ActionInfo>> out;
  for (const AvatarActionSound& animal : avatatActionSounds) out.try_emplace(animal.avatarDefId, animal.actionInfos);
  return out;
}

// The sound is tested before the names are compared, so an entry without a sound is passed over
// and a later one with a matching name can answer.
CoreAudioSource* AvatarSelectSoundMapping::GetAudioSource(const std::string& avatarName) const {
  for (const AvatarSelectSound& entry : avatarSelectSounds)
    if (entry.SelectSound && CoreSharedUtils::ArePackedDefNamesEqual(entry.AvatarName, avatarName))
      return entry.SelectSound.get();
  return nullptr;
}

std::map<std::string, CoreAudioSource*> AvatarSelectSoundMapping::GetMappings() const {
  std::map<std::string, CoreAudioSource*> out;
  // Keys are the names as stored, without the packed-name comparison. An entry without a sound is
  // kept as a null value, so callers must test the pointer; it also blocks a later entry with the
  // same key.
  for (const AvatarSelectSound& entry : avatarSelectSounds) out.try_emplace(entry.AvatarName, entry.SelectSound.get());
  return out;
}

// An entry whose music file is unset does not end the search, so a later duplicate id with a file
// is still found.
CoreAudioSource* DenMusicMapping::GetMusic(const std::string& denAudioDefId) const {
  for (const DenMusicMapEntry& entry : denMusicMaps)
    if (entry.musicFile && entry.denAudioDefID == denAudioDefId) return entry.musicFile.get();
  return nullptr;
}

std::map<std::string, CoreAudioSource*> DenMusicMapping::GetMappings() const {
  std::map<std::string, CoreAudioSource*> out;
  // Unset files stay in the map as null, and the first entry of a duplicate id wins even if its
  // file is unset.
  for (const DenMusicMapEntry& entry : denMusicMaps) out.try_emplace(entry.denAudioDefID, entry.musicFile.get());
  return out;
}

CoreAudioSource* StatusEffectAudioMapping::GetStatusEffectAudio(const std::string& statusEffectDefId) const {
  for (const StatusEffectAudioMapEntry& entry : statusEffectsAudioMaps)
    if (entry.oneShot && entry.statusEffectDefID == statusEffectDefId) return entry.oneShot.get();
  // Reached for an unknown id and also for a known one whose sound is unset. The result is null
  // when the base sound is unset too.
  return baseStatusEffectsAudioSource.get();
}

// Returns the whole entry, even if some of its three sounds are unset, so the caller must check
// each one. The pointer leads into suitAudioMaps and is valid only while that vector lives and is
// not resized.
const SuitAudioMapEntry* SuitAudioMapping::GetSuitAudio(const std::string& suitAudioDefId) const {
  for (const SuitAudioMapEntry& entry : suitAudioMaps)
    if (entry.suitAudioDefID == suitAudioDefId) return &entry;
  return nullptr;
}

// The text keys are independent of the C++ names: renaming a member does not change its key, and
// changing a key does not rename the member.
Engine::MemberTable AvatarActionSound::ActionInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<ActionInfo>("AvatarActionSound.ActionInfo")
      .Field("actionDefId", &ActionInfo::actionDefId)
      .Field("actionSound", &ActionInfo::actionSound)
      .Build();
}

Engine::MemberTable AvatarActionSound::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarActionSound>("AvatarActionSound")
      .Field("avatarDefId", &AvatarActionSound::avatarDefId)
      .Field("actionInfos", &AvatarActionSound::actionInfos)
      .Build();
}

// The key has the same unusual spelling as the member, and correcting only the key would change
// the name given to the engine.
Engine::MemberTable AvatarActionSoundMapping::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarActionSoundMapping>("AvatarActionSoundMapping")
      .Field("avatatActionSounds", &AvatarActionSoundMapping::avatatActionSounds)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(AvatarActionSoundMapping);

Engine::MemberTable AvatarSelectSound::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarSelectSound>("AvatarSelectSound")
      .Field("AvatarName", &AvatarSelectSound::AvatarName)
      .Field("SelectSound", &AvatarSelectSound::SelectSound)
      .Build();
}

Engine::MemberTable AvatarSelectSoundMapping::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarSelectSoundMapping>("AvatarSelectSoundMapping")
      .Field("avatarSelectSounds", &AvatarSelectSoundMapping::avatarSelectSounds)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(AvatarSelectSoundMapping);

Engine::MemberTable DenMusicMapEntry::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenMusicMapEntry>("DenMusicMapEntry")
      .Field("name", &DenMusicMapEntry::name)
      .Field("musicFile", &DenMusicMapEntry::musicFile)
      .Field("denAudioDefID", &DenMusicMapEntry::denAudioDefID)
      .Build();
}

Engine::MemberTable DenMusicMapping::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenMusicMapping>("DenMusicMapping")
      .Field("denMusicMaps", &DenMusicMapping::denMusicMaps)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(DenMusicMapping);

Engine::MemberTable StatusEffectAudioMapEntry::MakeMemberTable() {
  return Engine::MemberTableBuilder<StatusEffectAudioMapEntry>("StatusEffectAudioMapEntry")
      .Field("name", &StatusEffectAudioMapEntry::name)
      .Field("statusEffectDefID", &StatusEffectAudioMapEntry::statusEffectDefID)
      .Field("oneShot", &StatusEffectAudioMapEntry::oneShot)
      .Build();
}

Engine::MemberTable StatusEffectAudioMapping::MakeMemberTable() {
  return Engine::MemberTableBuilder<StatusEffectAudioMapping>("StatusEffectAudioMapping")
      .Field("baseStatusEffectsAudioSource", &StatusEffectAudioMapping::baseStatusEffectsAudioSource)
      .Field("statusEffectsAudioMaps", &StatusEffectAudioMapping::statusEffectsAudioMaps)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(StatusEffectAudioMapping);

Engine::MemberTable SuitAudioMapEntry::MakeMemberTable() {
  return Engine::MemberTableBuilder<SuitAudioMapEntry>("SuitAudioMapEntry")
      .Field("name", &SuitAudioMapEntry::name)
      .Field("suitAudioDefID", &SuitAudioMapEntry::suitAudioDefID)
      .Field("onStart", &SuitAudioMapEntry::onStart)
      .Field("onLoop", &SuitAudioMapEntry::onLoop)
      .Field("onStop", &SuitAudioMapEntry::onStop)
      .Field("muteMusic", &SuitAudioMapEntry::muteMusic)
      .Field("muteMinigameMusic", &SuitAudioMapEntry::muteMinigameMusic)
      .Build();
}

Engine::MemberTable SuitAudioMapping::MakeMemberTable() {
  return Engine::MemberTableBuilder<SuitAudioMapping>("SuitAudioMapping")
      .Field("suitAudioMaps", &SuitAudioMapping::suitAudioMaps)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(SuitAudioMapping);

// The body is empty because the reference to the function does the work: a linker takes an object
// file from a static library only when something in it is needed, and the registrations above then
// come along.
void LinkAudioMappingKinds() {}
