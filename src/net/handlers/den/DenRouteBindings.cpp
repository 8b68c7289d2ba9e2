/*
 * Ties a den reply's command code to the handler that takes it and registers the pair with
 * XtRouter. BindDenRoute offers the code to the shop bindings first, then walks its own chain of
 * exact, case-sensitive comparisons. The matching branch passes its handler through BindDen, which
 * supplies the payload type. A true result means one of the two claimed the code; false means
 * neither did.
 */
#include <memory>
#include <string_view>

#include "net/replies/XtRouter.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/handlers/den/DenHandler.h"
#include "net/replies/den/DenReplyMessages.h"

namespace Xt {

namespace {

// T is deduced from the handler's parameter: a function taking const std::shared_ptr<X>& leads to
// AddRoute<X>. The payload type is therefore not spelled out at the call and cannot disagree with
// the handler.
template <class T>
void BindDen(std::string_view code, std::string_view handlerClass, void (*handler)(const std::shared_ptr<T>&),
             XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  XtRouter::AddRoute<T>(code, handlerClass, handler, rule, allowRedundant);
}

}  // namespace

bool BindDenRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                  bool allowRedundant) {
  // A code the shop bindings accept ends here, so a branch below for the same code would never
  // run.
  if (BindDenShopRoute(code, handlerClass, rule, allowRedundant)) return true;
  // Generic because the handlers differ in pointer type. Capturing by reference is enough, as it
  // is called only before this function returns.
  const auto bind = [&](auto handler) { BindDen(code, handlerClass, handler, rule, allowRedundant); };
  if (code == "dil") bind(&DenHandler::HandleDenItemList);
  else if (code == "dib") bind(&DenHandler::HandleDenItemBuy);
  else if (code == "dir") bind(&DenHandler::HandleDenItemRecycle);
  else if (code == "dira") bind(&DenHandler::HandleDenItemRecycleAll);
  else if (code == "diu") bind(&DenHandler::HandleDenItemUse);
  else if (code == "drl") bind(&DenHandler::HandleDenRoomList);
  else if (code == "drb") bind(&DenHandler::HandleDenRoomBuy);
  else if (code == "drr") bind(&DenHandler::HandleDenRoomRecycle);
  else if (code == "ds") bind(&DenHandler::HandleDenState);
  else if (code == "dse") bind(&DenHandler::HandleDenStatusEffect);
  else if (code == "dsERR") bind(&DenHandler::HandleDenStateError);
  else if (code == "dpg") bind(&DenHandler::HandleDenLockGet);
  else if (code == "dpk") bind(&DenHandler::HandleDenPrivacyKick);
  else if (code == "drc") bind(&DenHandler::HandleDenRoomCount);
  else if (code == "dc") bind(&DenHandler::HandleDenSwitch);
  else if (code == "dh") bind(&DenHandler::HandleEpicDenList);
  else if (code == "dml") bind(&DenHandler::HandleDenAudioList);
  else if (code == "dmb") bind(&DenHandler::HandleDenAudioBuy);
  else if (code == "dmr") bind(&DenHandler::HandleDenAudioRecycle);
  else if (code == "dms") bind(&DenHandler::HandleDenAudioSwitch);
  else if (code == "dol") bind(&DenHandler::HandleHotspotItemList);
  else if (code == "dos") bind(&DenHandler::HandleHotspotStates);
  else if (code == "dob") bind(&DenHandler::HandleHotspotItemBuy);
  else if (code == "dor") bind(&DenHandler::HandleHotspotItemRecycle);
  else if (code == "ddp") bind(&DenHandler::HandleDenPetPerchState);
  else if (code == "dda") bind(&DenHandler::HandleDenAssignedPets);
  else if (code == "dccu") bind(&DenHandler::HandleColorCloudUse);
  else if (code == "dccp") bind(&DenHandler::HandleColorCloudPaint);
  else return false;
  return true;
}

}  // namespace Xt
