// The preview stage's camera views, zoom sequence, lens easing and spin dizziness.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_AvatarViewer_SpinCheck.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/pets/UI_Window_PetStation.h"
#include "util/SharedUtils.h"

namespace {

using Engine::Ref;
using OV::Waiters::WaitController;
using CameraMode = UI_AvatarCustomizer::Mode;

// Switches the preview stage between its virtual cameras and watches how fast the avatar is
// turned. The view methods pick a camera and record in `camZoomedToPet` whether the view counts as
// a pet zoom, then hand over to `MoveCamera`. The zoom sequence chains delayed steps on top of
// those views. Spin triggers feed `spinCount`, which `UpdateCameraAndSpin` judges each time it
// runs while the stage is on, and eight turns in one burst lead to `PlayDizzyAnim`, which locks
// the spin scripts until a delayed `FinishDizzy`.
constexpr const char* kDizzyAnim = "Selection_Dizzy";
constexpr int32_t kDizzyTurns = 8;
constexpr float kSpinBurstSeconds = 4;
constexpr float kDizzySeconds = 2;
constexpr float kCameraMoveSeconds = 2;
constexpr float kCenterShiftWithPet = 0.22f;

// The first-play window keeps no instance yet, so its camera shortcuts never apply.
bool CameraFirstPlayOpen() { return false; }

// False without a customizer, so the pet views then fall to the second pet's cameras.
bool CameraCustomizerInPetMode() {
  const UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  return customizer && customizer->CurrentMode() == CameraMode::Pet;
}

}  // namespace

// A null target matches no camera and so switches all of them off, just as an open pet station
// does. The customizer still gets its start and completion calls in both cases.
void UI_AvatarViewer::MoveCamera(Engine::VirtualCamera* target) {
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance()) customizer->OnCameraMoveStart();
  const bool stationOpen = UI_Window_PetStation::exists;
  for (const auto& ref : cam.allCameras)
    if (Engine::VirtualCamera* camera = ref.get()) camera->SetEnabled(camera == target && !stationOpen);
  if (target && !stationOpen) {
    char x[32];
    std::snprintf(x, sizeof x, "%.2f", static_cast<double>(target->transform()->localPosition().x));
    DBG_LOG("#Stage# Camera " + target->gameObject()->name() + " at x " + x);
  } else {
    DBG_LOG(std::string("#Stage# Every camera off") + (stationOpen ? " at the pet station" : ""));
  }
  // The completion looks the customizer up again after 2 s because it may have closed or been
  // replaced by then. The wait isn't cancelled by a later move: two moves 1 s apart complete at 2
  // s and 3 s.
  WaitController::DoAfterWait(kCameraMoveSeconds, [] {
    if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance()) customizer->OnCameraMoveComplete();
  });
}

void UI_AvatarViewer::MoveToTopRight() {
  if (CameraFirstPlayOpen()) {
    if (vc_fpe_customize) vc_fpe_customize->SetActive(false);
    return;
  }
  camZoomedToPet = false;
  const ActorInfo* shown = avatarInfo.get();
  // Dinos and fantasy animals have top-centre cameras of their own, so every caller asking for the
  // top-right view, the end of the zoom sequence included, lands there for them.
  if (shown && (SharedUtils::IsDino(shown) || SharedUtils::IsFantasy(shown))) {
    MoveToTopCenter();
    return;
  }
  MoveCamera(cam.camTopRight.get());
}

void UI_AvatarViewer::MoveToTopCenter() {
  camZoomedToPet = false;
  const ActorInfo* shown = avatarInfo.get();
  if (shown && SharedUtils::IsDino(shown)) MoveCamera(cam.camTopCenter_dinos.get());
  else if (shown && SharedUtils::IsFantasy(shown)) MoveCamera(cam.camTopCenter_fantasy.get());
  else MoveCamera(cam.camTopCenter.get());
}

