#pragma once
// A pet's tier badge, least form: the texture it shows on, the small form and pixel-perfect
// switches, and the record it was set up for (effects on or off).
#include <memory>
#include <utility>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class PetInfo;
namespace Engine {
class UITexture;
}

class UI_PetTierBadge : public SceneBehaviour {
  KVRT_TYPE(UI_PetTierBadge, SceneBehaviour, "UI_PetTierBadge")

 public:
  UI_PetTierBadge() = default;
  UI_PetTierBadge(const UI_PetTierBadge& other) = default;

  Engine::Ref<Engine::UITexture> texture;
  bool smallForm = false;
  bool pixelPerfect = true;
  void Setup(std::shared_ptr<const PetInfo> pet, bool effects) {
    pet_ = std::move(pet);
    effects_ = effects;
  }
  const std::shared_ptr<const PetInfo>& pet() const { return pet_; }
  bool effects() const { return effects_; }

 private:
  std::shared_ptr<const PetInfo> pet_;
  bool effects_ = true;
};
