/*
 * Runs one coroutine from Start that alternates a wait with a frame-by-frame glide of the audio
 * source's pitch. Wait, length and target are drawn anew each round. The coroutine is static and
 * holds a Ref to its component, which it tests again after each yield before touching members.
 */
#include "world/audio/AudioWarper.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"

Engine::MemberTable AudioWarper::MakeMemberTable() {
  return Engine::MemberTableBuilder<AudioWarper>("AudioWarper").Field("_source", &AudioWarper::_source).Build();
}
KVRT_BUNDLE_COMPONENT(AudioWarper);

void AudioWarper::Start() {
  if (!_source) _source = gameObject()->GetComponent<Engine::AudioSource>();
  StartCoroutine(Warp(this));
}

Engine::Routine AudioWarper::Warp(Engine::Ref<AudioWarper> self) {
  while (self) {
    co_yield Engine::WaitForSeconds{self->delayBetweenWarps.Sample()};
    if (!self) co_return;
    const float duration = self->warpDuration.Sample();
    const float target = self->pitch.Sample();
    Engine::AudioSource* source = self->_source.get();
    // Without a source this round is skipped and the next wait begins; a source lost during a
    // glide ends the coroutine instead.
    if (!source) continue;
    const float start = source->pitch;
    float timer = 0;
    while (true) {
      Engine::AudioSource* now = self ? self->_source.get() : nullptr;
      if (!now) co_return;
      timer += Engine::Time::deltaTime();
      if (timer >= duration) {
        now->pitch = target;
        break;
      }
      // Linear in elapsed time: from 0.6 towards 0.2 over 1 s, the pitch is 0.4 at 0.5 s. A
      // duration of zero does not reach this division, as the test above has already ended the
      // glide.
      now->pitch = std::clamp(start + (target - start) * timer / duration, 0.0f, 1.0f);
      co_yield nullptr;
    }
  }
}
