#pragma once
// A rigidbody toy of a level: one random colour of `colors` at start, the steady force
// `forceDirection` × `forceMultiplier` every frame, and on each collision the impulse of every
// `impactInfo` entry whose layer mask holds the other object's layer (the default entry when
// none does), with its sound at the first contact point.
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/interactive/Interactive.h"

class CoreAudioSource;
namespace Engine {
class Rigidbody;
struct Collision;
}  // namespace Engine

struct InteractivePhysicsImpactInfo {
  KVRT_MEMBERS(InteractivePhysicsImpactInfo)

 public:
  int32_t layerImpact = 0;  // layer mask
  Engine::Vector3 layerImpactForceDirection{0, 1, 0};
  float layerImpactForceMultiplier = 1;
  Engine::Ref<CoreAudioSource> impactAudioSource;
};

class InteractivePhysicsObject : public Interactive {
  KVRT_TYPE(InteractivePhysicsObject, Interactive, "InteractivePhysicsObject")
  KVRT_MEMBERS(InteractivePhysicsObject)

 public:
  using ImpactInfo = InteractivePhysicsImpactInfo;

  InteractivePhysicsObject() = default;
  InteractivePhysicsObject(const InteractivePhysicsObject& other);

  bool useRandomColor = false;
  std::vector<Engine::Color> colors;
  Engine::Vector3 forceDirection{0, -1, 0};
  float forceMultiplier = 1;
  ImpactInfo impactInfoDefault;
  std::vector<ImpactInfo> impactInfo;

  // Found on first use; woken on every later use while it sleeps.
  Engine::Rigidbody* rigidbody();

  void MStart() override;
  void MUpdate() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  void Apply(const ImpactInfo& info, const Engine::Collision& collision);

  Engine::Ref<Engine::Rigidbody> _rigidbody;
  bool _rigidbodyFetched = false;
};
