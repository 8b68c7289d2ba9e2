#pragma once
// The board's match search over a flat array of tile kinds (index col + row × size; -1 for a cell
// that cannot take part: empty, covered or a blocker). From a start cell a depth-first search
// looks for a path of three cells of exactly one kind, trying the neighbours of the path's last
// cell in the order right, left, up, down, up-right, down-right, down-left, up-left; a cell without
// a candidate is marked dead for the rest of that start's search and leaves the path. Nothing is
// allocated: the caller owns the dead marks (size × size bytes) and the path (three cells).
#include <cstdint>
#include <cstring>

namespace MiniGames::Match3 {

struct MatchPath {
  int32_t cells[3] = {-1, -1, -1};
  int32_t length = 0;
};

inline bool IsMatchAt(const int8_t* kinds, int32_t size, int32_t col, int32_t row, uint8_t* dead, MatchPath& path) {
  static constexpr int32_t kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int32_t kDy[8] = {0, 0, 1, -1, 1, -1, -1, 1};
  const int32_t start = col + row * size;
  path.length = 0;
  if (kinds[start] < 0) return false;
  std::memset(dead, 0, static_cast<size_t>(size) * static_cast<size_t>(size));
  path.cells[path.length++] = start;
  const int8_t kind = kinds[start];
  while (path.length > 0) {
    if (path.length == 3) return true;
    const int32_t last = path.cells[path.length - 1];
    const int32_t lc = last % size, lr = last / size;
    int32_t found = -1;
    for (int32_t n = 0; n < 8 && found < 0; ++n) {
      const int32_t c = lc + kDx[n], r = lr + kDy[n];
      if (c < 0 || r < 0 || c >= size || r >= size) continue;
      const int32_t cell = c + r * size;
      if (kinds[cell] != kind || dead[cell]) continue;
      bool onPath = false;
      for (int32_t i = 0; i < path.length; ++i) onPath = onPath || path.cells[i] == cell;
      if (!onPath) found = cell;
    }
    if (found >= 0) {
      path.cells[path.length++] = found;
    } else {
      dead[last] = 1;
      --path.length;
    }
  }
  return false;
}

// Rows from the bottom up, columns from the left: the first start with a match.
inline bool HasMatch(const int8_t* kinds, int32_t size, uint8_t* dead, MatchPath& path) {
  for (int32_t row = 0; row < size; ++row)
    for (int32_t col = 0; col < size; ++col)
      if (IsMatchAt(kinds, size, col, row, dead, path)) return true;
  return false;
}

}  // namespace MiniGames::Match3
