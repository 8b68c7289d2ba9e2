/*
 * Keeps only the newest parameters and game but the whole history of override switches: equal
 * values in a row are appended too, and `_useOverride` mirrors the last.
 */
#include "minigames/icecavern/FreezingShaderPostProcessComponent.h"

#include "minigames/icecavern/IceCavernGame.h"

namespace MiniGames::IceCavern {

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
