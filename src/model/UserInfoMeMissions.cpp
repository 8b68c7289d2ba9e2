/*
 * Keeps the local player's mission progress, outfits, membership gifts and watched cut-scenes.
 * Progress sits in Missions by mission and then task def id; completion is worked out by comparing
 * the stored counts with targets looked up from the defs. SetMissionProgress stores a count first
 * and then may open a notice. Watched cut-scenes are read from PlayerPrefs on first use, and each
 * change writes the whole set back.
 */
#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "data/features/BookDefs.h"
#include "data/features/MissionDefs.h"
#include "engine/PlayerPrefs.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/RecordRequests.h"
#include "model/RecordWindows.h"
#include "model/UserInfoMe.h"
#include "util/CompositeFormat.h"
#include "util/InvariantNumber.h"

namespace {

using Me = UserInfo::Me;

// Null for an invalid id and also when the def found is of another type, since the cast then
// fails.
std::shared_ptr<MissionTaskDef> TaskDef(const std::string& taskDefId) {
  if (!BaseDef::isValidDefID(taskDefId)) return nullptr;
  return std::dynamic_pointer_cast<MissionTaskDef>(ItemDefs::GetDef(InventoryType::Unknown, taskDefId));
}

// A task without a def counts as done at 1, the same fallback SetMissionProgress uses.
int32_t TaskTarget(const std::string& taskDefId) {
  const auto task = TaskDef(taskDefId);
  return task ? task->targetValue : 1;
}

// The task's name is itself a format with the target as its one argument.
std::string TaskNotice(const MissionTaskDef& task, int32_t target) {
  std::string name = ItemDefs::LocalizedString(task.titleLocDefID);
  try {
    // If Format throws, the assignment never happens, so the notice is still built from the
    // unformatted name.
    name = CompositeFormat::Format(name, {FormatArg(target)});
  } catch (const std::exception& e) {
    Dbg::LogError("SetMissionProgress: task " + task.defID + " name is no format: " + e.what());
  }
  return ItemDefs::LocalizedFormat("78368", {name});
}

constexpr const char* kWatchedKey = "DialoguesWatched";

}  // namespace

// Only tasks with a stored count are checked, so a record with no tasks is complete while a
// mission without a record is not. With targets 3 and 1, counts of 3 and 0 give false at the
// second task.
bool UserInfo::Me::IsMissionComplete(const std::string& missionDefId) {
  const auto record = Missions.find(missionDefId);
  if (record == Missions.end()) return false;
  for (const auto& [taskId, count] : record->second.tasks)
    if (count < TaskTarget(taskId)) return false;
  return true;
}

bool UserInfo::Me::IsMissionTaskComplete(const std::string& missionDefId, const std::string& taskDefId) {
  const auto record = Missions.find(missionDefId);
  if (record == Missions.end()) return false;
  const auto entry = record->second.tasks.find(taskDefId);
  return entry != record->second.tasks.end() && entry->second >= TaskTarget(taskDefId);
}

bool UserInfo::Me::HasClaimedReward(const std::string& missionDefId) {
  const auto record = Missions.find(missionDefId);
  return record != Missions.end() && record->second.prizeClaimed;
}

// An id of "0" means no active mission.
std::shared_ptr<MissionDef> UserInfo::Me::ActiveMissionDef() {
  if (ActiveMissionDefId == "0" || !BaseDef::isValidDefID(ActiveMissionDefId)) return nullptr;
  return std::dynamic_pointer_cast<MissionDef>(ItemDefs::GetDef(InventoryType::Unknown, ActiveMissionDefId));
}

int32_t UserInfo::Me::GetMissionTaskProgress(const std::string& missionDefId, const std::string& taskDefId) {
  const auto record = Missions.find(missionDefId);
  if (record == Missions.end()) return 0;
  const auto entry = record->second.tasks.find(taskDefId);
  return entry == record->second.tasks.end() ? 0 : entry->second;
}

void UserInfo::Me::SetMissionRewardClaimed(const std::string& missionDefId) {
  if (const auto record = Missions.find(missionDefId); record != Missions.end()) record->second.prizeClaimed = true;
}

