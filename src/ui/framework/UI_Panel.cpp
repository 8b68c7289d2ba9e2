/*
 * Hands the event system's selection over as panels lose and gain the focus, and releases the
 * focus when a panel is destroyed.
 */
#include "ui/framework/UI_Panel.h"

#include "core/CorePlatformManager.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "ui/framework/CoreWindowManager.h"

void UI_Panel::OnLoseFocus() {
  Engine::EventSystem* es = Engine::EventSystem::current();
  // Read before the line below clears the selection, which would otherwise be lost.
  _previouslySelectedObject = es ? es->currentSelectedGameObject() : nullptr;
  if (es && !es->alreadySelecting()) es->SetSelectedGameObject(nullptr);
}

void UI_Panel::OnReceiveFocus() {
  Engine::EventSystem* es = Engine::EventSystem::current();
  if ((es && es->alreadySelecting()) || CorePlatformManager::IsMobilePlatform()) return;
  // A remembered object that is gone by now gives way to the default one.
  Engine::GameObject* target = _previouslySelectedObject ? _previouslySelectedObject.get() : _selectOnFocus.get();
  if (target && es) es->SetSelectedGameObject(target);
}

bool UI_Panel::IsFocused() const { return CoreWindowManager::GetFocusedWindow() == this; }

void UI_Panel::OnDestroy() {
  if (IsFocused()) CoreWindowManager::DefocusPanel(this);
  ManagedBehaviour::OnDestroy();
}

Engine::GameObject* UI_Panel::previouslySelectedObject() const { return _previouslySelectedObject.get(); }
