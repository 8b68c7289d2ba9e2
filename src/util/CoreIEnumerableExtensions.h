#pragma once
// Sequence helpers: an action per element, given the element or its position (from 0) and the
// element; each answers the sequence for chaining. An empty action leaves the sequence untouched.
#include <cstdint>
#include <type_traits>

class CoreIEnumerableExtensions {
 public:
  template <class Sequence, class Action>
  static const Sequence& ForEach(const Sequence& sequence, const Action& action) {
    if constexpr (std::is_constructible_v<bool, const Action&>)
      if (!static_cast<bool>(action)) return sequence;
    int32_t index = 0;
    for (const auto& element : sequence) {
      if constexpr (std::is_invocable_v<const Action&, int32_t, decltype(element)>)
        action(index++, element);
      else
        action(element);
    }
    return sequence;
  }
};
