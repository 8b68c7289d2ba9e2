/*
 * Converts a name badge between a comma-separated text and three slots, and builds the default
 * badges. Each slot takes three fields in a row: type, value and size, with the left slot first,
 * then the bar, then the right. ReadSlot and WriteSlot share that order and must change together.
 */
#include "model/NameBadgeData.h"

#include "data/ChartCells.h"
#include "util/InvariantNumber.h"

namespace {

// Image defs of the level background and name badge defs of the bar.
constexpr const char* kLevelBackground = "78536";
constexpr const char* kLevelBackgroundMember = "78713";
constexpr const char* kBarDefault = "78527";
constexpr const char* kBarGuest = "78529";
constexpr const char* kBarMember = "78530";
constexpr size_t kFields = 9;

// The defaults differ only in the level background and the bar; the crest slot starts with no
// value.
std::shared_ptr<NameBadgeData> DefaultBadge(const char* levelBackground, const char* bar) {
  auto badge = std::make_shared<NameBadgeData>();
  badge->slotLeft = {NameBadgeData::SlotType::Level, std::string(levelBackground), 1};
  badge->slotBar = {NameBadgeData::SlotType::Bar, std::string(bar), 0};
  badge->slotRight = {NameBadgeData::SlotType::Crest, std::nullopt, 1};
  return badge;
}

// The caller must make sure that first + 2 is a valid index. With first = 3 this reads fields 3, 4
// and 5, the bar.
NameBadgeData::Slot ReadSlot(const std::vector<std::string>& fields, size_t first) {
  NameBadgeData::Slot slot;
  slot.type = static_cast<NameBadgeData::SlotType>(Invariant::ParseInt32(fields[first]));
  slot.value = fields[first + 1];
  slot.size = Invariant::ParseInt32(fields[first + 2]);
  return slot;
}

void WriteSlot(const NameBadgeData::Slot& slot, std::vector<std::string>& out) {
  out.push_back(Invariant::ToString(static_cast<int32_t>(slot.type)));
  // A slot without a value is written as an empty field to keep the count at nine. ReadSlot turns
  // that field into an empty string, not into a missing value.
  out.push_back(slot.value.value_or(std::string()));
  out.push_back(Invariant::ToString(slot.size));
}

}  // namespace

std::shared_ptr<NameBadgeData> NameBadgeData::GetNameBadgeFromString(std::string_view text) {
  if (text.empty()) return GetDefaultNameBadge();
  const std::vector<std::string> fields = ChartCells::SplitKeep(text, ',');
  // Checked before any slot is read, because the last one reaches index 8. Fields past the ninth
  // are ignored.
  if (fields.size() < kFields)
    throw Invariant::FormatError("Name badge text has " + std::to_string(fields.size()) + " fields, not 9");
  auto badge = std::make_shared<NameBadgeData>();
  badge->slotLeft = ReadSlot(fields, 0);
  badge->slotBar = ReadSlot(fields, 3);
  badge->slotRight = ReadSlot(fields, 6);
  return badge;
}

std::shared_ptr<NameBadgeData> NameBadgeData::GetDefaultNameBadge() { return DefaultBadge(kLevelBackground, kBarDefault); }
std::shared_ptr<NameBadgeData> NameBadgeData::GetDefaultNameBadgeGuest() {
  return DefaultBadge(kLevelBackground, kBarGuest);
}
std::shared_ptr<NameBadgeData> NameBadgeData::GetDefaultNameBadgeMember() {
  return DefaultBadge(kLevelBackgroundMember, kBarMember);
}

// Gives the nine fields unjoined, in the order in which GetNameBadgeFromString reads them.
std::vector<std::string> NameBadgeData::getParamArray() const {
  std::vector<std::string> out;
  out.reserve(kFields);
  WriteSlot(slotLeft, out);
  WriteSlot(slotBar, out);
  WriteSlot(slotRight, out);
  return out;
}
