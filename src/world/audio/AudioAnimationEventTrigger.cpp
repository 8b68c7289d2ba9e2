/*
 * Scans the whole trigger list for one event id without stopping at a match, so triggers that
 * share an id sound together; an entry without a sound is skipped.
 */
#include "world/audio/AudioAnimationEventTrigger.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cctype>

namespace {
bool TriggerIdMatches(const std::string& a, const std::string& b) {
  // The size test comes first because std::equal reads b for the full length of a; unsigned char
  // keeps tolower defined for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
}  // namespace

void AudioAnimationEventTrigger::PlaySound(const std::string& id) {
  for (const AudioEventTrigger& trigger : triggers)
    if (trigger.sound && TriggerIdMatches(trigger.id, id))
      CoreAudioManager::PlaySoundAtPosition(trigger.sound.get(), transform()->position(), 0);
}
