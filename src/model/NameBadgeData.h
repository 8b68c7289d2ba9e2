#pragma once
// A player's name badge: a left slot, the bar with the name, a right slot. Text form: nine
// ','-separated fields, type, value and size of the left, bar and right slot (types and sizes
// decimal). An empty text reads as the default badge; a text of fewer than nine fields, or with
// a type or size that is no 32-bit decimal, is refused with Invariant::FormatError (or
// OverflowError). The defaults are fresh records on every call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NameBadgeData {
 public:
  enum class SlotType : int32_t { None = 0, Level = 1, Crest = 2, Badge = 3, Bar = 4 };
  struct Slot {
    SlotType type = SlotType::None;
    // Level: image def id of the background; Badge: badge def id; Bar: name badge def id.
    std::optional<std::string> value;
    // 0 normal; 1 and 2 enlarge a side slot.
    int32_t size = 0;
  };

  Slot slotLeft;
  Slot slotBar;
  Slot slotRight;

  static std::shared_ptr<NameBadgeData> GetNameBadgeFromString(std::string_view text);
  static std::shared_ptr<NameBadgeData> GetDefaultNameBadge();
  static std::shared_ptr<NameBadgeData> GetDefaultNameBadgeGuest();
  static std::shared_ptr<NameBadgeData> GetDefaultNameBadgeMember();
  // The nine request parameters, in the order of the text form (an absent value is empty).
  std::vector<std::string> getParamArray() const;
};
