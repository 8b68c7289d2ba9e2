#pragma once
// Request senders of the shop explorer: the status of the local player's own listings, the defs
// that have listings and one page of a def's listings. World extension, outside a sub-room,
// restarting the keep-alive, unsigned, subject to the default resend interval.
#include <cstdint>
#include <string>

class MyShopExplorerXtHandler {
 public:
  // "mseGS".
  static void GetItemStatus();
  // "mseGG".
  static void GetDefGroups();
  // "mseGI": def id, item id (the search's page counter), sort type (1 price, 0 listing time),
  // ascending as "True"/"False".
  static void GetItems(int32_t defId, int32_t itemId, int32_t sortType, bool ascending);
};
