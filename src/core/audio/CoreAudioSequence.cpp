/*
 * Steps through None, Start, Loop and End by polling the listener's distance at each update.
 * Finish callbacks move Start on to Loop and End back to None. A new start needs None, so a
 * listener who returns during the end sound waits for its callback.
 */
#include "core/audio/CoreAudioSequence.h"

#include "core/audio/AudioRangeSeam.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/Transform.h"

void CoreAudioSequence::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  SetState(EState::None);
}

void CoreAudioSequence::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  SetState(EState::None);
  for (const auto* emitter : {&_start, &_loop, &_end})
    if (*emitter) (*emitter)->Stop();
}

void CoreAudioSequence::MUpdate() {
  ManagedBehaviour::MUpdate();
  const std::optional<Engine::Vector3> listener = AudioRangeSeam::ListenerPosition();
  if (!listener) return;
  const Engine::Vector3 offset = *listener - transform()->position();
  _inRange = offset.sqrMagnitude() <= range * range;
  if (_inRange && _currentState == EState::None) {
    const Engine::Ref<CoreAudioSequence> self(this);
    CoreAudioManager::PlaySound(_start.get(), 0, [self] {
      CoreAudioSequence* sequence = self.get();
      // The listener may have left while the start sound played; a late callback must not begin
      // the loop then.
      if (!sequence || sequence->_currentState != EState::Start) return;
      sequence->SetState(EState::Loop);
      CoreAudioManager::PlaySound(sequence->_loop.get());
    });
    SetState(EState::Start);
  } else if (!_inRange && (_currentState == EState::Start || _currentState == EState::Loop)) {
    const Engine::Ref<CoreAudioSequence> self(this);
    CoreAudioManager::PlaySound(_end.get(), 0, [self] {
      if (CoreAudioSequence* sequence = self.get()) sequence->SetState(EState::None);
    });
    SetState(EState::End);
    // The state is already End here, so a start callback run by this stop can't begin the loop.
    CoreAudioManager::StopSound(_start.get());
    CoreAudioManager::StopSound(_loop.get());
  }
}
