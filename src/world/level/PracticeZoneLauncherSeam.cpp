// The practice zones' road to the HUD's launcher control and the avatar's worn launcher.
#include "world/hideout/PracticeZoneLauncherSeam.h"

#include "actors/Avatar_Local.h"
#include "actors/InteractiveAccessoryLauncher.h"
#include "engine/GameObject.h"
#include "ui/hud/UI_HUD.h"
#include "world/level/UI_InteractiveObjectLauncher.h"

namespace {

// Looks the control up afresh on every call, so no pointer is kept beyond the HUD's life. The true
// argument takes in inactive children, so a switched-off control is still found; without a HUD the
// result is null.
UI_InteractiveObjectLauncher* HudLauncherControl() {
  UI_HUD* hud = UI_HUD::instance();
  return hud ? hud->gameObject()->GetComponentInChildren<UI_InteractiveObjectLauncher>(true) : nullptr;
}

}  // namespace

bool PracticeZoneLauncherSeam::ControlExists() { return HudLauncherControl() != nullptr; }

bool PracticeZoneLauncherSeam::LocalWearsLauncher() {
  Avatar_Local* local = Avatar_Local::instance();
  return local && InteractiveAccessoryLauncher::WornBy(local->Mesh());
}

// Sets the target before showing, so the control does not appear with an older one. Without a
// control the call does nothing.
void PracticeZoneLauncherSeam::Offer(Engine::Transform* target) {
  if (UI_InteractiveObjectLauncher* control = HudLauncherControl()) {
    control->Setup(target);
    control->Show(true);
  }
}

// Takes away one target without calling Show; hiding is left to Hide.
void PracticeZoneLauncherSeam::Withdraw(Engine::Transform* target) {
  if (UI_InteractiveObjectLauncher* control = HudLauncherControl()) control->RemoveTarget(target);
}

void PracticeZoneLauncherSeam::Hide() {
  if (UI_InteractiveObjectLauncher* control = HudLauncherControl()) control->Show(false);
}
