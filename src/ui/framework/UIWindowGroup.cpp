/*
 * Checks each nested window, inactive ones included, against the manager by name, so one already
 * registered is not activated here.
 */
#include "ui/framework/UIWindowGroup.h"

#include "engine/GameObject.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"

void UIWindowGroup::MAwake() {
  ManagedBehaviour::MAwake();
  for (KVRTWindow* w : gameObject()->GetComponentsInChildren<KVRTWindow>(true))
    if (!w->gameObject()->activeSelf() && !KVRTWindowManager::GetWindow(w->name())) w->gameObject()->SetActive(true);
}