void UI_AvatarViewer::MoveToCenter() {
  camZoomedToPet = false;
  if (Engine::VirtualCamera* center = cam.camCenter.get()) {
    const UI_AvatarViewer* live = instance();
    // Only the primary pet shifts the view: x becomes 0.22 with its mesh on stage and 0 without,
    // while y and z keep their values. This has to precede `MoveCamera`, which logs the position.
    // `SetToCenter` skips the step and shows the camera wherever it was last put.
    const bool petShown = live && live->spawnedPetMeshPrimary;
    Engine::Vector3 at = center->transform()->localPosition();
    at.x = petShown ? kCenterShiftWithPet : 0.0f;
    center->transform()->SetLocalPosition(at);
  }
  MoveCamera(cam.camCenter.get());
}

void UI_AvatarViewer::SetToCenter() {
  camZoomedToPet = false;
  MoveCamera(cam.camCenter.get());
}

void UI_AvatarViewer::MoveToRight() {
  camZoomedToPet = false;
  MoveCamera(cam.camRight.get());
}

void UI_AvatarViewer::MoveForColor() {
  if (CameraFirstPlayOpen()) {
    if (vc_fpe_customize) vc_fpe_customize->SetActive(true);
    return;
  }
  camZoomedToPet = false;
  MoveCamera(cam.camColorMenu.get());
}

void UI_AvatarViewer::MoveToPet() {
  camZoomedToPet = true;
  // Only the mode `Pet` selects the first pet's camera; any other mode, or no customizer, gives
  // `camPet2`. `MoveToPetRename` chooses the same way.
  MoveCamera(CameraCustomizerInPetMode() ? cam.camPet.get() : cam.camPet2.get());
}

void UI_AvatarViewer::MoveToPetRename() {
  camZoomedToPet = true;
  MoveCamera(CameraCustomizerInPetMode() ? cam.camPetRename.get() : cam.camPet2Rename.get());
}

void UI_AvatarViewer::MoveToOutfit() {
  camZoomedToPet = true;
  MoveCamera(cam.camOutfits.get());
}

void UI_AvatarViewer::SetFPETargetAnimal() {
  if (vc_fpe_customize) vc_fpe_customize->SetActive(false);
}

void UI_AvatarViewer::SetFPETargetCustomize() {
  if (vc_fpe_customize) vc_fpe_customize->SetActive(true);
}

// --- the zoom sequence ---

void UI_AvatarViewer::StartActorBaseZoomSequence(ActorBase* actor, float delay, std::function<void()> action) {
  // With a delay of 2 s the action runs at 2 s, the camera returns at 3 s and `sequenceInProgress`
  // drops at 5 s, since the delay is waited out once more after the return. An actor that isn't on
  // the stage moves no camera, yet the action and the return still happen.
  sequenceInProgress = true;
  // The null test matters: an empty slot is null too, so a null actor would otherwise match it.
  if (actor && actor == spawnedAvatar.get()) {
    MoveCamera(cam.camAvatar.get());
    SetCustomizerSpinTarget(playerParent.get());
  } else if (actor && actor == spawnedPetAvatarPrimary.get()) {
    MoveCamera(cam.camPet.get());
    SetCustomizerSpinTarget(petParent.get());
  } else if (actor && actor == spawnedPetAvatarSecondary.get()) {
    MoveCamera(cam.camPet2.get());
    SetCustomizerSpinTarget(pet2Parent.get());
  }
  // The steps hold a `Ref` and test it before use, as the viewer may be gone when a wait ends.
  Ref<UI_AvatarViewer> self(this);
  WaitController::DoAfterWait(
      delay,
      [self, delay, action = std::move(action)] {
        if (action) action();
        WaitController::DoAfterWait(
            1.0f,
            [self, delay] {
              UI_AvatarViewer* viewer = self.get();
              if (!viewer) return;
              viewer->MoveToTopRight();
              viewer->SetCustomizerSpinTarget(viewer->playerParent.get());
              WaitController::DoAfterWait(
                  delay,
                  [self] {
                    if (UI_AvatarViewer* v = self.get()) v->sequenceInProgress = false;
                  },
                  OV::Waiters::WaiterID(self.get()));
            },
            OV::Waiters::WaiterID(self.get()));
      },
      OV::Waiters::WaiterID(this));
}

