#include "engine/UIEventListener.h"

#include "engine/GameObject.h"

namespace Engine {

UIEventListener* UIEventListener::Get(GameObject* object) {
  if (!object) return nullptr;
  UIEventListener* listener = object->GetComponent<UIEventListener>();
  return listener ? listener : object->AddComponent<UIEventListener>();
}

void UIEventListener::Click() { onClick(gameObject()); }
void UIEventListener::Press(bool pressed) { onPress(gameObject(), pressed); }

}  // namespace Engine
