#pragma once
// A rect transform on a new object, for the canvas tests.
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace uitest {

inline Engine::RectTransform* CanvasTestRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  Engine::RectTransform* r = go->AddComponent<Engine::RectTransform>();
  r->SetSizeDelta(size);
  r->Refresh();
  return r;
}

}  // namespace uitest
