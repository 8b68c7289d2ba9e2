/*
 * Places calendar props when the scene object starts. MStart launches one coroutine for each
 * listed entry whose calendar is available and turns to the default entry only if it launched
 * none. Each coroutine resolves its bundle id to a path, loads the asset through the bundle
 * manager and parents a copy, so several entries can load side by side.
 */
#include "content/CalendarChartBundleDownload.h"

#include "content/BundleManager.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

bool CalendarAvailable(const std::string& id) {
  auto def = CalendarChartData::GetDefWithDefID(id, true);
  return def && def->IsAvailable();
}

}  // namespace

void CalendarChartBundleDownload::MStart() {
  ManagedBehaviour::MStart();
  bool started = false;
  for (const BundleInfo& info : bundleInfos) {
    if (!CalendarAvailable(info.calendarID)) continue;
    StartCoroutine(DownloadBundleInfo(info));
    // Records the launch and not its outcome: an entry whose load fails later does not bring in
    // the default.
    started = true;
  }
  if (started || !defaultInfo) return;
  const std::string& id = defaultInfo->calendarID;
  // The ids "-1" and "Missing" count as no calendar, just like an empty one.
  if (!id.empty() && id != "-1" && id != "Missing" && CalendarAvailable(id)) StartCoroutine(DownloadBundleInfo(*defaultInfo));
}

Engine::Routine CalendarChartBundleDownload::DownloadBundleInfo(BundleInfo info) {
  auto def = BundleIDChartData::GetDefWithDefID(info.bundleID, true);
  BundleManager* bundles = BundleManager::instance();
  if (!def || !bundles) co_return;
  Engine::Ref<Engine::GameObject> asset;
  co_yield bundles->LoadBundledAsset<Engine::GameObject>(
      def->path, [&asset](Engine::GameObject* loaded) { asset = Engine::Ref<Engine::GameObject>(loaded); },
      BundleLoadType::LoadAsset, BundleQueue::Default, AssetQualityLevel::Low);
  if (!asset) co_return;
  Engine::Transform* parent = info.bundleParent ? info.bundleParent.get() : transform();
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*asset, parent, false);
  if (!copy) co_return;
  // Reset after parenting, so the copy sits exactly on its parent whatever transform the template
  // had.
  copy->transform()->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
  copy->transform()->SetLocalScale(Engine::Vector3::one());
}
