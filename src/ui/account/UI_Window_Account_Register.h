#pragma once
// The registration window, least form: while a window exists it is the static instance, and
// `IsOpen` tells whether a registration is in progress; the rename openings asked of it are
// recorded as "<user name> <rename token>".
#include <string>
#include <vector>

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
  // Opens the window in rename mode for the user name with the rename token.
  static void Open(const std::string& userName, const std::string& token) { Renames().push_back(userName + " " + token); }
  static std::vector<std::string>& Renames() {
    static std::vector<std::string> renames;
    return renames;
  }

 private:
  inline static UI_Window_Account_Register* _instance = nullptr;
};
