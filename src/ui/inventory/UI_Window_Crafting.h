#pragma once
// The crafting window, least form: whether it exists and whether its game is zoomed or zooming, plain values its opener sets (`exists`, `gameZoomed`, `gameZooming`).
class UI_Window_Crafting {
 public:
  inline static bool exists = false;
  inline static bool gameZoomed = false;
  inline static bool gameZooming = false;
};
