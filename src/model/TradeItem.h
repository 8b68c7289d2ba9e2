#pragma once
// An entry of a trade offer, a trade showcase or a player-shop list, least form: its trade type
// and the item record it points at. Its readers come with the trade records' work.
#include <cstdint>
#include <memory>

class InventoryItemInfo;

enum class TradeItemType : int32_t { AvatarAccessory = 0, DenAccessory = 1, DenAudio = 2, PetAccessory = 3, Pet = 4, Potion = 5 };

struct TradeItem {
  TradeItemType tradeType = TradeItemType::AvatarAccessory;
  std::shared_ptr<InventoryItemInfo> item;
};
