#pragma once
// The search entries of the paged item lists, least form: an entry's name, sort tag, whether it
// passes the current search, its place in its list and the record it stands for (an owned item,
// a store def, a mail note or a mini-game def); the matching that marks entries searched (name
// containing the text in any case, and the sort tag when one is given), and entries made from
// those records (the name is the def's localised name, a mail note's sender).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ImageDef;
class MiniGameDef;
class PurchasableDef;
class PurchasedItemInfo;
class QuibInfo;

namespace UI_SearchItem {

struct SearchItem {
  std::string name;
  std::string sortTag;
  bool searched = true;
  int32_t orderIndex = -1;
  std::shared_ptr<PurchasedItemInfo> purchasableItemInfo;
  std::shared_ptr<PurchasableDef> purchasableDef;
  std::shared_ptr<QuibInfo> quibInfo;
  std::shared_ptr<MiniGameDef> minigameDef;
  std::shared_ptr<ImageDef> imageDef;
};

// Whether `entry` matches `text` and `sortTag` (empty ones match all).
bool FoundSearchItem(const SearchItem& entry, const std::string& text, const std::string& sortTag);
// Marks every entry searched or not and returns the list.
std::vector<SearchItem>& UpdateSearchItems(std::vector<SearchItem>& items, const std::string& text,
                                           const std::string& sortTag);

// A new entry for a record: searched, order index -1; none for a missing record.
std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<PurchasedItemInfo>& record);
std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<PurchasableDef>& record);
std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<QuibInfo>& record);
std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<MiniGameDef>& record);
std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<ImageDef>& record);

// One entry per present record, in list order (reversed when `flip`).
template <class T>
std::vector<SearchItem> SetupSearchItemList(const std::vector<std::shared_ptr<T>>& records, bool flip) {
  std::vector<SearchItem> items;
  items.reserve(records.size());
  for (const auto& record : records)
    if (std::optional<SearchItem> item = GetNewSearchItem(record)) items.push_back(std::move(*item));
  if (flip) items = std::vector<SearchItem>(items.rbegin(), items.rend());
  return items;
}

}  // namespace UI_SearchItem
