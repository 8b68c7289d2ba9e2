#pragma once
// GetLogicObject<T>: a logic value read into T with nlohmann's from_json. Include where a def
// reads a logic object.
#include <nlohmann/json.hpp>

#include "data/defs/PurchasableDef.h"

template <class T>
std::optional<T> PurchasableDef::GetLogicObject(std::string_view key) const {
  const nlohmann::json* value = GetLogicJson(key);
  if (!value) return std::nullopt;
  return value->get<T>();
}
