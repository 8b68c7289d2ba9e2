#pragma once
// Handlers of the den replies: den items and den rooms as inventory, the den's layout, privacy,
// visitors, the den switch, den music, hot spots, pet perches and colour clouds (and the shop,
// gift station, display case and teleporter replies). Each handler changes the local player's
// model where its reply says so, then posts its payload; replies that carry a balance are also
// announced under "Network.cu". "drc" keeps the HUD's visitor set and posts "OnInventoryUpdate"
// ("message" = "visitor") only when it changed; "dc" stores the active den room in the own den
// and switches to the den's level (a den the chart lacks stays in the level, logged); "dsERR"
// has the den item manager rebuild the den from its list before it is posted.
#include <memory>
#include <string_view>
#include <vector>

#include "net/replies/XtRouter.h"

class DenItemState;
class DenItemListMessage;
class DenItemBuyMessage;
class DenItemRecycleMessage;
class DenItemRecycleAllMessage;
class DenItemUseMessage;
class DenRoomListMessage;
class DenRoomBuyMessage;
class DenRoomRecycleMessage;
class DenStateMessage;
class DenStateErrorMessage;
class DenStatusEffectMessage;
class DenPrivacyMessage;
class DenPrivacyKickMessage;
class DenRoomCountMessage;
class DenSwitchMessage;
class EpicDenListMessage;
class DenAudioListMessage;
class DenAudioBuyMessage;
class DenAudioRecycleMessage;
class DenAudioSwitchMessage;
class DenHotspotItemListMessage;
class DenHotspotStateMessage;
class DenHotspotItemBuyMessage;
class DenHotspotItemRecycleMessage;
class DenPetPerchStatesMessage;
class DenAssignedPetsMessage;
class ColorCloudUseMessage;
class ColorCloudPaintMessage;
class XtReader;
class DenStoreBuyMessage;
class DenStoreInfoMessage;
class DenStoreNameMessage;
class DenStoreUpdateMessage;
class MasterpieceListMessage;
class MasterpieceCreatorInfoMessage;
class MasterpieceCreatorBatchInfoMessage;
class MasterBlockCreatorInfoMessage;
class MasterBlockBuyMessage;
class MasterBlockApproveMessage;
class MusicSequenceCreatorInfoMessage;

namespace Xt {

class DenHandler {
 public:
  // The "ds" list from the reader at its first field: per entry a flag, then a placed item's
  // state, or the inventory id of an item not in use.
  static std::vector<std::shared_ptr<DenItemState>> GetDenItemStatesFromData(XtReader& reader);

  static void HandleDenItemList(const std::shared_ptr<DenItemListMessage>& message);
  static void HandleDenItemBuy(const std::shared_ptr<DenItemBuyMessage>& message);
  static void HandleDenItemRecycle(const std::shared_ptr<DenItemRecycleMessage>& message);
  static void HandleDenItemRecycleAll(const std::shared_ptr<DenItemRecycleAllMessage>& message);
  static void HandleDenItemUse(const std::shared_ptr<DenItemUseMessage>& message);
  static void HandleDenRoomList(const std::shared_ptr<DenRoomListMessage>& message);
  static void HandleDenRoomBuy(const std::shared_ptr<DenRoomBuyMessage>& message);
  static void HandleDenRoomRecycle(const std::shared_ptr<DenRoomRecycleMessage>& message);
  static void HandleDenState(const std::shared_ptr<DenStateMessage>& message);
  static void HandleDenStatusEffect(const std::shared_ptr<DenStatusEffectMessage>& message);
  static void HandleDenStateError(const std::shared_ptr<DenStateErrorMessage>& message);
  static void HandleDenLockGet(const std::shared_ptr<DenPrivacyMessage>& message);
  static void HandleDenPrivacyKick(const std::shared_ptr<DenPrivacyKickMessage>& message);
  static void HandleDenRoomCount(const std::shared_ptr<DenRoomCountMessage>& message);
  static void HandleDenSwitch(const std::shared_ptr<DenSwitchMessage>& message);
  static void HandleEpicDenList(const std::shared_ptr<EpicDenListMessage>& message);

  static void HandleDenAudioList(const std::shared_ptr<DenAudioListMessage>& message);
  static void HandleDenAudioBuy(const std::shared_ptr<DenAudioBuyMessage>& message);
  static void HandleDenAudioRecycle(const std::shared_ptr<DenAudioRecycleMessage>& message);
  static void HandleDenAudioSwitch(const std::shared_ptr<DenAudioSwitchMessage>& message);
  static void HandleHotspotItemList(const std::shared_ptr<DenHotspotItemListMessage>& message);
  static void HandleHotspotStates(const std::shared_ptr<DenHotspotStateMessage>& message);
  static void HandleHotspotItemBuy(const std::shared_ptr<DenHotspotItemBuyMessage>& message);
  static void HandleHotspotItemRecycle(const std::shared_ptr<DenHotspotItemRecycleMessage>& message);
  static void HandleDenPetPerchState(const std::shared_ptr<DenPetPerchStatesMessage>& message);
  static void HandleDenAssignedPets(const std::shared_ptr<DenAssignedPetsMessage>& message);
  static void HandleColorCloudUse(const std::shared_ptr<ColorCloudUseMessage>& message);
  static void HandleColorCloudPaint(const std::shared_ptr<ColorCloudPaintMessage>& message);

  // Den shop replies (DenHandlerShops.cpp).
  static void HandleDenStoreInfo(const std::shared_ptr<DenStoreInfoMessage>& message);
  static void HandleDenStoreUpdate(const std::shared_ptr<DenStoreUpdateMessage>& message);
  static void HandleDenStoreBuy(const std::shared_ptr<DenStoreBuyMessage>& message);
  static void HandleDenStoreName(const std::shared_ptr<DenStoreNameMessage>& message);

  // Player-made creation replies (DenHandlerCreations.cpp). Purchases add the bought record to
  // the local player's den items as "dib" does, owner included.
  static void HandleMasterpieceList(const std::shared_ptr<MasterpieceListMessage>& message);
  static void HandleMasterpieceCreator(const std::shared_ptr<MasterpieceCreatorInfoMessage>& message);
  static void HandleMasterpieceCreatorBatch(const std::shared_ptr<MasterpieceCreatorBatchInfoMessage>& message);
  static void HandleMasterpieceByWithCurrency(const std::shared_ptr<DenItemBuyMessage>& message);
  static void HandleMasterpieceByWithToken(const std::shared_ptr<DenItemBuyMessage>& message);
  static void HandleMasterBlockCreatorInfo(const std::shared_ptr<MasterBlockCreatorInfoMessage>& message);
  static void HandleMasterBlockBuy(const std::shared_ptr<MasterBlockBuyMessage>& message);
  static void HandleMasterBlockApprove(const std::shared_ptr<MasterBlockApproveMessage>& message);
  // Registered under no reply code.
  static void HandleMusicSequenceCreatorInfo(const std::shared_ptr<MusicSequenceCreatorInfoMessage>& message);
};

// Binds the route of a den reply code; false for other codes.
bool BindDenRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                  bool allowRedundant);

// Binds the player-made creation routes; false for other codes.
bool BindDenCreationRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                          bool allowRedundant);

// Binds the den shop, gift station, display case and teleporter routes; false for other codes.
bool BindDenShopRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                      bool allowRedundant);

}  // namespace Xt
