/*
 * An abstract, read-only view through which callers ask price, currency, kind and flags without
 * knowing the concrete type.
 */
#pragma once
// What code that handles catalogue items and other purchasable things alike asks of them.
#include <cstdint>

#include "data/defs/PurchasableEnums.h"

class PurchasableDef;

class IPurchasable {
 public:
  virtual ~IPurchasable() = default;
  virtual int32_t GetCost() const = 0;
  // The leading :: is needed because the method's name hides the enum inside this class.
  virtual ::CurrencyType CurrencyType() const = 0;
  virtual InventoryType ItemType() const = 0;
  virtual bool isMemberOnly() const = 0;
  virtual bool canTrade() const = 0;
  virtual bool canRecycle() const = 0;
  virtual bool IsPremium() const = 0;
  virtual bool isRare() const = 0;
  virtual bool isAlpha() const = 0;
  virtual bool isDino() const = 0;
  virtual const PurchasableDef* sharedPurchasableDef() const = 0;

 protected:
  // Protected, so nobody can copy through the interface alone.
  IPurchasable() = default;
  IPurchasable(const IPurchasable&) = default;
  IPurchasable& operator=(const IPurchasable&) = default;
};
