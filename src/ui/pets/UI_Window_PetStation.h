#pragma once
// The pet station window, least form: whether it exists and whether its station is zoomed or
// zooming, plain values its opener sets (`exists`, `stationZoomed`, `stationZooming`), and the
// sound of a pet entering the station's stage (`audioSFXpetEnter`, none unless set).
#include "engine/Object.h"

class CoreAudioSource;

class UI_Window_PetStation {
 public:
  inline static bool exists = false;
  inline static bool stationZoomed = false;
  inline static bool stationZooming = false;
  inline static Engine::Ref<CoreAudioSource> audioSFXpetEnter;
};
