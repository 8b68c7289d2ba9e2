/*
 * Plays a suit's start, loop and stop sounds and replaces the level's music while the suit is
 * active. StartSuitAudio and StopSuitAudio look up the same mapping entry and must keep the same
 * split between minigame, den and other levels, so that what one mutes the other resumes.
 * PlaySuitAudio keeps one copied source per slot, while a loop that stands in for muted music goes
 * through CoreSceneMusic.
 */
#include "world/audio/SuitAudioPlayer.h"

#include "core/audio/AudioMappings.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "data/defs/LevelDef.h"
#include "core/audio/KVRTAudioManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "world/RoomManager.h"
#include "world/audio/DenMusicSeam.h"

namespace {
// A missing manager, mapping or entry gives null, which both callers take as a suit without audio.
const SuitAudioMapEntry* SuitEntry(const std::string& setDefId) {
  KVRTAudioManager* audio = KVRTAudioManager::instance();
  SuitAudioMapping* mapping = audio ? audio->suitAudioMapping.get() : nullptr;
  return mapping ? mapping->GetSuitAudio(setDefId) : nullptr;
}
}  // namespace

bool SuitAudioPlayer::isMinigame() {
  const LevelDef* level = RoomManager::currentLevelDef.get();
  if (!level) return false;
  // A PARTY level counts as a minigame only with this one def id.
  return level->levelType == ELevelType::MINIGAME || (level->defID == "29837" && level->levelType == ELevelType::PARTY);
}

bool SuitAudioPlayer::isDen() { return DenMusicSeam::InDen(); }

bool SuitAudioPlayer::StartSuitAudio(const std::string& setDefId) {
  if (!instance()) return false;
  const SuitAudioMapEntry* suit = SuitEntry(setDefId);
  if (!suit) return false;
  PlaySuitAudio(Slot::Start, suit->onStart.get());
  bool muted = false;
  // One mute flag applies per level: muteMinigameMusic in a minigame, muteMusic elsewhere. In a
  // den its music is paused before the temporary music begins.
  if (isMinigame()) {
    muted = suit->muteMinigameMusic;
  } else {
    muted = suit->muteMusic;
    if (muted && isDen()) DenMusicSeam::PauseDenMusic();
  }
  CoreAudioSource* loop = suit->onLoop.get();
  if (muted && loop) {
    Dbg::Log("#Audio# Suit " + setDefId + " plays " + loop->bundledAssetsAudioClipPath + " as temporary music");
    CoreSceneMusic::PlayTemporaryMusic(loop->bundledAssetsAudioClipPath, loop->audioMixerName, loop->outputAudioMixerGroupName);
  }
  // Needs both flags unset, not just the one for this level: a suit with muteMusic alone, started
  // in a minigame, mutes nothing and plays no loop.
  if (!suit->muteMusic && !suit->muteMinigameMusic) PlaySuitAudio(Slot::Loop, loop);
  return true;
}

void SuitAudioPlayer::StopSuitAudio(const std::string& setDefId) {
  SuitAudioPlayer* player = instance();
  if (!player) return;
  // Done before the lookup, so the start and loop copies stop even when the suit has no entry.
  for (CoreAudioSource* slot : {player->_startAudioSource.get(), player->_loopAudioSource.get()})
    if (slot) slot->Stop();
  const SuitAudioMapEntry* suit = SuitEntry(setDefId);
  if (!suit) return;
  // Mirrors StartSuitAudio: music is resumed only where the flag for this kind of level is set.
  if (isMinigame()) {
    if (suit->muteMinigameMusic) CoreSceneMusic::ResumeOriginalMusic();
  } else if (isDen()) {
    if (suit->muteMusic) DenMusicSeam::ResumeOriginalMusic();
  } else if (suit->muteMusic) {
    Dbg::Log("#Audio# Suit " + setDefId + " stops: the scene's own music resumes");
    CoreSceneMusic::ResumeOriginalMusic();
  }
  if (!suit->muteMusic && !suit->muteMinigameMusic) PlaySuitAudio(Slot::Stop, suit->onStop.get());
}

void SuitAudioPlayer::PlaySuitAudio(Slot slot, CoreAudioSource* sound) {
  SuitAudioPlayer* player = instance();
  if (!player || !sound) return;
  // A reference to the player's own member, so the assignments below update the slot itself.
  Engine::Ref<CoreAudioSource>& held = slot == Slot::Start  ? player->_startAudioSource
                                       : slot == Slot::Loop ? player->_loopAudioSource
                                                            : player->_stopAudioSource;
  // A copy is reused while the clip path stays the same; for another path the old object is
  // destroyed first, so that a slot does not pile up objects under the player.
  if (held && held->bundledAssetsAudioClipPath != sound->bundledAssetsAudioClipPath) {
    Engine::Object::Destroy(held->gameObject());
    held = nullptr;
  }
  if (!held) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*sound->gameObject(), player->transform());
    held = copy ? copy->GetComponent<CoreAudioSource>() : nullptr;
  }
  CoreAudioManager::PlaySound(held.get());
}
