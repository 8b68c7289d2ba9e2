#include "minigames/gesturebattle/GestureStroke.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"

namespace MiniGames::DorozuzArorizi {

Engine::LineRenderer* CreateStrokeLine(int32_t id, const StrokeLook& look,
                                       std::vector<Engine::Ref<Engine::GameObject>>& strokes) {
  Engine::GameObject* stroke = Engine::GameObject::Create("Stroke " + std::to_string(id));
  if (look.camera) {
    stroke->transform()->SetParent(look.camera->transform(), false);
    stroke->SetLayer(look.camera->gameObject()->layer());
  }
  auto* line = stroke->AddComponent<Engine::LineRenderer>();
  line->SetPositionCount(0);
  if (look.material) line->SetSharedMaterial(look.material);
  line->style().SetColors(look.startColor, look.endColor);
  line->style().startWidth = look.startWidth;
  line->style().endWidth = look.endWidth;
  strokes.emplace_back(stroke);
  return line;
}

}  // namespace MiniGames::DorozuzArorizi
