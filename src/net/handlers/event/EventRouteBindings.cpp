/*
 * Matches a reply code to its event handler and registers it through one RouteBinding, which
 * carries the code, handler class, queue rule and redundancy flag together. Handlers with a typed
 * payload go through Bind, while the treasure-hunt ones, which take the split reply itself, go
 * through BindRaw. The result of that call is returned as it is; an unknown code gives false with
 * nothing bound.
 */
#include "net/handlers/event/EventRouteBindings.h"

#include "net/replies/XtRouteBindings.h"
#include "net/handlers/event/EventHandler.h"
#include "net/replies/event/EventMessages.h"
#include "net/handlers/event/FeedbackPollHandler.h"
#include "net/handlers/event/LikesCounterHandler.h"
#include "net/handlers/event/TreasureHuntHandler.h"

namespace Xt {

bool BindEventRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                    bool allowRedundant) {
  const RouteBinding b{code, handlerClass, rule, allowRedundant};
  if (code == "evirs") return b.Bind(&EventHandler::HandleGetGloam2025Status);
  if (code == "jl") return b.BindRaw(&TreasureHuntHandler::HandleList);
  if (code == "js") return b.BindRaw(&TreasureHuntHandler::HandleStart);
  if (code == "jc") return b.BindRaw(&TreasureHuntHandler::HandleCancel);
  if (code == "jf") return b.BindRaw(&TreasureHuntHandler::HandleFinish);
  if (code == "jerr") return b.BindRaw(&TreasureHuntHandler::HandleError);
  if (code == "lmh") return b.Bind(&LikesCounterHandler::HandleCreateLikeNewMasterpieceHashId);
  if (code == "lbh") return b.Bind(&LikesCounterHandler::HandleCreateLikeNewMasterblockHashId);
  if (code == "lgs") return b.Bind(&LikesCounterHandler::HandleShowcaseMasterItemsRequest);
  if (code == "plg") return b.Bind(&FeedbackPollHandler::HandleGetPollVote);
  return false;
}

}  // namespace Xt
