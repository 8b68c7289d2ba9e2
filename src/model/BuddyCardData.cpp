/*
 * Turns the comma text of a buddy card into its five part ids, lists them again, and compares and
 * hashes them. The parser, getParamArray, IsCustomized and GetHashCode each name the parts in the
 * same order, so a new part must be added to all four.
 */
#include "model/BuddyCardData.h"

#include <functional>

#include "data/ChartCells.h"
#include "util/InvariantNumber.h"

std::shared_ptr<BuddyCardData> BuddyCardData::GetBuddyCardDataFromString(std::string_view text) {
  if (text.empty()) return GetDefaultBuddyCard();
  std::vector<std::string> fields = ChartCells::SplitKeep(text, ',');
  if (fields.size() < 5)
    throw Invariant::FormatError("Buddy card text has " + std::to_string(fields.size()) + " fields, not 5");
  auto card = std::make_shared<BuddyCardData>();
  card->backgroundDefId = std::move(fields[0]);
  card->buttonsDefId = std::move(fields[1]);
  card->frameDefId = std::move(fields[2]);
  card->styleDefId = std::move(fields[3]);
  card->fontDefId = std::move(fields[4]);
  return card;
}

std::vector<std::string> BuddyCardData::getParamArray() const {
  return {backgroundDefId, buttonsDefId, frameDefId, styleDefId, fontDefId};
}

bool BuddyCardData::IsCustomized() const {
  for (const std::string* part : {&backgroundDefId, &buttonsDefId, &frameDefId, &styleDefId, &fontDefId})
    if (*part != "-1") return true;
  return false;
}

// Multiplying by 31 before each part makes the order count, so swapping two different ids normally
// changes the hash. Overflow simply wraps.
size_t BuddyCardData::GetHashCode() const {
  size_t hash = 17;
  for (const std::string* part : {&backgroundDefId, &buttonsDefId, &frameDefId, &styleDefId, &fontDefId})
    hash = hash * 31 + std::hash<std::string>{}(*part);
  return hash;
}
