#pragma once
// Enumerations of the safety and service channel, sent and read as decimal integers, and the
// discipline kinds, sent as text.
#include <cstdint>
#include <string_view>

enum class ReportType : int32_t { Player = 4, Masterpiece = 8 };

enum class BusyStatus : int32_t { None = 0, Minigame = 1, Trading = 2, WatchingVideo = 3 };

enum class DisciplineAction : int32_t { Kick = 0, Suspension = 1, Ban = 2, Warning = 3 };

enum class DisciplineReason : int32_t {
  None = 0,
  Unknown1 = 1,
  Unknown2 = 2,
  Mean = 3,
  Language = 4,
  Personal = 5,
  Security = 6,
  Den = 7,
  InappropriateBehavior = 8,
  Scamming = 9,
  TOSViolation = 10,
  OtherBehavior = 11,
  Unauthorized = 12,
};

// There is no 1.
enum class ChatSeverity : int32_t { None = 0, Medium = 2, High = 3, Severe = 4 };

struct DisciplineType {
  static constexpr std::string_view Chat = "fc";
  static constexpr std::string_view TradeAndGifting = "fg";
  static constexpr std::string_view Suspension = "fb";
};
