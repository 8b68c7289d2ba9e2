#pragma once
// Handler of the shop explorer answers: posts each payload unchanged, the item status by type
// ("MyShopGetItemStatusMessage"), the others under "Network." and their command code.
#include <memory>

class MyShopGetItemStatusMessage;
class MyShopGetGroupsMessage;
class MyShopGetItemsMessage;
class MyShopRemoveItemsDenEditMessage;

namespace Xt {

class MyShopExplorerHandler {
 public:
  static void HandleGetMSEItemStatus(const std::shared_ptr<MyShopGetItemStatusMessage>& message);
  static void HandleGetMSEGroups(const std::shared_ptr<MyShopGetGroupsMessage>& message);
  static void HandleGetMSEItems(const std::shared_ptr<MyShopGetItemsMessage>& message);
  static void HandleRemoveMSEItems(const std::shared_ptr<MyShopRemoveItemsDenEditMessage>& message);
};

}  // namespace Xt
