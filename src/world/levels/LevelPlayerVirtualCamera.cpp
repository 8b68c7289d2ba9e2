/*
 * Drives one virtual camera and reports its state to a single callback. `Setup` comes first, and
 * each later change passes through `Set`.
 */
#include "world/levels/LevelPlayerVirtualCamera.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/VirtualCamera.h"

Engine::MemberTable LevelPlayerVirtualCamera::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelPlayerVirtualCamera>("LevelPlayerVirtualCamera")
      .Field("cam", &LevelPlayerVirtualCamera::cam)
      .Field("hideOtherPlayers", &LevelPlayerVirtualCamera::hideOtherPlayers)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelPlayerVirtualCamera);

// The copy gets no callback, no recorded switches and a view that is off, so it needs its own
// `Setup`.
LevelPlayerVirtualCamera::LevelPlayerVirtualCamera(const LevelPlayerVirtualCamera& other)
    : ManagedBehaviour(other), cam(other.cam), hideOtherPlayers(other.hideOtherPlayers) {}

LevelPlayerVirtualCamera::~LevelPlayerVirtualCamera() = default;

// The callback is stored before `Set(false)`, so it is called once with false during setup, and
// `switches` gains a false entry.
void LevelPlayerVirtualCamera::Setup(std::function<void(bool)> onToggle) {
  onToggle_ = std::move(onToggle);
  if (Engine::VirtualCamera* c = cam.get()) c->SetEnabled(false);
  Set(false);
}

// Setting the same value again is still recorded and reported. The callback comes last, when flag
// and camera already agree.
void LevelPlayerVirtualCamera::Set(bool on) {
  camEnabled = on;
  switches.push_back(on);
  if (Engine::VirtualCamera* c = cam.get()) c->SetEnabled(on);
  if (onToggle_) onToggle_(on);
}
