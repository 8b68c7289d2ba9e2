#pragma once
// Handlers of the room replies. "rj" ends the pending room join: a success updates the local
// player's avatar and shard, resolves the level and the room's display name (den preview, epic
// den, pack hideout, den owner), shows it on the HUD and posts "Network.rj.success"; a failure
// posts "Network.rj.fail" with the text to show, except "DPFM" (joins the default world level
// again) and "N" with an address (switches game server, then repeats the join once the new
// server reports in "Network.OnSwitchServer"). Either way the pending join is cleared, but for
// the switch, whose retry clears it. "rjt" joins the tutorial level on success. The other
// handlers post their payloads by type name (room events and item uses tagged).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Message;
class RoomJoinMessage;
class RoomJoinTutorialMessage;
class RoomEventMessage;
class RoomItemCreateMessage;
class RoomItemUseMessage;
class RoomPaintseedTreeMessage;
class RoomDailyInteractableMessage;
class RoomTrickOrTreatMessage;
class RoomWishingWellProgressMessage;
class GenericItemInfoMessage;
class XtMessage;

namespace Xt {

class RoomHandler {
 public:
  static void HandleJoinRoom(const std::shared_ptr<RoomJoinMessage>& message);
  static void HandleRoomJoinTutorial(const std::shared_ptr<RoomJoinTutorialMessage>& message);
  static void HandleRoomEvent(const std::shared_ptr<RoomEventMessage>& message);
  static void HandleRoomItemCreate(const std::shared_ptr<RoomItemCreateMessage>& message);
  static void HandleRoomItemUse(const std::shared_ptr<RoomItemUseMessage>& message);
  static void HandleRoomPaintseedTreeAvailable(const std::shared_ptr<RoomPaintseedTreeMessage>& message);
  static void HandleRoomDailyInteractableAvailable(const std::shared_ptr<RoomDailyInteractableMessage>& message);
  static void HandleRoomTrickOrTreatResponse(const std::shared_ptr<RoomTrickOrTreatMessage>& message);
  static void HandleWishingWellProgress(const std::shared_ptr<RoomWishingWellProgressMessage>& message);
  static void HandleGenericItemInfo(const std::shared_ptr<GenericItemInfoMessage>& message);
  // The one-shot listener of "Network.OnSwitchServer" registered by a node switch.
  static void OnSwitchServer(Message& message);
  // The one-shot listener of "Network.ag" registered by a den join whose owner is not known.
  static void OnDenOwnerAvatar(XtMessage& message);

  // Where the "LC" popup text goes; unset: the window manager's OK popup queue.
  inline static std::function<void(const std::string&)> queuePopupOK;

 private:
  static void HandleJoinFailure(const RoomJoinMessage& message);
  static void HandleJoinSuccess(const std::shared_ptr<RoomJoinMessage>& message);
};

// Binds the route of a room reply code; false for other codes.
bool BindRoomRoute(std::string_view code, std::string_view handlerClass, bool (*rule)(), bool allowRedundant);

}  // namespace Xt
