// Checks every #include of src/ against the layer table of docs/architecture.md: the engine
// includes only itself; a header or a source file includes its own layer, a lower one, the engine
// or a leaf header; a source file's other upward includes stand in the document's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/SourceTree.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

// A lower rank is a lower layer. The folder is relative to src/ with no trailing slash and may be
// nested, like `ui/framework`. Two folders can share a rank and still count as different layers.
struct LayerRow {
  std::string folder;
  int rank;
};

// A listed upward include of a source file: the file and the header it includes, below src/.
using ListedInclude = std::pair<std::string, std::string>;

// The line number counts from 1. The target is the bare text between the delimiters, and quoted
// tells "x" from <x>; the layer rules look at quoted includes only.
struct IncludeLine {
  int line;
  std::string target;
  bool quoted;
};

// A row "| 7 | `ui/framework` | ... |": the rank and the folder, or nothing.
std::optional<LayerRow> ParseLayerRow(const std::string& line) {
  const size_t rankEnd = line.find('|', 1);
  const size_t open = line.find('`', rankEnd);
  // The npos test is needed because npos + 1 wraps to 0 and would restart the search at the
  // beginning of the line. The same guard stands in ReadListedIncludes.
  const size_t close = open == std::string::npos ? open : line.find('`', open + 1);
  if (line.rfind("|", 0) != 0 || close == std::string::npos) return std::nullopt;
  const std::string rank = line.substr(1, rankEnd - 1);
  const size_t digits = rank.find_first_of("0123456789");
  // The first cell may hold digits and spaces only, so stoi has a digit to start on. For "| 7 |
  // `ui/framework` |" the cell is " 7 " and the rank 7; a row whose first cell is a file name
  // gives nothing.
  if (digits == std::string::npos || rank.find_first_not_of(" 0123456789") != std::string::npos) return std::nullopt;
  return LayerRow{line.substr(open + 1, close - open - 1), std::stoi(rank.substr(digits))};
}

// Rows of the "## Layers" section.
std::vector<LayerRow> ReadLayerTable(const fs::path& doc) {
  std::ifstream in(doc);
  std::vector<LayerRow> rows;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // Only a "## " heading opens or ends the section: "### " has a third # where the space would
    // be, so subsections stay inside. A document that can't be opened yields no rows rather than
    // an error.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
    if (!inSection) continue;
    if (auto row = ParseLayerRow(line)) rows.push_back(*row);
  }
  return rows;
}

// Rows "| `file.cpp` | `header.h` | reason |" of the "## Upward includes of source files" section.
std::set<ListedInclude> ReadListedIncludes(const fs::path& doc) {
  std::ifstream in(doc);
  std::set<ListedInclude> listed;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Upward includes of source files";
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    // The file name starts at 3, just after "| `". In "| `a.cpp` | `b.h` |" fileEnd is 8, open 12
    // and close 16, which gives a.cpp and b.h.
    const size_t fileEnd = line.find('`', 3);
    const size_t open = fileEnd == std::string::npos ? fileEnd : line.find('`', fileEnd + 1);
    const size_t close = open == std::string::npos ? open : line.find('`', open + 1);
    // A row with an unclosed backtick is passed over without a report, so its include stays
    // unlisted.
    if (close == std::string::npos) continue;
    listed.emplace(line.substr(3, fileEnd - 3), line.substr(open + 1, close - open - 1));
  }
  return listed;
}

// `#include "x"` and `#include <x>` lines, with their numbers.
std::vector<IncludeLine> ReadIncludes(const fs::path& file) {
  std::ifstream in(file);
  std::vector<IncludeLine> out;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') continue;
    // Blanks are allowed before and after the #, so "  #  include" counts too. The scan is plain
    // text: it does not evaluate #if, so includes of inactive branches are read as well.
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
    at = line.find_first_of("<\"", at + 7);
    if (at == std::string::npos) continue;
    // The closing delimiter has to match the opening one; whatever follows it, such as a trailing
    // comment, is ignored.
    const size_t end = line.find(line[at] == '<' ? '>' : '"', at + 1);
    if (end == std::string::npos) continue;
    out.push_back({number, line.substr(at + 1, end - at - 1), line[at] == '"'});
  }
  return out;
}

