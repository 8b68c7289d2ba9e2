#include "ui/inventory/UI_SearchItem.h"

#include "util/TextUtf16.h"

namespace UI_SearchItem {

bool FoundSearchItem(const SearchItem& entry, const std::string& text, const std::string& sortTag) {
  if (!sortTag.empty() && entry.sortTag != sortTag) return false;
  return text.empty() ||
         TextUtf16::ToLowerInvariant(entry.name).find(TextUtf16::ToLowerInvariant(text)) != std::string::npos;
}

std::vector<SearchItem>& UpdateSearchItems(std::vector<SearchItem>& items, const std::string& text,
                                           const std::string& sortTag) {
  for (SearchItem& item : items) item.found = FoundSearchItem(item, text, sortTag);
  return items;
}

}  // namespace UI_SearchItem
