#pragma once
// The avatar reply handler: posts each payload on the bus under its route's key (tagged where
// the payload carries a tag), and binds the avatar and item routes of the route table.
#include <memory>
#include <string_view>

#include "net/replies/XtRouter.h"

class AvatarBuyMessage;
class AvatarCreateMessage;
class AvatarDataMessage;
class AvatarFastPassMessage;
class AvatarFlightMessage;
class AvatarGetMessage;
class AvatarKillMessage;
class AvatarListMessage;
class AvatarMemberPromotionMessage;
class AvatarNameBadgeSwitchMessage;
class AvatarPackUpdateMessage;
class AvatarPaintMessage;
class AvatarRemoveMessage;
class AvatarRenameMessage;
class AvatarSwitchMessage;
class AvatarUpdateMessage;
class ItemInfoMessage;
class ItemMetaDataValueMessage;
class ItemUseMessage;
class PetToAvatarMessage;

namespace Xt {

class AvatarHandler {
 public:
  static void HandleBuy(const std::shared_ptr<AvatarBuyMessage>& message);
  static void HandleCreate(const std::shared_ptr<AvatarCreateMessage>& message);
  static void HandleData(const std::shared_ptr<AvatarDataMessage>& message);
  static void HandleFastPass(const std::shared_ptr<AvatarFastPassMessage>& message);
  static void HandleGet(const std::shared_ptr<AvatarGetMessage>& message);
  // "Network.ak", then "Network.cu" with the balance in gems.
  static void HandleKill(const std::shared_ptr<AvatarKillMessage>& message);
  static void HandleList(const std::shared_ptr<AvatarListMessage>& message);
  static void HandleMemberPromotion(const std::shared_ptr<AvatarMemberPromotionMessage>& message);
  static void HandlePaint(const std::shared_ptr<AvatarPaintMessage>& message);
  static void HandleRemove(const std::shared_ptr<AvatarRemoveMessage>& message);
  static void HandleRename(const std::shared_ptr<AvatarRenameMessage>& message);
  static void HandleSwitch(const std::shared_ptr<AvatarSwitchMessage>& message);
  static void HandleUpdate(const std::shared_ptr<AvatarUpdateMessage>& message);
  static void HandlePackUpdate(const std::shared_ptr<AvatarPackUpdateMessage>& message);
  static void HandleFlight(const std::shared_ptr<AvatarFlightMessage>& message);
  static void HandleNameBadgeSwitch(const std::shared_ptr<AvatarNameBadgeSwitchMessage>& message);
  static void HandleItemUse(const std::shared_ptr<ItemUseMessage>& message);
  static void HandleItemMetaData(const std::shared_ptr<ItemMetaDataValueMessage>& message);
  static void HandleItemInfo(const std::shared_ptr<ItemInfoMessage>& message);
  static void HandlePetToAvatar(const std::shared_ptr<PetToAvatarMessage>& message);

  // Binds the route of `code` when it is one of this handler's; false otherwise.
  static bool BindRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                        bool allowRedundant);
};

}  // namespace Xt
