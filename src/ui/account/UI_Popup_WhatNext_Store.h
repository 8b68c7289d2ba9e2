#pragma once
// The store chooser, least form: the openings asked of it, each with the calling window's object
// name, in order. The chooser offers two clothing-store options to a caller named
// "UI_Window_AvatarClothing" and three to any other (`OptionCount`); no popup is shown.
#include <cstdint>
#include <string>
#include <vector>

class UI_Popup_WhatNext_Store {
 public:
  static constexpr const char* kClothingCaller = "UI_Window_AvatarClothing";
  static void Open(const std::string& callerName) { Openings().push_back(callerName); }
  static int32_t OptionCount(const std::string& callerName) { return callerName == kClothingCaller ? 2 : 3; }
  static std::vector<std::string>& Openings() {
    static std::vector<std::string> openings;
    return openings;
  }
};
