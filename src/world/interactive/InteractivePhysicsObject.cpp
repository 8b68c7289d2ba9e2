/*
 * Pushes a physics toy around: a steady force on each update and one-off impulses on collisions.
 * MUpdate and Apply both reach the body through rigidbody(), which caches the lookup and wakes a
 * sleeping body, so the forces act on an awake one. OnCollisionEnter selects the impact entries
 * and hands each to Apply, which adds the impulse and plays the sound. A toy without a Rigidbody
 * still plays its impact sounds.
 */
#include "world/interactive/InteractivePhysicsObject.h"

#include "core/audio/CoreAudioSource.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "util/GetLayer.h"
#include "util/SharedUtils.h"

Engine::MemberTable InteractivePhysicsImpactInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractivePhysicsImpactInfo>("InteractivePhysicsObject.ImpactInfo")
      .Field("layerImpact", &InteractivePhysicsImpactInfo::layerImpact)
      .Field("layerImpactForceDirection", &InteractivePhysicsImpactInfo::layerImpactForceDirection)
      .Field("layerImpactForceMultiplier", &InteractivePhysicsImpactInfo::layerImpactForceMultiplier)
      .Field("impactAudioSource", &InteractivePhysicsImpactInfo::impactAudioSource)
      .Build();
}

Engine::MemberTable InteractivePhysicsObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<InteractivePhysicsObject>("InteractivePhysicsObject")
      .Field("useRandomColor", &InteractivePhysicsObject::useRandomColor)
      .Field("colors", &InteractivePhysicsObject::colors)
      .Field("forceDirection", &InteractivePhysicsObject::forceDirection)
      .Field("forceMultiplier", &InteractivePhysicsObject::forceMultiplier)
      .Field("impactInfoDefault", &InteractivePhysicsObject::impactInfoDefault)
      .Field("impactInfo", &InteractivePhysicsObject::impactInfo)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractivePhysicsObject);

// The cached body and its fetched flag are left out, so a copy looks up the Rigidbody of its own
// object.
InteractivePhysicsObject::InteractivePhysicsObject(const InteractivePhysicsObject& other)
    : Interactive(other), useRandomColor(other.useRandomColor), colors(other.colors),
      forceDirection(other.forceDirection), forceMultiplier(other.forceMultiplier),
      impactInfoDefault(other.impactInfoDefault), impactInfo(other.impactInfo) {}

Engine::Rigidbody* InteractivePhysicsObject::rigidbody() {
  if (!_rigidbodyFetched) {
    // The flag is set even when no Rigidbody is found, so a failed lookup is not repeated on every
    // update.
    _rigidbodyFetched = true;
    _rigidbody = gameObject()->GetComponent<Engine::Rigidbody>();
  } else if (_rigidbody && _rigidbody->IsSleeping()) {
    _rigidbody->WakeUp();
  }
  return _rigidbody.get();
}

void InteractivePhysicsObject::MStart() {
  if (!useRandomColor || colors.empty()) return;
  // One index is drawn before the loop, so all renderers of the toy get the same colour.
  const int32_t index = SharedUtils::Randomize(0, static_cast<int32_t>(colors.size()) - 1);
  for (Engine::Renderer* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
    if (Engine::Material* material = renderer->material()) material->SetColor("_Color", colors[static_cast<size_t>(index)]);
}

void InteractivePhysicsObject::MUpdate() {
  if (Engine::Rigidbody* body = rigidbody()) body->AddForce(forceDirection * forceMultiplier, Engine::ForceMode::Force);
}

void InteractivePhysicsObject::Apply(const ImpactInfo& info, const Engine::Collision& collision) {
  if (Engine::Rigidbody* body = rigidbody())
    body->AddForce(info.layerImpactForceDirection * info.layerImpactForceMultiplier, Engine::ForceMode::Impulse);
  if (info.impactAudioSource && !collision.contacts.empty())
    info.impactAudioSource->PlayAtPosition(collision.contacts.front().point);
}

void InteractivePhysicsObject::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* other = collision.gameObject();
  // Without another object the mask is 0, which matches no entry, so the default impact applies.
  const int32_t layerBit = other ? GetLayer::MaskOfIndex(other->layer()) : 0;
  bool matched = false;
  // The loop does not stop at the first match: if two entries hold the layer, both impulses are
  // added and both sounds are started.
  for (const ImpactInfo& info : impactInfo)
    if ((info.layerImpact & layerBit) != 0) {
      matched = true;
      Apply(info, collision);
    }
  if (!matched) Apply(impactInfoDefault, collision);
}
