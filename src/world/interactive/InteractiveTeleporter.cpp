/*
 * Carries an actor from a trigger volume to a target while moving its mover through
 * SlideTransition, Slide and MoveInWorld. OnTriggerEnter acts for the local avatar: it queues the
 * network node and calls BeginTeleporter with this object's name. ActorRides::StartTeleporter
 * turns such a name back into a teleporter through the static registry, which MOnEnable and
 * MOnDisable maintain, and starts TeleporterRoutine. That routine does the visible work over many
 * frames and ends with the actor's FinishTeleporter. Effects are fired from it but clean
 * themselves up in a routine of their own.
 */
#include "world/interactive/InteractiveTeleporter.h"

#include <algorithm>
#include <optional>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorRides.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "net/requests/AvatarXtHandler.h"
#include "util/InvariantNumber.h"
#include "world/PlayerCamera.h"

namespace {

const Engine::Vector3 kShrunk{0.01f, 0.01f, 0.01f};

// Keeps weights and glow within 0 to 1. The growing loop relies on it: its weight 2 * i passes 1
// after half a second, while the loop runs for 1.5 s.
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

Engine::MemberTable InteractiveTeleporterEffect::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveTeleporterEffect>("InteractiveTeleporterEffect")
      .Field("positionTransform", &InteractiveTeleporterEffect::positionTransform)
      .Field("particleTemplate", &InteractiveTeleporterEffect::particleTemplate)
      .Field("teleportSound", &InteractiveTeleporterEffect::teleportSound)
      .Build();
}

Engine::MemberTable InteractiveTeleporter::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractiveTeleporter>("InteractiveTeleporter")
      .Field("zephraAudio", &InteractiveTeleporter::zephraAudio)
      .Field("targetPosition", &InteractiveTeleporter::targetPosition)
      .Field("targetDestination", &InteractiveTeleporter::targetDestination)
      .Field("startEffects", &InteractiveTeleporter::startEffects)
      .Field("endEffects", &InteractiveTeleporter::endEffects)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveTeleporter);

// The anchor is the configured transform, else the actor's own; with neither, the template is
// instantiated with a null parent.
void InteractiveTeleporterEffect::Fire(ActorBase* actor) const {
  Engine::Transform* anchor = positionTransform ? positionTransform.get() : (actor ? actor->transform() : nullptr);
  if (particleTemplate) {
    Engine::GameObject* instance = Engine::GameObject::Instantiate(*particleTemplate, anchor, false);
    // The clean-up runs on the global runner because an effect is a plain struct with no component
    // of its own to run a routine on.
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(DestroyWhenFinished(Engine::Ref<Engine::GameObject>(instance)));
  }
  if (actor && actor->IsLocal() && teleportSound) teleportSound->Play();
}

Engine::Routine InteractiveTeleporterEffect::DestroyWhenFinished(Engine::Ref<Engine::GameObject> instance) {
  std::vector<Engine::Ref<Engine::ParticleSystem>> systems;
  if (instance)
    for (Engine::ParticleSystem* system : instance->GetComponentsInChildren<Engine::ParticleSystem>(true))
      systems.emplace_back(system);
  // False for an empty list, so a template without particle systems is destroyed on the routine's
  // first pass, before any yield.
  const auto anyAlive = [&] {
    return std::any_of(systems.begin(), systems.end(), [](const auto& s) { return s && s->IsAlive(); });
  };
  while (instance && anyAlive()) co_yield nullptr;
  if (instance) Engine::Object::Destroy(instance.get());
}

InteractiveTeleporter* InteractiveTeleporter::GetRegisteredTeleporterWithName(const std::string& name) {
  // The list is in order of enabling, so of two teleporters with the same name the one enabled
  // earlier answers. Disabling and enabling one again moves it to the back.
  for (const auto& teleporter : _registeredTeleporters)
    if (teleporter && teleporter->gameObject()->name() == name) return teleporter.get();
  Dbg::LogError("Unable to find registered slide with name: " + name);
  return nullptr;
}

