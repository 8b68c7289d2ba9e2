/*
 * Picks a random member by drawing a position in the member list, so a value carried by two names
 * is twice as likely as one with a single name.
 */
#include "util/core/EnumUtils.h"

#include "engine/Demangle.h"
#include "engine/Log.h"
#include "engine/Random.h"

int64_t EnumUtils::RandomValue(const std::type_info& type) {
  const EnumMemberList* list = EnumListAttribute::MemberList(type);
  if (!list || list->values.empty()) {
    Engine::Debug::LogError("GetRandomValue: " + Engine::Demangle(type.name()) + " has no members");
    return 0;
  }
  const int count = static_cast<int>(list->values.size());
  return list->values[static_cast<size_t>(Engine::Random::Range(0, count))];
}
