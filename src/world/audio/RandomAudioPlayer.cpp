/*
 * Chooses a sound by adding up integer weights until the sum passes a random share of the total.
 * The weighted choice uses the stored totalWeight, so SumWeights has to run again after entries
 * change. The play methods return the chosen source, and null when nothing was chosen.
 */
#include "world/audio/RandomAudioPlayer.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Random.h"

void RandomAudioPlayer::SumWeights() {
  totalWeight = 0;
  for (const RandomAudio& entry : audioSources) totalWeight += entry.weight;
}

// With weights 1 and 3 the total is 4: r = 0.2 gives 0.8 and takes the first entry, r = 0.5 gives
// 2 and takes the second. An entry without a source leaves its share to the next one that has a
// source. An r of exactly 1 finds nothing.
CoreAudioSource* RandomAudioPlayer::SampleWeighted(float r) const {
  int sum = 0;
  for (const RandomAudio& entry : audioSources) {
    sum += entry.weight;
    if (r * static_cast<float>(totalWeight) < static_cast<float>(sum) && entry.audioSource) return entry.audioSource.get();
  }
  return nullptr;
}

CoreAudioSource* RandomAudioPlayer::SampleSound() {
  // An entry without a source can be drawn here and gives null; an empty list goes on to the
  // weighted choice, which also gives null.
  if (ignoreWeights && !audioSources.empty())
    return audioSources[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(audioSources.size())))].audioSource.get();
  return SampleWeighted(Engine::Random::value());
}

CoreAudioSource* RandomAudioPlayer::Play(const Engine::Vector3& position, float delay) {
  return PlaySoundAtPosition(SampleSound(), position, delay);
}

CoreAudioSource* RandomAudioPlayer::PlayUI() { return PlayUISound(SampleSound()); }

CoreAudioSource* RandomAudioPlayer::PlaySoundAtPosition(CoreAudioSource* sound, const Engine::Vector3& position, float delay) {
  if (sound) CoreAudioManager::PlaySoundAtPosition(sound, position, delay);
  return sound;
}

CoreAudioSource* RandomAudioPlayer::PlayUISound(CoreAudioSource* sound) {
  if (sound) CoreAudioManager::PlayUISound(sound);
  return sound;
}
