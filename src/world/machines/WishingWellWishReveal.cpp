/*
 * Shows one pet rising to its spot or sinking away from it, then removes itself. Setup places and
 * spins the object and asks the avatar manager for the actors; the build callback leads to
 * PlacePet, which starts the height tween, and the end of that tween leads to EndReveal. Spin and
 * height are separate tweens on the same transform, each changing one component and keeping the
 * others. The callbacks hold a Ref and test it, so they do nothing once the reveal is gone.
 */
#include "world/machines/WishingWellWishReveal.h"

#include <utility>

#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
// The rising pets are actors, made by the avatar manager; the actor class sits above the world.
#include "actors/ActorBase.h"
#include "actors/AvatarManager.h"

namespace {

constexpr float kRevealGrowUpSeconds = 3.0f;
constexpr float kRevealLocalSeconds = 5.0f;

void ShowRevealGroup(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* go = object.get()) go->SetActive(active);
}

// Sets the start height at once, because the tween reads its start from the transform. OutQuart
// covers most of the way early: rising from -3 to 0, the height at half time is already -3 + 3 *
// 0.9375, about -0.19.
void TweenRevealHeight(const Engine::Ref<Engine::Transform>& t, float from, float to, float seconds,
                      std::function<void()> done) {
  if (Engine::Transform* at = t.get()) {
    Engine::Vector3 p = at->localPosition();
    p.y = from;
    at->SetLocalPosition(p);
  }
  auto tween = Engine::Tween::To(
      [t] { return Engine::TweenValue{{t ? t->localPosition().y : 0.0f, 0, 0, 0}}; },
      [t](const Engine::TweenValue& v) {
        if (!t) return;
        Engine::Vector3 p = t->localPosition();
        p.y = v.v[0];
        t->SetLocalPosition(p);
      },
      Engine::TweenValue{{to, 0, 0, 0}}, 1, seconds);
  tween->SetEase(Engine::Ease::OutQuart);
  tween->SetTarget(t.get());
  tween->callbacks().onComplete = std::move(done);
}

}  // namespace

Engine::MemberTable WishingWellWishReveal::MakeMemberTable() {
  return Engine::MemberTableBuilder<WishingWellWishReveal>("WishingWellWishReveal")
      .Field("petParent", &WishingWellWishReveal::petParent)
      .Field("groupRevealFX", &WishingWellWishReveal::groupRevealFX)
      .Field("groupDestroyFX", &WishingWellWishReveal::groupDestroyFX)
      .Field("groupIsLocalPlayer", &WishingWellWishReveal::groupIsLocalPlayer)
      .Field("fxReveal", &WishingWellWishReveal::fxReveal)
      .Field("fxRevealLocalPlayer", &WishingWellWishReveal::fxRevealLocalPlayer)
      .Field("twinDistance", &WishingWellWishReveal::twinDistance)
      .Build();
}
KVRT_BUNDLE_COMPONENT(WishingWellWishReveal);

WishingWellWishReveal::WishingWellWishReveal(const WishingWellWishReveal& other)
    : ManagedBehaviour(other),
      petParent(other.petParent),
      groupRevealFX(other.groupRevealFX),
      groupDestroyFX(other.groupDestroyFX),
      groupIsLocalPlayer(other.groupIsLocalPlayer),
      fxReveal(other.fxReveal),
      fxRevealLocalPlayer(other.fxRevealLocalPlayer),
      twinDistance(other.twinDistance) {}

