/*
 * Chooses which clip path an emitter plays next. Initialize finds the emitter on the same object,
 * gives it the first clip's path and registers a play listener. That listener runs once a play has
 * taken its path, so ChooseRandomClip sets the path for the play after it. Recent picks are kept
 * as indices into _sounds, so they mean something only for the set they were drawn from.
 */
#include "core/audio/CoreAudioRandom.h"

#include <algorithm>

#include "core/audio/CoreAudioEvent.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

CoreAudioRandom::CoreAudioRandom() = default;
// The copy shares the clip list, but starts without emitter, history or registration, so its own
// Initialize sets these up.
CoreAudioRandom::CoreAudioRandom(const CoreAudioRandom& other)
    : ManagedBehaviour(other), avoidLast(other.avoidLast), _sounds(other._sounds) {}
CoreAudioRandom::~CoreAudioRandom() = default;

void CoreAudioRandom::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  Initialize();
}

void CoreAudioRandom::CleanupSounds() {
  if (!_sounds) return;
  auto& list = *_sounds;
  // Walks backwards so that an erase doesn't shift entries still to be visited.
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void CoreAudioRandom::Initialize() {
  _audioSource = gameObject()->GetComponent<CoreAudioSource>();
  CleanupSounds();
  CoreAudioSource* emitter = _audioSource.get();
  if (!emitter || !_sounds || _sounds->empty()) return;
  emitter->bundledAssetsAudioClipPath = _sounds->front()->bundledAssetsAudioClipPath;
  for (const auto& sound : *_sounds)
    if (!sound->bundledAssetsAudioClipPath.empty()) sound->LoadData(gameObject());
  if (!_clipsToAvoid) {
    // Three clips with avoidLast 5 give a limit of 2, which leaves one index free to draw. A
    // single clip gives 0, so nothing is avoided.
    _clampedAvoidLast = std::min(avoidLast, static_cast<int>(_sounds->size()) - 1);
    _clipsToAvoid = std::make_unique<std::deque<int>>();
  }
  // One chooser per emitter: a second registration would draw again at every play.
  if (registered_) return;
  registered_ = true;
  const Engine::Ref<CoreAudioRandom> self(this);
  emitter->AddOnPlayListener([self](CoreAudioSource* played) {
    if (CoreAudioRandom* random = self.get()) random->ChooseRandomClip(played);
  });
}

void CoreAudioRandom::ChooseRandomClip(CoreAudioSource* emitter) {
  if (!_sounds) {
    Dbg::LogError("_sounds is NULL", this);
    return;
  }
  if (_sounds->empty()) {
    Dbg::LogError("_sounds.Count: " + std::to_string(_sounds->size()), this);
    return;
  }
  if (!emitter) {
    Dbg::LogError("ChooseRandomClip called with null CoreAudioSource.", this);
    return;
  }
  const int count = static_cast<int>(_sounds->size());
  int index = Engine::Random::Range(0, count);
  if (_clipsToAvoid)
    while (std::find(_clipsToAvoid->begin(), _clipsToAvoid->end(), index) != _clipsToAvoid->end())
      index = Engine::Random::Range(0, count);
  emitter->bundledAssetsAudioClipPath = (*_sounds)[static_cast<size_t>(index)]->bundledAssetsAudioClipPath;
  if (_clampedAvoidLast >= 1 && _clipsToAvoid) {
    // The oldest pick leaves first: with a limit of 2 and history 0, 2, picking 1 leaves 2, 1.
    if (static_cast<int>(_clipsToAvoid->size()) >= _clampedAvoidLast) _clipsToAvoid->pop_front();
    _clipsToAvoid->push_back(index);
  }
}

void CoreAudioRandom::Reset(std::vector<std::shared_ptr<CoreAudioClip>> clips) {
  _sounds = std::make_shared<std::vector<std::shared_ptr<CoreAudioClip>>>(std::move(clips));
  CleanupSounds();
  // The choices to avoid belong to the old set: kept, a smaller set could have none left to draw.
  _clipsToAvoid.reset();
  Initialize();
}

void CoreAudioRandom::CopyFromTemplate(CoreAudioRandom* audioTemplate) {
  if (!audioTemplate) return;
  if (audioTemplate->_sounds) {
    // The list is shared, so the clean-up also erases null entries from the template's set.
    _sounds = audioTemplate->_sounds;
    CleanupSounds();
  }
  avoidLast = audioTemplate->avoidLast;
  Initialize();
}
