#pragma once
// The category buttons of an item list, least form: the current sort tag.
#include <string>

#include "core/ManagedBehaviour.h"

class UI_SortList : public ManagedBehaviour {
  KVRT_TYPE(UI_SortList, ManagedBehaviour, "UI_SortList")

 public:
  UI_SortList() = default;
  UI_SortList(const UI_SortList& other) = default;
  std::string currentSortTag;
  const std::string& CurrentSortTag() const { return currentSortTag; }
};
