/*
 * Opens a world store: MStart resolves the store type from the store def id, and OpenStore asks
 * StoreManager what is on offer, resolves each id to a def and picks the window by store type and
 * number of defs. MStart has to run first, since OpenStore passes the stored type to its lookups.
 */
#include "economy/StoreManager2D.h"

#include <memory>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableDef.h"
#include "economy/StoreManager.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
// Upward: the store windows a store opens.
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/FeatureWindows.h"

Engine::MemberTable StoreManager2D::MakeMemberTable() {
  return Engine::MemberTableBuilder<StoreManager2D>("StoreManager2D")
      .Field("storeChartDefID", &StoreManager2D::storeChartDefID)
      .Field("storeType", &StoreManager2D::storeType)
      .Field("imageRef", &StoreManager2D::imageRef)
      .Build();
}
KVRT_BUNDLE_COMPONENT(StoreManager2D);

void StoreManager2D::MStart() {
  ManagedBehaviour::MStart();
  storeType = StoreManager::GetStoreType(storeChartDefID);
  storeInitialized = true;
}

bool StoreManager2D::OpenStore() {
  ++opens;
  const auto ids = StoreManager::GetAccessories(storeChartDefID, storeType, false);
  std::vector<std::shared_ptr<PurchasableDef>> defs;
  // Ids without a def are dropped, so the choices below count resolved defs: three ids with one
  // unresolved open the shop window with two.
  for (const std::string& id : ids.value_or(std::vector<std::string>{}))
    if (auto def = StoreManager::GetPurchasableDef(id, storeType)) defs.push_back(std::move(def));
  Dbg::Log("#Store# Opening store " + storeChartDefID + " with " + std::to_string(defs.size()) + " items");
  // Tested before the empty check, so a pet shop opens even with no defs.
  if (storeType == EStoreType::PET) {
    FeatureWindows::OpenPetShop(defs, storeChartDefID);
    return true;
  }
  if (defs.empty()) {
    KVRTWindowManager::QueuePopupOK("35199");
    return false;
  }
  if (defs.size() == 1) {
    FeatureWindows::PreviewStoreItem(defs.front(), storeChartDefID, true, true);
    return true;
  }
  FeatureWindows::OpenShop(defs, storeChartDefID,
                           StoreManager::GetStoreSkin(storeChartDefID, storeType) == StoreManager::EStoreSkin::SAPPHIRE);
  return true;
}
