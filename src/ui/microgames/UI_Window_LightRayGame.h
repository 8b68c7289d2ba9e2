#pragma once
// The light-ray game window, least form: whether it exists, a plain value its opener sets (`exists`).
class UI_Window_LightRayGame {
 public:
  inline static bool exists = false;
};
