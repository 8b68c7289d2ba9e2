/*
 * Carries a tuning record between memory and the chart. Loading looks up the def of the current
 * game and writes its JSON over the record, while saving turns the record back into JSON and hands
 * it to the data server. Both reach the subclass's fields only through its member table and object
 * pointer.
 */
#include "minigames/framework/MiniGameData.h"

#include <charconv>

#include "data/charts/MiniGameChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/JsonUtility.h"
#include "minigames/framework/DataServerSeam.h"
#include "minigames/framework/MiniGameBase.h"

std::string MiniGameData::GetMiniGameDefID() {
  if (MiniGameBase* game = MiniGameBase::baseInstance) return game->miniGameID;
  for (MiniGameBase* game : Engine::FindObjectsOfType<MiniGameBase>(true)) return game->miniGameID;
  return {};
}

std::string MiniGameData::GetMiniGameDefIDWithMode() {
  const std::string id = GetMiniGameDefID();
  if (id == "100910") return "87259";
  if (id == "102140") return "101712";
  return id;
}

void MiniGameData::LoadDataFromChart() {
  const auto def = MiniGameChartData::GetDefWithDefID(GetMiniGameDefIDWithMode(), false);
  if (!def) return;
  Engine::JsonUtility::FromJsonOverwrite(def->gameDataJson, DataMembers(), DataObject());
}

void MiniGameData::SaveDataToChart() {
  std::string escaped;
  for (const char c : Engine::JsonUtility::ToJson(DataMembers(), DataObject())) {
    // The JSON travels inside another quoted string, so {"a":1} goes out as {\"a\":1}.
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  const std::string id = GetMiniGameDefID();
  // Stays 0 when the id is empty or does not start with a digit, since from_chars then writes
  // nothing.
  uint32_t defId = 0;
  std::from_chars(id.data(), id.data() + id.size(), defId);
  DataServerSeam::Queue(cChartName, defId, "GameDataJson", escaped, 0);
  DataServerSeam::Send("Writing " + std::string(DataMembers().typeName()) + " to chart.", [this] { FinishedSaveToChart(); });
}
