#pragma once
// What a collected room item asks of the gift replies' handler: redeeming the gift it carries
// (now when the local user record exists, else as soon as it does). The handler defines it
// (net/handlers/gift/RoomItemGiftSeam.cpp).
#include <memory>

class GiftInfo;

struct RoomItemGiftSeam {
  static void Redeem(const std::shared_ptr<GiftInfo>& gift);
};
