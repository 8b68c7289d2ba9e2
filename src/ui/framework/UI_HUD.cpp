/*
 * Runs the HUD's loading flag with its timed reset and picks the text of the room name.
 */
#include "ui/framework/UI_HUD.h"

#include "core/routines/WaitController.h"
#include "data/defs/BaseDef.h"
#include "model/ItemDefs.h"

namespace {
constexpr float kLoadingSeconds = 5;
}

void UI_HUD::Loading(bool on) {
  // An earlier wait must be cancelled, or it would end a newer spinner early: shown at 0 s and
  // again at 3 s, it stays until 8 s, not 5.
  if (hideLoading_) hideLoading_->Cancel();
  hideLoading_.reset();
  loading_ = on;
  if (!on) return;
  hideLoading_ = OV::Waiters::WaitController::DoAfterWait(kLoadingSeconds, [self = Engine::Ref<UI_HUD>(this)] {
    if (self) self->loading_ = false;
  });
}

void UI_HUD::SetRoomName(const std::string& displayName, const std::string& displayNameDefId) {
  const bool useDefId = BaseDef::isValidDefID(displayNameDefId) && displayNameDefId != "0";
  roomName_ = useDefId ? ItemDefs::LocalizedString(displayNameDefId) : displayName;
}
