#pragma once
// Binds the buttons of a window's template to its handlers by the buttons' object names: every
// button below the owner (inactive ones included) whose name is listed calls that handler on the
// owner while the owner lives.
#include <initializer_list>
#include <utility>

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"

template <class Owner>
void BindButtonsByName(Owner* owner, std::initializer_list<std::pair<const char*, void (Owner::*)()>> bindings) {
  if (!owner || !owner->gameObject()) return;
  const Engine::Ref<Owner> self(owner);
  for (Engine::UIButton* button : owner->gameObject()->template GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (Owner* o = self.get()) (o->*handler)();
        });
}
