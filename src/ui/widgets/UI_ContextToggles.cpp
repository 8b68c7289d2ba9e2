/*
 * Three small behaviours that switch or destroy objects in answer to their own enable, disable or
 * update calls.
 */
#include "ui/widgets/UI_ContextToggles.h"

#include "engine/GameObject.h"
#include "ui/widgets/WidgetContext.h"
#include "util/SharedUtils.h"

void UI_EnableOnEnable::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (enableThisGroup) SharedUtils::SetActiveUI(enableThisGroup.get(), true);
}

void UI_EnableOnEnable::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (enableThisGroup) SharedUtils::SetActiveUI(enableThisGroup.get(), false);
}

void UI_LayerObjectToggle::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // While there is no parent the context cannot be judged yet, so the step is left undone and a
  // later enable tries again; once it has run, further enables do nothing.
  if (_executed || transform()->parent() == nullptr) return;
  const Engine::Ref<Engine::GameObject>& doomed =
      WidgetContext::InUserInterface(gameObject()) ? groupDestoryIfUI : groupDestoryIfNotUI;
  if (doomed) Engine::Object::Destroy(doomed.get());
  _executed = true;
}

void UI_ButtonWheel::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!wheel || !buttons) return;
  buttons->SetActive(wheel->transform()->localScale().x != 0);
}
