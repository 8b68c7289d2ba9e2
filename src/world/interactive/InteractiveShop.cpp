/*
 * Tweens the shop button as the local avatar enters and leaves, and plays the matching sounds. The
 * trigger callbacks and UpdateButtonVisibility meet in PlayTween, but only the callbacks ask for
 * audio. PlayAudioEnter and PlayAudioExit share two playing flags, set by Guard and cleared by a
 * timed wait.
 */
#include "world/interactive/InteractiveShop.h"

#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "ui/framework/UIUtils.h"
#include "util/GetLayer.h"

Engine::MemberTable InteractiveShop::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveShop>("InteractiveShop")
      .Field("buttonObject", &InteractiveShop::buttonObject)
      .Field("audioEnter", &InteractiveShop::audioEnter)
      .Field("audioExit", &InteractiveShop::audioExit)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveShop);

void InteractiveShop::MStart() {
  // The reference is tested again when the wait ends, because the shop may be gone by then.
  Engine::Ref<InteractiveShop> self(this);
  OV::Waiters::WaitController::DoAfterWait(kInitDelay, [self] {
    if (self) self->_init = true;
  });
}

bool InteractiveShop::IsLocalPlayer(Engine::Collider* other) const {
  Avatar_Local* local = Avatar_Local::instance();
  // The local avatar is dereferenced untested here, so both trigger callbacks return first when
  // there is none.
  return other && other->gameObject()->layer() == GetLayer::Player() && other->gameObject() == local->gameObject();
}

void InteractiveShop::OnTriggerEnter(Engine::Collider* other) {
  if (!Avatar_Local::instance()) return;
  if (IsLocalPlayer(other) && buttonObject) PlayTween(true, true);
  _entered = true;
}

void InteractiveShop::OnTriggerExit(Engine::Collider* other) {
  if (!Avatar_Local::instance()) return;
  if (!IsLocalPlayer(other) || !buttonObject || !buttonObject->activeSelf()) return;
  // The tween must come before the flag is cleared: PlayAudioExit plays nothing unless _entered is
  // still true.
  PlayTween(false, true);
  _entered = false;
}

void InteractiveShop::UpdateButtonVisibility(bool show) {
  if (_entered) PlayTween(show, false);
}

void InteractiveShop::PlayTween(bool scaleUp, bool playAudio) {
  if (buttonObject) {
    UIUtils::PlayTweenGroup(buttonObject.get(), kButtonTweenGroup, scaleUp, false);
    Dbg::Log("#Shop# " + gameObject()->name() + (scaleUp ? " shows " : " hides ") + buttonObject->name());
  }
  if (!playAudio) return;
  if (scaleUp) PlayAudioEnter();
  else PlayAudioExit();
}

void InteractiveShop::Guard(bool& playing) {
  playing = true;
  Engine::Ref<InteractiveShop> self(this);
  // The flag is kept as a member pointer, not as the reference, so the delayed call touches the
  // shop's memory only after testing that the shop still exists.
  bool InteractiveShop::*flag = &playing == &_audioEnterPlaying ? &InteractiveShop::_audioEnterPlaying
                                                                 : &InteractiveShop::_audioExitPlaying;
  OV::Waiters::WaitController::DoAfterWait(kSoundGuard, [self, flag] {
    if (self) (*self).*flag = false;
  });
}

void InteractiveShop::PlayAudioEnter() {
  // Either flag blocks the sound: an exit sound started 0.4 s ago keeps the enter sound silent for
  // another 0.6 s.
  if (!audioEnter || _audioEnterPlaying || _audioExitPlaying || !_init) return;
  CoreAudioManager::PlayUISound(audioEnter.get());
  Guard(_audioEnterPlaying);
}

void InteractiveShop::PlayAudioExit() {
  if (!_entered || !audioExit || _audioEnterPlaying || _audioExitPlaying) return;
  CoreAudioManager::PlayUISound(audioExit.get());
  Guard(_audioExitPlaying);
}
