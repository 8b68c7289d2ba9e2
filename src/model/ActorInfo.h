#pragma once
// The look record shared by avatars and pets, least form: an owned item whose look parts come
// with the appearance work.
#include "model/PurchasedItemInfo.h"

class ActorInfo : public PurchasedItemInfo {
 public:
  using PurchasedItemInfo::PurchasedItemInfo;
};
