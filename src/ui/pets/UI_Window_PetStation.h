#pragma once
// The pet station window, least form: whether it exists and whether its station is zoomed or zooming, plain values its opener sets (`exists`, `stationZoomed`, `stationZooming`).
class UI_Window_PetStation {
 public:
  inline static bool exists = false;
  inline static bool stationZoomed = false;
  inline static bool stationZooming = false;
};
