#pragma once
// The older treasure hunt selection of a scene, least form: the hunts it was asked to start, by
// def id, in order. No hunt is started or shown.
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "data/features/SocialEventDefs.h"
#include "engine/Object.h"

namespace MiniGames::TreasureHunt {

class TreasureHunts_UI_Manager_Old : public SceneBehaviour {
  KVRT_TYPE(TreasureHunts_UI_Manager_Old, SceneBehaviour, "MiniGames.TreasureHunt.TreasureHunts_UI_Manager_Old")

 public:
  TreasureHunts_UI_Manager_Old() = default;
  TreasureHunts_UI_Manager_Old(const TreasureHunts_UI_Manager_Old& other) = default;

  void HandleBtnClicked_StartHunt(const std::shared_ptr<TreasureHuntDef>& hunt) {
    startedHunts.push_back(hunt ? hunt->defID : std::string());
  }
  std::vector<std::string> startedHunts;
};

}  // namespace MiniGames::TreasureHunt
