#pragma once
// The registration window, least form: while a window exists it is the static instance, and
// `IsOpen` tells whether a registration is in progress.
class UI_Window_Account_Register {
 public:
  UI_Window_Account_Register() { _instance = this; }
  ~UI_Window_Account_Register() {
    if (_instance == this) _instance = nullptr;
  }
  UI_Window_Account_Register(const UI_Window_Account_Register&) = delete;
  UI_Window_Account_Register& operator=(const UI_Window_Account_Register&) = delete;

  static UI_Window_Account_Register* instance() { return _instance; }
  bool IsOpen = false;

 private:
  inline static UI_Window_Account_Register* _instance = nullptr;
};
