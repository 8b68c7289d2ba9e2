#pragma once
// Payloads of the achievement, mission and collection replies, read from element 2. Achievement
// lists hold five-element records until the reply ends ("qli" by def id, each id at most once;
// "qu" in reply order). "qc" success is true only for "1"; the mission booleans are true for
// any text but "0". "ccs": the completed collections, then the collections with an item history
// followed by, for each in the same order, a count and its item ids. A reply cut short, text in a
// number field, a repeated "qli" def id or a repeated "ccs" history collection fails in the
// reader.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"
#include "ui/hud/Achievement.h"

class AchievementListMessage : public XtMessage {
  KVRT_TYPE(AchievementListMessage, XtMessage, "AchievementListMessage")

 public:
  explicit AchievementListMessage(std::shared_ptr<const Fields> inData);
  std::map<std::string, Achievement> Achievements;
};

class AchievementUpdateMessage : public XtMessage {
  KVRT_TYPE(AchievementUpdateMessage, XtMessage, "AchievementUpdateMessage")

 public:
  explicit AchievementUpdateMessage(std::shared_ptr<const Fields> inData);
  std::vector<Achievement> Achievements;
};

class AchievementCollectMessage : public XtMessage {
  KVRT_TYPE(AchievementCollectMessage, XtMessage, "AchievementCollectMessage")

 public:
  explicit AchievementCollectMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::string DefId;
};

class MissionActiveateMessage : public XtMessage {
  KVRT_TYPE(MissionActiveateMessage, XtMessage, "MissionActiveateMessage")

 public:
  explicit MissionActiveateMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::string ActiveMissionDefId;
};

class MissionClaimRewardMessage : public XtMessage {
  KVRT_TYPE(MissionClaimRewardMessage, XtMessage, "MissionClaimRewardMessage")

 public:
  explicit MissionClaimRewardMessage(std::shared_ptr<const Fields> inData);
  std::string MissionDefId;
  bool Claimed = false;
};

class MissionUpdateProgressMessage : public XtMessage {
  KVRT_TYPE(MissionUpdateProgressMessage, XtMessage, "MissionUpdateProgressMessage")

 public:
  explicit MissionUpdateProgressMessage(std::shared_ptr<const Fields> inData);
  std::string MissionDefId;
  std::string TaskDefId;
  int32_t Progress = 0;
};

class CollectionSubmitMessage : public XtMessage {
  KVRT_TYPE(CollectionSubmitMessage, XtMessage, "CollectionSubmitMessage")

 public:
  explicit CollectionSubmitMessage(std::shared_ptr<const Fields> inData);
  std::string CollectionDefId;
};

class CollectionCompletionStatusMessage : public XtMessage {
  KVRT_TYPE(CollectionCompletionStatusMessage, XtMessage, "CollectionCompletionStatusMessage")

 public:
  explicit CollectionCompletionStatusMessage(std::shared_ptr<const Fields> inData);
  std::set<std::string> CompletedCollections;
  std::map<std::string, std::set<std::string>> CollectionItemHistory;
};
