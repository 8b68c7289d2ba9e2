#pragma once
// The floor of a dungeon run as "dr" gives it: rows of rooms, each with its kind (0 battle,
// 1 mini-boss, 2 treasure, 3 a room with no state of its own, 4 final boss) and the columns of
// the next row it leads to. Within a row the rooms keep the order they were added in.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace MiniGames::DragonDungeon {

class DungeonMap {
 public:
  struct DungeonNode {
    int32_t roomType = 0;
    std::vector<int32_t> next;
  };
  using Row = std::vector<std::pair<int32_t, DungeonNode>>;

  DungeonMap(int32_t width, int32_t height) : Width(width), Height(height) {}

  int32_t Width = 0;
  int32_t Height = 0;

  // A second node at the same place replaces the first, keeping its place in the row.
  void AddNode(int32_t row, int32_t col, int32_t type, std::vector<int32_t> next);
  const DungeonNode* GetNode(int32_t row, int32_t col) const;
  const Row* GetRow(int32_t row) const;

 private:
  std::map<int32_t, Row> rows_;
};

}  // namespace MiniGames::DragonDungeon
