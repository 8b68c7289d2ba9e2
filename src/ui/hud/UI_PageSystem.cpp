#include "ui/hud/UI_PageSystem.h"

#include "util/InvariantNumber.h"

namespace UI_PageSystem {

void PageSystemInfo::Search(const std::vector<UI_SearchItem::SearchItem>& items, bool showDups, int pageIndex) {
  size_t found = 0;
  for (const auto& item : items) found += item.found ? 1 : 0;
  searches.push_back(Invariant::ToString(static_cast<int64_t>(found)) + " " + (showDups ? "1" : "0") + " " + Invariant::ToString(pageIndex));
}

}  // namespace UI_PageSystem
