#pragma once
// A cached test whether an animator has a parameter of a name. Hits are kept per animator
// instance id (ids never repeat, so a new animator never inherits another's entries) for the rest
// of the run; misses read the parameters again every time.
#include <string_view>

namespace Engine {
class Animator;
}

class CoreAnimatorExtensions {
 public:
  // False for a missing or destroyed animator.
  static bool HasParamater(Engine::Animator* animator, std::string_view name);
  // Forgets the cache (tests).
  static void ResetCache();
};
