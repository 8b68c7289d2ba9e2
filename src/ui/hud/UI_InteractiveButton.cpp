/*
 * Connects the widget-kit button on the `button` child to the virtual BtnClicked, so a derived
 * class overrides only the action.
 */
#include "ui/hud/UI_InteractiveButton.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"

Engine::MemberTable UI_InteractiveButton::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_InteractiveButton>("UI_InteractiveButton")
      .Field("button", &UI_InteractiveButton::button)
      .Field("activationDistance", &UI_InteractiveButton::activationDistance)
      .Build();
}

void UI_InteractiveButton::MStart() {
  ManagedBehaviour::MStart();
  Engine::UIButton* widget = button ? button->GetComponent<Engine::UIButton>() : nullptr;
  // `bound_` is set only once a widget is found, and a repeated start then adds no second handler.
  if (!widget || std::exchange(bound_, true)) return;
  const Engine::Ref<UI_InteractiveButton> self(this);
  widget->onClick.Add([self] {
    if (self) self->BtnClicked();
  });
}
