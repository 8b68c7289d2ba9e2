/*
 * Clones a template's game object and hands the copy to the layout, giving up quietly when
 * something is missing.
 */
#include "ui/framework/SmoothLayoutTestController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/framework/OVSmoothLayout.h"
#include "ui/framework/SmoothLayoutTestElement.h"

void SmoothLayoutTestController::Spawn(const SmoothLayoutTestElement* tpl) {
  OVSmoothLayout* layout = _smoothLayout.get();
  if (!tpl || !layout) return;
  Engine::GameObject* go = Engine::GameObject::Instantiate(*tpl->gameObject());
  auto* element = go ? go->GetComponent<SmoothLayoutTestElement>() : nullptr;
  if (!element) return;
  // The element gets its layout before it joins as a child.
  element->Setup(layout);
  layout->AddChild(go->GetComponent<Engine::RectTransform>());
}
