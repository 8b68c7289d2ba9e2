/*
 * Binds the system, user variable, achievement and mission codes to their handlers. The public
 * function packs its arguments into one RouteBinding and offers it to two private binders in turn,
 * each a chain of exact comparisons. The boolean result tells the caller whether the code was
 * taken here; on false, BindRoute goes on to its placeholder route.
 */
#include "net/handlers/SystemRouteBindings.h"

#include "net/handlers/DebugFlagsHandler.h"
#include "net/handlers/ErrorHandler.h"
#include "net/handlers/NodeHopHandler.h"
#include "net/handlers/RateLimitHandler.h"
#include "net/replies/SystemMessages.h"
#include "net/handlers/UserVarHandler.h"
#include "net/replies/XtRouteBindings.h"
#include "net/handlers/achievement/AchievementHandler.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "net/handlers/achievement/MissionHandler.h"

namespace Xt {

namespace {

// Bind serves handlers that take a decoded payload, BindRaw those that take the field list and
// read it themselves, as the two user variable handlers do. The choice has to match the handler's
// parameter type.
bool BindSystem(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "err") return b.Bind(&ErrorHandler::HandleError);
  if (c == "rls") return b.Bind(&RateLimitHandler::HandleRateLimiterStatus);
  if (c == "ndg") return b.BindRaw(&NodeHopHandler::HandleNodeHopDrainGo);
  if (c == "dbg") return b.Bind(&DebugFlagsHandler::HandleRequestDebugFlags);
  if (c == "zl") return b.BindRaw(&UserVarHandler::HandleList);
  if (c == "zs") return b.BindRaw(&UserVarHandler::HandleSet);
  if (c == "zg") return b.Bind(&UserVarHandler::HandleGet);
  return false;
}

bool BindAchievementAndMission(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "qli") return b.Bind(&AchievementHandler::HandleAchievementList);
  if (c == "qu") return b.Bind(&AchievementHandler::HandleAchievementUpdate);
  if (c == "qc") return b.Bind(&AchievementHandler::HandleAchievementCollect);
  if (c == "mia") return b.Bind(&MissionHandler::HandleMissionActivated);
  if (c == "micr") return b.Bind(&MissionHandler::HandleMissionClaimReward);
  if (c == "miup") return b.Bind(&MissionHandler::HandleMissionUpdateProgress);
  if (c == "cs") return b.Bind(&MissionHandler::HandleCollectionSubmit);
  if (c == "ccs") return b.Bind(&MissionHandler::HandleCollectionCompletionStatus);
  return false;
}

}  // namespace

// The second binder is tried only if the first returns false. For "qu", BindSystem finds no match
// and returns false, then BindAchievementAndMission binds the achievement update.
bool BindSystemAndAchievementRoute(std::string_view code, std::string_view handlerClass,
                                   XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  return BindSystem(binding) || BindAchievementAndMission(binding);
}

}  // namespace Xt
