/*
 * Checks the lookup of built-in resources by name and type, from files in a folder and from
 * entries added in memory. Each file begins with a header line giving a format version and a type;
 * the text after that line is the body handed back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/BuiltInResources.h"
#include "support/TestRuntime.h"

namespace {

using Engine::BuiltInResources;

class BuiltInResourcesTest : public ::testing::Test {
 protected:
  // Binary mode keeps line ends as written, so bodies can be compared exactly.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / (name + ".asset"), std::ios::binary) << text;
  }
  TestRuntime t;
  TempDir dir;
};

TEST_F(BuiltInResourcesTest, FilesAreReadByNameAndTypeAndBadHeadersRefused) {
  BuiltInResources::SetFolder(dir.path());
  struct Case {
    const char* text;
    const char* type;
    // An empty body is a valid result; nullopt means the load was refused. A type mismatch is
    // refused with no log text expected, unlike a bad version or header.
    std::optional<std::string> want;
    const char* log;
  };
  const Case cases[] = {
      {"kvrt-asset 1 UI_Themer\n{\"a\": 1}\n", "UI_Themer", "{\"a\": 1}\n", nullptr},
      {"kvrt-asset 1 UI_Themer", "UI_Themer", "", nullptr},
      {"kvrt-asset 1 Other\nbody", "UI_Themer", std::nullopt, nullptr},
      {"kvrt-asset 2 UI_Themer\nbody", "UI_Themer", std::nullopt, "unsupported version 2"},
      {"kvrt-asset 1\nbody", "UI_Themer", std::nullopt, "has no valid header"},
      {"kvrt-asset 1 UI_Themer extra\nbody", "UI_Themer", std::nullopt, "has no valid header"},
      {"{\"a\": 1}", "UI_Themer", std::nullopt, "has no valid header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    t.log().Clear();
    Write("Thing", c.text);
    EXPECT_EQ(BuiltInResources::Load("Thing", c.type), c.want);
    if (c.log) {
      EXPECT_EQ(t.log().Count(c.log), 1u);
      EXPECT_TRUE(t.log().Contains("Thing.asset"));
    }
  }
}

TEST_F(BuiltInResourcesTest, MemoryEntriesWinAndNamesStayInTheFolder) {
  BuiltInResources::SetFolder(dir.path() / "res");
  std::filesystem::create_directories(dir.path() / "res");
  // Written beside the "res" folder with a valid header, so "../Outside" would load if names could
  // leave the folder.
  Write("Outside", "kvrt-asset 1 T\nsecret");
  BuiltInResources::Add("Thing", "T", "memory");
  EXPECT_EQ(BuiltInResources::Load("Thing", "T"), "memory");
  EXPECT_EQ(BuiltInResources::Load("Thing", "U"), std::nullopt);
  for (const char* name : {"../Outside", "..", "", "a/b", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BuiltInResources::Load(name, "T"), std::nullopt);
  }
  EXPECT_EQ(BuiltInResources::Load("Missing", "T"), std::nullopt);
  // None of these refusals, nor the missing file, may write to the log.
  EXPECT_EQ(t.log().Lines().size(), 0u);
}

}  // namespace
