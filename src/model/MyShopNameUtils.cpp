/*
 * Turns the two word ids of a shop name into localized text, with or without the owner. Stored
 * text is split first and its ids are passed to the overload that builds the line; text that does
 * not split gets a fallback line. Both words are looked up together, because the form of the
 * second depends on the first.
 */
#include "model/MyShopNameUtils.h"

#include <vector>

#include "model/ItemDefs.h"

namespace {

constexpr std::string_view kBlankWord = "29015";

// The results are views into name and last only as long as its characters do. "12|34" gives "12"
// and "34", "|" gives two empty ids, and "12" or "1|2|3" is refused with both outputs untouched.
bool SplitName(std::string_view name, std::string_view& first, std::string_view& second) {
  const size_t at = name.find('|');
  if (at == std::string_view::npos || name.find('|', at + 1) != std::string_view::npos) return false;
  first = name.substr(0, at);
  second = name.substr(at + 1);
  return true;
}

// The first word in its masculine form and the second in the first word's gender; empty for a
// word without text.
void Words(std::string_view firstId, std::string_view secondId, std::string& first, std::string& second) {
  first = ItemDefs::LocalizedWord(firstId, false).value_or(std::string());
  second = ItemDefs::LocalizedWord(secondId, ItemDefs::LocalizedWordIsFemale(firstId)).value_or(std::string());
}

}  // namespace

std::string MyShopNameUtils::GetLocalizedName(const std::string& ownerName, UserNameStatus ownerStatus,
                                              std::string_view firstId, std::string_view secondId) {
  if (ownerName.empty()) return ItemDefs::LocalizedString("27481");
  const std::string owner = UserInfo::DisplayUserName(ownerName, ownerStatus);
  // One "-1" is enough to drop both words, but a single empty id is not: "|34" goes on to the word
  // lookup.
  if (firstId == "-1" || secondId == "-1" || (firstId.empty() && secondId.empty()))
    return ItemDefs::LocalizedFormat("57560", {owner});
  std::string first, second;
  Words(firstId, secondId, first, second);
  // Tested after the lookup, since the blank word's gender still picks the form of the second
  // word.
  if (firstId == kBlankWord) return ItemDefs::LocalizedFormat("57726", {owner, second});
  return ItemDefs::LocalizedFormat("57698", {owner, first, second});
}

std::string MyShopNameUtils::GetLocalizedName(const std::string& ownerName, UserNameStatus ownerStatus,
                                              std::string_view name) {
  std::string_view firstId, secondId;
  if (!SplitName(name, firstId, secondId))
    return ItemDefs::LocalizedFormat("57560", {UserInfo::DisplayUserName(ownerName, ownerStatus)});
  return GetLocalizedName(ownerName, ownerStatus, firstId, secondId);
}

std::string MyShopNameUtils::GetDisplayLocalizedName(std::string_view name) {
  std::string_view firstId, secondId;
  if (!SplitName(name, firstId, secondId)) return ItemDefs::LocalizedString("34609");
  std::string first, second;
  Words(firstId, secondId, first, second);
  // Returned alone so that the name does not start with a space.
  if (firstId == kBlankWord) return second;
  return first + " " + second;
}
