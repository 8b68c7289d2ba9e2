#pragma once
// Hot spots: groups of den items and the placement spots of a den that admit the items of their
// groups. The resolved def lists are filled by the charts' Init routines after each load; a
// location's set of admitted item ids is built on first use from the ids as written.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/defs/BaseDef.h"

class DenAccessoryDef;

class HotSpotGroupDef : public BaseDef {
  KVRT_TYPE(HotSpotGroupDef, BaseDef, "HotSpotGroupDef")

 public:
  StringList denAccessoryRefArray;
  std::vector<std::shared_ptr<DenAccessoryDef>> denAccessoryDefs;

  void LoadEntry() override;
};

class HotSpotLocationDef : public BaseDef {
  KVRT_TYPE(HotSpotLocationDef, BaseDef, "HotSpotLocationDef")

 public:
  StringList hotSpotGroupRefArray;
  std::string denRef = "Missing";
  std::vector<std::shared_ptr<HotSpotGroupDef>> hotSpotGroupDefs;

  void LoadEntry() override;
  void FindAllValidHotspotItemDefIds();
  bool IsValidHotspotItem(const std::string& denItemDefID);

 private:
  std::optional<std::unordered_set<std::string>> _validHotspotItemDefIds;
};
