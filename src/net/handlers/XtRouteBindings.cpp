/*
 * Connects each route code to the code that handles it. BindRoute offers the code to one group of
 * routes after another and stops at the first that accepts it, so the order of the calls decides
 * who wins if two groups know the same code. A code that no group accepts is still registered,
 * with a handler that does nothing. The queue rule and the redundancy flag are passed along
 * unchanged on each path.
 */
#include "net/replies/XtRouteBindings.h"

#include <memory>

#include "net/handlers/AccountHandler.h"
#include "net/replies/CreateGuestAccountMessage.h"
#include "net/replies/RegisterAccountMessage.h"
#include "net/handlers/SystemRouteBindings.h"
#include "net/replies/UserNameAvailableMessage.h"
#include "net/handlers/avatar/AvatarHandler.h"
#include "net/handlers/clothing/ClothingRouteBindings.h"
#include "net/handlers/den/DenHandler.h"
#include "net/handlers/event/EventRouteBindings.h"
#include "net/handlers/explorer/ExplorerRouteBindings.h"
#include "net/handlers/minigame/MinigameRouteBindings.h"
#include "net/handlers/moderation/FacilitatorRouteBindings.h"
#include "net/handlers/pet/PetGiftPotionRouteBindings.h"
#include "net/handlers/room/RoomHandler.h"
#include "net/handlers/social/MailPackRouteBindings.h"
#include "net/handlers/social/SocialRouteBindings.h"
#include "net/handlers/trade/TradeRouteBindings.h"

namespace Xt {

namespace {

// The two placeholder handlers differ only in parameter type, one for decoded payloads and one for
// raw fields, to fit the two forms of AddRoute.
void PostNothing(const std::shared_ptr<XtMessage>&) {}
void IgnoreFields(const XtRouter::FieldsPtr&) {}

// Routes whose payload and handler are built; false for the others.
bool BindBuiltRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                    bool allowRedundant) {
  // The room and den binders report through their result whether they took the code; only codes
  // they decline reach the comparisons below.
  if (BindRoomRoute(code, handlerClass, rule, allowRedundant)) return true;
  if (BindDenRoute(code, handlerClass, rule, allowRedundant)) return true;
  if (code == "lcg") {
    XtRouter::AddRoute<CreateGuestAccountMessage>(code, handlerClass, &AccountHandler::HandleCreateGuestAccount, rule,
                                                  allowRedundant);
  } else if (code == "uar") {
    XtRouter::AddRoute<RegisterAccountMessage>(code, handlerClass, &AccountHandler::HandleRegisterAccount, rule,
                                               allowRedundant);
  } else if (code == "uua") {
    XtRouter::AddRoute<UserNameAvailableMessage>(code, handlerClass, &AccountHandler::HandleUserNameAvailable, rule,
                                                 allowRedundant);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The raw flag matters only for the fallback at the end, since the group binders aren't given it
// and choose the form themselves.
void BindRoute(std::string_view code, std::string_view handlerClass, bool raw, XtRouter::ShouldQueuePredicate rule,
               bool allowRedundant) {
  // The avatar table is consulted only for this handler class. A code such as "ab" listed under
  // another class skips it and is offered to the groups below.
  if (handlerClass == "Xt.AvatarHandler" && AvatarHandler::BindRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindBuiltRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindDenCreationRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindClothingAndAdRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindTradeAndStoreRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindPetGiftAndPotionRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindBuddyAndChatRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindMinigameRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindEventRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindMailPackAndCollectionRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindExplorerRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindFacilitatorRoute(code, handlerClass, rule, allowRedundant)) return;
  if (BindSystemAndAchievementRoute(code, handlerClass, rule, allowRedundant)) return;
  // Reached only when each group has declined. A new group has to be called above this line, or
  // its codes would end up with the placeholder.
  if (raw) XtRouter::AddRoute(code, handlerClass, &IgnoreFields, rule, allowRedundant);
  else XtRouter::AddRoute<XtMessage>(code, handlerClass, &PostNothing, rule, allowRedundant);
}

}  // namespace Xt
