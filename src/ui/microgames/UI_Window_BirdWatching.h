#pragma once
// The bird watching window, least form (MicrogameWindow).
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_BirdWatching : public MicrogameWindow<UI_Window_BirdWatching> {};
