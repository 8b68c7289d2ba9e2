/*
 * Moves a texture offset back and forth: `Start` collects the materials, and `Update` turns a
 * falling and rising timer into an eased blend of two offsets.
 */
#include "util/scene/UVLerp.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

void UVLerp::Start() {
  _timer = time;
  _materials.clear();
  if (auto* renderer = GetComponent<Engine::Renderer>())
    for (Engine::Material* m : renderer->materials()) _materials.emplace_back(m);
}

void UVLerp::Update() {
  auto* renderer = GetComponent<Engine::Renderer>();
  if (renderer == nullptr || !renderer->enabled()) return;
  const float dt = Engine::Time::deltaTime();
  if (!_lerpOut) {
    _timer -= dt;
    if (_timer <= 0) _lerpOut = true;
  } else {
    _timer += dt;
    if (_timer >= time) _lerpOut = false;
  }
  // The timer may overshoot either end by part of a frame, hence the clamp. With `time` 2 and
  // `_timer` 0.5, t is 0.75 and s is 0.84375.
  const float t = std::clamp((time - _timer) / time, 0.0f, 1.0f);
  const float s = 3 * t * t - 2 * t * t * t;
  uvOffset = uvAnimationRateMax * s + uvAnimationRateMin * (1 - s);
  if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= _materials.size()) return;
  if (Engine::Material* m = _materials[static_cast<size_t>(materialIndex)].get()) m->SetTextureOffset(textureName, uvOffset);
}
