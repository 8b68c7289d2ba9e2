#pragma once
// Mini-games (their level, players, rewards and a JSON object of game logic), single tuning
// numbers read by def id, maze runs and the kinds of maze collectables.
//
// A maze's min-max texts are "min,max" in decimal; a text without a second part or with a part
// that is not a number ends the def's load at that column (the chart logs it and keeps the def).
// Tier lists are "key=value" items separated by ','; GetTopTier answers the value of the highest
// key (the first of equal keys), skipping items that do not parse, 0 for none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Color.h"

class LevelDef;
class VelmoraJournalDef;

class MiniGameDef : public BaseDef {
  KVRT_TYPE(MiniGameDef, BaseDef, "MiniGameDef")

 public:
  std::string localizedNameID = "Missing";
  std::string localizedHintID = "Missing";
  std::string localizedHowToPlayID = "Missing";
  std::string localizedInfoID = "Missing";
  std::string movieRef = "Missing";
  std::string levelRef = "Missing";
  StringList factsIDs;
  std::string gameCountVar = "Missing";
  int32_t minPlayers = -1;
  int32_t maxPlayers = -1;
  int32_t maxGemsEarnedAtOnce = -1;
  CurrencyType currencyAwarded = static_cast<CurrencyType>(-1);
  std::string imageRef = "Missing";
  std::string gameDataJson = "Missing";

  void LoadEntry() override;

  // The level def exists (errors shown) and is available; false for an invalid level id.
  bool IsAvailable() const;
  // A new parse of gameDataJson on every read. None for an empty, absent ("Missing") or "-1"
  // text; a text that is not a JSON object is logged and answers none.
  std::optional<nlohmann::json> Logic() const;
  // A text value itself, a number in decimal, other values as JSON text; none without the key.
  std::optional<std::string> GetLogicString(std::string_view key) const;
  std::shared_ptr<VelmoraJournalDef> WhatsNewJournalDef() const;
  std::shared_ptr<LevelDef> LobbyLevel() const;
  bool HasTutorial() const { return defID == "101712"; }
  std::string TutorialDefID() const { return HasTutorial() ? "102140" : ""; }
};

class MiniGameBalanceDef : public BaseDef {
  KVRT_TYPE(MiniGameBalanceDef, BaseDef, "MiniGameBalanceDef")

 public:
  int32_t Int = -1;
  float Float = -1;

  void LoadEntry() override;
};

class MazeDef : public BaseDef {
  KVRT_TYPE(MazeDef, BaseDef, "MazeDef")

 public:
  std::string objectiveLocalizationRef = "Missing";
  std::string objectiveSingularLocalizationRef = "Missing";
  std::string calendarRef = "Missing";
  std::string minigameRef = "Missing";
  float interactableProbability = -1;
  float interactableSocialProbability = -1;
  float interactableTouchProbability = -1;
  std::string objectivesPerPlayer = "Missing";
  std::string chestsPerPlayer = "Missing";
  float timer = -1;
  std::string bundleIdRef = "Missing";
  std::string collectionRef = "Missing";
  int32_t perfectRunSapphireBonus = -1;
  std::string minMaxInteractableObjectives;
  std::string minMaxInteractableSocialObjectives;
  std::string minMaxInteractableTouchObjectives;
  int32_t minInteractableObjectives = 0, maxInteractableObjectives = 0;
  int32_t minInteractableSocialObjectives = 0, maxInteractableSocialObjectives = 0;
  int32_t minInteractableTouchObjectives = 0, maxInteractableTouchObjectives = 0;
  Engine::Color colorModifier;
  int32_t secondaryObjectiveGoal = 0;

  void LoadEntry() override;

  // Looked up (errors shown) until found, then kept.
  std::shared_ptr<MiniGameDef> MiniGameRef();
  int32_t GetMaxObjectives() const { return GetTopTier(objectivesPerPlayer); }
  int32_t GetMaxChests() const { return GetTopTier(chestsPerPlayer); }
  static int32_t GetTopTier(std::string_view tiers);
  // "min,max": raises Invariant::FormatError (or OverflowError) for a part that is not a
  // number and std::out_of_range without a second part.
  static void ParseMinMax(std::string_view text, int32_t& outMin, int32_t& outMax);
  void SetMinMaxObjectives() { ParseMinMax(minMaxInteractableObjectives, minInteractableObjectives, maxInteractableObjectives); }
  void SetMinMaxSocialObjectives() {
    ParseMinMax(minMaxInteractableSocialObjectives, minInteractableSocialObjectives, maxInteractableSocialObjectives);
  }
  void SetMinMaxTouchObjectives() {
    ParseMinMax(minMaxInteractableTouchObjectives, minInteractableTouchObjectives, maxInteractableTouchObjectives);
  }

 private:
  std::shared_ptr<MiniGameDef> _MiniGameRef;
};

class MazeCollectionChartDef : public BaseDef {
  KVRT_TYPE(MazeCollectionChartDef, BaseDef, "MazeCollectionChartDef")

 public:
  enum class ECollectionType : int32_t {
    NONE = 0, FIREFLY = 1, BEETLE = 2, LADYBUG = 3, FIDDLERCRAB = 4, SEASHELL = 5, HARVEST = 6,
    GLOAM = 7, ACORN = 8, PRESENTS = 9, SNOWMAN = 10, VALENTINES = 11, TREASURE = 12,
  };

  ECollectionType collectionType = static_cast<ECollectionType>(-1);
  std::string imageRef = "Missing";
  std::string achievementGroupRef = "Missing";

  void LoadEntry() override;
};
