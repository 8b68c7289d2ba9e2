#pragma once
// The status effects of users, least form: the active effect ids per game-server user id and those
// of the local player, set by the code that receives them. Without an instance no effect is
// active.
#include <cstdint>
#include <map>
#include <set>
#include <string>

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
  std::set<std::string> activeLocal;

 private:
  inline static StatusEffectManager* instance_ = nullptr;
};
