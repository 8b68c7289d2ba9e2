#pragma once
// A scene script that holds a bundled texture for its particle system through the object cache
// (its own scene object is the requester). `LoadParticleTexture` runs only when a caller starts it.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Routine.h"

class BundledParticleSystemTexture : public ManagedBehaviour {
  KVRT_TYPE(BundledParticleSystemTexture, ManagedBehaviour, "BundledParticleSystemTexture")

 public:
  BundledParticleSystemTexture() = default;
  BundledParticleSystemTexture(const BundledParticleSystemTexture& other) = default;

  std::string bundledTexturePath;

  Engine::Routine LoadParticleTexture();

 private:
  static Engine::Routine LoadRoutine(Engine::Ref<BundledParticleSystemTexture> self, std::string path);
};
