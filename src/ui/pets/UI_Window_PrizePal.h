#pragma once
// The prize-pal window, least form: the openings asked of it (the pet record and its prize-pal
// add-on), in order. No window "UI_Window_PrizePal" is loaded or shown, nothing confirms an
// opening.
#include <memory>
#include <utility>
#include <vector>

#include "actors/Actor_Pet_PrizePal.h"
#include "engine/Object.h"

class PetInfo;

class UI_Window_PrizePal {
 public:
  struct Opening {
    std::shared_ptr<PetInfo> pet;
    Engine::Ref<Actor_Pet_PrizePal> prizePal;
  };
  static void OpenWindow(std::shared_ptr<PetInfo> pet, Actor_Pet_PrizePal* prizePal) {
    Openings().push_back({std::move(pet), Engine::Ref<Actor_Pet_PrizePal>(prizePal)});
  }
  static std::vector<Opening>& Openings() {
    static std::vector<Opening> openings;
    return openings;
  }
};
