#pragma once
// The 3D world map window, least form: plain values its opener sets (`exists`, `openOrOpening`).
class UI_Window_Map3D {
 public:
  inline static bool exists = false;
  inline static bool openOrOpening = false;
};
