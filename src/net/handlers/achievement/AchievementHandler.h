#pragma once
// Handler of the achievement replies: each payload is posted untagged under its network key
// ("Network.qli", "Network.qu", "Network.qc") for the achievement manager.
#include <memory>

class AchievementCollectMessage;
class AchievementListMessage;
class AchievementUpdateMessage;

namespace Xt {

class AchievementHandler {
 public:
  static void HandleAchievementList(const std::shared_ptr<AchievementListMessage>& message);
  static void HandleAchievementUpdate(const std::shared_ptr<AchievementUpdateMessage>& message);
  static void HandleAchievementCollect(const std::shared_ptr<AchievementCollectMessage>& message);
};

}  // namespace Xt
