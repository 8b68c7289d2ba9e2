#pragma once
// The social and seasonal features: pack crest parts, pack points and the membership time bought
// with sapphires, parties and their schedule, contests, conditional events, room events and
// objects, treasure hunts and their schedule, daily interactables.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/defs/BaseDef.h"
#include "data/defs/BundledDef.h"
#include "data/defs/LocalizedNameBundledDef.h"
#include "data/defs/PurchasableDef.h"
#include "engine/Color.h"
#include "engine/Math.h"

class PackCrestIconDef : public BundledDef {
  KVRT_TYPE(PackCrestIconDef, BundledDef, "PackCrestIconDef")
};

class PackCrestPatternDef : public BundledDef {
  KVRT_TYPE(PackCrestPatternDef, BundledDef, "PackCrestPatternDef")
};

class PackCrestShapeDef : public BundledDef {
  KVRT_TYPE(PackCrestShapeDef, BundledDef, "PackCrestShapeDef")

 public:
  float iconScale = -1;

  void LoadEntry() override;
};

class PackPointsDef : public BaseDef {
  KVRT_TYPE(PackPointsDef, BaseDef, "PackPointsDef")

 public:
  int32_t userXp = -1;
  int32_t packXp = -1;
  std::string localizationDefId = "Missing";

  void LoadEntry() override;
};

class PackStatusDef : public PurchasableDef {
  KVRT_TYPE(PackStatusDef, PurchasableDef, "PackStatusDef")

 public:
  int32_t days = -1;
  std::string imageChartRef = "Missing";
  int32_t firstTimeCost = -1;
  int32_t secondTimeCost = -1;

  void LoadEntry() override;
  // By the earlier sapphire membership purchases: 0 the first-time cost, 1 the second-time
  // cost, 2 the ordinary cost, any other number -1.
  int32_t GetCost() const override;

 protected:
  EStoreType StoreTypeOfClass() const override { return EStoreType::PACKSTATUS; }
  // On sale exactly while the calendar def "80028" (membership for sapphires) is available.
  std::optional<bool> AvailableToBuyOfClass() const override;
};

class PartyDef : public BaseDef {
  KVRT_TYPE(PartyDef, BaseDef, "PartyDef")

 public:
  std::string levelRef = "Missing";
  std::string imageRef = "Missing";
  std::string localizedName = "Missing";
  std::string calendarRef = "Missing";
  bool alwaysActive = false;
  Engine::Color fontColorTimer;

  void LoadEntry() override;

  // The party's level def answers (errors shown); false when it does not exist.
  bool IsAvatarAllowed(const std::string& avatarDefID) const;
  bool IsPetAllowed(const std::string& petDefID) const;
  // Without a calendar id or def: true; a calendar that is not a range: false; otherwise the
  // calendar today (or tomorrow). alwaysActive is not consulted.
  bool IsAvailable(bool forToday) const;
};

class PartyScheduleDef : public BaseDef {
  KVRT_TYPE(PartyScheduleDef, BaseDef, "PartyScheduleDef")

 public:
  std::string partyListRef = "-1";

  void LoadEntry() override;
};

class ContestDef : public BaseDef {
  KVRT_TYPE(ContestDef, BaseDef, "ContestDef")

 public:
  std::string TitleDefID = "Missing";
  std::string DescriptionDefID = "Missing";
  std::string ImageDefID = "Missing";
  std::string CalendarDefID = "Missing";
  std::string URL = "Missing";

  void LoadEntry() override;
};

class ConditionalEventDef : public BaseDef {
  KVRT_TYPE(ConditionalEventDef, BaseDef, "ConditionalEventDef")

 public:
  std::string jsonString = "Missing";
  std::string userVarID = "Missing";
  int32_t userVarBit = -1;
  int32_t sortOrder = -1;

  void LoadEntry() override;
  bool IsOnboarding() const { return userVarID == "55116"; }
};

// The record form of a conditional event. Read from JSON by member name; absent members keep
// their defaults (the arrays stay absent).
struct ConditionalEventJsonData {
  struct Object {
    std::string type;
    std::string value;
  };
  std::optional<std::vector<Object>> conditionals;
  std::optional<std::vector<Object>> events;
  std::optional<std::vector<Object>> onComplete;
  bool setUserVar = false;
  bool autoComplete = false;
  float nextConditionalCheckDelay = 0;

  bool ShowTip() const;
  // The value of the first "showTip" event; "" without one.
  std::string GetLocalizationDefID() const;
};
void from_json(const nlohmann::json& j, ConditionalEventJsonData::Object& out);
void from_json(const nlohmann::json& j, ConditionalEventJsonData& out);

class RoomEventDef : public BaseDef {
  KVRT_TYPE(RoomEventDef, BaseDef, "RoomEventDef")
};

class RoomObjectDef : public LocalizedNameBundledDef {
  KVRT_TYPE(RoomObjectDef, LocalizedNameBundledDef, "RoomObjectDef")
};

class TreasureHuntDef : public BaseDef {
  KVRT_TYPE(TreasureHuntDef, BaseDef, "TreasureHuntDef")

 public:
  std::string localizedNameID = "Missing";
  std::string prizeRef = "Missing";
  Engine::Vector3 mapPosition{};
  StringList animationPathBundleIDs;
  StringList allowedAvatars;
  std::string localizedDescription = "Missing";
  float treasureHuntTimeHours = 0;
  std::string treasureHuntDifficultyRef = "Missing";
  std::string overridingImageRef = "Missing";
  std::string overridingLocalizationRef = "Missing";
  int64_t _dateAdd = 0;
  int64_t _dateRemove = 0;
  int32_t cost = 0;

  void LoadEntry() override;
  int64_t DateAdd() const { return _dateAdd; }
  int64_t DateRemove() const { return _dateRemove; }
  // Dates below 1 are unset: no dates always, otherwise from the add day and before the remove day.
  bool IsAvailable() const;
};

class TreasureHuntScheduleDef : public BaseDef {
  KVRT_TYPE(TreasureHuntScheduleDef, BaseDef, "TreasureHuntScheduleDef")

 public:
  StringList treasureHuntRefArray;
  std::string dateRef = "Missing";

  void LoadEntry() override;
};

class DailyInteractableDef : public BaseDef {
  KVRT_TYPE(DailyInteractableDef, BaseDef, "DailyInteractableDef")

 public:
  std::string LevelRef = "Missing";
  std::string CalendarRef = "Missing";

  void LoadEntry() override;
};
