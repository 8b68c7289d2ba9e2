#pragma once
// The games window, least form: its name and the mini-game it highlights.
#include <string>

class UI_Window_Games {
 public:
  static constexpr const char* _windowId = "UI_Window_Games";
  inline static std::string HighlightedMinigameDefId;
};
