#pragma once
// The frost screen effect on the player camera's object, least form: the parameters and game it
// was given, the override's limits and each switch of the override, in order. Nothing is drawn.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Object.h"

namespace Engine {
class Texture;
}

namespace MiniGames::IceCavern {

class IceCavernGame;

// Set on the game: the look of the frost border.
struct FreezingEffectParams {
  Engine::AnimationCurve RadiusCurve;
  std::string Shader;
  float Feather = 0;
  Engine::Ref<Engine::Texture> IceMap;
  Engine::Color Tint;
};

class FreezingShaderPostProcessComponent : public SceneBehaviour {
  KVRT_TYPE(FreezingShaderPostProcessComponent, SceneBehaviour, "MiniGames.IceCavern.FreezingShaderPostProcessComponent")

 public:
  FreezingShaderPostProcessComponent() = default;
  FreezingShaderPostProcessComponent(const FreezingShaderPostProcessComponent& other) = default;

  float overrideMaxValue = 0;
  float timeToOverrideValue = 0;
  // Recorded.
  bool _hasParams = false;
  FreezingEffectParams params;
  Engine::Ref<IceCavernGame> _game;
  bool _useOverride = false;
  std::vector<bool> overrideSwitches;

  void SetShaderParams(const FreezingEffectParams& shaderParams, IceCavernGame* game);
  void ToggleOverride(bool on);
};

}  // namespace MiniGames::IceCavern
