#pragma once
// The pot of gold window, least form (MicrogameWindow).
#include "ui/microgames/MicrogameWindow.h"

class UI_Window_PotOGoldGame : public MicrogameWindow<UI_Window_PotOGoldGame> {};
