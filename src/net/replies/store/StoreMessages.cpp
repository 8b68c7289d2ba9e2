/*
 * Turns store replies into typed members, with all the parsing done in the constructors. The first
 * three payloads test one element by index, while the cart payload reads from the cursor
 * throughout. A refused request leaves the remaining members at their defaults, so the success
 * flag has to be looked at before them.
 */
#include "net/replies/store/StoreMessages.h"

#include <utility>

#include "model/ItemDefs.h"

namespace {

bool IsOne(const XtReader& data, int32_t index) { return data.At(index) == "1"; }

}  // namespace

CurrencyExchangeMessage::CurrencyExchangeMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = IsOne(Data, 2);
  if (!success_) return;
  // The test by index goes through a const reader, so the cursor is put by hand on element 3,
  // right behind the flag at 2.
  Data.SetCursor(3);
  CurrencyBalanceOne = Data.ReadInt();
  CurrencyTypeOne = Data.ReadEnumInt<::CurrencyType>();
  CurrencyBalanceTwo = Data.ReadInt();
  CurrencyTypeTwo = Data.ReadEnumInt<::CurrencyType>();
}

BundleBuyMessage::BundleBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  success_ = IsOne(Data, 2);
  if (!success_) return;
  Data.SetCursor(3);
  balance_ = Data.ReadInt();
  type_ = Data.ReadEnumInt<::CurrencyType>();
}

ExchangeShopStatusMessage::ExchangeShopStatusMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  success_ = IsOne(Data, 2);
}

ShoppingCartPurchaseMessage::ShoppingCartPurchaseMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  purchaseSuccessful = Data.ReadBool();
  if (!purchaseSuccessful) return;
  for (int32_t n = Data.ReadInt(); n > 0; --n) {
    CurrencyUpdate update;
    update.type = Data.ReadEnumInt<::CurrencyType>();
    update.newValue = Data.ReadInt();
    newCurrencyValues.push_back(update);
  }
  // The blocks carry no mark of their kind: the order of these four calls alone decides which
  // chart a def id is looked up in.
  ReadItems(InventoryType::PetAccessory, false);
  ReadItems(InventoryType::AvatarAccessory, true);
  ReadItems(InventoryType::DenAccessory, false);
  ReadItems(InventoryType::Potion, false);
}

void ShoppingCartPurchaseMessage::ReadItems(InventoryType chart, bool withCustomData) {
  for (int32_t n = Data.ReadInt(); n > 0; --n) {
    PurchasedItem item;
    item.itemDef = ItemDefs::GetDef(chart, Data.ReadDefId());
    item.invId = Data.ReadInt();
    item.colorIndex = Data.ReadInt();
    if (withCustomData) {
      const int32_t entries = Data.ReadInt();
      // The optional must hold a table before the loop dereferences it. With 2 entries the reader
      // takes key, text, key, text.
      if (entries > 0) item.customData.emplace();
      for (int32_t e = 0; e < entries; ++e) {
        const int32_t key = Data.ReadInt();
        (*item.customData)[key] = Data.ReadString();
      }
    }
    itemData.push_back(std::move(item));
  }
}
