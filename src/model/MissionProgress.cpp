/*
 * Links a mission id to its def and turns a JSON entry into task counts. The def's task list
 * decides which keys are read, so the def must be found before the counts, and keys it does not
 * name are ignored. A value of the wrong kind gives the default instead of an error.
 */
#include "model/MissionProgress.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "data/defs/BaseDef.h"
#include "data/features/MissionDefs.h"
#include "model/ItemDefs.h"
#include "util/InvariantNumber.h"

namespace {

std::shared_ptr<MissionDef> FindMission(const std::string& defId) {
  if (!BaseDef::isValidDefID(defId)) return nullptr;
  // The cast gives null when the id belongs to a def of another kind.
  return std::dynamic_pointer_cast<MissionDef>(ItemDefs::GetDef(InventoryType::Unknown, defId));
}

// An integer that fits 32 bits, or an array's length; 0 for anything else.
int32_t TaskCount(const nlohmann::json& value) {
  // For example, [4, 9] counts as 2 and the number 3 as 3, while 2.5 and "3" count as 0.
  if (value.is_array()) return static_cast<int32_t>(std::min<size_t>(value.size(), INT32_MAX));
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(n);
  }
  if (value.is_number_unsigned() && value.get<uint64_t>() <= INT32_MAX) return static_cast<int32_t>(value.get<uint64_t>());
  return 0;
}

}  // namespace

MissionProgress::MissionProgress(const std::string& inDefId) : defId(inDefId), def(FindMission(inDefId)) {
  if (def)
    for (const std::string& task : def->tasks) tasks[task] = 0;
}

MissionProgress MissionProgress::FromJson(const nlohmann::json& entry) {
  MissionProgress read;
  if (!entry.is_object()) return read;
  if (const auto id = entry.find("defId"); id != entry.end() && id->is_number_integer())
    read.defId = Invariant::ToString(id->get<int64_t>());
  read.def = FindMission(read.defId);
  if (const auto claimed = entry.find("prizeClaimed"); claimed != entry.end() && claimed->is_boolean())
    read.prizeClaimed = claimed->get<bool>();
  // Without a def the id and the claimed flag are kept but tasks stays empty, so Completed is true
  // for such an entry.
  if (!read.def) return read;
  for (const std::string& task : read.def->tasks) {
    const auto value = entry.find(task);
    read.tasks[task] = value == entry.end() ? 0 : TaskCount(*value);
  }
  return read;
}

bool MissionProgress::Completed() const {
  for (const auto& [task, count] : tasks)
    if (count <= 0) return false;
  return true;
}