void UI_AvatarViewer::SetCustomizerSpinTarget(Engine::Transform* target) {
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance()) customizer->SetSpinTarget(target);
}

// --- spinning ---

void UI_AvatarViewer::UpdateCurrentSpinScripts(const std::vector<UI_SpinWithMouse*>& scripts) {
  currentSpinScripts.assign(scripts.begin(), scripts.end());
}

void UI_AvatarViewer::AddToSpinCount() {
  // Only the first turn of a burst starts the 4 s clock; later turns don't extend it.
  if (spinCount == 0) spinTimer = kSpinBurstSeconds;
  ++spinCount;
}

void UI_AvatarViewer::PlayDizzyAnim() {
  // The clip isn't started again while it is already the current one.
  if (ActorMesh* mesh = spawnedPlayer.get())
    if (mesh->CurrentAnimationName() != kDizzyAnim) mesh->PlayAnim(kDizzyAnim, true);
  Dbg::Log("#Customize# The stage avatar is dizzy");
  // Zeroing the count makes the next update return early; left at eight, it would trigger the
  // dizziness again.
  spinCount = 0;
  if (Engine::UITweener* tween = tweenToZero.get()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  // The spin scripts stop while the tween turns the avatar back to rest, and `FinishDizzy`
  // restarts them after 2 s.
  ToggleSpinScripts(false);
  Ref<UI_AvatarViewer> self(this);
  WaitController::DoAfterWait(
      kDizzySeconds,
      [self] {
        if (UI_AvatarViewer* viewer = self.get()) viewer->FinishDizzy();
      },
      OV::Waiters::WaiterID(this));
}

void UI_AvatarViewer::ToggleSpinScripts(bool on) {
  for (const auto& ref : currentSpinScripts) {
    UI_SpinWithMouse* spin = ref.get();
    if (!spin) continue;
    spin->SetEnabled(on);
    spin->speed = on ? 1.0f : 0.0f;
  }
}

void UI_AvatarViewer::UpdateCameraAndSpin(float deltaTime) {
  if (!isOn) return;
  if (Engine::Camera* camera = camViewer.get())
    camera->fieldOfView += (_desiredFOV - camera->fieldOfView) * std::clamp(deltaTime * 4.0f, 0.0f, 1.0f);
  if (theme == ThemeSelection::buddyCard || spinCount < 1) return;
  if (spinTimer > 0) {
    spinTimer -= deltaTime;
    // Expiry is tested before the turn count, so a burst whose time runs out in this update is
    // dropped even if it holds eight turns.
    if (spinTimer <= 0) {
      spinCount = 0;
      return;
    }
  }
  if (spinCount >= kDizzyTurns) PlayDizzyAnim();
}

// --- the turn counter ---

Engine::MemberTable UI_AvatarViewer_SpinCheck::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_AvatarViewer_SpinCheck>("UI_AvatarViewer_SpinCheck").Build();
}
KVRT_BUNDLE_COMPONENT(UI_AvatarViewer_SpinCheck);

void UI_AvatarViewer_SpinCheck::OnTriggerEnter(Engine::Collider*) {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  // `spinCountCheck` arms the counter. Entering disarms it and only leaving the trigger arms it
  // again, so repeated enter events without an exit count as one turn.
  if (!viewer || !viewer->spinCountCheck) return;
  viewer->AddToSpinCount();
  viewer->spinCountCheck = false;
}

void UI_AvatarViewer_SpinCheck::OnTriggerExit(Engine::Collider*) {
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->spinCountCheck = true;
}
