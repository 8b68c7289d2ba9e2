/*
 * Implements the world-level gift seam by forwarding Redeem to GiftHandler.
 */
#include "world/level/RoomItemGiftSeam.h"

#include <memory>

#include "net/handlers/gift/GiftHandler.h"

void RoomItemGiftSeam::Redeem(const std::shared_ptr<GiftInfo>& gift) { Xt::GiftHandler::Redeem(gift); }
