#pragma once
// A plain canvas window for loading screens: the canvas window's life cycle and nothing more.
#include "engine/MemberTable.h"
#include "ui/framework/UI_Window.h"

class UI_Window_Loading : public UI_Window {
  KVRT_TYPE(UI_Window_Loading, UI_Window, "UI_Window_Loading")
  KVRT_MEMBERS(UI_Window_Loading)

 public:
  UI_Window_Loading() = default;
  UI_Window_Loading(const UI_Window_Loading&) = default;
};
