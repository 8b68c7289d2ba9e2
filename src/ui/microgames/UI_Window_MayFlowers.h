#pragma once
// The May flowers window, least form (MicrogameWindow).
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_MayFlowers : public MicrogameWindow<UI_Window_MayFlowers> {};
