#pragma once
// Particle effects that run only while the local avatar stands near: within `activationDistance`,
// at most 5 units above the component and walking freely (mover MoveInWorld). Each switch plays
// the start or end sound once per particle system, at the component. When created it collects
// the systems under `particleParent` (its own object when unset), switches them off and, with
// `adjustEmissionforLQ`, thins each to 30 %: the rate over time, and one burst whose counts are
// 30 % of the first former burst's maximum (nearest whole number, ties to even; 0 without one).
// Threads: main thread only.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;
namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

class InteractEnableParticles : public ManagedBehaviour {
  KVRT_TYPE(InteractEnableParticles, ManagedBehaviour, "InteractEnableParticles")
  KVRT_MEMBERS(InteractEnableParticles)

 public:
  InteractEnableParticles() = default;
  InteractEnableParticles(const InteractEnableParticles& other);

  float activationDistance = 3;
  Engine::Ref<Engine::GameObject> particleParent;
  Engine::Ref<CoreAudioSource> startSound, endSound;
  bool adjustEmissionforLQ = true;

  bool Shown() const { return shown_; }
  const std::vector<Engine::Ref<Engine::ParticleSystem>>& Systems() const { return systems_; }
  // Thins one system as the creation does.
  static void Thin(Engine::ParticleSystem& system);

  void MAwake() override;
  void MUpdate() override;

 private:
  void SetEffect(bool on);

  std::vector<Engine::Ref<Engine::ParticleSystem>> systems_;
  bool shown_ = true;
};
