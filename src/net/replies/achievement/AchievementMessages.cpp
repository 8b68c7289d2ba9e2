/*
 * Decodes the achievement, mission and collection replies while the payload is constructed.
 * Achievement lists and updates share one helper that walks records to the end of the reply, while
 * the other payloads read single fields or counted lists through the reader. Repeated entries are
 * rejected, kept or merged depending on the container each payload fills.
 */
#include "net/replies/achievement/AchievementMessages.h"

#include <utility>

namespace {

// Records from the reader's position to the end of the reply.
template <class Add>
void ReadAchievements(const XtReader& reader, Add add) {
  const XtMessage::Fields& elements = reader.Buffer();
  // The loop has no increment of its own: it relies on the Achievement constructor to move index
  // past the record it read. The reader is const here, so its own position stays at the first
  // record.
  for (size_t index = reader.Position(); index < elements.size();) add(Achievement(elements, index));
}

}  // namespace

AchievementListMessage::AchievementListMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  ReadAchievements(Data, [this](Achievement achievement) {
    // The id is copied first because the achievement is moved into the map in the next statement,
    // and the error text still needs it.
    const std::string id = achievement.defID;
    if (!Achievements.try_emplace(id, std::move(achievement)).second)
      throw XtReadError("achievement " + id + " is listed twice");
  });
}

AchievementUpdateMessage::AchievementUpdateMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // Unlike the list, an update keeps repeated ids, in reply order.
  ReadAchievements(Data, [this](Achievement achievement) { Achievements.push_back(std::move(achievement)); });
}

AchievementCollectMessage::AchievementCollectMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // Compared as text, so any value other than "1" counts as a failure instead of raising a number
  // error.
  Success = Data.ReadString() == "1";
  DefId = Data.ReadDefId();
}

MissionActiveateMessage::MissionActiveateMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  ActiveMissionDefId = Data.ReadDefId();
}

MissionClaimRewardMessage::MissionClaimRewardMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  MissionDefId = Data.ReadDefId();
  Claimed = Data.ReadBool();
}

MissionUpdateProgressMessage::MissionUpdateProgressMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  MissionDefId = Data.ReadDefId();
  TaskDefId = Data.ReadDefId();
  Progress = Data.ReadInt();
}

CollectionSubmitMessage::CollectionSubmitMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  CollectionDefId = Data.ReadDefId();
}

CollectionCompletionStatusMessage::CollectionCompletionStatusMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  // A count of zero or less reads no ids, and repeated ids collapse in the set.
  for (int32_t n = Data.ReadInt(); n > 0; --n) CompletedCollections.insert(Data.ReadDefId());
  // The ids of all collections come before their item lists, so they are held here until the lists
  // are read in the same order. Fields 1, A, 2, B, C, 1, x, 2, y, z give A as completed, B with x,
  // and C with y and z.
  std::vector<std::string> withHistory;
  for (int32_t n = Data.ReadInt(); n > 0; --n) withHistory.push_back(Data.ReadDefId());
  for (const std::string& collection : withHistory) {
    std::set<std::string> items;
    for (int32_t n = Data.ReadInt(); n > 0; --n) items.insert(Data.ReadDefId());
    if (!CollectionItemHistory.try_emplace(collection, std::move(items)).second)
      throw XtReadError("collection " + collection + " has two item histories");
  }
}