void UserInfo::Me::SetMissionProgress(const std::string& missionDefId, const std::string& taskDefId, int32_t progress) {
  auto record = Missions.find(missionDefId);
  // First progress on a mission creates its record; later calls reuse it.
  if (record == Missions.end()) record = Missions.emplace(missionDefId, MissionProgress(missionDefId)).first;
  // Stored before the completion check below, because IsMissionComplete reads this count: a last
  // task going from 2 to 3 of 3 must already show 3.
  record->second.tasks[taskDefId] = progress;
  const auto task = TaskDef(taskDefId);
  const int32_t target = task ? task->targetValue : 1;
  if (progress < target) return;
  const std::shared_ptr<MissionDef> mission = record->second.def;
  // Hidden achievements and tasks without a def keep their progress but open no notice; past this
  // point task can be dereferenced.
  if ((mission && mission->hiddenAchievement) || !task) return;
  const bool completed = mission ? mission->IsCompleted() : IsMissionComplete(missionDefId);
  RecordWindows::OpenMissionNotification(TaskNotice(*task, target), mission ? mission->iconDefID : std::string(), 5.0f,
                                         ItemDefs::LocalizedString(completed ? "60933" : "78764"));
}

// --- outfits ---

std::vector<int32_t> UserInfo::Me::GetOutfit(int32_t index) {
  if (index < 0 || index >= OutfitCount()) return {};
  return outfits[static_cast<size_t>(index)];
}

void UserInfo::Me::AddOutfit(std::vector<int32_t> invIds, bool tellServer) {
  // The request must be made before the move below, which leaves invIds without its contents.
  if (tellServer) RecordRequests::AddOutfit(invIds);
  outfits.push_back(std::move(invIds));
}

void UserInfo::Me::RemoveOutfit(int32_t index, bool tellServer) {
  if (index < 0 || index >= OutfitCount()) {
    Dbg::LogError("RemoveOutfit: no outfit at index " + Invariant::ToString(index));
    return;
  }
  // Later outfits shift down by one, so indexes held by callers go stale. The index sent to the
  // server is the position before the removal.
  outfits.erase(outfits.begin() + index);
  if (tellServer) RecordRequests::RemoveOutfit(index);
}

// --- gifts ---

std::map<int32_t, std::shared_ptr<GiftInfo>> UserInfo::Me::pendingMembershipGifts() {
  // The result is a new map, but its gifts are shared with the account's own records.
  std::map<int32_t, std::shared_ptr<GiftInfo>> pending;
  for (const auto& [id, gift] : gifts)
    if (gift && gift->pendingMembership) pending.emplace(id, gift);
  return pending;
}

// --- watched cut-scenes ---

const std::set<std::string>& UserInfo::Me::WatchedCutscenes() {
  if (!watchedCutscenes_) {
    // An engaged optional marks the set as loaded, even when nothing was stored, so PlayerPrefs is
    // read once.
    watchedCutscenes_.emplace();
    const std::string stored = Engine::PlayerPrefs::GetString(kWatchedKey, "");
    size_t start = 0;
    while (start <= stored.size() && !stored.empty()) {
      // A missing comma is clamped to the text's end, which closes the last id. For "12,,7" the
      // pieces are "12", an empty one that is skipped, and "7"; start then becomes 6, past the
      // size of 5, and the loop ends.
      const size_t comma = std::min(stored.find(',', start), stored.size());
      if (comma > start) watchedCutscenes_->insert(stored.substr(start, comma - start));
      start = comma + 1;
    }
  }
  return *watchedCutscenes_;
}

void UserInfo::Me::MarkCutsceneWatched(const std::string& defId) {
  // Loads the stored ids first: the optional must hold a set before the insert, and saving without
  // them would drop earlier ones.
  WatchedCutscenes();
  watchedCutscenes_->insert(defId);
  SaveWatchedCutscenes();
}

void UserInfo::Me::SaveWatchedCutscenes() {
  std::string joined;
  for (const std::string& id : WatchedCutscenes()) {
    // Ids are split at commas on loading, so an id must not contain one.
    if (!joined.empty()) joined += ',';
    joined += id;
  }
  Engine::PlayerPrefs::SetString(kWatchedKey, joined);
  Engine::PlayerPrefs::Save();
}

void UserInfo::Me::ClearWatchedCutscenes() {
  WatchedCutscenes();
  watchedCutscenes_->clear();
  SaveWatchedCutscenes();
}

// A book without cut-scenes gives false.
bool UserInfo::Me::LoreBookHasUnwatchedCutscene(const LoreBookDef& book) {
  for (const std::string& id : book.cutsceneDefIds)
    if (!HasWatchedCutscene(id)) return true;
  return false;
}
