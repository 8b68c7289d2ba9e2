#pragma once
// The cup game window, least form (MicrogameWindow).
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_CupGame : public MicrogameWindow<UI_Window_CupGame> {};
