#pragma once
// One place of the game: its engine scene, the bundle carrying it, its kind and environment,
// who may enter and what it forces on the player. Its scene and bundle for a load come from the
// overrides available now (highest priority first): the first non-additive one with a scene
// name replaces the scene, the first with a bundle id the bundle; additive ones with a bundle id
// add their scene and bundle. The overrides are resolved again at every read.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/defs/BaseDef.h"
#include "data/defs/LevelEnvironmentType.h"
#include "engine/Math.h"

class LevelOverrideDef;

enum class ELevelType : int32_t {
  WORLD = 0, MINIGAME = 1, DEN = 2, LOBBY = 3, TUTORIAL = 4, PARTY = 5, WORLDGAME = 6, QUEST = 7,
  QUEST_STAGING = 8, HIDEOUT = 9, PETPARTY = 10, SOCIAL_EXPANSE = 11, FACTION = 12, MAIN_MENU = 20, EDITOR = 50,
};

class LevelDef : public BaseDef {
  KVRT_TYPE(LevelDef, BaseDef, "LevelDef")

 public:
  using List = std::optional<std::vector<std::string>>;

  std::string calendarRef = "Missing";
  ELevelType levelType = static_cast<ELevelType>(-1);
  std::string tempImageBundleID = "Missing";
  std::string localizedNameID = "Missing";
  List levelOverrideRefs;
  LevelEnvironmentType environmentType = static_cast<LevelEnvironmentType>(-1);
  bool isSharded = false;
  bool isTopLevel = false;
  bool isInterior = false;
  bool doDayNightCycle = false;
  Engine::Vector3 shadowLightRotation;
  std::string shadowLightColorID = "Missing";
  List allowedAvatars;
  List allowedPets;
  List requiredStatusEffects;
  List forcedColors = std::vector<std::string>{};

  void LoadEntry() override;

  // The override defs of the list (bulk look-up with errors), resolved once.
  const std::vector<std::shared_ptr<LevelOverrideDef>>& LevelOverrideDefs();
  // The available overrides, highest priority first (a new list each read).
  std::vector<std::shared_ptr<LevelOverrideDef>> CurrentOverrideDefs();
  std::string BundleID();
  std::string EngineLevelName();
  std::vector<std::string> AdditiveEngineLevelNames();
  std::vector<std::string> AdditiveBundleIDs();
  // The level's own values (the overrides keep theirs).
  const std::string& OwnBundleID() const { return _bundleID; }
  const std::string& OwnEngineLevelName() const { return engineLevelName_; }
  void SetBundleID(std::string value) { _bundleID = std::move(value); }
  void SetEngineLevelName(std::string value) { engineLevelName_ = std::move(value); }

  // The calendar's availability; true without a valid or existing calendar.
  bool IsAvailable() const;
  bool ForcePlayAsPet() const { return _forcePlayAsPet || levelType == ELevelType::PETPARTY; }
  bool IsAvatarAllowed(std::string_view avatarDefId) const;
  bool IsPetAllowed(std::string_view petDefId) const;
  const std::string& forcedAvatarRef() const { return forcedAvatarRef_; }
  const std::string& forcedPetRef() const { return forcedPetRef_; }

 private:
  std::string _bundleID = "Missing";
  std::string engineLevelName_ = "Missing";
  std::string forcedAvatarRef_ = "Missing";
  std::string forcedPetRef_ = "Missing";
  bool _forcePlayAsPet = false;
  std::optional<std::vector<std::shared_ptr<LevelOverrideDef>>> _levelOverrideDefs;
};
