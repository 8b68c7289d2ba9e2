/*
 * Turns a button click into a call of a named method on the window above. Awake subscribes Run to
 * the button, and Run finds the window, its registered member table and the method afresh at each
 * click, so the window may change between clicks.
 */
#include "ui/framework/UI_WindowButtonHandler.h"

#include <typeinfo>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/CanvasControls.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "ui/framework/UI_Window.h"

Engine::MemberTable UI_WindowButtonHandler::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_WindowButtonHandler>("UI_WindowButtonHandler")
      .Field("_method", &UI_WindowButtonHandler::_method)
      .Field("_argument", &UI_WindowButtonHandler::_argument)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_WindowButtonHandler);

void UI_WindowButtonHandler::Awake() {
  SceneBehaviour::Awake();
  Engine::Button* button = GetComponent<Engine::Button>();
  if (!button) {
    Dbg::LogError("UI_WindowButtonHandler on " + gameObject()->name() + " has no button");
    return;
  }
  Engine::Ref<UI_WindowButtonHandler> self(this);
  button->onClick.Add([self] {
    // The button may outlive this component, so the reference is tested.
    if (self) self->Run();
  });
}

bool UI_WindowButtonHandler::Run() {
  UI_Window* window = GetComponentInParent<UI_Window>();
  const Engine::BundleTypes::Entry* entry = window ? Engine::BundleTypes::Find(window->GetType().fullName) : nullptr;
  const Engine::MemberTable* table = entry ? &entry->table() : nullptr;
  // The table must be the window's own class: its methods take the object as that class.
  const Engine::MethodInfo* method =
      table && table->type() == &typeid(*window) ? table->FindMethod(_method) : nullptr;
  const bool takesBool = method && method->parameters.size() == 1 && *method->parameters[0] == typeid(bool);
  // Accepts only instance methods with no parameter or a single bool; a missing window or table
  // also ends here, as method is then null.
  if (!method || method->isStatic || (!method->parameters.empty() && !takesBool)) {
    Dbg::LogError("UI_WindowButtonHandler on " + gameObject()->name() + ": no handler " + _method +
                  (window ? " on " + window->gameObject()->name() : " (no window above)"));
    return false;
  }
  std::vector<Engine::Boxed> arguments;
  if (takesBool) arguments.emplace_back(_argument);
  // The cast to void* yields the address of the most derived object, the class the table was
  // matched against, even if UI_Window sits at an offset inside it.
  method->invoke(dynamic_cast<void*>(window), arguments);
  return true;
}
