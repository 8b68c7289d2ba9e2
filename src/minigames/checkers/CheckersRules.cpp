/*
 * Works out where a checkers piece may go, on a grid handed in by the caller and with no state
 * kept between calls. MoveMaker picks the directions and FindMove tests one of them, taking one
 * GetNextPos step for a simple move and two for a jump. A result is always a single leg: a longer
 * capture needs another call from the landing cell, with the earlier legs in `chain`.
 */
#include "minigames/checkers/CheckersRules.h"

namespace MiniGames::PVPCheckers {

GridPos CheckersRules::GetNextPos(GridPos from, MoveDirection direction) {
  const bool forward = direction == MoveDirection::ForwardLeft || direction == MoveDirection::ForwardRight;
  const bool right = direction == MoveDirection::ForwardRight || direction == MoveDirection::BackRight;
  // The second modulo keeps the parity at 0 or 1 for negative rows too, where C++ gives −1 for −1
  // % 2. Forward right from (2, 1) is (3, 1), but from (3, 1) it is (4, 2).
  const int32_t parity = ((from.row % 2) + 2) % 2;
  return {from.row + (forward ? 1 : -1), from.col + parity - (right ? 0 : 1)};
}

void CheckersRules::FindMove(const Grid& grid, GridPos from, MoveDirection direction, bool jumpsOnly, bool local,
                             const std::vector<RuleMove>& chain, std::vector<RuleMove>& moves) {
  const GridPos next = GetNextPos(from, direction);
  if (!OnBoard(next)) return;
  const CellSide there = grid[Index(next)];
  if (there == CellSide::Empty) {
    if (!jumpsOnly) moves.push_back({from, next, std::nullopt});
    return;
  }
  if (there != (local ? CellSide::Opponent : CellSide::Local)) return;
  const GridPos landing = GetNextPos(next, direction);
  if (!OnBoard(landing) || grid[Index(landing)] != CellSide::Empty) return;
  // The grid may still hold a piece taken earlier in the chain. Without this test a king could
  // jump back and forth over it without end.
  for (const RuleMove& leg : chain)
    if (leg.jumped && Same(*leg.jumped, next)) return;
  moves.push_back({from, landing, next});
}

std::vector<RuleMove> CheckersRules::MoveMaker(const Grid& grid, GridPos from, bool king, bool jumpsOnly, bool local,
                                               const std::vector<RuleMove>& chain) {
  std::vector<RuleMove> moves;
  const MoveDirection ahead[2] = {MoveDirection::ForwardLeft, MoveDirection::ForwardRight};
  const MoveDirection behind[2] = {MoveDirection::BackLeft, MoveDirection::BackRight};
  for (MoveDirection d : local ? ahead : behind) FindMove(grid, from, d, jumpsOnly, local, chain, moves);
  if (king)
    for (MoveDirection d : local ? behind : ahead) FindMove(grid, from, d, jumpsOnly, local, chain, moves);
  return moves;
}

CheckersRules::Grid CheckersRules::Normal() {
  Grid grid{};
  for (size_t i = 0; i < 12; ++i) grid[i] = CellSide::Local;
  for (size_t i = 20; i < 32; ++i) grid[i] = CellSide::Opponent;
  return grid;
}

}  // namespace MiniGames::PVPCheckers
