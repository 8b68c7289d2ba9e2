#pragma once
// The holiday gift calendar window, least form: whether it exists (`exists`, also set by other
// openers) and the calendar it was opened for. `OpenWindow` records the calendar, marks the window
// as existing and enables the calendar's `cam`; `CloseWindow` disables `cam` and `camOpen` and
// clears both. No window is shown, no avatars are hidden and the HUD stays.
#include "engine/Object.h"
#include "engine/VirtualCamera.h"
#include "world/machines/ZudareziveraGiftCalendar.h"

class UI_Window_ZudareziveraGiftCalendar {
 public:
  inline static bool exists = false;
  inline static Engine::Ref<ZudareziveraGiftCalendar> calendar;
  inline static int opened = 0;

  static void OpenWindow(ZudareziveraGiftCalendar* forCalendar) {
    calendar = forCalendar;
    exists = true;
    ++opened;
    if (forCalendar && forCalendar->cam) forCalendar->cam->SetEnabled(true);
  }
  static void CloseWindow() {
    if (ZudareziveraGiftCalendar* c = calendar.get()) {
      if (c->cam) c->cam->SetEnabled(false);
      if (c->camOpen) c->camOpen->SetEnabled(false);
    }
    calendar = nullptr;
    exists = false;
  }
};
