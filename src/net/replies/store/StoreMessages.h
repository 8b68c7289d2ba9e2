#pragma once
// Payloads of the store answers. "$cx", "$bb" and "ess" index their elements and count only "1"
// as success; the balances follow only on success. "$sc" reads in sequence: success (any text
// but "0"), then the currency updates and the bought pet accessories, avatar accessories (with
// custom data; a count of 0 is none, not an empty table), den accessories and potions, each block
// a count first. A def its chart lacks gives an entry without a def; the reply is read on.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "net/replies/XtMessage.h"
#include "util/misc/ItemCustomData.h"

class BaseDef;

class CurrencyExchangeMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(CurrencyExchangeMessage, XtMessage, "CurrencyExchangeMessage")

 public:
  explicit CurrencyExchangeMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }

  int32_t CurrencyBalanceOne = 0;
  ::CurrencyType CurrencyTypeOne = ::CurrencyType::Gems;
  int32_t CurrencyBalanceTwo = 0;
  ::CurrencyType CurrencyTypeTwo = ::CurrencyType::Gems;

 private:
  bool success_ = false;
};

class BundleBuyMessage : public XtMessage, public ISuccessMessage, public ICurrencyMessage {
  KVRT_TYPE(BundleBuyMessage, XtMessage, "BundleBuyMessage")

 public:
  explicit BundleBuyMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }
  int32_t CurrencyBalance() const override { return balance_; }
  ::CurrencyType CurrencyType() const override { return type_; }

 private:
  bool success_ = false;
  int32_t balance_ = 0;
  ::CurrencyType type_ = ::CurrencyType::Gems;
};

class ExchangeShopStatusMessage : public XtMessage, public ISuccessMessage {
  KVRT_TYPE(ExchangeShopStatusMessage, XtMessage, "ExchangeShopStatusMessage")

 public:
  explicit ExchangeShopStatusMessage(std::shared_ptr<const Fields> inData);
  bool Success() const override { return success_; }

 private:
  bool success_ = false;
};

class ShoppingCartPurchaseMessage : public XtMessage {
  KVRT_TYPE(ShoppingCartPurchaseMessage, XtMessage, "ShoppingCartPurchaseMessage")

 public:
  struct CurrencyUpdate {
    ::CurrencyType type = ::CurrencyType::Gems;
    int32_t newValue = 0;
  };
  struct PurchasedItem {
    std::shared_ptr<BaseDef> itemDef;
    int32_t invId = 0;
    int32_t colorIndex = 0;
    std::optional<ItemCustomData> customData;
  };

  explicit ShoppingCartPurchaseMessage(std::shared_ptr<const Fields> inData);

  bool purchaseSuccessful = false;
  std::vector<CurrencyUpdate> newCurrencyValues;
  std::vector<PurchasedItem> itemData;

 private:
  void ReadItems(InventoryType chart, bool withCustomData);
};
