#pragma once
// The colour collection window, least form: the openings asked of it (the pet def id and the
// mission), in order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MissionDef;

class UI_Window_Collection {
 public:
  struct Opening {
    std::string petDefId;
    std::shared_ptr<MissionDef> mission;
  };
  static void OpenWindow(std::string petDefId, std::shared_ptr<MissionDef> mission) {
    Openings().push_back({std::move(petDefId), std::move(mission)});
  }
  static std::vector<Opening>& Openings() {
    static std::vector<Opening> openings;
    return openings;
  }
};
