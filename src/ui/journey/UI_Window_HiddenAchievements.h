#pragma once
// The hidden achievements window, least form: its openings, counted.
class UI_Window_HiddenAchievements {
 public:
  static void OpenWindow() { ++openings; }
  inline static int openings = 0;
};
