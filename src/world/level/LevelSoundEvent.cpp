/*
 * Turns the avatar's distance, measured every frame, into single play requests. `MStart` settles
 * the calendar gate once, `MUpdate` detects the step from outside to inside and calls `Play`, and
 * `Play` applies the repeat option before it chooses the audio route. `activated_` belongs to one
 * approach, `played_` lasts until the component is disabled, and the local save outlives both.
 */
#include "world/level/LevelSoundEvent.h"

#include "core/CoreLocalSaveManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/CalendarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
// The sound follows the local avatar's distance.
#include "actors/Avatar_Local.h"

Engine::MemberTable LevelSoundEvent::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelSoundEvent>("LevelSoundEvent")
      .Field("playOption", &LevelSoundEvent::playOption)
      .Field("soundSource", &LevelSoundEvent::soundSource)
      .Field("useSceneMusicOverride", &LevelSoundEvent::useSceneMusicOverride)
      .Field("activationDistance", &LevelSoundEvent::activationDistance)
      .Field("calendarID", &LevelSoundEvent::calendarID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelSoundEvent);

void LevelSoundEvent::MStart() {
  ManagedBehaviour::MStart();
  if (calendarID.empty()) return;
  // An invalid ID and a failed lookup both end in null, on which the gate keeps its initial true.
  const auto calendar = BaseDef::isValidDefID(calendarID) ? CalendarChartData::GetDefWithDefID(calendarID, false) : nullptr;
  if (!calendar) {
    Dbg::LogError("Failed to find CalendarChartEnabling def " + gameObject()->name());
    return;
  }
  // Read once here: a calendar that opens or closes later does not move this gate.
  calendarAvailable_ = calendar->IsAvailable();
}

void LevelSoundEvent::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!calendarAvailable_) return;
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return;
  inRange_ = Engine::Vector3::Distance(transform()->position(), avatar->transform()->position()) <= activationDistance;
  // `activated_` limits an approach to one call: with the default distance of 10, coming to 9
  // plays, staying there does nothing, and stepping out to 11 arms it again.
  if (inRange_ && !activated_) {
    activated_ = true;
    Play();
  } else if (!inRange_) {
    activated_ = false;
  }
}

void LevelSoundEvent::MOnDisable() {
  activated_ = false;
  played_ = false;
  ManagedBehaviour::MOnDisable();
}

void LevelSoundEvent::Play() {
  CoreAudioSource* sound = soundSource.get();
  if (!sound) return;
  if (playOption == PlayOptions::OncePerSession && played_) return;
  // Events whose sources share an object name also share this save entry.
  const std::string key = sound->gameObject()->name();
  CoreLocalSaveManager& saves = CoreLocalSaveManager::instance();
  if (playOption == PlayOptions::OncePerDevice && saves.GetBool(key, true)) return;
  if (useSceneMusicOverride)
    CoreSceneMusic::PlayTemporaryMusic(sound);
  else
    CoreAudioManager::PlayUISound(sound);
  Dbg::Log("#LevelSound# " + gameObject()->name() + " plays " + key);
  if (playOption == PlayOptions::OncePerDevice) saves.SetBool(key, true, true, true);
  played_ = true;
}
