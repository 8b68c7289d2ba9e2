/*
 * Connects the facilitator reply codes to the static methods of FacilitatorHandler. The code is
 * compared exactly against each known one, and the first match returns the result of its Bind.
 */
#include "net/handlers/moderation/FacilitatorRouteBindings.h"

#include "net/replies/CaptchaMessage.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/replies/XtRouteBindings.h"
#include "net/handlers/moderation/FacilitatorHandler.h"
#include "net/replies/moderation/FacilitatorMessages.h"

namespace Xt {

bool BindFacilitatorRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                          bool allowRedundant) {
  // Bundles the four arguments once, so that each line below has to name only its method.
  const RouteBinding b{code, handlerClass, rule, allowRedundant};
  using H = FacilitatorHandler;
  if (code == "fl") return b.Bind(&H::HandleChangeLanguage);
  if (code == "fcc") return b.Bind(&H::HandleConnectionCheck);
  if (code == "cu") return b.Bind(&H::HandleCurrencyUpdate);
  if (code == "fd") return b.Bind(&H::HandleDisciplined);
  // This code and "fjt", "fk" and "fs" lead to handlers with empty bodies, so binding them posts
  // nothing by itself.
  if (code == "isi") return b.Bind(&H::HandleInventorySizeIncrease);
  if (code == "fjt") return b.Bind(&H::HandleVelmoraTime);
  if (code == "fk") return b.Bind(&H::HandleKick);
  if (code == "fs") return b.Bind(&H::HandleSuspend);
  if (code == "udv") return b.Bind(&H::HandleVersion);
  if (code == "fw") return b.Bind(&H::HandleWarning);
  if (code == "fvg") return b.Bind(&H::HandleGlobalVarGet);
  if (code == "fvs") return b.Bind(&H::HandleGlobalVarSet);
  if (code == "cap") return b.Bind(&H::HandleCaptcha);
  if (code == "fev") return b.Bind(&H::HandleEmailVerified);
  // Reached only when the code belongs to no route of this group.
  return false;
}

}  // namespace Xt
