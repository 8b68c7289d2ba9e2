/*
 * Answers whether a user has an effect active, with false while no StatusEffectManager instance is
 * set.
 */
#include "model/RecordStatusEffects.h"

#include "economy/StatusEffectManager.h"

bool RecordStatusEffects::IsActive(const std::string& effectId, int32_t userId) {
  const StatusEffectManager* effects = StatusEffectManager::instance();
  return effects && effects->IsActiveStatusEffect(effectId, userId);
}
