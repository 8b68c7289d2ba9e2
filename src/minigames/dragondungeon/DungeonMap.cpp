/*
 * Keeps rows by number and searches each for its column; positions are not checked against Width
 * or Height.
 */
#include "minigames/dragondungeon/DungeonMap.h"

namespace MiniGames::DragonDungeon {

void DungeonMap::AddNode(int32_t row, int32_t col, int32_t type, std::vector<int32_t> next) {
  // Creates the row if it is new.
  Row& nodes = rows_[row];
  for (auto& [column, node] : nodes)
    if (column == col) {
      node = {type, std::move(next)};
      return;
    }
  // May move the row's nodes, so pointers from GetNode do not outlast an AddNode to that row.
  nodes.emplace_back(col, DungeonNode{type, std::move(next)});
}

const DungeonMap::DungeonNode* DungeonMap::GetNode(int32_t row, int32_t col) const {
  const Row* nodes = GetRow(row);
  if (!nodes) return nullptr;
  for (const auto& [column, node] : *nodes)
    if (column == col) return &node;
  return nullptr;
}

const DungeonMap::Row* DungeonMap::GetRow(int32_t row) const {
  const auto found = rows_.find(row);
  return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace MiniGames::DragonDungeon
