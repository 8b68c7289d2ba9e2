#pragma once
// A tower-defense player's effects and marker, least form: the effects record the boost
// particles switched and the arrows shown; the marker records its set-up (colour and avatar
// def). Nothing is shown.
#include <string>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace MiniGames::TowerDefense {

class MpTdPlayerMarker : public SceneBehaviour {
  KVRT_TYPE(MpTdPlayerMarker, SceneBehaviour, "MiniGames.TowerDefense.MpTdPlayerMarker")
  KVRT_MEMBERS(MpTdPlayerMarker)

 public:
  MpTdPlayerMarker() = default;
  MpTdPlayerMarker(const MpTdPlayerMarker& other) = default;

  bool isSetUp = false;
  Engine::Color color;
  std::string avatarDefId;

  void Setup(Engine::Color markerColor, std::string defId) {
    isSetUp = true;
    color = markerColor;
    avatarDefId = std::move(defId);
  }
};

class MpTdPlayerParticles : public SceneBehaviour {
  KVRT_TYPE(MpTdPlayerParticles, SceneBehaviour, "MiniGames.TowerDefense.MpTdPlayerParticles")
  KVRT_MEMBERS(MpTdPlayerParticles)

 public:
  MpTdPlayerParticles() = default;
  MpTdPlayerParticles(const MpTdPlayerParticles& other) = default;

  std::vector<bool> boostToggles;
  std::vector<Engine::Vector3> arrows;

  void ToggleBoostParticles(bool on) { boostToggles.push_back(on); }
  void EnableTutorialArrow(Engine::Vector3 target) { arrows.push_back(target); }
  // The marker on the same object, or none.
  MpTdPlayerMarker* Marker();
};

}  // namespace MiniGames::TowerDefense
