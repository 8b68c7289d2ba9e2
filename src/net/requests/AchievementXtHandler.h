#pragma once
// Achievement requests, to the world extension, restarting the keep-alive, all signed. A progress
// report ("qpr" adds an increment, "qpsp" sets an absolute progress) sends the number of tags,
// the tags, the progress, the def id it is about ("-1" for none) and the next value of the
// account's rolling check (UserInfo::Me::xorShifter, unsigned decimal), which advances even when
// the request entry refuses the report. "qc" collects a reward, "1" after the def id only when
// forced for debugging.
#include <cstdint>
#include <string>
#include <vector>

class AchievementXtHandler {
 public:
  using Tags = std::vector<std::string>;

  static void RequestAchievementProgress(const Tags& tags, const std::string& defId, int32_t increment);
  static void RequestAchievementWithSetProgress(const Tags& tags, int32_t progress, const std::string& defId);
  static void RequestCollectAchievement(const std::string& defId, bool debugForce);
};
