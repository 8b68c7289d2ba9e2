/*
 * Pairs a room reply code with the handler that takes its message type and registers the two as a
 * route. The caller's class name, queue rule and redundancy flag pass through to the router
 * unchanged; only the handler is chosen here.
 */
#include <string_view>

#include "net/replies/RoomJoinMessage.h"
#include "net/replies/XtRouter.h"
#include "net/replies/room/GenericItemInfoMessage.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/handlers/room/RoomHandler.h"
#include "net/replies/room/RoomReplyMessages.h"

namespace Xt {

namespace {

// T is deduced from the handler's parameter, so a route cannot be registered for a message type
// its handler does not take.
template <class T>
void BindRoute(std::string_view code, std::string_view handlerClass, void (*handler)(const std::shared_ptr<T>&),
          XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  XtRouter::AddRoute<T>(code, handlerClass, handler, rule, allowRedundant);
}

}  // namespace

// The predicate type must stay identical to the header's bool (*)(); otherwise this defines a
// separate overload and callers of the declared one fail to link.
bool BindRoomRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                   bool allowRedundant) {
  const auto bind = [&](auto handler) { BindRoute(code, handlerClass, handler, rule, allowRedundant); };
  if (code == "rj") bind(&RoomHandler::HandleJoinRoom);
  else if (code == "rjt") bind(&RoomHandler::HandleRoomJoinTutorial);
  else if (code == "re") bind(&RoomHandler::HandleRoomEvent);
  else if (code == "ric") bind(&RoomHandler::HandleRoomItemCreate);
  else if (code == "riu") bind(&RoomHandler::HandleRoomItemUse);
  else if (code == "rpta") bind(&RoomHandler::HandleRoomPaintseedTreeAvailable);
  else if (code == "rdia") bind(&RoomHandler::HandleRoomDailyInteractableAvailable);
  else if (code == "rttr") bind(&RoomHandler::HandleRoomTrickOrTreatResponse);
  else if (code == "wp") bind(&RoomHandler::HandleWishingWellProgress);
  else if (code == "gii") bind(&RoomHandler::HandleGenericItemInfo);
  else return false;
  return true;
}

}  // namespace Xt
