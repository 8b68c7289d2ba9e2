// The generated def id constants and the look-up of the per-level user variables by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/charts/defines/AnalyticsDefDefines.h"
#include "data/charts/defines/GlobalDefDefines.h"
#include "data/charts/defines/LevelDefDefines.h"
#include "data/charts/defines/UserVarsDefDefines.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "util/InvariantNumber.h"

namespace {

// Levels of a family: counted from 1 until the first missing name.
int CountLevels(const std::string& stem) {
  // The count starts by asking for stem + "1", so a family with no first level gives 0, and a gap
  // ends the count even when higher numbers exist.
  int level = 1;
  while (UserVarsDefDefines::GetValueByName(stem + Invariant::ToString(level))) ++level;
  // level now holds the first number that missed. With levels 1 to 10 present the loop stops at
  // 11, and 10 is returned.
  return level - 1;
}

}  // namespace

TEST(DefDefinesTest, ConstantsNamedFromDefNames) {
  EXPECT_EQ(GlobalDefDefines::CHAT_DONOTAUTOCORRECT, "51352");
  EXPECT_EQ(GlobalDefDefines::MINIMUMFREESPACE, "17398");
  // A C++ identifier cannot start with a digit, so this constant carries a leading underscore.
  EXPECT_EQ(GlobalDefDefines::_5THCAKEPARTICLECOLLISION, "62791");
  EXPECT_EQ(AnalyticsDefDefines::BUDDY_REQUEST_ACCEPTED__BY_OTHER_PERSON_, "17477");
  EXPECT_EQ(LevelDefDefines::VUZE_EPIC_DEN_PARTY_ROOM, "32838");
}

TEST(DefDefinesTest, UserVariablesByName) {
  struct Case {
    const char* name;
    std::optional<std::string_view> value;
  };
  // The look-up matches the whole name exactly: a zero-padded number, a number past the last
  // level, a lower-case spelling and the empty name each give nullopt.
  const Case cases[] = {
      {"MINIGAME_HIDDENIMAGE_LEVEL1", "32574"},
      {"MINIGAME_HIDDENIMAGE_LEVEL10", "32680"},
      {"MINIGAME_HIDDENIMAGE_LEVEL01", std::nullopt},
      {"MINIGAME_DIVIVADUROZA_BESTTIME25", "32122"},
      {"MINIGAME_DIVIVADUROZA_BESTTIME26", std::nullopt},
      {"MINIGAME_PILLBUGS_HIGHSCORE_36", "33096"},
      {"MINIGAME_PILLBUGS_L1", "17265"},
      {"minigame_pillbugs_l1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UserVarsDefDefines::GetValueByName(c.name), c.value);
  }
  EXPECT_EQ(CountLevels("MINIGAME_PILLBUGS_HIGHSCORE_"), 36);
  EXPECT_EQ(CountLevels("MINIGAME_PILLBUGS_L"), 36);
  EXPECT_EQ(CountLevels("MINIGAME_DIVIVADUROZA_BESTTIME"), 25);
  EXPECT_EQ(CountLevels("MINIGAME_HIDDENIMAGE_LEVEL"), 10);
}

// Two defs of one class whose names give the same constant stop the generator.
TEST(DefDefinesTest, GeneratorRefusesTwoDefsWithOneConstantName) {
  TempDir dir;
  const auto list = dir.path() / "list.txt";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the list
  // before the script reads it. Both names turn into BIG_HAT.
  std::ofstream(list) << "ShopDefDefines\tBig Hat\t1\nShopDefDefines\tBig_Hat\t2\n";
  const std::string command = "python3 " + TestSupport::SourcePath("scripts/gen_def_defines.py").string() + " " + list.string() +
                              " " + (dir.path() / "out").string() + " 2>/dev/null";
  // A failure to start python3 would also be non-zero; the good list below must give 0 with the
  // same command, which rules that out.
  EXPECT_NE(std::system(command.c_str()), 0);
  std::ofstream(list) << "ShopDefDefines\tBig Hat (red)\t1\n";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream header(dir.path() / "out/data/charts/defines/ShopDefDefines.h");
  const std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
  // Letters go to upper case and each other character becomes one underscore, so the space and the
  // bracket before "red" give two in a row.
  EXPECT_NE(text.find("static constexpr std::string_view BIG_HAT__RED_ = \"1\";"), std::string::npos) << text;
}
