#pragma once
// Handlers of the den replies: den items and den rooms as inventory, the den's layout, privacy,
// visitors, the den switch, den music, hot spots, pet perches and colour clouds (and the shop,
// gift station, display case and teleporter replies). Each handler changes the local player's
// model where its reply says so, then posts its payload; replies that carry a balance are also
// announced under "Network.cu".
#include <memory>
#include <string_view>

#include "net/replies/XtRouter.h"

class DenStoreBuyMessage;
class DenStoreInfoMessage;
class DenStoreNameMessage;
class DenStoreUpdateMessage;

namespace Xt {

class DenHandler {
 public:
  // Den shop replies (DenHandlerShops.cpp).
  static void HandleDenStoreInfo(const std::shared_ptr<DenStoreInfoMessage>& message);
  static void HandleDenStoreUpdate(const std::shared_ptr<DenStoreUpdateMessage>& message);
  static void HandleDenStoreBuy(const std::shared_ptr<DenStoreBuyMessage>& message);
  static void HandleDenStoreName(const std::shared_ptr<DenStoreNameMessage>& message);
};

// Binds the route of a den reply code; false for other codes.
bool BindDenRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                  bool allowRedundant);

// Binds the den shop, gift station, display case and teleporter routes; false for other codes.
bool BindDenShopRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                      bool allowRedundant);

}  // namespace Xt
