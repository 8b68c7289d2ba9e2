/*
 * Builds and extends the line that shows a stroke. CreateStrokeLine makes the object once per
 * stroke, and AddStrokeVertex is then called for each accepted point with the caller's own
 * counter. The caller destroys the objects through the list it passed in.
 */
#include "minigames/gesturebattle/GestureStroke.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "util/gesture/GestureRecognizer.h"

namespace MiniGames::DorozuzArorizi {

Engine::LineRenderer* CreateStrokeLine(int32_t id, const StrokeLook& look,
                                       std::vector<Engine::Ref<Engine::GameObject>>& strokes) {
  Engine::GameObject* stroke = Engine::GameObject::Create("Stroke " + std::to_string(id));
  if (look.camera) {
    stroke->transform()->SetParent(look.camera->transform(), false);
    stroke->SetLayer(look.camera->gameObject()->layer());
  }
  auto* line = stroke->AddComponent<Engine::LineRenderer>();
  // Starts with no positions, matching a vertex counter that begins at 0.
  line->SetPositionCount(0);
  if (look.material) line->SetSharedMaterial(look.material);
  line->style().SetColors(look.startColor, look.endColor);
  line->style().startWidth = look.startWidth;
  line->style().endWidth = look.endWidth;
  strokes.emplace_back(stroke);
  return line;
}

void AddStrokeVertex(Engine::LineRenderer* line, int32_t& vertexCount, float x, float y, const Engine::Camera* camera,
                     float depth) {
  if (!line) return;
  // The count grows before the position is written: going from 2 to 3 points makes index 2 valid.
  // Without a line the counter stays unchanged.
  vertexCount += 1;
  line->SetPositionCount(vertexCount);
  line->SetPosition(vertexCount - 1, GestureRecognizer::Utility::WorldCoordinateForGesturePoint({x, y, 0}, camera, depth));
}

}  // namespace MiniGames::DorozuzArorizi
