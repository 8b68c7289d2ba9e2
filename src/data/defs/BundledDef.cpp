/*
 * Builds a def's full bundle path while it loads, from its chart's registered root and its own id.
 */
#include "data/defs/BundledDef.h"

#include "core/logging/Dbg.h"
#include "util/core/CoreSharedUtils.h"

std::map<std::string, std::string, std::less<>>& BundledDef::bundleRootDict() {
  static std::map<std::string, std::string, std::less<>> roots;
  return roots;
}

void BundledDef::LoadEntry() {
  BaseDef::LoadEntry();
  bundleID = LoadString("BundleID");
  if (!IsValidBundleID(bundleID)) return;
  const auto& roots = bundleRootDict();
  // The root must be in the dictionary before the def loads; a chart without one adds an empty
  // prefix. "DenAccessories/" with the id "Hat" gives "/denaccessories/hat/".
  const auto root = roots.find(parentChartName);
  fullBundleID = RepairBundleIDString((root == roots.end() ? std::string() : root->second) + bundleID);
}

std::string BundledDef::RepairBundleIDString(std::string_view inText) {
  std::string repaired = CoreSharedUtils::RepairBundleIDString(inText);
  if (repaired.find('\r') != std::string::npos) Dbg::LogError("Bad bundle ID, contains hidden string" + repaired);
  return repaired;
}
