#pragma once
// Map helpers, for any map with find, insert_or_assign and key-value iteration.
#include <type_traits>
#include <utility>

class CoreDictionaryExtensions {
 public:
  template <class Map>
  static bool IsNullOrEmpty(const Map* map) {
    return !map || map->empty();
  }
  // The value under `key`, or the value type's default (none) when the key is missing.
  template <class Map, class Key>
  static typename Map::mapped_type GetExistingEntryOrNull(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
  }
  // Empties the target, then copies every entry of the source (the same map ends empty).
  template <class Map>
  static void CopyOver(const Map& source, Map& target) {
    target.clear();
    for (const auto& [key, value] : source) target.insert_or_assign(key, value);
  }
  // Same keys with values equal by `equal(secondValue, firstValue)`; both none is true.
  template <class Map, class Equal>
  static bool IsEqual(const Map* first, const std::type_identity_t<Map>* second, const Equal& equal) {
    if (!first || !second) return !first && !second;
    if (first->size() != second->size()) return false;
    for (const auto& [key, value] : *first) {
      const auto it = second->find(key);
      if (it == second->end() || !equal(it->second, value)) return false;
    }
    return true;
  }
  template <class Map, class Action>
  static void ForEach(const Map& map, const Action& action) {
    for (const auto& [key, value] : map) action(key, value);
  }
  template <class Map, class Action>
  static void ForEachValue(const Map& map, const Action& action) {
    for (const auto& entry : map) action(entry.second);
  }
};
