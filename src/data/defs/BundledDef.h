#pragma once
// A def with an asset bundle: "BundleID" (default "Missing") and, when that is a valid id, the
// full bundle path: the chart's bundle root (bundleRootDict, filled by each chart whose defs
// are bundled on its first reload) followed by the id, repaired.
#include <map>
#include <string>
#include <string_view>

#include "data/defs/BaseDef.h"

class BundledDef : public BaseDef {
  KVRT_TYPE(BundledDef, BaseDef, "BundledDef")

 public:
  std::string bundleID = "Missing";
  // Empty until loaded with a valid bundle id.
  std::string fullBundleID;

  // Chart name ("DenAccessoryChart") -> bundle root ("DenAccessories/"); "" when none.
  static std::map<std::string, std::string, std::less<>>& bundleRootDict();

  void LoadEntry() override;

  // Lower case; each "//" -> "/" in one left-to-right pass; a '/' in front and at the end when
  // missing. A result holding a carriage return logs "Bad bundle ID, contains hidden string"
  // followed by the result.
  static std::string RepairBundleIDString(std::string_view inText);
};