void WishingWellWishReveal::Setup(std::shared_ptr<ActorInfo> record, bool isLocalPlayer,
                                  std::function<void()> onRevealComplete, bool isGrowUp, std::shared_ptr<PetInfo> twin) {
  // The callback and the local-player flag are stored before any actor is asked for, since placing
  // the pet starts the rise, which needs both by its end.
  _onRevealComplete = std::move(onRevealComplete);
  _localPlayer = isLocalPlayer;
  ShowRevealGroup(groupRevealFX, false);
  Engine::Transform* self = transform();
  self->SetLocalScale(Engine::Vector3::one());
  self->SetLocalPosition({0, -5, 0});
  const Engine::Ref<Engine::Transform> turned(self);
  // Read once, so the spin begins at the present angle. From 0, OutCubic has turned it to -1260,
  // three and a half turns, after 2 of the 4 s.
  const float startY = self->localEulerAngles().y;
  // Beyond 360: the angle is driven as a number, so four whole turns are made.
  Engine::Tween::To([startY] { return Engine::TweenValue{{startY, 0, 0, 0}}; },
                    [turned](const Engine::TweenValue& v) {
                      if (!turned) return;
                      Engine::Vector3 e = turned->localEulerAngles();
                      turned->SetLocalRotation(Engine::Quaternion::Euler(e.x, v.v[0], e.z));
                    },
                    Engine::TweenValue{{kSpinDegrees, 0, 0, 0}}, 1, kSpinSeconds)
      ->SetEase(Engine::Ease::OutCubic)
      .SetTarget(self);
  ShowRevealGroup(groupIsLocalPlayer, isLocalPlayer);

  // A null record counts as no avatar and takes the pet template.
  const bool avatarRecord = record && std::dynamic_pointer_cast<AvatarInfo>(record) != nullptr;
  const std::string templateId = avatarRecord ? kAvatarTemplate : kPetTemplate;
  const Engine::Ref<WishingWellWishReveal> me(this);
  const bool hasTwin = twin != nullptr;
  spawnedPet_ = AvatarManager::CreateAvatarNow(templateId, record, Engine::Vector3::zero(), Engine::Quaternion::identity(),
                                               [me, hasTwin, isGrowUp](ActorBase* built) {
                                                 if (me) me->PlacePet(built, hasTwin, isGrowUp);
                                               },
                                               petParent.get());
  if (!hasTwin) return;
  spawnedTwin_ = AvatarManager::CreateAvatarNow(kPetTemplate, twin, Engine::Vector3::zero(), Engine::Quaternion::identity(),
                                                [me](ActorBase* built) {
                                                  if (me) me->PlaceTwin(built);
                                                },
                                                petParent.get());
}

void WishingWellWishReveal::PlacePet(ActorBase* built, bool hasTwin, bool isGrowUp) {
  if (!built) return;
  spawnedPet_ = built;
  Engine::Transform* t = built->transform();
  t->SetParent(petParent.get(), false);
  t->SetLocalPosition({hasTwin ? twinDistance : 0.0f, 0, 0});
  t->SetLocalScale(Engine::Vector3::one());
  ShowRevealGroup(groupRevealFX, true);
  StartAnimation(isGrowUp);
}

// Starts no animation of its own: the twin hangs under the same holder as the pet and shares its
// movement, even when it is built later.
void WishingWellWishReveal::PlaceTwin(ActorBase* built) {
  if (!built) return;
  spawnedTwin_ = built;
  Engine::Transform* t = built->transform();
  t->SetParent(petParent.get(), false);
  t->SetLocalPosition({-twinDistance, 0, 0});
  t->SetLocalScale({-1, 1, 1});
}

void WishingWellWishReveal::ToggleParticles(bool on) {
  // Start and end both choose the root by _localPlayer, so the systems stopped are the ones that
  // were started.
  Engine::ParticleSystem* root = (_localPlayer ? fxRevealLocalPlayer : fxReveal).get();
  if (!root) return;
  for (Engine::ParticleSystem* ps : root->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    if (on)
      ps->Play(false);
    else
      ps->Stop(false);
  }
}

void WishingWellWishReveal::StartAnimation(bool isGrowUp) {
  ToggleParticles(true);
  // A grow-up is tested first and so takes 3 s for the local player too.
  riseSeconds_ = isGrowUp ? kRevealGrowUpSeconds : _localPlayer ? kRevealLocalSeconds : Engine::Random::Range(4.0f, 6.0f);
  const Engine::Ref<WishingWellWishReveal> me(this);
  TweenRevealHeight(Engine::Ref<Engine::Transform>(transform()), isGrowUp ? 0.0f : -3.0f, isGrowUp ? -5.0f : 0.0f,
                   riseSeconds_, [me] {
                     if (me) me->EndReveal();
                   });
}

void WishingWellWishReveal::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Reset on each update so that the pet turns exactly with its holder, whatever else has rotated
  // it since.
  if (ActorBase* pet = spawnedPet_.get()) pet->transform()->SetLocalRotation(Engine::Quaternion::identity());
}

// The completion callback runs while this object still exists. The object goes 1 s later, which
// leaves the destroy effects that long to be seen.
void WishingWellWishReveal::EndReveal() {
  ShowRevealGroup(groupDestroyFX, true);
  if (ActorBase* pet = spawnedPet_.get()) Engine::Object::Destroy(pet->gameObject());
  ToggleParticles(false);
  if (_onRevealComplete) _onRevealComplete();
  Engine::Object::Destroy(gameObject(), 1.0f);
}
