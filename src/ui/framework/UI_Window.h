#pragma once
// Base of the canvas windows.
#include "engine/Behaviour.h"

class UI_Window : public Engine::Behaviour {
  KVRT_TYPE(UI_Window, Engine::Behaviour, "UI_Window")
};
