#pragma once
// The prize list window, least form: the openings asked of it (the prizes, the title and whether
// all are picked), kept in order; whether a prize list window exists (`hasInstance`), a plain value.
#include <string>
#include <vector>

#include "data/catalogue/PrizeDefs.h"

class UI_Window_PrizeList {
 public:
  struct Opening {
    std::vector<PrizeObject> prizes;
    std::string title;
    bool pickAll = false;
  };
  static void OpenWindow(std::vector<PrizeObject> prizes, std::string title, bool pickAll) {
    Openings().push_back({std::move(prizes), std::move(title), pickAll});
  }
  inline static bool hasInstance = false;
  static std::vector<Opening>& Openings() {
    static std::vector<Opening> openings;
    return openings;
  }
};
