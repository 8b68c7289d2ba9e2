/*
 * Checks once at start whether the sale can run and keeps the store's list id, which a later tap
 * passes on with the store id to open the window. A kiosk that fails a check destroys its own
 * object, so it can't be tapped afterwards.
 */
#include "world/machines/QuickSaleKiosk.h"

#include "core/logging/Dbg.h"
#include "data/catalogue/StoreDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/StoreChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "world/machines/MachineWindows.h"

// `quickSaleListDefID_` is not a table field because MStart derives it from the store.
Engine::MemberTable QuickSaleKiosk::MakeMemberTable() {
  return Engine::MemberTableBuilder<QuickSaleKiosk>("QuickSaleKiosk")
      .Field("quickSaleStoreDefID", &QuickSaleKiosk::quickSaleStoreDefID)
      .Field("quickSaleMasterCalendarDefID", &QuickSaleKiosk::quickSaleMasterCalendarDefID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(QuickSaleKiosk);

void QuickSaleKiosk::MStart() {
  ManagedBehaviour::MStart();
  if (!quickSaleMasterCalendarDefID.empty()) {
    // An id without a matching calendar def does not remove the kiosk; it takes a calendar that
    // exists and is unavailable.
    const auto calendar = CalendarChartData::GetDefWithDefID(quickSaleMasterCalendarDefID, false);
    if (calendar && !calendar->IsAvailable()) {
      Dbg::Log("Quick Sale: Master calendar availabily is false");
      Engine::Object::Destroy(gameObject());
      return;
    }
  }
  const auto store = StoreChartData::GetDefWithDefID(quickSaleStoreDefID, false);
  if (!store) {
    Dbg::Log("Quick Sale: No store hooked up to quick sale kiosk");
    Engine::Object::Destroy(gameObject());
    return;
  }
  // "-1" counts as no list, just like an empty reference.
  if (store->quickSaleListRef.empty() || store->quickSaleListRef == "-1") {
    Dbg::Log("Quick Sale: No list ref hooked up to short chart");
    Engine::Object::Destroy(gameObject());
    return;
  }
  quickSaleListDefID_ = store->quickSaleListRef;
}

void QuickSaleKiosk::TouchTap(Touchable* /*touched*/) { BtnClicked(); }

void QuickSaleKiosk::BtnClicked() { MachineWindows::OpenQuickSale(quickSaleStoreDefID, quickSaleListDefID_); }
