#pragma once
// The reading content: news journal pages, the journey book's items and regions, lore books with
// their cutscenes, e-books, movies and facts.
//
// Availability: a journal page shows from its add day to the end of its remove day (never
// without a remove date), with a few pages tied to world states or a calendar; lore books and
// cutscenes follow their calendar and are never available without one; movies follow their
// platform and dates. Localised texts, colours, cutscene lists and calendars are read once and
// kept for the def's life.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "data/defs/LocalizedNameBundledDef.h"
#include "data/defs/PurchasableDef.h"
#include "engine/Color.h"

class CalendarDef;

enum class EMemberStatus : int32_t { EVERYONE = 0, MEMBER = 1, NONMEMBER = 2 };

class VelmoraJournalDef : public BaseDef {
  KVRT_TYPE(VelmoraJournalDef, BaseDef, "VelmoraJournalDef")

 public:
  std::string folderName = "Missing";
  std::string pageUrl = "Missing";
  std::string tabUrl = "Missing";
  std::string countryCode = "Missing";
  EMemberStatus memberStatus = static_cast<EMemberStatus>(-1);
  std::string movieRef = "Missing";
  std::string highlightRef = "Missing";
  bool validOperatingSystem = false;
  int64_t _dateAdd = 0;
  int64_t _dateRemove = 0;

  void LoadEntry() override;

  int64_t DateAdd() const { return _dateAdd; }
  int64_t DateRemove() const { return _dateRemove; }
  bool HasVideo() const { return movieRef != "-1"; }
  bool HasHighlight() const { return highlightRef != "-1"; }
  bool IsAvailable() const;
  // The ','-separated parts, empty parts kept.
  static std::vector<std::string> SplitStringToStrings(const std::string& text);
  // Empty cell, or a part containing "android" (any case): true.
  void SetOperatingSystems(const std::string& cell);
};

class JourneyBookItemDef : public PurchasableDef {
  KVRT_TYPE(JourneyBookItemDef, PurchasableDef, "JourneyBookItemDef")

 public:
  std::string nameDefID = "Missing";
  std::string factDefID = "Missing";
  StringList factImages;
  std::string silhouetteDefID = "Missing";
  std::string modelBundleID = "Missing";

  void LoadEntry() override;
};

class JourneyBookRegionDef : public BaseDef {
  KVRT_TYPE(JourneyBookRegionDef, BaseDef, "JourneyBookRegionDef")

 public:
  std::string nameDefID = "Missing";
  std::string rewardDefID = "Missing";
  std::string pageImageDefID = "Missing";

  void LoadEntry() override;
};

// The calendar of a lore book or cutscene: looked up (errors shown) while none is kept and the
// id is not empty; none answers unavailable.
class CalendarGate {
 public:
  bool IsAvailable(const std::string& calendarDefId);

 private:
  std::shared_ptr<CalendarDef> calendar_;
};

class CutsceneDef : public BaseDef {
  KVRT_TYPE(CutsceneDef, BaseDef, "CutsceneDef")

 public:
  std::string _titleDefId = "Missing";
  StringList lines;
  std::string _calendarDefId = "Missing";
  std::string imageDefId = "Missing";

  void LoadEntry() override;
  const std::string& LocalizedTitle();
  bool IsAvailable() { return calendar_.IsAvailable(_calendarDefId); }

 private:
  std::optional<std::string> localizedTitle_;
  CalendarGate calendar_;
};

class LoreBookDef : public BaseDef {
  KVRT_TYPE(LoreBookDef, BaseDef, "LoreBookDef")

 public:
  enum class LoreBookTheme : int32_t { Normal = 0, Tuffle = 1, Cavrel = 2, Halwick = 3, Zentari = 4, Morwick = 5, Ulmora = 6 };

  std::string _titleDefId = "Missing";
  std::string _descriptionDefId = "Missing";
  std::string imageDefId = "Missing";
  StringList cutsceneDefIds;
  std::string _primaryColorString;
  std::string _secondaryColorString;
  std::string _tertiaryColorString;
  std::string _calendarDefId = "Missing";
  LoreBookTheme theme = static_cast<LoreBookTheme>(-1);

  void LoadEntry() override;
  const std::string& LocalizedTitle();
  const std::string& LocalizedDescription();
  // One entry per id (none where the id has no cutscene def); built once.
  const std::vector<std::shared_ptr<CutsceneDef>>& Cutscenes();
  Engine::Color PrimaryColor();
  Engine::Color SecondaryColor();
  Engine::Color TertiaryColor();
  bool IsAvailable() { return calendar_.IsAvailable(_calendarDefId); }

 private:
  std::optional<std::string> localizedTitle_;
  std::optional<std::string> description_;
  std::optional<std::vector<std::shared_ptr<CutsceneDef>>> cutscenes_;
  std::optional<Engine::Color> primaryColor_, secondaryColor_, tertiaryColor_;
  CalendarGate calendar_;
};

class EBookDef : public LocalizedNameBundledDef {
  KVRT_TYPE(EBookDef, LocalizedNameBundledDef, "EBookDef")

 public:
  std::string miniGameRef = "Missing";

  void LoadEntry() override;
};

class MovieDef : public BaseDef {
  KVRT_TYPE(MovieDef, BaseDef, "MovieDef")

 public:
  std::string url = "Missing";
  std::string localizedNameID = "Missing";
  std::string iconBundleID = "Missing";
  int64_t _dateAddiOS = 0;
  int64_t _dateRemoveiOS = 0;
  int64_t _dateAdd = 0;
  int64_t _dateRemove = 0;
  SpecificOS specificOS = SpecificOS::None;
  bool localize = false;

  void LoadEntry() override;

  int64_t DateAdd() const { return _dateAdd; }
  int64_t DateRemove() const { return _dateRemove; }
  int64_t DateAddiOS() const { return _dateAddiOS; }
  int64_t DateRemoveiOS() const { return _dateRemoveiOS; }
  bool IsAvailable() const;
};

class FactsDef : public PurchasableDef {
  KVRT_TYPE(FactsDef, PurchasableDef, "FactsDef")

 public:
  std::string fact = "Missing";
  std::string backgroundBundleID = "Missing";
  StringList imageBundleIDs;
  Engine::Color backgroundColor;
  Engine::Color fontTitleColor;
  Engine::Color fontBodyColor;
  Engine::Color imageBackgroundColor;

  void LoadEntry() override;
};
