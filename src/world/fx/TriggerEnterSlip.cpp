#include "world/fx/TriggerEnterSlip.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "util/GetLayer.h"
// The slip reacts to the local avatar, which lives in the actor layer above.
#include "actors/Avatar_Local.h"

Engine::MemberTable TriggerEnterSlip::MakeMemberTable() {
  using C = TriggerEnterSlip;
  return Engine::MemberTableBuilder<C>("TriggerEnterSlip")
      .Field("playerRot", &C::playerRot)
      .Field("rotationMult", &C::rotationMult)
      .Field("rotDuration", &C::rotDuration)
      .Field("playerMov", &C::playerMov)
      .Field("usePlayerMovement", &C::usePlayerMovement)
      .Field("colliderTrigger", &C::colliderTrigger)
      .Field("colliderFx", &C::colliderFx)
      .Field("slipSound", &C::slipSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TriggerEnterSlip);

void TriggerEnterSlip::FixLayer() {
  ++fixLayerCalls;
  if (Engine::GameObject* trigger = colliderTrigger.get()) trigger->SetLayer(GetLayer::PlayerInteract());
  if (Engine::GameObject* fx = colliderFx.get()) fx->SetLayer(GetLayer::TouchCollision());
}

void TriggerEnterSlip::OnTriggerEnter(Engine::Collider* other) {
  if (!other) return;
  Engine::GameObject* entered = other->gameObject();
  const Avatar_Local* avatar = Avatar_Local::instance();
  if (avatar && entered == avatar->gameObject()) {
    if (!isPlaying)
      if (CoreAudioSource* sound = slipSound.get()) {
        isPlaying = true;
        CoreAudioManager::PlaySound(sound, 0, [] { isPlaying = false; });
      }
  } else if (entered->layer() != GetLayer::Player()) {
    return;
  }
  rotationMult = Engine::Random::Range(1, 5);
  Dbg::Log("#Slip# " + entered->name() + " slips on " + gameObject()->name());
  Slip(entered->transform());
}

void TriggerEnterSlip::Slip(Engine::Transform* target) {
  const Engine::Ref<Engine::Transform> held(target);
  const float yaw = target->eulerAngles().y;
  const float endYaw = yaw + static_cast<float>(rotationMult * playerRot);
  Engine::Tween::To([yaw] { return Engine::TweenValue{{yaw, 0, 0, 0}}; },
                    [held](const Engine::TweenValue& v) {
                      if (held) held->SetEulerAngles({0, v.v[0], 0});
                    },
                    Engine::TweenValue{{endYaw, 0, 0, 0}}, 1, rotDuration)
      ->SetEase(Engine::Ease::OutCubic)
      .SetTarget(target);
  if (!usePlayerMovement) return;
  const Engine::Vector3 from = target->position();
  const Engine::Vector3 to = from + target->forward() * playerMov;
  Engine::Tween::To([from] { return Engine::TweenValue{{from.x, from.y, from.z, 0}}; },
                    [held](const Engine::TweenValue& v) {
                      if (held) held->SetPosition({v.v[0], v.v[1], v.v[2]});
                    },
                    Engine::TweenValue{{to.x, to.y, to.z, 0}}, 3, rotDuration)
      ->SetEase(Engine::Ease::OutQuad)
      .SetTarget(target);
}
