// Checks the register of least forms (docs/seams.md) against the headers of src/: a header is a
// least form exactly when its first comment block says "least form", and each one has a row with
// an owner, a "does not prove" entry and a replacing milestone of the register's list that has
// not landed. Paths come from the table; the tree is read as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

// Reads a Markdown register into rows and milestone sets, compares it with the opening comments of
// the source headers, and reports each mismatch as a line of text. Parsing and checking work on
// strings and maps alone, so one test feeds them the real tree while the others feed small
// fixtures. Register text goes through cell splitting and column lookup into rows; header text is
// reduced to its first comment block and searched for the marker. The checker joins both sides by
// header path, so a path in the table must be spelled exactly like the key built from the
// directory walk.
struct SeamRow {
  std::string header;
  std::string owner;
  std::string notProven;
  // The cell as written, which may name several milestones; the checker extracts and tests each
  // name.
  std::string milestone;
};

struct SeamRegister {
  // Kept in document order, because the checker reports failures in that order.
  std::vector<SeamRow> rows;
  std::set<std::string> milestones;
  std::set<std::string> landed;
};

// The carriage return is in the set because getline leaves it on lines ending in CR LF. The early
// return matters: for blank text the start position is npos, and substr would throw.
std::string TrimSeamText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The cells of a table line "| a | b \| c |": ["a", "b | c"].
std::vector<std::string> SplitSeamCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  // Starts at 1 to skip the leading pipe. A cell is stored only when its closing pipe is reached,
  // so text after the last pipe is dropped.
  for (size_t i = 1; i < line.size(); ++i) {
    // Must come before the plain pipe test, or an escaped pipe would end the cell and shift every
    // later column of the row.
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      cells.push_back(TrimSeamText(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// Blank cells pass as well, and so does an empty list, so a row with nothing in it is skipped like
// the dashes under the titles.
bool IsSeparatorRow(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [](const std::string& c) { return c.find_first_not_of("-: ") == std::string::npos; });
}

// Takes the text between the first two backticks; a cell without such a pair comes back whole.
std::string Unquoted(const std::string& cell) {
  const size_t open = cell.find('`');
  const size_t close = open == std::string::npos ? open : cell.find('`', open + 1);
  return close == std::string::npos ? cell : cell.substr(open + 1, close - open - 1);
}

// Names come in text order with repeats kept: "M1, M2." gives M1 and M2, while "none." gives an
// empty list. The word boundaries keep M1 from matching inside M12.
std::vector<std::string> MilestoneNames(const std::string& text) {
  static const std::regex name(R"(\bM[0-9]+\b)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// The milestone list ("- M<n> ..." lines of "## Milestones"), the "Landed milestones:" line and
// the rows of every table of "## Register", whose columns are found by their titles.
SeamRegister ParseSeamRegister(const std::string& text) {
  static const std::regex listed(R"(^- (M[0-9]+) )");
  SeamRegister reg;
  std::string section;
  std::map<std::string, size_t> columns;
  bool inTable = false;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // "### " does not match this prefix, since its third character is not a blank, so the
    // subheadings of the register leave the section unchanged.
    if (line.rfind("## ", 0) == 0) section = TrimSeamText(line.substr(3));
    if (std::smatch m; section == "Milestones" && std::regex_search(line, m, listed)) reg.milestones.insert(m[1].str());
    // Accepted in any section, unlike the milestone list and the tables.
    if (line.rfind("Landed milestones:", 0) == 0)
      for (const std::string& name : MilestoneNames(line)) reg.landed.insert(name);
    // Any line that is not a table row ends the current table, so the next row starting with a
    // pipe is read as a new line of titles.
    if (section != "Register" || line.rfind("|", 0) != 0) {
      inTable = false;
      continue;
    }
    const std::vector<std::string> cells = SplitSeamCells(line);
    if (!inTable) {
      inTable = true;
      // Each table has its own column order; positions left from the previous one would read the
      // wrong cells.
      columns.clear();
      for (size_t i = 0; i < cells.size(); ++i) columns[cells[i]] = i;
      continue;
    }
    if (IsSeparatorRow(cells)) continue;
    // A missing column or a row that is too short yields an empty string, which the checker then
    // reports as an empty entry instead of indexing past the cells.
    auto cell = [&](const char* title) {
      const auto it = columns.find(title);
      return it == columns.end() || it->second >= cells.size() ? std::string() : cells[it->second];
    };
    reg.rows.push_back({Unquoted(cell("header")), cell("owner"), cell("what it does not prove"), cell("replaced by")});
  }
  return reg;
}

// The comment lines at the top of a header (after #pragma once and blank lines), joined by
// blanks without their "//".
std::string FirstCommentBlock(const std::string& fileText) {
  std::istringstream in(fileText);
  std::string block;
  bool started = false;
  for (std::string line; std::getline(in, line);) {
    const std::string trimmed = TrimSeamText(line);
    // Blank lines are skipped only before the block starts; after that, a blank line fails the
    // "//" test below and ends it.
    if (!started && (trimmed.empty() || trimmed.rfind("#pragma once", 0) == 0)) continue;
    if (trimmed.rfind("//", 0) != 0) break;
    started = true;
    block += (block.empty() ? "" : " ") + TrimSeamText(trimmed.substr(2));
  }
  return block;
}

// Ignores case and collapses runs of blanks. As the comment lines arrive joined by one blank,
// "least" at the end of one line and "form" at the start of the next still match.
bool CarriesLeastFormMarker(const std::string& firstComment) {
  std::string lower;
  // tolower is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII bytes, hence the cast to unsigned char first.
  for (char c : firstComment) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string spaced;
  for (char c : lower)
    if (c != ' ' || spaced.empty() || spaced.back() != ' ') spaced += c;
  return spaced.find("least form") != std::string::npos;
}

// A lone hyphen or em dash counts as nothing entered.
bool IsEmptyEntry(const std::string& cell) { return cell.empty() || cell == "-" || cell == "\u2014"; }

// One line per broken rule, "<header>: rule <n>: <what>", in row order, then the unregistered
// headers in path order. `firstComments` maps every header path to its first comment block.
std::vector<std::string> CheckSeamRegister(const std::string& registerText,
                                           const std::map<std::string, std::string>& firstComments) {
  const SeamRegister reg = ParseSeamRegister(registerText);
  std::vector<std::string> out;
  std::set<std::string> registered;
  for (const SeamRow& row : reg.rows) {
    const std::string& h = row.header;
    // Recorded before any check, so a header whose row breaks another rule is not also reported as
    // having no row.
    registered.insert(h);
    const auto comment = firstComments.find(h);
    // The end test comes first because the iterator may be dereferenced only when the header was
    // found.
    const bool marked = comment != firstComments.end() && CarriesLeastFormMarker(comment->second);
    if (comment == firstComments.end())
      out.push_back(h + ": rule 2: the row names a header that does not exist");
    else if (!marked)
      out.push_back(h + ": rule 2: the header no longer carries the \"least form\" marker; remove its row");
    if (IsEmptyEntry(row.owner)) out.push_back(h + ": rule 3: the row has no owner");
    if (IsEmptyEntry(row.notProven)) out.push_back(h + ": rule 3: the row has no \"does not prove\" entry");
    const std::vector<std::string> named = MilestoneNames(row.milestone);
    if (named.empty()) out.push_back(h + ": rule 3: the row has no replacing milestone");
    // Runs for each name in the cell, so one row can give several lines. An unmarked header skips
    // the landed check, as rule 2 has already reported it.
    for (const std::string& m : named) {
      if (!reg.milestones.count(m)) out.push_back(h + ": rule 3: the row names " + m + ", which is not in the milestone list");
      if (marked && reg.landed.count(m))
        out.push_back(h + ": rule 4: " + m + " has landed but the header still carries the \"least form\" marker");
    }
  }
  for (const auto& [header, comment] : firstComments)
    if (CarriesLeastFormMarker(comment) && !registered.count(header))
      out.push_back(header + ": rule 1: the header carries the \"least form\" marker and has no row");
  return out;
}

// A file that cannot be opened reads as an empty string; for the register, this shows up as an
// empty milestone list in the test below.
std::string ReadSeamFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first comment block of every header below `root`, keyed "<shown>/<path below root>".
std::map<std::string, std::string> ReadFirstComments(const fs::path& root, const std::string& shown) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& p = entry.path();
    // Keys use forward slashes on every platform, as the table does, and the map puts them in path
    // order whatever order the directory walk takes.
    if (entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".inc"))
      out[shown + "/" + fs::relative(p, root).generic_string()] = FirstCommentBlock(ReadSeamFile(p));
  }
  return out;
}