// Looks at the name alone, so the file need not exist. An .inc file is held to the header rules
// and can't be excused by the document's list.
bool IsHeader(const fs::path& file) { return file.extension() == ".h" || file.extension() == ".inc"; }

// Run visits the files in turn, and CheckFile gathers used_ and leaf_ on the way. Neither is
// cleared, so a changed tree needs a new object.
class LayeringCheck {
 public:
  // Files are read below root; shownRoot is only text put before the names in messages, so it
  // brings its own slash. That lets a temporary folder be reported as src/.
  LayeringCheck(fs::path root, std::string shownRoot, std::vector<LayerRow> layers, std::set<ListedInclude> listed = {})
      : root_(std::move(root)), shownRoot_(std::move(shownRoot)), layers_(std::move(layers)), listed_(std::move(listed)) {}

  // One line per crossing: "<file>:<line>: <what>".
  std::vector<std::string> Run() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      const fs::path& p = entry.path();
      // Forward slashes on every platform, because these paths are compared with the table's
      // folders and the listed includes.
      if (entry.is_regular_file() && (IsHeader(p) || p.extension() == ".cpp"))
        files.push_back(fs::relative(p, root_).generic_string());
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const std::string& file : files) CheckFile(file, out);
    // Has to follow the loop over the files, as used_ is complete only then. An entry counts as
    // used only if no other rule allowed the include first, so one whose target has become a leaf
    // is reported too.
    for (const ListedInclude& entry : listed_)
      if (!used_.contains(entry))
        out.push_back("docs/architecture.md lists \"" + entry.first + "\" including \"" + entry.second +
                      "\", which it no longer does");
    return out;
  }

 private:
  // The longest matching folder wins: ui/framework/Screen.h fits both `ui` and `ui/framework` and
  // gets the latter's rank. The added slash keeps `ui` from matching a folder like uikit. The
  // result points into layers_, and CheckFile compares these pointers to tell whether two files
  // share a layer.
  const LayerRow* LayerOf(const std::string& rel) const {
    const LayerRow* best = nullptr;
    for (const LayerRow& row : layers_)
      if (rel.rfind(row.folder + "/", 0) == 0 && (!best || row.folder.size() > best->folder.size())) best = &row;
    return best;
  }

  // A leaf is a header whose quoted includes all start with engine/; <x> includes don't matter.
  // One that includes another leaf outside the engine is no leaf itself. A header that doesn't
  // exist reads as having no includes and so passes, which covers generated headers before they
  // are built.
  bool IsLeaf(const std::string& rel) {
    if (auto it = leaf_.find(rel); it != leaf_.end()) return it->second;
    bool leaf = IsHeader(rel);
    for (const IncludeLine& inc : ReadIncludes(root_ / rel))
      if (inc.quoted && inc.target.rfind("engine/", 0) != 0) leaf = false;
    return leaf_[rel] = leaf;
  }

  void CheckFile(const std::string& file, std::vector<std::string>& out) {
    const std::string shown = shownRoot_ + file;
    const LayerRow* own = LayerOf(file);
    // Without a layer there is no rank to compare, so the file gets this one message and its
    // includes are not looked at.
    if (!own) {
      out.push_back(shown + ":1: is in no layer of the table");
      return;
    }
    for (const IncludeLine& inc : ReadIncludes(root_ / file)) {
      if (!inc.quoted) continue;
      const std::string at = shown + ":" + std::to_string(inc.line) + ": ";
      // The def-id constant headers are generated by the build (scripts/gen_def_defines.py).
      const bool generatedDefines = inc.target.starts_with("data/charts/defines/");
      // Paths are resolved from the root only, so a header named relative to the including file's
      // own folder is reported.
      if (!generatedDefines && !fs::exists(root_ / inc.target)) {
        out.push_back(at + "includes \"" + inc.target + "\", which is not a path below src/");
        continue;
      }
      const LayerRow* target = LayerOf(inc.target);
      // Decided before the other rules, so neither a leaf header nor a listed entry excuses an
      // include out of the engine.
      if (own->folder == "engine") {
        if (!target || target->folder != "engine") out.push_back(at + "the engine includes \"" + inc.target + "\"");
        continue;
      }
      // An equal rank in another folder does not pass: with `social` and `economy` both at 11, an
      // include between them goes on to the checks below.
      if (!target || target == own || target->rank < own->rank || target->folder == "engine") continue;
      if (IsLeaf(inc.target)) continue;
      // Tested before the list is consulted, so listing a header's upward include has no effect.
      if (IsHeader(file)) {
        out.push_back(at + "header of " + own->folder + " includes \"" + inc.target + "\" of " + target->folder +
                      ", which is not a lower layer and not a leaf header");
        continue;
      }
      const ListedInclude entry{file, inc.target};
      if (listed_.contains(entry)) {
        used_.insert(entry);
        continue;
      }
      out.push_back(at + "source of " + own->folder + " includes \"" + inc.target + "\" of " + target->folder +
                    ", which is not a lower layer, not a leaf header and not listed in docs/architecture.md");
    }
  }

  fs::path root_;
  std::string shownRoot_;
  std::vector<LayerRow> layers_;
  std::set<ListedInclude> listed_;
  // The listed entries that excused an include; Run reports the rest as stale.
  std::set<ListedInclude> used_;
  // IsLeaf's answers by path, so a header included from many files is read for this only once.
  std::map<std::string, bool> leaf_;
};

