/*
 * Builds search entries from five kinds of record and decides which of them pass a search. Each
 * maker fills the name and the one pointer matching its record, leaving the sort tag empty for the
 * caller to set. The searched flag is then refreshed in place from the text and tag.
 */
#include "ui/inventory/UI_SearchItem.h"

#include "data/charts/LocalizationChartData.h"
#include "data/defs/ImageDef.h"
#include "data/defs/PurchasableDef.h"
#include "data/features/MiniGameDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/QuibInfo.h"
#include "util/TextUtf16.h"

namespace UI_SearchItem {

bool FoundSearchItem(const SearchItem& entry, const std::string& text, const std::string& sortTag) {
  if (!sortTag.empty() && entry.sortTag != sortTag) return false;
  // Both sides are lowered first, so "CAT" finds "Wildcat"; an empty text passes whatever the name
  // is.
  return text.empty() ||
         TextUtf16::ToLowerInvariant(entry.name).find(TextUtf16::ToLowerInvariant(text)) != std::string::npos;
}

std::vector<SearchItem>& UpdateSearchItems(std::vector<SearchItem>& items, const std::string& text,
                                           const std::string& sortTag) {
  // The flag is written either way, so an entry hidden by one search can return in the next.
  for (SearchItem& item : items) item.searched = FoundSearchItem(item, text, sortTag);
  return items;
}

std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<PurchasedItemInfo>& record) {
  if (!record) return std::nullopt;
  SearchItem item;
  // A record whose def is not a PurchasableDef still gets an entry, but with an empty name that no
  // non-empty text can match.
  if (auto def = std::dynamic_pointer_cast<PurchasableDef>(record->def)) item.name = def->GetLocalizedName();
  item.purchasableItemInfo = record;
  return item;
}

std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<PurchasableDef>& record) {
  if (!record) return std::nullopt;
  SearchItem item;
  item.name = record->GetLocalizedName();
  item.purchasableDef = record;
  return item;
}

std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<QuibInfo>& record) {
  if (!record) return std::nullopt;
  SearchItem item;
  item.name = record->Sender;
  item.quibInfo = record;
  return item;
}

std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<MiniGameDef>& record) {
  if (!record) return std::nullopt;
  SearchItem item;
  item.name = LocalizationChartData::GetString(record->localizedNameID);
  item.minigameDef = record;
  return item;
}

std::optional<SearchItem> GetNewSearchItem(const std::shared_ptr<ImageDef>& record) {
  if (!record) return std::nullopt;
  SearchItem item;
  item.name = record->defID;
  item.imageDef = record;
  return item;
}

}  // namespace UI_SearchItem
