#include "data/defs/DefComponent.h"

#include <nlohmann/json.hpp>

#include "util/core/CoreSharedUtils.h"

std::map<std::string, std::string, std::less<>>& BundledDefComponent::bundleIDRootFromChartName() {
  static std::map<std::string, std::string, std::less<>> roots;
  return roots;
}

void BundledDefComponent::LoadEntry() { bundleID = def->LoadString("BundleID"); }

const std::string& BundledDefComponent::FullBundleID() {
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
  const nlohmann::json object = nlohmann::json::parse(def->LoadString("DataJSON"));
  if (!object.is_object()) throw nlohmann::json::type_error::create(302, "DataJSON is not an object", nullptr);
  ApplyJson(object);
}

void JSONDefComponent::ApplyJson(const nlohmann::json&) {}
