#include "dens/DenManager.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItemManager.h"
#include "model/DenAccessoryInfo.h"
#include "net/replies/EventID.h"
#include "net/replies/den/DenReplyMessages.h"
// Decorating mode switches the touch mode of the input layer above.
#include "world/ITouchManager.h"
#include "world/PlayerCamera.h"

int32_t DenManager::GetEcoPowerRemaining() {
  int32_t power = 0;
  for (const auto& item : DenItemManager::denItems()) {
    const auto* def = item ? dynamic_cast<const DenAccessoryDef*>(item->denAccDef.get()) : nullptr;
    if (!def) continue;
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Generator) power += def->EcoPower();
    const auto* consumer = dynamic_cast<const EcoConsumerItemInfo*>(item->denAccessoryInfo.get());
    if (def->behaviorType == DenAccessoryDef::BehaviorType::Eco_Consumer && consumer && consumer->IsOn)
      power -= def->EcoPower();
  }
  return power;
}

void DenManager::OnDenStatusEffect(DenStatusEffectMessage& message) {
  currentStatusEffectDef = message.StatusEffectDef;
  CoreMessageManager::SendMessage(EventID::OnDenStatusEffectProcessed, message);
}

void DenManager::CustomizeDen(bool on) {
  isCustomizing = on;
  CoreMessageManager::SendMessageOld(EventID::OnDenCustomize, {{"isOn", on}});
  ITouchManager* touch = ITouchManager::instance();
  if (!touch) {
    Dbg::LogError("TouchManager.instance");
    return;
  }
  touch->SelectTouchable(nullptr);
  touch->SetCurrentTouchableMode(on ? "34321" : "34322");
  if (PlayerCamera* camera = PlayerCamera::instance())
    camera->SetMode(on ? PlayerCameraMode::DenCustomize : PlayerCameraMode::TargetLocalPlayer);
  else
    Dbg::LogError("SetCameraMode");
  if (on) return;
  if (!DenItemManager::instance()) {
    Dbg::LogError("DenItemManager.instance");
    return;
  }
  DenItemManager::SendDenStateChange();
}
