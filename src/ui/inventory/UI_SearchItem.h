#pragma once
// The search entries of the paged item lists, least form: an entry's name and sort tag, and the
// matching that marks entries found (name containing the text in any case, and the sort tag
// when one is given).
#include <string>
#include <vector>

namespace UI_SearchItem {

struct SearchItem {
  std::string name;
  std::string sortTag;
  bool found = true;
};

// Whether `entry` matches `text` and `sortTag` (empty ones match all).
bool FoundSearchItem(const SearchItem& entry, const std::string& text, const std::string& sortTag);
// Marks every entry found or not and returns the list.
std::vector<SearchItem>& UpdateSearchItems(std::vector<SearchItem>& items, const std::string& text,
                                           const std::string& sortTag);

}  // namespace UI_SearchItem
