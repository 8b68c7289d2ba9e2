#pragma once
// What the conditional events read of the layers above the world: the player's buddy count. The
// social layer defines it (social/ConditionalEventFacts.cpp).
#include <cstddef>

struct ConditionalEventFacts {
  static size_t BuddyCount();
};
