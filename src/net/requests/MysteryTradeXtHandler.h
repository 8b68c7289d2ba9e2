#pragma once
// Request senders of the mystery trade: offer items, ask for the counts, claim the item received.
// World extension, outside a sub-room, restarting the keep-alive, unsigned, subject to the
// default resend interval.
#include <memory>
#include <vector>

class InventoryItemInfo;

class MysteryTradeXtHandler {
 public:
  using Items = std::vector<std::shared_ptr<InventoryItemInfo>>;

  // "mto": the number of items, then per item the inventory type of its def and its inventory id.
  static void OfferItems(const Items& items);
  // "mtgi".
  static void GetItems();
  // "mtci".
  static void ClaimItem();
};