TEST(SeamRegisterTest, EveryLeastFormOfTheSourceTreeHasItsRow) {
  const std::string text = ReadSeamFile(TestSupport::SourcePath("docs/seams.md"));
  // Stops here when the register is missing or its list cannot be read, before every row fails for
  // the same cause.
  ASSERT_FALSE(ParseSeamRegister(text).milestones.empty()) << "no milestone list in docs/seams.md";
  for (const std::string& failure : CheckSeamRegister(text, ReadFirstComments(TestSupport::SourcePath("src"), "src")))
    ADD_FAILURE() << failure;
}

// A register of two rows over a tree where both headers are least forms; each case breaks it
// once, as a change would.
const char* const kFixtureRegister =
    "# Seams\n"
    "## Milestones\n"
    "- M1 Room loading and the actor body\n"
    "- M2 Movement and local navigation\n"
    "## Register\n"
    "Landed milestones: none.\n"
    "### 9 Rooms\n"
    "| least form | header | owner | what it records or answers | what it does not prove | replaced by |\n"
    "|---|---|---|---|---|---|\n"
    "| `RoomManager` | `src/world/RoomManager.h` | 9 Rooms | loads as \"<owner> <0\\|1>\" | no scene load | M1 |\n"
    "### 10 Actor appearance\n"
    "| least form | header | owner | what it records or answers | what it does not prove | replaced by |\n"
    "|---|---|---|---|---|---|\n"
    "| `ActorMesh` | `src/actors/ActorMesh.h` | 10 Actor appearance | attached ids | no body built | M1 |\n"
    "## How a least form is written\n"
    "| `Stray` | `src/stray/NotARow.h` | | | | |\n";

