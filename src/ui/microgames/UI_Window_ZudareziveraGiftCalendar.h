#pragma once
// The holiday gift calendar window, least form: whether it exists, a plain value its opener sets (`exists`).
class UI_Window_ZudareziveraGiftCalendar {
 public:
  inline static bool exists = false;
};
