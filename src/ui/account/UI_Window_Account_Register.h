#pragma once
// The registration window, least form: whether its instance exists and is open (a registration
// is in progress).
class UI_Window_Account_Register {
 public:
  static bool InstanceIsOpen() { return open_; }
  static void SetOpen(bool open) { open_ = open; }

 private:
  inline static bool open_ = false;
};
