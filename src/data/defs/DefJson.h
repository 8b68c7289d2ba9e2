#pragma once
// The JSON cell loaders of ParsableDefBase, as views of T's member table (T::StaticMembers(),
// engine/MemberTable.h): the fields the table lists are the fields a cell may set. Include this
// where a def reads a JSON column.
#include <memory>

#include "data/defs/ParsableDefBase.h"

template <class T>
std::shared_ptr<T> ParsableDefBase::LoadJSON(std::string_view inCategory, bool inCanReturnNull) const {
  const std::optional<std::string> cell = JsonCell(inCategory, false);
  if (!cell) return inCanReturnNull ? nullptr : std::make_shared<T>();
  auto out = std::make_shared<T>();
  ReadJsonCell(*cell, T::StaticMembers(), out.get());
  return out;
}

template <class T>
void ParsableDefBase::LoadJSONOverwrite(std::string_view inCategory, T& inTargetObject) const {
  const std::optional<std::string> cell = JsonCell(inCategory, true);
  if (!cell) return;
  OverwriteFromJsonCell(*cell, T::StaticMembers(), &inTargetObject);
}
