/*
 * Turns off an object, or a shader keyword on the materials beneath it, with both keyword
 * behaviours sharing one helper.
 */
#include "ui/widgets/UI_Disable.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "ui/widgets/WidgetContext.h"

namespace {

void KeywordOffUnder(Engine::GameObject* root, const char* keyword) {
  // Outside the user interface the materials keep their keyword, so one template can look
  // different in the two places.
  if (!WidgetContext::InUserInterface(root)) return;
  for (Engine::MeshRenderer* r : root->GetComponentsInChildren<Engine::MeshRenderer>(true))
    for (Engine::Material* m : r->materials())
      if (m) m->DisableKeyword(keyword);
}

}  // namespace

void UI_Disable::Disable() { gameObject()->SetActive(false); }

void UI_DisableAlpha::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  KeywordOffUnder(gameObject(), "ALPHA_ON");
}

void UI_DisableRimLight::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  KeywordOffUnder(gameObject(), "RIMLIGHT_ON");
}
