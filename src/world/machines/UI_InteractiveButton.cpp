/*
 * Each update works out whether the local avatar is in range and passes the answer to
 * ButtonTweenIn or ButtonTweenOut, which share one shown flag so that a steady state does not keep
 * restarting the scale tween. MStart has to run first: it picks the tween target, scales the
 * button out and binds the click to BtnClicked. Sounds pass through a second flag, which
 * ResetInitalize clears and a one-second wait sets again. Subclasses steer the result through
 * GetPosition, AllowButtonTween and BtnClicked.
 */
#include "world/machines/UI_InteractiveButton.h"

#include <utility>

#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "data/defs/AvatarDef.h"
#include "dens/DenManager.h"
#include "economy/ExpeditionManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/GetLayer.h"
#include "util/SharedUtils.h"
#include "world/FlyingUtils.h"
#include "world/PlayerCamera.h"
#include "world/SkarnCamHide.h"

using Engine::Vector3;

Engine::MemberTable UI_InteractiveButton::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButton>("UI_InteractiveButton")
      .Field("button", &UI_InteractiveButton::button)
      .Field("activationDistance", &UI_InteractiveButton::activationDistance)
      .Field("setLayers", &UI_InteractiveButton::setLayers)
      .Field("billboardButton", &UI_InteractiveButton::billboardButton)
      .Build();
}

Engine::Quaternion UI_InteractiveButton::GetRotation() { return transform()->rotation(); }
Vector3 UI_InteractiveButton::GetPosition() { return transform()->position(); }

// A mask of -1 means every layer, so a camera that draws everything is passed over although it
// includes UI3D. The first match is kept; while none is found, each call searches again.
Engine::Camera* UI_InteractiveButton::uiCam() {
  if (_uiCam) return _uiCam.get();
  const int32_t layer = GetLayer::UI3D(true);
  if (layer == 0) return nullptr;
  for (Engine::Camera* camera : Engine::Camera::allCameras())
    if (camera && (camera->cullingMask & layer) != 0 && camera->cullingMask != -1) {
      _uiCam = camera;
      break;
    }
  return _uiCam.get();
}

void UI_InteractiveButton::SetLayers() {
  if (!setLayers) return;
  if (!_panel) _panel = gameObject()->GetComponentInChildren<Engine::UIPanel>(true);
  if (Engine::UIPanel* panel = _panel.get())
    CoreSceneObjectExtensions::SetLayerRecursively(panel->gameObject(), Engine::LayerMask::NameToLayer("Default"));
}

void UI_InteractiveButton::ResetInitalize() {
  initialized = false;
  // The wait can outlast the button, so the callback holds a Ref and tests it instead of using a
  // bare this.
  const Engine::Ref<UI_InteractiveButton> self(this);
  CoreSceneBehaviourExtensions::DoAfterWait(this, 1, [self] {
    if (self) self->initialized = true;
  });
}

void UI_InteractiveButton::MStart() {
  ManagedBehaviour::MStart();
  SetLayers();
  if (!gameObject()->GetComponent<SkarnCamHide>()) gameObject()->AddComponent<SkarnCamHide>();
  // The target must be set before ButtonTweenOut below, since TweenScale does nothing without one.
  // That call passes false because _isShown is still false at first start, and the shown check
  // would otherwise leave the button at its authored size.
  if (button) _tweenTarget = button->transform();
  ButtonTweenOut(false);
  ResetInitalize();
  Engine::UIButton* widget = button ? button->GetComponent<Engine::UIButton>() : nullptr;
  // The exchange runs only when a widget exists, so a start without one leaves the flag clear and
  // a later start can still bind. Once bound, another start adds no second listener and a click
  // runs BtnClicked once.
  if (!widget || std::exchange(bound_, true)) return;
  const Engine::Ref<UI_InteractiveButton> self(this);
  widget->onClick.Add([self] {
    if (self) self->BtnClicked();
  });
}

