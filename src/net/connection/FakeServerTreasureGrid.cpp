// The offline fake server's treasure grid (FakeServerManager.h describes it).
#include <cstdint>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

using GridFields = std::vector<std::string>;

// Counts phantoms, not boxes: opening gems or a chest costs no key.
constexpr int32_t kGridKeys = 3;
constexpr int32_t kGridEnergy = 5;
constexpr int32_t kGridBoxGems = 5;
constexpr int32_t kGridChestRarity = 2;
constexpr int32_t kGridChestGems = 25;
constexpr int32_t kGridGemsPerKey = 10;
// Row 0 first, column 0 first in each row: 'g' gems, 'c' a chest, anything else a phantom.
constexpr const char* kGridDefaultLayout =
    "gpppppp&pcppppp&ppppppp&ppppppp&ppppppp&ppppppp&ppppppp";

bool GridGood(char cell) { return cell == 'g' || cell == 'c'; }

// The lengths of the runs of good squares along a line, joined by single spaces ("0" for none).
std::string GridHint(const std::string& line) {
  std::string hint;
  int32_t run = 0;
  // Goes one step past the end so that a run touching the last square is still written: "ggpcg"
  // gives "2 2", where stopping at the last square would give only "2".
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && GridGood(line[i])) {
      ++run;
      continue;
    }
    if (run == 0) continue;
    if (!hint.empty()) hint += ' ';
    hint += Invariant::ToString(run);
    run = 0;
  }
  return hint.empty() ? "0" : hint;
}

// Puts the message name in front, so {"ce", "5"} goes out as "mm", "-1", "ce", "5".
GridFields GridReply(GridFields payload) {
  GridFields fields{"mm", "-1"};
  fields.insert(fields.end(), payload.begin(), payload.end());
  return fields;
}

}  // namespace

// One puzzle and the player's progress in it. It outlives the running phase, because chests are
// opened after the end, and stays until the next start replaces it.
struct FakeServerManager::TreasureGridState {
  std::vector<std::string> rows;        // the layout, row 0 first
  std::vector<std::vector<bool>> opened;  // by row, then column
  std::vector<int32_t> chestOf;          // per found chest number - 1: nothing more
  int32_t keys = kGridKeys;
  // Gem and chest squares still closed; the puzzle is solved when this reaches 0.
  int32_t goodLeft = 0;
  int32_t chestsFound = 0;
  int32_t chestsOpened = 0;
  bool running = false;
};

// Needs at least two params, since params[1] selects the action. A start is accepted at any moment
// and replaces a puzzle in progress; the other board actions need a running one.
void FakeServerManager::TreasureGridMessage(const std::vector<std::string>& params) {
  const std::string& sub = params[1];
  if (sub == "ce") return Reply(GridReply({"ce", Invariant::ToString(kGridEnergy)}));
  if (sub == "gs" || sub == "ps" || sub == "ts") return TreasureGridStart(sub, params.size() > 2 ? params[2] : "0");
  auto& grid = treasureGrid_;
  if (!grid || !grid->running) {
    // Chests are opened once the puzzle has ended, so "oc" passes with a stopped grid; before the
    // first start there is no grid to ask.
    if (sub == "oc" && grid) return TreasureGridChest(params);
    Dbg::Log("Fake server: treasure grid \"" + sub + "\" with no puzzle running");
    return;
  }
  if (sub == "cs") return TreasureGridSquare(params);
  if (sub == "cr") {
    // Only the exact text "True" continues, with opened squares left open. Any other value, or
    // none, ends the puzzle as lost.
    if (params.size() > 2 && params[2] == "True") {
      grid->keys = kGridKeys;
      Dbg::Log("Fake server: treasure grid continues with new keys");
      return;
    }
    return TreasureGridEnd(false);
  }
  if (sub == "qp") return TreasureGridEnd(false);
}

