// The checkers move rules over the 8 × 4 grid: neighbours by row parity, the board's edges,
// simple moves and jumps for both sides, kings, and a chain that already jumped a cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/checkers/CheckersRules.h"

namespace MiniGames::PVPCheckers {
namespace {

using Grid = CheckersRules::Grid;

// One line of text per move list lets a case compare moves, jumped cells and search order in one
// go. Each move ends with a space, so expected strings need that trailing space, and an empty list
// gives "".
std::string Text(const std::vector<RuleMove>& moves) {
  std::string out;
  for (const RuleMove& m : moves) {
    out += "(" + std::to_string(m.start.row) + "," + std::to_string(m.start.col) + ")>(" +
           std::to_string(m.end.row) + "," + std::to_string(m.end.col) + ")";
    if (m.jumped) out += "x(" + std::to_string(m.jumped->row) + "," + std::to_string(m.jumped->col) + ")";
    out += " ";
  }
  return out;
}

// Cells not named keep the value-initialised side of Grid{}, and a position listed twice takes the
// later side.
Grid With(std::vector<std::pair<GridPos, CellSide>> pieces) {
  Grid grid{};
  for (const auto& [pos, side] : pieces) grid[CheckersRules::Index(pos)] = side;
  return grid;
}

// Even rows go to col - 1 or col, odd rows to col or col + 1: (2,1) leads forward to (3,0) and
// (3,1), while (3,1) leads to (4,1) and (4,2). The last two cases step off the grid, because
// GetNextPos does not clamp; callers must ask OnBoard.
TEST(CheckersRules, NextPositionsFollowTheRowParity) {
  struct Case {
    GridPos from;
    MoveDirection direction;
    int32_t row, col;
  } cases[] = {
      {{2, 1}, MoveDirection::ForwardLeft, 3, 0},  {{2, 1}, MoveDirection::ForwardRight, 3, 1},
      {{3, 1}, MoveDirection::ForwardLeft, 4, 1},  {{3, 1}, MoveDirection::ForwardRight, 4, 2},
      {{3, 1}, MoveDirection::BackLeft, 2, 1},     {{3, 1}, MoveDirection::BackRight, 2, 2},
      {{0, 0}, MoveDirection::ForwardLeft, 1, -1}, {{7, 3}, MoveDirection::BackRight, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.row) + "," + std::to_string(c.from.col) + " dir " +
                 std::to_string(static_cast<int>(c.direction)));
    const GridPos next = CheckersRules::GetNextPos(c.from, c.direction);
    EXPECT_EQ(next.row, c.row);
    EXPECT_EQ(next.col, c.col);
  }
  EXPECT_FALSE(CheckersRules::OnBoard({1, -1}));
  EXPECT_FALSE(CheckersRules::OnBoard({6, 4}));
  EXPECT_FALSE(CheckersRules::OnBoard({8, 0}));
  // Both axes turn round: 7 - 2 = 5 and 3 - 1 = 2.
  const GridPos mirrored = CheckersRules::Mirror({2, 1});
  EXPECT_EQ(mirrored.row, 5);
  EXPECT_EQ(mirrored.col, 2);
}

// The expected strings also fix the search order, left before right and the side's own forward
// direction first. A jump takes two steps in one direction: from (2,1) forward right over (3,1)
// lands on (4,2), so the column grows by one, not two. In the far edge case both neighbours in row
// 7 are opponents and the landings would be in row 8, so nothing is left.
TEST(CheckersRules, MovesOfMenAndKings) {
  struct Case {
    const char* name;
    Grid grid;
    GridPos from;
    bool king, jumpsOnly, local;
    std::string expected;
  } cases[] = {
      {"a corner man has only forward right", CheckersRules::Normal(), {0, 0}, false, false, true, ""},
      {"the front row of the start", CheckersRules::Normal(), {2, 1}, false, false, true, "(2,1)>(3,0) (2,1)>(3,1) "},
      {"an opponent man moves towards row 0", CheckersRules::Normal(), {5, 1}, false, false, false,
       "(5,1)>(4,1) (5,1)>(4,2) "},
      {"a jump next to a simple move", With({{{2, 1}, CellSide::Local}, {{3, 1}, CellSide::Opponent}}), {2, 1}, false,
       false, true, "(2,1)>(3,0) (2,1)>(4,2)x(3,1) "},
      {"jumps only", With({{{2, 1}, CellSide::Local}, {{3, 1}, CellSide::Opponent}}), {2, 1}, false, true, true,
       "(2,1)>(4,2)x(3,1) "},
      {"an own piece blocks", With({{{2, 1}, CellSide::Local}, {{3, 1}, CellSide::Local}}), {2, 1}, false, false, true,
       "(2,1)>(3,0) "},
      {"no landing beyond the far edge",
       With({{{6, 1}, CellSide::Local}, {{7, 1}, CellSide::Opponent}, {{7, 0}, CellSide::Opponent}}), {6, 1}, false,
       false, true, ""},
      {"a king also searches back", With({{{3, 1}, CellSide::Local}}), {3, 1}, true, false, true,
       "(3,1)>(4,1) (3,1)>(4,2) (3,1)>(2,1) (3,1)>(2,2) "},
      {"an opponent king searches back, then forward", With({{{3, 1}, CellSide::Opponent}}), {3, 1}, true, false,
       false, "(3,1)>(2,1) (3,1)>(2,2) (3,1)>(4,1) (3,1)>(4,2) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(CheckersRules::MoveMaker(c.grid, c.from, c.king, c.jumpsOnly, c.local, {})), c.expected);
  }
  // (0,0) on an empty board: forward left would leave the board.
  EXPECT_EQ(Text(CheckersRules::MoveMaker(Grid{}, {0, 0}, false, false, true, {})), "(0,0)>(1,0) ");
}

// The piece has already jumped from (2,1) over (3,1) to (4,2), and the jumped opponent still
// stands on the grid. Without the chain the king could jump back over it; with the chain that cell
// is excluded and only the jump over (5,2) remains.
TEST(CheckersRules, AChainNeverJumpsTheSameCellTwice) {
  const Grid grid = With({{{4, 2}, CellSide::Local}, {{3, 1}, CellSide::Opponent}, {{5, 2}, CellSide::Opponent}});
  const std::vector<RuleMove> chain{{{2, 1}, {4, 2}, GridPos{3, 1}}};
  EXPECT_EQ(Text(CheckersRules::MoveMaker(grid, {4, 2}, true, true, true, {})),
            "(4,2)>(6,3)x(5,2) (4,2)>(2,1)x(3,1) ");
  EXPECT_EQ(Text(CheckersRules::MoveMaker(grid, {4, 2}, true, true, true, chain)), "(4,2)>(6,3)x(5,2) ");
}

}  // namespace
}  // namespace MiniGames::PVPCheckers
