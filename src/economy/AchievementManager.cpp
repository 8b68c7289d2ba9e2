/*
 * Keeps each achievement's progress as an integer in the local save.
 */
#include "economy/AchievementManager.h"

#include "core/CoreLocalSaveManager.h"

namespace {

// Shared by reading and writing so both reach the same entry: id "12" gives "Achievement_12".
std::string ProgressKey(std::string_view defId) { return "Achievement_" + std::string(defId); }

}  // namespace

int32_t AchievementManager::GetAchievementProgress(std::string_view defId) {
  return CoreLocalSaveManager::instance().GetInt(ProgressKey(defId), 0, false);
}

void AchievementManager::SetAchievementProgress(std::string_view defId, int32_t progress) {
  CoreLocalSaveManager::instance().SetInt(ProgressKey(defId), progress, false);
}