void InteractiveTeleporter::MOnEnable() {
  // The search keeps a teleporter from being listed twice if it is enabled while still registered.
  if (std::find(_registeredTeleporters.begin(), _registeredTeleporters.end(),
                Engine::Ref<InteractiveTeleporter>(this)) == _registeredTeleporters.end())
    _registeredTeleporters.emplace_back(this);
}

void InteractiveTeleporter::MOnDisable() { std::erase(_registeredTeleporters, Engine::Ref<InteractiveTeleporter>(this)); }

void InteractiveTeleporter::OnTriggerEnter(Engine::Collider* other) {
  Avatar_Local* local = Avatar_Local::instance();
  if (!local || !other || other->gameObject() != local->gameObject()) return;
  Actor_Mover_World* mover = local->Mover();
  if (!mover) return;
  const ActorMoverState s = mover->State();
  // Slide and SlideTransition are also the states of a running show. Since MoveInWorld returns
  // only at its end, an avatar that lands inside another teleporter's volume is not sent off again
  // by that entry.
  if (s == ActorMoverState::Slide || s == ActorMoverState::SlideTransition || s == ActorMoverState::Flight) return;
  Engine::Transform* own = local->transform();
  // Without a target the avatar's own position and yaw go into the node. TeleporterRoutine falls
  // back to the actor's position in the same way, so the show then plays on the spot.
  const Engine::Vector3 target = targetPosition ? targetPosition->position() : own->position();
  const float targetYaw = targetPosition ? targetPosition->eulerAngles().y : own->eulerAngles().y;
  AvatarXtHandler::QueueTeleporterUpdateNode(own->position(), WholeDegrees(own->eulerAngles().y), target,
                                             WholeDegrees(targetYaw), gameObject()->name());
  local->BeginTeleporter(gameObject()->name());
}

void InteractiveTeleporter::StartTeleporter(ActorBase* actor) {
  Actor_Mover_World* mover = actor ? actor->Mover() : nullptr;
  if (!mover) return;
  // Set here and not in the routine's later steps, so the trigger's state check refuses a second
  // start from the moment the show begins.
  mover->SetState(ActorMoverState::SlideTransition);
  StartCoroutine(TeleporterRoutine(Engine::Ref<InteractiveTeleporter>(this), Engine::Ref<ActorBase>(actor)));
}

