/*
 * Sets target objects on or off to suit where they are shown, and switches an object off after a
 * countdown.
 */
#include "ui/hud/UI_DisableSceneObject.h"

#include "actors/ActorMesh.h"
#include "dens/DenItemDisplayCase.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/widgets/WidgetContext.h"

void UI_DisableSceneObject::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // A den display case counts as user interface here, even when the widget context says otherwise.
  const bool shownInUi = WidgetContext::InUserInterface(gameObject()) || GetComponentInParent<DenItemDisplayCase>() != nullptr;
  const bool underBody = GetComponentInParent<ActorMesh>() != nullptr;
  Toggle(shownInUi ? stateIsUI && !underBody : stateIsNotUI);
}

void UI_DisableSceneObject::Toggle(bool inValue) {
  for (const auto& go : targets)
    if (go && go->activeSelf() != inValue) go->SetActive(inValue);
}

void UI_DisableSceneObjectOverTime::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  _timer = timeTillDisable;
}

void UI_DisableSceneObjectOverTime::MUpdate() {
  ManagedBehaviour::MUpdate();
  // A timer below zero has already fired, so the countdown stays idle until the next enable
  // refills it.
  if (_timer < 0) return;
  _timer -= Engine::Time::deltaTime();
  if (_timer <= 0 && gameObject()->activeSelf()) gameObject()->SetActive(false);
}
