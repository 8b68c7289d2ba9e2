#pragma once
// Binds the button on its object to a handler of the canvas window above it, by name from scene
// data: a click runs the window's member-table method `_method` ("BtnClicked_Ok"), given
// `_argument` when the method takes one bool ("BtnClicked_Response"). A window or method that is
// not there is logged at the click and nothing runs.
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class UI_WindowButtonHandler : public SceneBehaviour {
  KVRT_TYPE(UI_WindowButtonHandler, SceneBehaviour, "UI_WindowButtonHandler")
  KVRT_MEMBERS(UI_WindowButtonHandler)

 public:
  UI_WindowButtonHandler() = default;
  UI_WindowButtonHandler(const UI_WindowButtonHandler& other) = default;

  std::string _method;
  bool _argument = false;

  // Runs the handler now; false when it could not.
  bool Run();

 protected:
  void Awake() override;
};
