#pragma once
// Map helpers.
#include <utility>

class CoreDictionaryExtensions {
 public:
  // The value under `key`, or the value type's default (none) when the key is missing.
  template <class Map, class Key>
  static typename Map::mapped_type GetExistingEntryOrNull(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
  }
};
