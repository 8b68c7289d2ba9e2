#pragma once
// The ember melt window, least form (MicrogameWindow).
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_EmberMelt : public MicrogameWindow<UI_Window_EmberMelt> {};