// The third header has neither marker nor row, so it must never be reported. Each call returns a
// new map that a case can alter freely.
std::map<std::string, std::string> FixtureComments() {
  return {{"src/world/RoomManager.h", "The room manager, least form: its loads, recorded in order."},
          {"src/actors/ActorMesh.h", "An actor's body, least form: the accessories attached."},
          {"src/util/SharedUtils.h", "The game's shared static helpers."}};
}

// Changes the first occurrence only. A pattern that is no longer in the fixture fails the test, so
// a case cannot run on unaltered text unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SeamRegisterTest, EachRuleFailsNamingTheHeaderAndTheRule) {
  // The unbroken fixture must pass first. It also covers the escaped pipe, which would otherwise
  // move "no scene load" into the milestone column, and the stray row after the register section,
  // whose header does not exist.
  EXPECT_EQ(CheckSeamRegister(kFixtureRegister, FixtureComments()), std::vector<std::string>{});

  {  // A new stand-in without a row.
    auto comments = FixtureComments();
    comments["src/social/GiftManager.h"] = "The gift manager, least form: the gifts queued.";
    EXPECT_EQ(CheckSeamRegister(kFixtureRegister, comments),
              std::vector<std::string>{"src/social/GiftManager.h: rule 1: the header carries the \"least form\" "
                                       "marker and has no row"});
  }
  {  // The full class landed but its row stayed; a row for a header that is gone.
    auto comments = FixtureComments();
    comments["src/world/RoomManager.h"] = "The room manager: joins rooms and loads their levels.";
    comments.erase("src/actors/ActorMesh.h");
    EXPECT_EQ(CheckSeamRegister(kFixtureRegister, comments),
              (std::vector<std::string>{
                  "src/world/RoomManager.h: rule 2: the header no longer carries the \"least form\" marker; remove "
                  "its row",
                  "src/actors/ActorMesh.h: rule 2: the row names a header that does not exist"}));
  }
  {  // Entries left empty, and a milestone the list does not have.
    // The second pattern spans the whole end of the row, because "10 Actor appearance" occurs
    // earlier in the subheading and only the first match is replaced.
    const std::string text = Replaced(Replaced(kFixtureRegister, "| no scene load | M1 |", "|  | M1 |"),
                                      "| 10 Actor appearance | attached ids | no body built | M1 |",
                                      "| - | attached ids | no body built | M41 |");
    EXPECT_EQ(CheckSeamRegister(text, FixtureComments()),
              (std::vector<std::string>{
                  "src/world/RoomManager.h: rule 3: the row has no \"does not prove\" entry",
                  "src/actors/ActorMesh.h: rule 3: the row has no owner",
                  "src/actors/ActorMesh.h: rule 3: the row names M41, which is not in the milestone list"}));
    EXPECT_EQ(CheckSeamRegister(Replaced(kFixtureRegister, "| no body built | M1 |", "| no body built | |"),
                                FixtureComments()),
              std::vector<std::string>{"src/actors/ActorMesh.h: rule 3: the row has no replacing milestone"});
  }
  {  // M1 closed while both of its stand-ins are still marked; M2 has none.
    EXPECT_EQ(CheckSeamRegister(Replaced(kFixtureRegister, "Landed milestones: none.", "Landed milestones: M2."),
                                FixtureComments()),
              std::vector<std::string>{});
    auto comments = FixtureComments();
    comments["src/world/RoomManager.h"] = "The room manager: joins rooms and loads their levels.";
    const std::string landed = Replaced(kFixtureRegister, "Landed milestones: none.", "Landed milestones: M1, M2.");
    // M1 replaces both rows, yet the unmarked room manager gives only rule 2 and the still marked
    // actor mesh gives only rule 4.
    EXPECT_EQ(CheckSeamRegister(landed, comments),
              (std::vector<std::string>{
                  "src/world/RoomManager.h: rule 2: the header no longer carries the \"least form\" marker; remove "
                  "its row",
                  "src/actors/ActorMesh.h: rule 4: M1 has landed but the header still carries the \"least form\" "
                  "marker"}));
  }
}

