#pragma once
// Wishlist requests of the trade extension.
#include <cstdint>

class WishlistItemInfo;

class TradeXtHandler {
 public:
  // "twa": inventory type of the entry's def, def id, colours 1 to 4, mint id, mint serial, the
  // number of upgrades, each upgrade id and the active upgrade; world extension, keep-alive
  // restarted, unsigned.
  static void AddToWishlist(const WishlistItemInfo& entry);
  // "twr" with the index.
  static void RemoveFromWishlist(int32_t index);
};