// Static, with references instead of `this`: the actor or the teleporter can go away during a
// yield, so they are tested again after waiting.
Engine::Routine InteractiveTeleporter::TeleporterRoutine(Engine::Ref<InteractiveTeleporter> self,
                                                         Engine::Ref<ActorBase> actor) {
  // Pull-in.
  for (float i = 0; i <= kPullIn;) {
    if (!self) {
      Dbg::LogError("Actor_Mover_World is NULL");
      co_return;
    }
    if (!actor) co_return;
    Engine::Transform* own = actor->transform();
    // The weight grows with i but applies to the position already reached, so the steps compound.
    // With frames of 0.125 s the weights 0, 0.125, 0.25, 0.375 and 0.5 leave about a fifth of the
    // distance; shorter frames leave less.
    own->SetPosition(Engine::Vector3::Lerp(own->position(), self->transform()->position(), Clamp01(i)));
    co_yield nullptr;
    i += Engine::Time::deltaTime();
  }
  if (dynamic_cast<Actor_Pet*>(actor.get())) co_yield Engine::WaitForSeconds{kPetWait};
  if (!actor || !self) co_return;
  Actor_Mover_World* mover = actor->Mover();
  if (!mover) co_return;
  const bool local = actor->IsLocal();
  mover->SetState(ActorMoverState::Slide);
  if (local) {
    if (PlayerCamera* camera = PlayerCamera::instance()) camera->SetMode(PlayerCameraMode::TargetLocalPlayerNoCollide);
    if (self->zephraAudio) self->zephraAudio->Play();
  }
  if (self->targetDestination && self->targetPosition)
    self->targetPosition->SetRotation(self->targetDestination->rotation());
  for (const InteractiveTeleporterEffect& effect : self->startEffects) effect.Fire(actor.get());

  // Shrink with the glow.
  ActorMesh* mesh = actor->Mesh();
  for (float i = 0; i <= kShrink;) {
    if (!actor) co_return;
    if (mesh && mesh->OffsetBase()) {
      Engine::Transform* base = mesh->OffsetBase();
      // Compounds like the pull-in. From scale 1 with frames of 0.0625 s, five passes end near
      // 0.61; shorter frames get closer to kShrunk.
      base->SetLocalScale(Engine::Vector3::Lerp(base->localScale(), kShrunk, Clamp01(0.75f * i)));
    }
    // Rises to at most 0.9 at i = 0.3; the growing loop then starts from full white.
    const float c = Clamp01(3 * i);
    if (mesh) mesh->SetAdditiveLightColor({c, c, c, 1});
    co_yield nullptr;
    i += Engine::Time::deltaTime();
  }
  // The last point where a missing teleporter ends the show. After the move the actor is brought
  // back to normal without it, and just the end effects are skipped.
  if (!actor || !self) co_return;

  // Move.
  const Engine::Vector3 arrival = self->targetPosition ? self->targetPosition->position() : actor->transform()->position();
  // Stays empty without a targetDestination, so the mover is given the arrival point alone.
  std::optional<Engine::Vector3> walkOn;
  if (self->targetDestination) walkOn = self->targetDestination->position();
  mover->Teleport(arrival, walkOn, std::nullopt);

  // Grow while the glow fades.
  mesh = actor->Mesh();
  for (float i = 0; i <= kGrow;) {
    if (!actor) co_return;
    if (mesh && mesh->OffsetBase()) {
      Engine::Transform* base = mesh->OffsetBase();
      // The weight reaches 1 at 0.5 s, which sets the scale to exactly one whatever the shrinking
      // left. The remaining second just fades the glow: at 0.75 s it is at 0.5.
      base->SetLocalScale(Engine::Vector3::Lerp(base->localScale(), Engine::Vector3::one(), Clamp01(2 * i)));
    }
    const float c = Clamp01(i / kGrow);
    if (mesh) mesh->SetAdditiveLightColor({1 - c, 1 - c, 1 - c, 1});
    co_yield nullptr;
    i += Engine::Time::deltaTime();
  }
  if (!actor) co_return;

  // Finish.
  if (self)
    for (const InteractiveTeleporterEffect& effect : self->endEffects) effect.Fire(actor.get());
  if (local)
    if (PlayerCamera* camera = PlayerCamera::instance()) camera->SetMode(PlayerCameraMode::TargetLocalPlayer);
  // Opens the trigger's state check again, before the actor is told that the ride is finished.
  if (Actor_Mover_World* m = actor->Mover()) m->SetState(ActorMoverState::MoveInWorld);
  const Engine::Vector3 at = actor->transform()->position();
  DBG_LOG("#Teleporter# " + actor->gameObject()->name() + " arrived at " + Invariant::ToString(at.x, "F1") + " " +
          Invariant::ToString(at.y, "F1") + " " + Invariant::ToString(at.z, "F1") + " through " +
          (self ? self->gameObject()->name() : std::string()));
  actor->FinishTeleporter();
}

// --- the actors' ride hooks ---

InteractiveTeleporter* ActorRides::Teleporter(const Engine::Ref<InteractiveTeleporter>& kept) { return kept.get(); }

// An unknown name returns null and leaves `kept` as it was. A rider without a mover gets no show,
// yet the teleporter is still stored and returned.
InteractiveTeleporter* ActorRides::StartTeleporter(const std::string& teleporterId, ActorBase* rider,
                                                   Engine::Ref<InteractiveTeleporter>& kept) {
  InteractiveTeleporter* teleporter = InteractiveTeleporter::GetRegisteredTeleporterWithName(teleporterId);
  if (!teleporter) return nullptr;
  kept = teleporter;
  teleporter->StartTeleporter(rider);
  return teleporter;
}

// The caller must pass a teleporter that exists, as the pointer is not tested. The result is the
// same name that the registry lookup compares.
std::string ActorRides::TeleporterName(const InteractiveTeleporter* teleporter) {
  return teleporter->gameObject()->name();
}
