/*
 * Switches scene objects on a click, at start and on demand, skipping null references.
 */
#include "ui/widgets/UI_ToggleSceneObjects.h"

#include "engine/GameObject.h"
#include "util/SharedUtils.h"

void UI_ToggleSceneObject::OnClick() {
  if (objectToToggle) SharedUtils::SetActiveUI(objectToToggle.get(), !objectToToggle->activeSelf());
}

void UI_ToggleSceneObjects::MStart() {
  ManagedBehaviour::MStart();
  for (const auto& go : m_startOnObjects)
    if (go) go->SetActive(true);
  // Runs after the on list, so an object named in both starts inactive.
  for (const auto& go : m_startOffObjects)
    if (go) go->SetActive(false);
}

void UI_ToggleSceneObjects::ToggleObjects() {
  for (const auto* list : {&m_startOnObjects, &m_startOffObjects})
    for (const auto& go : *list)
      if (go) go->SetActive(!go->activeSelf());
}
