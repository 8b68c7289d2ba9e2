#pragma once
// The forest-maze window, least form: whether one is open (its static instance exists).
class UI_Window_MazeRunner {
 public:
  static bool Exists() { return open_; }
  static void SetOpen(bool open) { open_ = open; }

 private:
  inline static bool open_ = false;
};