// The folders come first because ofstream doesn't create them. The temporary stream closes at the
// end of the statement, so the text is on disk before a check reads it.
void WriteFile(const fs::path& root, const std::string& rel, const std::string& text) {
  fs::create_directories((root / rel).parent_path());
  std::ofstream(root / rel) << text;
}

TEST(SourceLayeringTest, EveryIncludeOfTheSourceTreeKeepsTheLayers) {
  const std::vector<LayerRow> layers = ReadLayerTable(TestSupport::SourcePath("docs/architecture.md"));
  // With an empty table every file would be reported as being in no layer; stopping here gives one
  // clear failure instead.
  ASSERT_FALSE(layers.empty()) << "no layer table in docs/architecture.md";
  LayeringCheck check(TestSupport::SourcePath("src"), "src/", layers,
                      ReadListedIncludes(TestSupport::SourcePath("docs/architecture.md")));
  for (const std::string& crossing : check.Run()) ADD_FAILURE() << crossing;
}

// The small tree holds allowed includes beside the forbidden ones, and the whole report is
// compared, so an extra message fails as surely as a missing one.
TEST(SourceLayeringTest, CrossingsAreNamedByFileAndLine) {
  TempDir dir;
  const fs::path src = dir.path() / "src";
  WriteFile(src, "engine/Object.h", "#pragma once\n#include <string>\n");
  WriteFile(src, "engine/Bad.h", "#pragma once\n#include \"engine/Object.h\"\n#include \"core/Leaf.h\"\n");
  WriteFile(src, "engine/Bad.cpp", "#include \"ui/framework/Screen.h\"\n");
  WriteFile(src, "core/Leaf.h", "#pragma once\n#include <cstdint>\n#include \"engine/Object.h\"\n");
  WriteFile(src, "core/Manager.h", "#pragma once\n#include \"core/Leaf.h\"\n#include \"util/Text.h\"\n");
  WriteFile(src, "ui/framework/Screen.h", "#pragma once\n#include \"core/Leaf.h\"\n");
  WriteFile(src, "util/Text.h", "#pragma once\n#include <string>\n");
  WriteFile(src, "util/Bad.h", "#pragma once\n#include \"util/Text.h\"\n#include \"ui/framework/Screen.h\"\n");
  WriteFile(src, "util/UsesLeaf.h", "#pragma once\n#include \"core/Leaf.h\"\n");
  // Only the first of these two includes is listed, which shows that an entry excuses one pair and
  // not the whole file.
  WriteFile(src, "util/UsesUp.cpp", "#include \"ui/framework/Screen.h\"\n#include \"core/Manager.h\"\n");
  WriteFile(src, "util/UsesLeafUp.cpp", "#include \"core/Leaf.h\"\n#include \"util/Text.h\"\n");
  WriteFile(src, "economy/Shop.cpp", "#include \"economy/Shop.h\"\n#include \"core/Manager.h\"\n");
  WriteFile(src, "util/Missing.h", "#pragma once\n\n#include \"core/Gone.h\"\n");
  WriteFile(src, "social/Friends.h", "#pragma once\n#include \"economy/Shop.h\"\n");
  WriteFile(src, "economy/Shop.h", "#pragma once\n#include \"core/Manager.h\"\n");
  WriteFile(src, "stray/Loose.h", "#pragma once\n");
  const std::vector<LayerRow> layers = {{"engine", 0}, {"util", 1}, {"core", 2}, {"ui/framework", 7},
                                        {"social", 11}, {"economy", 11}, {"ui", 15}};
  // The second entry names a file the tree doesn't have, to bring out the stale-entry message.
  const std::set<ListedInclude> listed = {{"util/UsesUp.cpp", "ui/framework/Screen.h"},
                                           {"util/Gone.cpp", "core/Manager.h"}};
  // In the order of the sorted paths, so Bad.cpp stands before Bad.h, with the stale entry last.
  const std::vector<std::string> expected = {
      "src/engine/Bad.cpp:1: the engine includes \"ui/framework/Screen.h\"",
      "src/engine/Bad.h:3: the engine includes \"core/Leaf.h\"",
      "src/social/Friends.h:2: header of social includes \"economy/Shop.h\" of economy, which is not a lower "
      "layer and not a leaf header",
      "src/stray/Loose.h:1: is in no layer of the table",
      "src/util/Bad.h:3: header of util includes \"ui/framework/Screen.h\" of ui/framework, which is not a lower "
      "layer and not a leaf header",
      "src/util/Missing.h:3: includes \"core/Gone.h\", which is not a path below src/",
      "src/util/UsesUp.cpp:2: source of util includes \"core/Manager.h\" of core, which is not a lower layer, not a "
      "leaf header and not listed in docs/architecture.md",
      "docs/architecture.md lists \"util/Gone.cpp\" including \"core/Manager.h\", which it no longer does",
  };
  EXPECT_EQ(LayeringCheck(src, "src/", layers, listed).Run(), expected);
}

