#pragma once
// The lucky shovel window, least form (MicrogameWindow).
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_LuckyShovel : public MicrogameWindow<UI_Window_LuckyShovel> {};
