#pragma once
// Achievement progress, least form: "qpr" with the tag, the progress and the def id, then the
// next value of the account's request sequence (UserInfo::Me::xorShifter, unsigned decimal);
// to the world extension, restarting the keep-alive, unsigned.
#include <cstdint>
#include <string>

class AchievementXtHandler {
 public:
  static void RequestAchievementProgress(const std::string& tag, int32_t progress, const std::string& defId);
};