// The rows before and after the section are well formed, so only their place keeps them out; the
// heading and dash rows inside it are dropped for their form.
TEST(SourceLayeringTest, TableRowsAreReadFromTheLayersSectionOnly) {
  TempDir dir;
  WriteFile(dir.path(), "architecture.md",
            "# A\n| 3 | `early` | before the section |\n## Layers\n\n| rank | folder | what |\n|---|---|---|\n"
            "| 0 | `engine` | bottom |\n| 7 | `ui/framework` | windows |\n## Naming\n| 9 | `late` | after |\n");
  const std::vector<LayerRow> rows = ReadLayerTable(dir.path() / "architecture.md");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].folder, "engine");
  EXPECT_EQ(rows[0].rank, 0);
  EXPECT_EQ(rows[1].folder, "ui/framework");
  EXPECT_EQ(rows[1].rank, 7);
}

// The row under "### Pending" is expected, since a subsection belongs to its section, while the
// unclosed row after it is dropped.
TEST(SourceLayeringTest, ListedIncludesAreReadFromTheirSectionOnly) {
  TempDir dir;
  WriteFile(dir.path(), "architecture.md",
            "## Layers\n| `early.cpp` | `a.h` | a layer row's look |\n"
            "## Upward includes of source files\n\n| file | includes | reason |\n|---|---|---|\n"
            "| `core/Reset.cpp` | `ui/framework/UI_Reset.h` | the reset closes the windows |\n"
            "### Pending\n| `world/Room.cpp` | `ui/hud/UI_HUD.h` | to a seam |\n| `broken.cpp | no close\n"
            "## Threads\n| `late.cpp` | `b.h` | after |\n");
  const std::set<ListedInclude> expected = {{"core/Reset.cpp", "ui/framework/UI_Reset.h"},
                                            {"world/Room.cpp", "ui/hud/UI_HUD.h"}};
  EXPECT_EQ(ReadListedIncludes(dir.path() / "architecture.md"), expected);
}

}  // namespace
