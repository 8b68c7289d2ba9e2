#pragma once
// Scrolls one material's texture offset between two rates, easing in and out: the timer swings
// between `time` and 0, and the offset follows the smooth step of (time - timer) / time from
// `uvAnimationRateMin` to `uvAnimationRateMax` and back. Runs only while its object has an
// enabled renderer; works on the renderer's own material instances, taken at Start.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Material;
}

class UVLerp : public Engine::Behaviour {
  KVRT_TYPE(UVLerp, Engine::Behaviour, "UVLerp")

 public:
  int32_t materialIndex = 0;
  Engine::Vector2 uvAnimationRateMin{0, 0};
  Engine::Vector2 uvAnimationRateMax{0, 0.7f};
  std::string textureName = "_MainTex";
  Engine::Vector2 uvOffset;
  float time = 1;

 protected:
  void Start() override;
  void Update() override;

 private:
  float _timer = 0;
  std::vector<Engine::Ref<Engine::Material>> _materials;
  bool _lerpOut = false;
};
