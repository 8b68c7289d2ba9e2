#pragma once
// The line of a stroke being drawn, as both gesture managers make it.
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class GameObject;
class LineRenderer;
class Material;
}  // namespace Engine

namespace MiniGames::DorozuzArorizi {

struct StrokeLook {
  Engine::Camera* camera = nullptr;
  Engine::Material* material = nullptr;
  Engine::Color startColor, endColor;
  float startWidth = 0, endWidth = 0;
};

// A new object "Stroke " + `id` under the stroke camera (on its layer), with an empty line of
// `look`, added to `strokes`.
Engine::LineRenderer* CreateStrokeLine(int32_t id, const StrokeLook& look,
                                       std::vector<Engine::Ref<Engine::GameObject>>& strokes);

// Appends the screen point (x, y) to `line` (none: nothing), `depth` in front of `camera`;
// `vertexCount` counts the line's points.
void AddStrokeVertex(Engine::LineRenderer* line, int32_t& vertexCount, float x, float y, const Engine::Camera* camera,
                     float depth);

}  // namespace MiniGames::DorozuzArorizi
