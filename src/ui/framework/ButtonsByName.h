#pragma once
// Binds the buttons of a window's template to its handlers by the buttons' object names: every
// button below the owner (inactive ones included) whose name is listed calls that handler on the
// owner while the owner lives.
#include <initializer_list>
#include <utility>

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"

// As below, leaving out the buttons for whose object `skip` holds (parts that bind their own).
template <class Owner, class Skip>
void BindButtonsByName(Owner* owner, std::initializer_list<std::pair<const char*, void (Owner::*)()>> bindings,
                       Skip skip) {
  if (!owner || !owner->gameObject()) return;
  const Engine::Ref<Owner> self(owner);
  for (Engine::UIButton* button : owner->gameObject()->template GetComponentsInChildren<Engine::UIButton>(true)) {
    if (skip(button->gameObject())) continue;
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (Owner* o = self.get()) (o->*handler)();
        });
  }
}

template <class Owner>
void BindButtonsByName(Owner* owner, std::initializer_list<std::pair<const char*, void (Owner::*)()>> bindings) {
  BindButtonsByName(owner, bindings, [](Engine::GameObject*) { return false; });
}