TEST(SeamRegisterTest, OnlyTheFirstCommentBlockDecides) {
  const struct {
    const char* text;
    bool leastForm;
  } cases[] = {
      {"#pragma once\n// The room manager, least form: its loads.\n#include <string>\n", true},
      {"#pragma once\n\n// The windows of the room games, least\n// form (MicrogameWindow).\n", true},
      {"// Least form.\nclass A {};\n", true},
      {"#pragma once\n// Shared helpers.\n#include <string>\n// The inventory-increase item, least form.\n", false},
      {"#pragma once\n#include <string>\n// A least form after the includes.\n", false},
      {"#pragma once\nclass MiniGameBase {};\n", false},
  };
  // The second case splits the marker over two lines and still counts; the fourth and fifth have
  // it only after an include, which is too late.
  for (const auto& c : cases) EXPECT_EQ(CarriesLeastFormMarker(FirstCommentBlock(c.text)), c.leastForm) << c.text;
  EXPECT_EQ(FirstCommentBlock("#pragma once\n// Two lines\n//   of comment.\n\n// A second block.\n"),
            "Two lines of comment.");
}

TEST(SeamRegisterTest, RowsAreReadFromTheRegisterSectionByColumnTitle) {
  // The columns are in another order than in the fixture above, "M3" lacks the leading dash, and
  // the table under "Notes" lies outside the register, so one row and two milestones remain.
  const SeamRegister reg = ParseSeamRegister(
      "## Milestones\n- M1 Rooms\n- M12 Dens\nM3 is not a list line\n## Register\nLanded milestones: M12.\n"
      "| header | replaced by | owner | what it does not prove |\n|---|---|---|---|\n"
      "| `src/a/A.h` | M12 | 16 Dens | a \\| b |\n\n"
      "## Notes\n| header | owner |\n|---|---|\n| `src/b/B.h` | 1 |\n");
  EXPECT_EQ(reg.milestones, (std::set<std::string>{"M1", "M12"}));
  EXPECT_EQ(reg.landed, std::set<std::string>{"M12"});
  // Must be an ASSERT, since the lines below index the first row.
  ASSERT_EQ(reg.rows.size(), 1u);
  EXPECT_EQ(reg.rows[0].header, "src/a/A.h");
  EXPECT_EQ(reg.rows[0].owner, "16 Dens");
  EXPECT_EQ(reg.rows[0].notProven, "a | b");
  EXPECT_EQ(reg.rows[0].milestone, "M12");
}

}  // namespace
