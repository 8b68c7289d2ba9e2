#pragma once
// The element looks of three pet species: per element trait a body material and an effect
// object; the phoenix also shows wing and tail objects for its wing and tail traits.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Material;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace ElementLook {
// Puts `material` on the renderer (slot 1 with `applyTo2ndMat`), and without that flag points the
// emission shape of the effect's active particle systems at the renderer and shows the effect.
void Apply(Engine::SkinnedMeshRenderer& renderer, Engine::Material* material, Engine::GameObject* effect,
           bool applyTo2ndMat);
}  // namespace ElementLook

class DragonElementMaterials : public SceneBehaviour {
  KVRT_TYPE(DragonElementMaterials, SceneBehaviour, "DragonElementMaterials")
  KVRT_MEMBERS(DragonElementMaterials)

 public:
  DragonElementMaterials() = default;
  DragonElementMaterials(const DragonElementMaterials& other) = default;

  Engine::Ref<Engine::Material> fireMat, iceMat, electricMat, venomMat, lightMat, darkMat;
  Engine::Ref<Engine::GameObject> fireFx, iceFx, electricFx, venomFx, lightFx, darkFx;

  void SetupDragonElement(const std::string& elementDefId, Engine::SkinnedMeshRenderer* renderer, bool applyTo2ndMat);
  void DisableFxObjects();
};

class JackalopeElementMaterials : public SceneBehaviour {
  KVRT_TYPE(JackalopeElementMaterials, SceneBehaviour, "JackalopeElementMaterials")
  KVRT_MEMBERS(JackalopeElementMaterials)

 public:
  JackalopeElementMaterials() = default;
  JackalopeElementMaterials(const JackalopeElementMaterials& other) = default;

  Engine::Ref<Engine::Material> leafyMat, lunarMat, earthenMat, lightMat, darkMat, arcaneMat;
  Engine::Ref<Engine::GameObject> leafyFx, lunarFx, earthenFx, lightFx, darkFx, arcaneFx;

  void SetupJackalopeElement(const std::string& elementDefId, Engine::SkinnedMeshRenderer* renderer,
                             bool applyTo2ndMat);
  void DisableFxObjects();
};

class PhoenixElementMaterials : public SceneBehaviour {
  KVRT_TYPE(PhoenixElementMaterials, SceneBehaviour, "PhoenixElementMaterials")
  KVRT_MEMBERS(PhoenixElementMaterials)

 public:
  using Objects = std::vector<Engine::Ref<Engine::GameObject>>;
  static constexpr const char* kWingTrait = "97537";
  static constexpr const char* kTailTrait = "97545";

  PhoenixElementMaterials() = default;
  PhoenixElementMaterials(const PhoenixElementMaterials& other) = default;

  Engine::Ref<Engine::Material> fireMat, lightningMat, stellarMat, deepMat, lightMat, darkMat;
  Engine::Ref<Engine::GameObject> fireFx, lightningFx, stellarFx, deepFx, lightFx, darkFx;
  Objects astralFireFx, astralLightningFx, astralStellarFx, astralDeepFx, astralLightFx, astralDarkFx, astralNoneFx;
  Objects trailingFireFx, trailingLightningFx, trailingStellarFx, trailingDeepFx, trailingLightFx, trailingDarkFx,
      trailingNoneFx;

  void SetupPhoenixElement(const std::string& elementDefId, Engine::SkinnedMeshRenderer* renderer, bool applyTo2ndMat,
                           const std::string& tailDefId, const std::string& wingDefId);
  void DisableFxObjects();
};
