#pragma once
// An effect on an actor that takes one of the actor's body colours onto its particles, trail
// or material.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Material;
class ParticleSystem;
class Renderer;
class TrailRenderer;
}  // namespace Engine

class FX_Colorize : public ManagedBehaviour {
  KVRT_TYPE(FX_Colorize, ManagedBehaviour, "FX_Colorize")
  KVRT_MEMBERS(FX_Colorize)

 public:
  enum class MatchColor { Color1 = 0, Color2 = 1, Color3 = 2, Heterochromia = 3 };

  FX_Colorize() = default;
  FX_Colorize(const FX_Colorize& other)
      : ManagedBehaviour(other),
        meshRenderer(other.meshRenderer),
        matchColor(other.matchColor),
        targetMaterialColorProperty(other.targetMaterialColorProperty) {}

  Engine::Ref<Engine::Renderer> meshRenderer;
  MatchColor matchColor = MatchColor::Color1;
  std::string targetMaterialColorProperty = "_Color";

  void SetColor();
  // The actor's colours changed.
  void RefreshColor() { SetColor(); }
  void MStart() override { SetColor(); }

 private:
  void LookUpOwnParts();

  Engine::Ref<Engine::Material> _material;
  bool _lookedUp = false;
  Engine::Ref<Engine::ParticleSystem> _particleSystem;
  Engine::Ref<Engine::TrailRenderer> _trailRenderer;
  Engine::Ref<Engine::Renderer> _attachedRenderer;
};
