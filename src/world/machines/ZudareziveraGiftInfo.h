#pragma once
// The gifts behind a door of the holiday gift calendar: a daily-gift def with its kind, and the
// day's Default and Member gifts.
#include <cstdint>
#include <memory>
#include <vector>

class DailyGiftDef;

enum class GiftType : int32_t { None = 0, Default = 1, Member = 2, Bonus = 3 };

struct ZudareziveraGiftInfo {
  std::shared_ptr<DailyGiftDef> giftDef;
  GiftType type = GiftType::None;
};

struct GiftsForDay {
  std::vector<ZudareziveraGiftInfo> gifts;
  int32_t dayNumber = 0;
};
