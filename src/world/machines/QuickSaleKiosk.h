#pragma once
// A stall that opens its store's timed quick-sale window when touched. At start it removes its
// object when its master calendar exists and is not available, when its store is missing, or
// when the store names no quick-sale list. Threads: main thread only.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class Touchable;

class QuickSaleKiosk : public ManagedBehaviour {
  KVRT_TYPE(QuickSaleKiosk, ManagedBehaviour, "QuickSaleKiosk")
  KVRT_MEMBERS(QuickSaleKiosk)

 public:
  QuickSaleKiosk() = default;
  QuickSaleKiosk(const QuickSaleKiosk& other)
      : ManagedBehaviour(other),
        quickSaleStoreDefID(other.quickSaleStoreDefID),
        quickSaleMasterCalendarDefID(other.quickSaleMasterCalendarDefID) {}

  std::string quickSaleStoreDefID;
  std::string quickSaleMasterCalendarDefID;
  const std::string& quickSaleListDefID() const { return quickSaleListDefID_; }

  void TouchTap(Touchable* touched);
  void BtnClicked();
  void MStart() override;

 private:
  std::string quickSaleListDefID_;
};
