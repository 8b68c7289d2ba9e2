/*
 * Loads the component parts of a def: a bundle id that is turned into a full path on first
 * request, and fields filled from a JSON cell. Both read through def, so the owner has to be set
 * before LoadEntry.
 */
#include "data/defs/DefComponent.h"

#include <stdexcept>

#include "engine/JsonUtility.h"
#include "util/core/CoreSharedUtils.h"

std::map<std::string, std::string, std::less<>>& BundledDefComponent::bundleIDRootFromChartName() {
  static std::map<std::string, std::string, std::less<>> roots;
  return roots;
}

void BundledDefComponent::LoadEntry() { bundleID = def->LoadString("BundleID"); }

const std::string& BundledDefComponent::FullBundleID() {
  // Empty means not worked out yet; an invalid id is stored as "-1", so it is settled once too.
  if (!fullBundleID_.empty()) return fullBundleID_;
  fullBundleID_ = BaseDef::IsValidBundleID(bundleID)
                      ? CoreSharedUtils::RepairBundleIDString(FullBundleIDParentPath() + bundleID)
                      : std::string("-1");
  return fullBundleID_;
}

std::string BundledDefComponent::BundleIDRoot() const {
  if (!def) return {};
  const auto& roots = bundleIDRootFromChartName();
  const auto it = roots.find(def->parentChartName);
  return it == roots.end() ? std::string() : it->second;
}

void JSONDefComponent::LoadEntry() {
  const std::string cell = def->LoadString("DataJSON");
  const JsonTarget target = JsonFields();
  static const Engine::MemberTable kNoFields("JSONDefComponent", nullptr, {}, 0, {}, {});  // checks the text only
  const auto outcome = target.table ? Engine::JsonUtility::Overwrite(cell, *target.table, target.object)
                                    : Engine::JsonUtility::Overwrite(cell, kNoFields, this);
  // An absent cell reads as "Missing", which is no JSON object, so it raises too; the message
  // quotes at most 64 characters.
  if (outcome != Engine::JsonUtility::Outcome::Read)
    throw std::invalid_argument("DataJSON is not a JSON object: " + cell.substr(0, 64));
}
