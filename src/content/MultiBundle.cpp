/*
 * Registers the members of a multi-bundle's asset table by name, and looks up one asset in that
 * table by id and type.
 */
#include "content/MultiBundle.h"

#include "data/charts/ManifestChartData.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable MultiBundleEntry::MakeMemberTable() {
  return Engine::MemberTableBuilder<MultiBundleEntry>("MultiBundleEntry")
      .Field("bundleID", &MultiBundleEntry::bundleID)
      .Field("asset", &MultiBundleEntry::asset)
      .Build();
}

Engine::MemberTable MultiBundle::MakeMemberTable() {
  return Engine::MemberTableBuilder<MultiBundle>("MultiBundle").Field("assets", &MultiBundle::assets).Build();
}
KVRT_BUNDLE_COMPONENT(MultiBundle);

Engine::Object* MultiBundle::GetAsset(std::string_view bundleId, const Engine::TypeInfo& type) const {
  // Only the asked id is repaired here; the ids of the rows are compared as stored, so a row
  // answers only when it already holds the repaired form.
  const std::string id = ManifestChartData::RepairBundleID(bundleId);
  for (const MultiBundleEntry& entry : assets) {
    Engine::Object* asset = entry.asset.get();
    if (!asset || entry.bundleID != id) continue;
    return asset->GetType().Is(type) ? asset : nullptr;
  }
  return nullptr;
}
