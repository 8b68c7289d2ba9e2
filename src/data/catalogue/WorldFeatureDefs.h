/*
 * Holds the plain data of two unrelated kinds of chart row, each filled by its own LoadEntry.
 * Neither type resolves its references, so users look the ids up in the charts themselves.
 */
#pragma once
// Status effects (timed effects on players, pets and dens) and the travelling salesman's visits.
#include <optional>
#include <string>

#include "data/defs/BaseDef.h"
#include "engine/Color.h"
#include "engine/Math.h"

class StatusEffectDef : public BaseDef {
  KVRT_TYPE(StatusEffectDef, BaseDef, "StatusEffectDef")

 public:
  std::string logic = "Missing";
  bool persistent = false;
  // Has no value until a load supplies one, so check it before dereferencing.
  std::optional<StringList> doesntStackWith;
  std::string localizedNameID = "Missing";
  Engine::Color particleColor;
  bool denEffect = false;

  void LoadEntry() override;
};

class TravelingSalesmanDef : public BaseDef {
  KVRT_TYPE(TravelingSalesmanDef, BaseDef, "TravelingSalesmanDef")

 public:
  // Unset references here start as "-1", not as "Missing" like the strings of StatusEffectDef, so
  // a test for an unset value differs between the two types.
  std::string storeRef = "-1";
  std::string calendarRef = "-1";
  std::string levelRef = "-1";
  Engine::Vector3 bundleLevelRotation;
  Engine::Vector3 bundleLevelPosition;
  Engine::Vector3 avatarLevelRotation;
  Engine::Vector3 avatarLevelPosition;
  std::string bundleIDRef = "-1";
  std::string npcRef = "-1";
  std::string lorebookRef = "-1";
  std::string cutsceneRef = "-1";

  void LoadEntry() override;
};