void UI_InteractiveButton::MUpdate() {
  ManagedBehaviour::MUpdate();
  Engine::GameObject* visible = button.get();
  if (DenManager::IsCustomizing()) {
    if (visible) visible->transform()->SetLocalScale(Vector3::zero());
    // Clearing the flag makes ButtonTweenIn run again once customising ends; if it stayed set, the
    // button would remain at zero scale.
    _isShown = false;
    return;
  }
  PlayerCamera* camera = PlayerCamera::instance();
  Avatar_Local* local = Avatar_Local::instance();
  if ((camera && !camera->cachedCamera) || !local) {
    if (visible) visible->transform()->SetLocalScale(Vector3::zero());
    return;
  }
  if (visible && billboardButton)
    if (Engine::Camera* ui = uiCam()) {
      const Vector3 toward = ui->transform()->position() - visible->transform()->position();
      // A zero vector has no direction to look along, so the old rotation stays when camera and
      // button coincide.
      if (toward.sqrMagnitude() > 0) visible->transform()->SetRotation(Engine::Quaternion::LookRotation(toward));
    }
  const Vector3 p = GetPosition();
  const Vector3 a = local->transform()->position();
  Actor_Mover_World* mover = local->Mover();
  const ActorMoverState s = mover ? mover->State() : ActorMoverState::Initializing;
  ActorMesh* mesh = local->Mesh();
  const AvatarDef* def = mesh ? mesh->avatarDef().get() : nullptr;
  if (def && def->canFly() && FlyingUtils::FlightCollisionActive()) {
    _isInDistance = AllowButtonTween() && s == ActorMoverState::MoveInWorld;
  } else if (AllowButtonTween() && (s == ActorMoverState::MoveInWorld || s == ActorMoverState::TapOnly) &&
             a.y - p.y <= 5) {
    _isInDistance = Vector3::Distance(p, a) <= activationDistance;
  } else {
    _isInDistance = false;
  }
  if (_isInDistance) ButtonTweenIn();
  else ButtonTweenOut(true);
  if (visible) SharedUtils::SetActiveUI(visible, !ExpeditionManager::sailing);
}

void UI_InteractiveButton::TweenScale(float to, int32_t ease) {
  Engine::Transform* target = _tweenTarget.get();
  if (!target) return;
  const Engine::Ref<Engine::Transform> t(target);
  // Tweens are tagged with their target, so killing by that id stops an opposite tween still
  // running; otherwise both would write the scale. The new one starts from the current x scale: a
  // button caught at 0.6 on its way in shrinks from 0.6.
  Engine::TweenLibrary::Kill(Engine::TweenId(target));
  Engine::Tween::To(
      [t] {
        const float s = t ? t->localScale().x : 0.0f;
        return Engine::TweenValue{{s, 0, 0, 0}};
      },
      [t](const Engine::TweenValue& v) {
        if (t) t->SetLocalScale({v.v[0], v.v[0], v.v[0]});
      },
      Engine::TweenValue{{to, 0, 0, 0}}, 1, 0.4f)
      ->SetEase(static_cast<Engine::Ease>(ease))
      .SetId(Engine::TweenId(target));
}

void UI_InteractiveButton::ButtonTweenIn() {
  // A button that is inactive does not count as shown, so the tween in is repeated until it is
  // active again.
  if (_isShown && button && button->activeInHierarchy()) return;
  if (audioEnter && initialized) {
    CoreAudioManager::PlayUISound(audioEnter);
    _enterAudioplayed = true;
    ResetInitalize();
  }
  TweenScale(1, static_cast<int32_t>(Engine::Ease::InOutCubic));
  if (button) button->SetLayer(GetLayer::UI3D());
  _isShown = true;
}

void UI_InteractiveButton::ButtonTweenOut(bool inCheckIfShown) {
  if (inCheckIfShown && !_isShown) return;
  if (audioExit && initialized && _enterAudioplayed) {
    CoreAudioManager::PlayUISound(audioExit);
    ResetInitalize();
  }
  TweenScale(0, static_cast<int32_t>(Engine::Ease::InBack));
  _isShown = false;
}
