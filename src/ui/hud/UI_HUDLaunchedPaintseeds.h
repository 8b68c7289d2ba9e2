#pragma once
// Least form of the HUD's list of launched paint seeds (`UI_HUD.LaunchedPaintseeds`): the paint
// seeds the local player launched that are still in flight or lying unburst, one list for the
// program kept beside the HUD rather than in it; it outlives a HUD and is emptied only by the
// launcher's detonation and taps.
#include <vector>

#include "engine/Object.h"

class PaintSeed;

struct UI_HUDLaunchedPaintseeds {
  static std::vector<Engine::Ref<PaintSeed>>& List() {
    static std::vector<Engine::Ref<PaintSeed>> seeds;
    return seeds;
  }
};
