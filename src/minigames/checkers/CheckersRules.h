#pragma once
// The move rules of the checkers duel over the 8 × 4 grid of playable cells, without scene
// objects, so the board and a second player in tests agree. Rows 0 to 7 run from the local side
// to the far side; columns 0 to 3 are the playable squares of a row. The other player sees
// (row, col) as (7 − row, 3 − col).
//
// The next position in a direction: row + 1 forward, row − 1 back; column + (row mod 2) to the
// right, + (row mod 2) − 1 to the left. A local man searches forward left, then forward right;
// an opponent's man back left, then back right; a king then the other two as well. An empty
// neighbour is a simple move (unless jumps only); a neighbour of the other side with an empty
// landing beyond is a jump, unless the chain already jumped that cell. Jumps are never
// compulsory.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/framework/MiniGameUIActions.h"

namespace MiniGames::PVPCheckers {

enum class MoveDirection : int32_t { ForwardLeft = 0, ForwardRight = 1, BackLeft = 2, BackRight = 3 };

// Whose piece stands on a cell.
enum class CellSide : int8_t { Empty = 0, Local = 1, Opponent = 2 };

struct RuleMove {
  GridPos start;
  GridPos end;
  std::optional<GridPos> jumped;
};

class CheckersRules {
 public:
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kCols = 4;
  using Grid = std::array<CellSide, kRows * kCols>;

  static GridPos GetNextPos(GridPos from, MoveDirection direction);
  static bool OnBoard(GridPos pos) { return pos.row >= 0 && pos.row < kRows && pos.col >= 0 && pos.col < kCols; }
  static GridPos Mirror(GridPos pos) { return {kRows - 1 - pos.row, kCols - 1 - pos.col}; }
  static size_t Index(GridPos pos) { return static_cast<size_t>(pos.row * kCols + pos.col); }
  static bool Same(GridPos a, GridPos b) { return a.row == b.row && a.col == b.col; }

  // One direction from `from` into `moves`.
  static void FindMove(const Grid& grid, GridPos from, MoveDirection direction, bool jumpsOnly, bool local,
                       const std::vector<RuleMove>& chain, std::vector<RuleMove>& moves);
  // Every move of the piece on `from`, in search order.
  static std::vector<RuleMove> MoveMaker(const Grid& grid, GridPos from, bool king, bool jumpsOnly, bool local,
                                         const std::vector<RuleMove>& chain);
  // The starting grid: local men on rows 0 to 2, the opponent's on rows 5 to 7.
  static Grid Normal();
};

}  // namespace MiniGames::PVPCheckers
