#pragma once
// The answer form of a block-model accessory purchase ("ibmb"). No route delivers it: it is
// built only by code. Read in sequence: the model's UUID (success when not empty); on success
// the new sapphire balance, an accessory def id and its clothing record, which joins the local
// player's accessories (nothing more is read when the chart lacks the def); on failure, when a
// field follows, the inventory id of the refunded token, a den item of def "64658" that joins
// the local player's den items.
#include <cstdint>
#include <memory>
#include <string>

#include "net/replies/XtMessage.h"

class ClothingInfo;

class ClothingMasterBlockBuyMessage : public XtMessage, public ISuccessMessage, public IInventoryIDMessage {
  KVRT_TYPE(ClothingMasterBlockBuyMessage, XtMessage, "ClothingMasterBlockBuyMessage")

 public:
  static constexpr const char* kTokenDefId = "64658";

  explicit ClothingMasterBlockBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return !MasterBlockUUID.empty(); }
  int32_t InventoryID() const override;

  std::string MasterBlockUUID;
  int32_t NewSapphireBalance = 0;
  std::shared_ptr<ClothingInfo> Item;
  int32_t RefundedTokenInvId = 0;

 private:
  void ReadPurchase();
  void ReadRefund();
};
