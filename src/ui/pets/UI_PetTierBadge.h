#pragma once
// A pet's tier badge, least form: the texture it shows on, the small form and pixel-perfect
// switches, and the pet or actor record it was set up for (effects on or off).
#include <memory>
#include <utility>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class ActorInfo;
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
  // A pet's record, or any actor record (a tile's animal): the record it was set up for.
  void Setup(std::shared_ptr<const ActorInfo> actor, bool effects);
  const std::shared_ptr<const PetInfo>& pet() const { return pet_; }
  const std::shared_ptr<const ActorInfo>& actor() const { return actor_; }
  bool effects() const { return effects_; }

 private:
  std::shared_ptr<const PetInfo> pet_;
  std::shared_ptr<const ActorInfo> actor_;
  bool effects_ = true;
};
