/*
 * Plays a short ride when its button is clicked: a template is instantiated, its clip runs, and
 * the local avatar is carried along on the node found by "attach". StartAction sets this up,
 * MUpdate holds the avatar to the node while the clip plays, and EndAction puts everything back
 * and disables the gate. m_inAction spans the whole ride and blocks further clicks.
 */
#include "world/interactive/UI_ButtonLoadInteractive.h"

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/CoreTransformExtensions.h"
#include "world/interactive/InteractiveGate.h"

Engine::MemberTable UI_ButtonLoadInteractive::MakeMemberTable() {
  using C = UI_ButtonLoadInteractive;
  return Engine::MemberTableBuilder<C>("UI_ButtonLoadInteractive")
      .Field("m_interactiveGate", &C::m_interactiveGate)
      .Field("m_action", &C::m_action)
      .Field("actionTemplate", &C::actionTemplate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_ButtonLoadInteractive);

void UI_ButtonLoadInteractive::MAwake() {
  // The scene binds the button's click to onClick.
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>()) {
    // The handler holds a reference and tests it, so a click after this component is gone does
    // nothing.
    const Engine::Ref<UI_ButtonLoadInteractive> self(this);
    button->onClick.Add([self] {
      if (self) self->onClick();
    });
  }
}

void UI_ButtonLoadInteractive::onClick() {
  if (!m_inAction) StartAction();
}

void UI_ButtonLoadInteractive::StartAction() {
  m_inAction = true;
  Avatar_Local* local = Avatar_Local::instance();
  if (local)
    if (Actor_Mover_World* mover = local->Mover()) mover->SetEnabled(false);
  m_instancedObject = actionTemplate ? Engine::GameObject::Instantiate(*actionTemplate) : nullptr;
  // Must be read before MUpdate first hangs the avatar under the node, or the way back would be
  // lost.
  m_priorParent = local ? local->transform()->parent() : nullptr;
  if (!m_instancedObject) return;
  m_instancedObject->SetActive(true);
  m_follow = CoreTransformExtensions::FindChildByName(m_instancedObject->transform(), "attach");
  m_animComponent = m_instancedObject->GetComponent<Engine::Animation>();
  if (Engine::Animation* animation = m_animComponent.get()) {
    // The default clip's state is preferred; without a default clip the first state is played.
    Engine::AnimationState* state = animation->clip ? animation->GetState(animation->clip->name) : animation->FirstState();
    if (state) {
      state->time = 0;
      animation->Play(state->name);
    }
  }
  Dbg::Log("#Gate# " + gameObject()->name() + " action starts");
}

void UI_ButtonLoadInteractive::MUpdate() {
  Engine::Animation* animation = m_animComponent.get();
  if (!m_instancedObject || !animation) return;
  // The end of the clip is what ends the ride.
  if (!animation->isPlaying()) return EndAction();
  Avatar_Local* local = Avatar_Local::instance();
  if (!local || !m_follow) return;
  // Repeated every frame with a zero offset, so the avatar sits exactly on the node even if
  // something else shifted it.
  local->transform()->SetParent(m_follow.get(), false);
  local->transform()->SetLocalPosition(Engine::Vector3::zero());
  local->transform()->SetLocalRotation(Engine::Quaternion::identity());
}

void UI_ButtonLoadInteractive::EndAction() {
  m_inAction = false;
  if (Avatar_Local* local = Avatar_Local::instance()) {
    // Keeps the world position, so the avatar stays where the ride left it. It has to come before
    // the Destroy below, since the avatar is still a child of the instance.
    local->transform()->SetParent(m_priorParent.get(), true);
    if (Actor_Mover_World* mover = local->Mover()) mover->SetEnabled(true);
  }
  if (m_instancedObject) Engine::Object::Destroy(m_instancedObject.get());
  // With these cleared, MUpdate returns at once until the next click.
  m_instancedObject = nullptr;
  m_animComponent = nullptr;
  m_follow = nullptr;
  Dbg::Log("#Gate# " + gameObject()->name() + " action ended");
  if (InteractiveGate* gate = m_interactiveGate.get()) gate->DisableGate();
  else Dbg::Log("Missing Interactive Gate on: " + gameObject()->name());
}
