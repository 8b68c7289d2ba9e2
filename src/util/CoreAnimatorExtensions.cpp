/*
 * Answers whether an animator has a named parameter, remembering only positive answers in one
 * process-wide map from instance id to names. A lookup tries the map first and scans the
 * animator's parameters only when the name is not there.
 */
#include "util/CoreAnimatorExtensions.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Animator.h"

namespace {

std::unordered_map<int32_t, std::vector<std::string>>& AnimatorCache() {
  static std::unordered_map<int32_t, std::vector<std::string>> cache;
  return cache;
}

bool AnimatorContains(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

}  // namespace

bool CoreAnimatorExtensions::HasParamater(Engine::Animator* animator, std::string_view name) {
  if (animator == nullptr || animator->IsDestroyPending()) return false;
  const int32_t id = animator->GetInstanceID();
  auto hit = AnimatorCache().find(id);
  if (hit != AnimatorCache().end() && AnimatorContains(hit->second, name)) return true;
  for (const Engine::AnimatorControllerParameter& p : animator->parameters()) {
    if (p.name != name) continue;
    // Reached only when the name was not cached for this id, so no name is stored twice;
    // operator[] creates the list on the animator's first hit.
    AnimatorCache()[id].emplace_back(name);
    return true;
  }
  return false;
}

void CoreAnimatorExtensions::ResetCache() { AnimatorCache().clear(); }
