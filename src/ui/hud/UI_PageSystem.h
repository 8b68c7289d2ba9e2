#pragma once
// The paged item list's record, least form: its search entries, whether they are set up, and the
// searches it was handed, as "<found entries> <show duplicates 0|1> <page>".
#include <string>
#include <vector>

#include "ui/inventory/UI_SearchItem.h"

namespace UI_PageSystem {

class PageSystemInfo {
 public:
  std::vector<UI_SearchItem::SearchItem> allSearchItems;
  bool searchItemsSetup = true;
  std::vector<std::string> searches;
  void Search(const std::vector<UI_SearchItem::SearchItem>& items, bool showDups, int pageIndex);
};

}  // namespace UI_PageSystem