// Builds the whole state before storing it in treasureGrid_. "ps" is answered under the name "gs",
// while "ts" keeps its name and reports difficulty "0".
void FakeServerManager::TreasureGridStart(const std::string& sub, const std::string& difficulty) {
  auto grid = std::make_shared<TreasureGridState>();
  const std::string layout = Engine::BuildSettings::GetString(TreasureGridSetting, kGridDefaultLayout);
  size_t start = 0;
  // The "<=" makes a trailing '&' yield a last empty row and an empty layout yield one row, so the
  // board has at least one square.
  while (start <= layout.size()) {
    const size_t end = layout.find('&', start);
    grid->rows.push_back(layout.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const size_t size = grid->rows.size();
  // The row count fixes the side of the square board: short rows are padded with phantoms and long
  // ones cut. Three rows of "gg" become 3x3 rows of "ggp", which keeps the column loop below in
  // range.
  for (std::string& row : grid->rows) row.resize(size, 'p');
  grid->opened.assign(size, std::vector<bool>(size, false));
  GridFields columns, rows;
  for (size_t i = 0; i < size; ++i) {
    std::string column;
    for (const std::string& row : grid->rows) column += row[i];
    columns.push_back(GridHint(column));
    rows.push_back(GridHint(grid->rows[i]));
    for (char cell : grid->rows[i]) grid->goodLeft += GridGood(cell) ? 1 : 0;
  }
  grid->running = true;
  treasureGrid_ = grid;
  // The count covers column hints and row hints together, columns first: the default 7x7 layout
  // announces 14, and each half reads "1", "1", then five times "0".
  GridFields reply{sub == "ts" ? "ts" : "gs", sub == "ts" ? "0" : difficulty, Invariant::ToString(static_cast<int32_t>(2 * size))};
  reply.insert(reply.end(), columns.begin(), columns.end());
  reply.insert(reply.end(), rows.begin(), rows.end());
  Dbg::Log("Fake server: treasure grid " + Invariant::ToString(static_cast<int32_t>(size)) + "x" +
           Invariant::ToString(static_cast<int32_t>(size)) + " puzzle started");
  Reply(GridReply(reply));
}

void FakeServerManager::TreasureGridSquare(const std::vector<std::string>& params) {
  auto& grid = *treasureGrid_;
  int32_t column = -1, row = -1;
  const auto size = static_cast<int32_t>(grid.rows.size());
  // The message names the column first, while rows and opened are indexed by row first.
  if (params.size() < 4 || !Invariant::TryParseInt32(params[2], column) || !Invariant::TryParseInt32(params[3], row) ||
      column < 0 || row < 0 || column >= size || row >= size) {
    Dbg::LogError("Fake server: treasure grid \"cs\" names no box of the board");
    return;
  }
  const auto x = static_cast<size_t>(column), y = static_cast<size_t>(row);
  // A repeated click gets no reply and changes nothing, so no square lowers keys or goodLeft
  // twice.
  if (grid.opened[y][x]) return;
  if (grid.keys <= 0) return;
  grid.opened[y][x] = true;
  const std::string c = Invariant::ToString(column), r = Invariant::ToString(row);
  const char cell = grid.rows[y][x];
  if (cell == 'g') {
    Reply(GridReply({"cs", c, r, "0", Invariant::ToString(kGridBoxGems)}));
  } else if (cell == 'c') {
    // Numbered from 1 in the order found, because "0" in this field marks gems and "-1" a phantom.
    ++grid.chestsFound;
    Reply(GridReply({"cs", c, r, Invariant::ToString(grid.chestsFound), Invariant::ToString(kGridChestRarity)}));
  } else {
    --grid.keys;
    Reply(GridReply({"cs", c, r, "-1", "0"}));
    // The puzzle stays running without keys, so that "cr" can still refill them or give up; until
    // then no square opens.
    if (grid.keys == 0) {
      Dbg::Log("Fake server: treasure grid out of keys");
      Reply(GridReply({"ook"}));
    }
    return;
  }
  if (--grid.goodLeft == 0) TreasureGridEnd(true);
}

// Clears only running and keeps the chest counts for TreasureGridChest. Without a found chest no
// "oc" can follow to trigger "aco", so it is sent here.
void FakeServerManager::TreasureGridEnd(bool solved) {
  auto& grid = *treasureGrid_;
  grid.running = false;
  Dbg::Log(std::string("Fake server: treasure grid ") + (solved ? "solved" : "lost"));
  Reply(GridReply({"gf", solved ? "True" : "False", Invariant::ToString(kGridGemsPerKey)}));
  if (grid.chestsFound == 0) Reply(GridReply({"aco", "False"}));
}

void FakeServerManager::TreasureGridChest(const std::vector<std::string>& params) {
  auto& grid = *treasureGrid_;
  int32_t number = 0;
  if (params.size() < 3 || !Invariant::TryParseInt32(params[2], number) || number < 1 || number > grid.chestsFound) {
    Dbg::LogError("Fake server: treasure grid \"oc\" names no found chest");
    return;
  }
  // Requests count chests from 1 but the answer counts from 0: chest "1" is answered as "0".
  Reply(GridReply({"oc", Invariant::ToString(number - 1), "False", Invariant::ToString(kGridChestGems)}));
  if (++grid.chestsOpened == grid.chestsFound) Reply(GridReply({"aco", "False"}));
}
