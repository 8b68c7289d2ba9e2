#pragma once
// One hatching egg on a spot of the egg hatching stage: the egg takes the look of its egg kind
// (a material of the table below, coloured from the pet's colours where the kind asks, or the egg
// kind's own texture), turns ±140° about the vertical, and once hatched plays its timeline; the
// dinosaur of the hatched pet is built 600 above the stand and, moved onto it, celebrates once
// when the timeline shows it. A golden egg kind adds the golden model and its own sound. The
// glitter-rainbow egg draws its pattern from a generator seeded with the string hash of the
// pet's three colour def ids, so every client shows the same one. Threads: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorBase;
class AvatarDef;
class CoreAudioSource;
class GlitterRainbowEffectData;
class PetInfo;
class SkinnedParticles;
namespace Engine {
class GameObject;
class Material;
class PlayableDirector;
class Renderer;
class Transform;
}  // namespace Engine

class DinoEggHatchingStageHatch : public ManagedBehaviour {
  KVRT_TYPE(DinoEggHatchingStageHatch, ManagedBehaviour, "DinoEggHatchingStageHatch")
  KVRT_MEMBERS(DinoEggHatchingStageHatch)

 public:
  static constexpr const char* kDinoTemplate = "27873";
  static constexpr const char* kGoldenModelDefId = "71822";
  static constexpr float kDinoRaise = 600.0f;

  DinoEggHatchingStageHatch() = default;
  DinoEggHatchingStageHatch(const DinoEggHatchingStageHatch& other) = default;

  Engine::Ref<Engine::PlayableDirector> director;
  Engine::Ref<Engine::Transform> parent;
  Engine::Ref<Engine::Renderer> rendererEgg;
  Engine::Ref<Engine::GameObject> groupHatchFX;
  Engine::Ref<CoreAudioSource> audioHatch, audioGoldenEgg, audioHatchStingerLocalPlayer;
  Engine::Ref<Engine::Material> galaxyMaterial, goldenGalaxyMaterial, sapphireMaterial, sapphireGoldenMaterial,
      glacierMaterial, glacierRainbowMaterial;
  std::vector<Engine::Ref<Engine::Material>> gummyFlavors;
  Engine::Ref<Engine::Material> gummyRainbowMaterial, glitterMaterial, glitterRainbowMaterial;
  Engine::Ref<GlitterRainbowEffectData> glitterRainbowEffectData;
  Engine::Ref<Engine::Material> opalescentMaterial, opalescentRareMaterial, skeletonEggMaterial, spooklightMaterial,
      spooklightRareMaterial;
  std::vector<Engine::Ref<Engine::Material>> sweetHeartFlavors;
  Engine::Ref<Engine::Material> sweetHeartRareMaterial, flameMaterial;
  Engine::Ref<SkinnedParticles> flameMaterialParticles;
  Engine::Ref<Engine::Material> flameRareMaterial;
  Engine::Ref<SkinnedParticles> flameRareMaterialParticles;

  void Setup(const std::string& eggDefId, std::shared_ptr<PetInfo> pet, bool localPlayer);
  // The egg's look for its kind (none: the kind's own texture); coloured kinds are coloured in
  // place from the pet's colours, and the flame kinds add their surface flames.
  Engine::Material* EggMaterial(const std::string& eggDefId, const PetInfo& pet);
  void Hatch(bool localPlayer, bool golden);
  void DestroyEgg();

  ActorBase* spawnedDino() const;
  // Whether the egg has hatched (its scale is one and its timeline plays).
  bool hatched() const { return hatched_; }

  void MUpdate() override;

 private:
  void OnDinoBuilt(ActorBase* dino);
  void AddFlames(const Engine::Ref<SkinnedParticles>& flames);

  Engine::Ref<ActorBase> spawnedDino_;
  bool hatched_ = false;
};
