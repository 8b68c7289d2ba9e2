#pragma once
// The JSON cell loaders of ParsableDefBase. T is read with nlohmann's from_json and written
// with to_json (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT gives both: fields matched by
// name, unknown keys ignored, absent keys at their defaults). Include this where a def reads a
// JSON column.
#include <memory>

#include <nlohmann/json.hpp>

#include "data/defs/ParsableDefBase.h"

template <class T>
std::shared_ptr<T> ParsableDefBase::LoadJSON(std::string_view inCategory, bool inCanReturnNull) const {
  const std::optional<std::string> cell = JsonCell(inCategory, false);
  if (!cell) return inCanReturnNull ? nullptr : std::make_shared<T>();
  const nlohmann::json parsed = nlohmann::json::parse(*cell);  // malformed: the reader's error
  if (!parsed.is_object()) {
    LogInvalidJson(*cell);
    return std::make_shared<T>();
  }
  auto out = std::make_shared<T>();
  *out = parsed.get<T>();
  return out;
}

template <class T>
void ParsableDefBase::LoadJSONOverwrite(std::string_view inCategory, T& inTargetObject) const {
  const std::optional<std::string> cell = JsonCell(inCategory, true);
  if (!cell) return;
  try {
    const nlohmann::json patch = nlohmann::json::parse(*cell);
    if (!patch.is_object()) throw nlohmann::json::type_error::create(302, "JSON is not an object", nullptr);
    nlohmann::json merged = inTargetObject;
    merged.update(patch);
    T updated = merged.get<T>();
    inTargetObject = std::move(updated);
  } catch (const nlohmann::json::exception& e) {
    LogJsonOverwriteError(e, *cell);
  }
}
