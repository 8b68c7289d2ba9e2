#include "dens/DenManager.h"

#include "core/messaging/CoreMessageManager.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItemManager.h"
#include "model/DenAccessoryInfo.h"
#include "net/replies/EventID.h"
#include "net/replies/den/DenReplyMessages.h"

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
