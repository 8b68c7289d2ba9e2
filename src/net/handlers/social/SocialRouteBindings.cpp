/*
 * Links buddy and chat reply codes to their handlers, using one RouteBinding built from the
 * caller's arguments. The buddy codes are tried first and the chat codes only if that returns
 * false. The final result is false when neither group has the code.
 */
#include "net/handlers/social/SocialRouteBindings.h"

#include "net/replies/XtRouteBindings.h"
#include "net/handlers/social/BuddyHandler.h"
#include "net/replies/social/BuddyMessages.h"
#include "net/handlers/social/ChatHandler.h"
#include "net/replies/social/ChatMessages.h"

namespace Xt {

namespace {

// Codes are compared whole, so "ba", "bar" and "bac" stay apart in whatever order they are tested.
// Not all of these codes start with "b": the friend point ones start with "fp".
bool BindBuddy(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "bul") return b.Bind(&BuddyHandler::HandleBuddyList);
  if (c == "bll") return b.Bind(&BuddyHandler::HandleBlockList);
  if (c == "ba") return b.Bind(&BuddyHandler::HandleBuddyAdd);
  if (c == "bar") return b.Bind(&BuddyHandler::HandleBuddyAddRequest);
  if (c == "bac") return b.Bind(&BuddyHandler::HandleBuddyAddConfirm);
  if (c == "bs") return b.Bind(&BuddyHandler::HandleBuddyStatus);
  if (c == "bd") return b.Bind(&BuddyHandler::HandleBuddyRemove);
  if (c == "br") return b.Bind(&BuddyHandler::HandleBuddyRoom);
  if (c == "bb") return b.Bind(&BuddyHandler::HandleUserBlock);
  if (c == "bu") return b.Bind(&BuddyHandler::HandleUserUnblock);
  if (c == "brj") return b.Bind(&BuddyHandler::HandleBuddyRoomJoin);
  // The "#" is an ordinary character of this code, and the exact comparison needs no special
  // handling for it.
  if (c == "b#l") return b.Bind(&BuddyHandler::HandleBuddyPackList);
  if (c == "bfl") return b.Bind(&BuddyHandler::HandleFavoriteList);
  if (c == "bfa") return b.Bind(&BuddyHandler::HandleFavoriteAdd);
  if (c == "bfr") return b.Bind(&BuddyHandler::HandleFavoriteRemove);
  if (c == "fpc") return b.Bind(&BuddyHandler::HandleFriendPointClaim);
  if (c == "fps") return b.Bind(&BuddyHandler::HandleFriendPointSend);
  if (c == "fpst") return b.Bind(&BuddyHandler::HandleFriendPointStatus);
  return false;
}

bool BindChat(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "uc") return b.Bind(&ChatHandler::HandleChatResponse);
  if (c == "ua") return b.Bind(&ChatHandler::HandleSystemAnnounce);
  return false;
}

}  // namespace

bool BindBuddyAndChatRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                           bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  // "uc" fails all the buddy tests and is then bound by BindChat. A new code must be absent from
  // BindBuddy, or the chat line for it would not be reached once the buddy binding succeeds.
  return BindBuddy(binding) || BindChat(binding);
}

}  // namespace Xt
