#include "world/level/LevelPlayerVirtualCamera.h"

#include "core/CoreSceneBehaviourExtensions.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/VirtualCamera.h"
#include "net/requests/FacilitatorXtHandler.h"
#include "net/requests/ModerationEnums.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/IHud.h"
// The viewpoint sets up the HUD's world touch icon it sits behind.
#include "ui/hud/UI_Touch.h"

Engine::MemberTable LevelPlayerVirtualCamera::MakeMemberTable() {
  using C = LevelPlayerVirtualCamera;
  return Engine::MemberTableBuilder<C>("LevelPlayerVirtualCamera")
      .Field("button", &C::button)
      .Field("cam", &C::cam)
      .Field("offIfEnabled", &C::offIfEnabled)
      .Field("onIfEnabled", &C::onIfEnabled)
      .Field("hideOtherPlayers", &C::hideOtherPlayers)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelPlayerVirtualCamera);

LevelPlayerVirtualCamera::LevelPlayerVirtualCamera(const LevelPlayerVirtualCamera& other)
    : ManagedBehaviour(other),
      button(other.button),
      cam(other.cam),
      offIfEnabled(other.offIfEnabled),
      onIfEnabled(other.onIfEnabled),
      hideOtherPlayers(other.hideOtherPlayers) {}

LevelPlayerVirtualCamera::~LevelPlayerVirtualCamera() = default;

// A callback handed over before the start (a machine setting its viewpoint up) is kept, so the
// start's own set-up does not drop it whatever order the two starts run in.
void LevelPlayerVirtualCamera::MStart() {
  ManagedBehaviour::MStart();
  Setup(onToggle_);
}

void LevelPlayerVirtualCamera::Setup(std::function<void(bool)> onToggle) {
  onToggle_ = std::move(onToggle);
  if (Engine::VirtualCamera* c = cam.get()) c->SetEnabled(false);
  if (UI_Touch* icon = button.get()) {
    const Engine::Ref<LevelPlayerVirtualCamera> self(this);
    icon->Setup(kIconImage, [self] {
      if (self) self->ToggleCam();
    }, false, false, false);
  }
  Set(false);
}

void LevelPlayerVirtualCamera::ToggleCam() {
  camEnabled = !camEnabled;
  Set(camEnabled);
}

// The delayed shows and hides of an earlier switch are dropped, so a quick switch after another
// (a tap within a second of the level's start) does not bring the icon back over the view.
void LevelPlayerVirtualCamera::Set(bool on) {
  OV::Waiters::WaitController::CancelWaitersWithID(OV::Waiters::WaiterID(this));
  camEnabled = on;
  if (Engine::VirtualCamera* c = cam.get()) c->SetEnabled(on);
  FacilitatorXtHandler::SetBusyStatus(on ? BusyStatus::WatchingVideo : BusyStatus::None);
  ShowAfter(on ? kLongDelay : kShortDelay, on, false);
  ShowAfter(on ? kShortDelay : kLongDelay, on, true);
  if (on) {
    Dbg::Log("#Viewpoint# " + gameObject()->name() + " on");
    if (IHud* hud = IHud::instance()) hud->TweenOut();
    const Engine::Ref<LevelPlayerVirtualCamera> self(this);
    windowOpened_ = true;
    UI_Window_Empty::OpenWindow(nullptr, [self] {
      if (self) self->OnBlankWindowClosed();
    }, hideOtherPlayers);
  } else {
    if (IHud* hud = IHud::instance()) hud->TweenIn();
    if (windowOpened_) {
      windowOpened_ = false;
      Dbg::Log("#Viewpoint# " + gameObject()->name() + " off");
      if (UI_Window_Empty::instance()) UI_Window_Empty::CloseWindow();
    }
  }
  if (onToggle_) onToggle_(on);
}

void LevelPlayerVirtualCamera::OnBlankWindowClosed() {
  if (!windowOpened_) return;
  windowOpened_ = false;
  Dbg::Log("#Viewpoint# " + gameObject()->name() + " closed");
  Set(false);
}

// The icon side (icon and `offIfEnabled`) is hidden while on; `onIfEnabled` shows while on.
void LevelPlayerVirtualCamera::ShowAfter(float seconds, bool on, bool iconSide) {
  const Engine::Ref<LevelPlayerVirtualCamera> self(this);
  CoreSceneBehaviourExtensions::DoAfterWait(this, seconds, [self, on, iconSide] {
    if (!self) return;
    if (iconSide) {
      if (UI_Touch* icon = self->button.get()) icon->gameObject()->SetActive(!on);
      for (const auto& o : self->offIfEnabled)
        if (Engine::GameObject* go = o.get()) go->SetActive(!on);
    } else {
      for (const auto& o : self->onIfEnabled)
        if (Engine::GameObject* go = o.get()) go->SetActive(on);
    }
  });
}
