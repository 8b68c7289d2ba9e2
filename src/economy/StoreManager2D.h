#pragma once
// A store of the world, least form: its store def, type and image, ready once started
// (`storeInitialized`); `OpenStore` opens the pet shop for a pet store, else the shop window for a
// store of several items, the store item popup for one, and the OK popup "35199" for none,
// counting the opens (`opens`). No avatar creation stores, purchase limits or required status
// effects.
#include <cstdint>
#include <string>

#include "core/ManagedBehaviour.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/MemberTable.h"

class StoreManager2D : public ManagedBehaviour {
  KVRT_TYPE(StoreManager2D, ManagedBehaviour, "StoreManager2D")
  KVRT_MEMBERS(StoreManager2D)

 public:
  StoreManager2D() = default;
  StoreManager2D(const StoreManager2D& other) = default;

  std::string storeChartDefID;
  EStoreType storeType = EStoreType::NONE;
  std::string imageRef;
  bool storeInitialized = false;
  int32_t opens = 0;

  // Whether the store's UI opens.
  bool OpenStore();
  // The store's own button: opens the store it is set up for.
  void BtnClicked_Open() { OpenStore(); }

 protected:
  void MStart() override;
};
