#pragma once
// The status effects of users, least form: the active effect ids per game-server user id and those
// of the local player, set by the code that receives them, and the ghost refreshes asked for. The
// local player's effects in order (their def ids) are `GetMyStatusEffects`.
// Without an instance no effect is active.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class ActorMesh;

class StatusEffectManager {
 public:
  static StatusEffectManager* instance() { return instance_; }
  static void SetInstance(StatusEffectManager* manager) { instance_ = manager; }
  bool IsActiveStatusEffect(const std::string& effectDefId, int32_t userId) const {
    const auto it = active.find(userId);
    return it != active.end() && it->second.count(effectDefId) != 0;
  }
  bool IsActiveStatusEffectLocalNew(const std::string& effectDefId) const {
    return activeLocal.count(effectDefId) != 0;
  }
  std::map<int32_t, std::set<std::string>> active;
  // Whether the user has every one of the effects.
  bool HasStatusEffects(const std::vector<std::string>& effectDefIds, int32_t userId) const {
    for (const std::string& id : effectDefIds)
      if (!IsActiveStatusEffect(id, userId)) return false;
    return true;
  }
  void Clear(int32_t userId) { active.erase(userId); }
  void QueueAddStatusEffect(int32_t userId, const std::string& effectDefId) { active[userId].insert(effectDefId); }
  // Counted per user: the look of the effects is not shown yet.
  std::map<int32_t, int32_t> reApplies;
  void ReApplyStatusEffects(int32_t userId) { ++reApplies[userId]; }
  std::set<std::string> activeLocal;
  // The local player's status effects in order, by def id.
  std::vector<std::string> myStatusEffects;
  const std::vector<std::string>& GetMyStatusEffects() const { return myStatusEffects; }
  // The local player's ghost effect re-applied, with a mesh also its look on that mesh; counted,
  // with the last mesh given (none for a call without one).
  int32_t ghostRefreshes = 0;
  const ActorMesh* lastGhostMesh = nullptr;
  void UpdateGhostStatusEffects(const ActorMesh* mesh = nullptr) {
    ++ghostRefreshes;
    lastGhostMesh = mesh;
  }
  // The walking-speed factor of a user's effects (potions); 1 without one.
  float SpeedMultiplier(int32_t userId) const {
    const auto it = speedMultipliers.find(userId);
    return it == speedMultipliers.end() ? 1.0f : it->second;
  }
  std::map<int32_t, float> speedMultipliers;

 private:
  inline static StatusEffectManager* instance_ = nullptr;
};
