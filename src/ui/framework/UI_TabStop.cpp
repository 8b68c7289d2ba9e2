/*
 * Passes the selection from one control to the next on Tab. The selected stop asks Target for the
 * neighbour and hands it to the event system, while a mark shared by the class, set in MUpdate and
 * cleared in LateUpdate, limits this to one move a frame.
 */
#include "ui/framework/UI_TabStop.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LoadedObjects.h"
#include "ui/framework/OVControls.h"

namespace {

// The other active, interactable selectables, for the directional search.
std::vector<Engine::Selectable*> Candidates(const Engine::Selectable* from) {
  std::vector<Engine::Selectable*> out;
  for (Engine::Selectable* s : Engine::LoadedObjects::FindAll<Engine::Selectable>())
    if (s != from && s->gameObject() && s->isActiveAndEnabled() && s->IsInteractable()) out.push_back(s);
  return out;
}

}  // namespace

void UI_TabStop::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  _selectable = GetComponent<Engine::Selectable>();
}

// Returns null when there is nowhere to go, and the selection then stays. In Manual mode the
// direct reference wins without a check for interactability; the candidates are tried in list
// order.
Engine::Selectable* UI_TabStop::Target(bool backwards) const {
  Engine::Selectable* self = _selectable.get();
  switch (navigation) {
    case NavigationMode::Vertical:
      if (!self) return nullptr;
      return backwards ? SelectableExtensions::FindSelectableOnUpFromCandidates(self, Candidates(self))
                       : SelectableExtensions::FindSelectableOnDownFromCandidates(self, Candidates(self));
    case NavigationMode::Horizontal:
      if (!self) return nullptr;
      return backwards ? SelectableExtensions::FindSelectableOnLeftFromCandidates(self, Candidates(self))
                       : SelectableExtensions::FindSelectableOnRightFromCandidates(self, Candidates(self));
    case NavigationMode::Manual: {
      if (Engine::Selectable* direct = (backwards ? manualPrevious : manualNext).get()) return direct;
      for (const auto& c : backwards ? manualPreviousCandidates : manualNextCandidates)
        if (c && c->IsInteractable()) return c.get();
      return nullptr;
    }
  }
  return nullptr;
}

void UI_TabStop::MUpdate() {
  ManagedBehaviour::MUpdate();
  Engine::EventSystem* es = Engine::EventSystem::current();
  if (!es || es->currentSelectedGameObject() != gameObject() || !Engine::Input::GetKeyDown("tab")) return;
  // Tab on A selects B. If B updates later in the same frame, it is selected and still sees the
  // key down, so without the mark it would move on to C.
  if (_hasTabbed) return;
  // Set before the search, so a press that finds no target is used up as well.
  _hasTabbed = true;
  const bool backwards = Engine::Input::GetKey("left shift") || Engine::Input::GetKey("right shift");
  if (Engine::Selectable* target = Target(backwards)) es->SetSelectedGameObject(target->gameObject());
}
