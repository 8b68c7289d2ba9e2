#pragma once
// A player's buddy-card look: five def ids of card parts, each "-1" for the standard part. Text
// form: the five ','-separated, in field order; extra fields are ignored. An empty text reads as
// the default card; a text of fewer than five fields is refused with Invariant::FormatError.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BuddyCardData {
 public:
  std::string backgroundDefId = "-1";
  std::string buttonsDefId = "-1";
  std::string frameDefId = "-1";
  std::string styleDefId = "-1";
  std::string fontDefId = "-1";

  static std::shared_ptr<BuddyCardData> GetBuddyCardDataFromString(std::string_view text);
  static std::shared_ptr<BuddyCardData> GetDefaultBuddyCard() { return std::make_shared<BuddyCardData>(); }
  std::vector<std::string> getParamArray() const;
  // Any part other than "-1".
  bool IsCustomized() const;
  std::shared_ptr<BuddyCardData> Clone() const { return std::make_shared<BuddyCardData>(*this); }
  bool operator==(const BuddyCardData& other) const = default;
  size_t GetHashCode() const;
};
