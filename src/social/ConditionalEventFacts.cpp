/*
 * Reports the size of the buddy manager's current buddy collection.
 */
#include "world/ConditionalEventFacts.h"

#include <cstddef>

#include "social/BuddyManager.h"

size_t ConditionalEventFacts::BuddyCount() { return BuddyManager::Buddies().size(); }
