#include "minigames/icecavern/FreezingShaderPostProcessComponent.h"

#include "engine/Texture.h"
#include "minigames/icecavern/IceCavernGame.h"

namespace MiniGames::IceCavern {

// Out of line: the handles need the complete game and texture types.
FreezingShaderPostProcessComponent::FreezingShaderPostProcessComponent(const FreezingShaderPostProcessComponent& other) =
    default;

void FreezingShaderPostProcessComponent::SetShaderParams(const FreezingEffectParams& shaderParams, IceCavernGame* game) {
  params = shaderParams;
  _game = game;
  _hasParams = true;
}

void FreezingShaderPostProcessComponent::ToggleOverride(bool on) {
  overrideSwitches.push_back(on);
  _useOverride = on;
}

}  // namespace MiniGames::IceCavern
