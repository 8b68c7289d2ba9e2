// Local files under the data folder, checksums, double Base64, integer sets and the UUID test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../data/ChartSession.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "support/TestRuntime.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The path helper keeps static state, so it is reset around each test. The runtime member is built
// before SetUp and destroyed after TearDown, so both resets happen while it exists.
class SharedUtilsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { PersistentDataPathUtil::Reset(); }
  void TearDown() override { PersistentDataPathUtil::Reset(); }
  // Dereferences the path without a check, so call it only while the runtime provides a data
  // folder.
  fs::path Folder() const { return *PersistentDataPathUtil::PersistentDataPath(); }
  TestRuntime rt_;
};

TEST_F(SharedUtilsFilesTest, SaveLoadAndDeleteWholeFiles) {
  const std::vector<uint8_t> paint = BytesOf("paint\0data");
  EXPECT_TRUE(SharedUtils::Save("autosave.bin", paint));
  EXPECT_TRUE(SharedUtils::FileExists("autosave.bin"));
  EXPECT_EQ(SharedUtils::Load("autosave.bin"), paint);
  // Saving over a file replaces all of its content; the shorter text would show any bytes left
  // over from the first save.
  EXPECT_TRUE(SharedUtils::Save("autosave.bin", BytesOf("new")));
  EXPECT_EQ(SharedUtils::Load("autosave.bin"), BytesOf("new"));

  // An empty array is an empty file; no bytes at all delete it.
  EXPECT_TRUE(SharedUtils::Save("empty.bin", std::vector<uint8_t>{}));
  EXPECT_EQ(fs::file_size(Folder() / "empty.bin"), 0u);
  // An existing empty file loads as an empty vector, while the missing file further down loads as
  // nullopt. Callers can tell the two apart.
  EXPECT_EQ(SharedUtils::Load("empty.bin"), std::vector<uint8_t>{});
  EXPECT_TRUE(SharedUtils::Save("empty.bin", std::nullopt));
  EXPECT_FALSE(fs::exists(Folder() / "empty.bin"));
  EXPECT_EQ(SharedUtils::Load("empty.bin"), std::nullopt);
  // Saving nothing under a name that has no file succeeds as well, and does not create one.
  EXPECT_TRUE(SharedUtils::Save("never.bin", std::nullopt));
  EXPECT_FALSE(fs::exists(Folder() / "never.bin"));

  EXPECT_TRUE(SharedUtils::Delete("autosave.bin"));
  // Repeated on purpose: deleting a file that is already gone counts as success.
  EXPECT_TRUE(SharedUtils::Delete("autosave.bin"));
  EXPECT_FALSE(SharedUtils::FileExists("autosave.bin"));
}

TEST_F(SharedUtilsFilesTest, NoFoldersAreCreatedAndFailuresAreLogged) {
  // Save does not create the missing album folder. It returns false and logs the name. Once the
  // folder exists the same name works, so subfolders as such are allowed.
  EXPECT_FALSE(SharedUtils::Save("album/photo.png", BytesOf("png")));
  EXPECT_FALSE(fs::exists(Folder() / "album"));
  EXPECT_TRUE(rt_.log().Contains("album/photo.png")) << rt_.log().Dump();
  fs::create_directories(Folder() / "album");
  EXPECT_TRUE(SharedUtils::Save("album/photo.png", BytesOf("png")));
  EXPECT_EQ(SharedUtils::Load("album/photo.png"), BytesOf("png"));
}

TEST_F(SharedUtilsFilesTest, NamesLeavingTheFolderAreRefused) {
  const fs::path outside = rt_.dataRoot() / "outside.bin";
  // Covers a direct step out of the folder, one hidden behind a subfolder, an absolute path,
  // control characters and the empty name.
  const std::string cases[] = {"../outside.bin", "a/../../outside.bin", outside.string(), "bad\nname", "", "tab\tname"};
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    rt_.log().Clear();
    EXPECT_FALSE(SharedUtils::Save(name, BytesOf("x")));
    EXPECT_EQ(SharedUtils::Load(name), std::nullopt);
    EXPECT_FALSE(SharedUtils::FileExists(name));
    EXPECT_FALSE(SharedUtils::Delete(name));
    // One message from each of the four calls above. The log is cleared for each name, so the
    // count cannot include another case.
    EXPECT_EQ(rt_.log().Count("refused local file name"), 4u);
  }
  EXPECT_FALSE(fs::exists(outside));
}

// The values are MD5 digests written as 32 lowercase hex digits. The byte input has a zero first
// and a 0xFF after it, so it would catch code that stops at a zero or treats bytes as signed.
TEST(SharedUtilsTextTest, CheckSums) {
  EXPECT_EQ(SharedUtils::CalculateCheckSum("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(SharedUtils::CalculateCheckSum(""), "d41d8cd98f00b204e9800998ecf8427e");
  const std::vector<uint8_t> bytes{0x00, 0xFF, 0x10};
  EXPECT_EQ(SharedUtils::CalculateCheckSum(bytes), "481e4551ec039aada760901cf52b1917");
}

TEST(SharedUtilsTextTest, Base64DecodesTwice) {
  // "Hello ü" -> "SGVsbG8gw7w=" -> "U0dWc2JHOGd3N3c9".
  EXPECT_EQ(SharedUtils::Base64Decode("U0dWc2JHOGd3N3c9"), "Hello \xC3\xBC");
  EXPECT_EQ(SharedUtils::Base64Decode(""), "");
  struct Case {
    const char* text;
    const char* stage;
  };
  // The message must say which pass failed. "SGVsbG8=" passes the first and becomes "Hello", whose
  // five characters are not valid Base64 for the second; "not base64" already fails as given.
  const Case bad[] = {
      {"SGVsbG8=", "once decoded"},  // Base64 of "Hello" only once
      {"not base64", "given"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.text);
    try {
      (void)SharedUtils::Base64Decode(c.text);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << "no error";
    } catch (const Invariant::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.stage), std::string::npos) << e.what();
    }
  }
}

// Repeats collapse in the set, and spaces around a number and a leading plus are accepted. Empty
// text gives an empty set, yet an empty piece beside a separator is a format error, so "3,5,"
// throws.
TEST(SharedUtilsTextTest, StringToIntSet) {
  EXPECT_EQ(SharedUtils::StringToIntSet("3,5,3", ','), (std::set<int32_t>{3, 5}));
  EXPECT_EQ(SharedUtils::StringToIntSet("", ','), std::set<int32_t>{});
  EXPECT_EQ(SharedUtils::StringToIntSet(" -7 |+2|2147483647", '|'), (std::set<int32_t>{-7, 2, 2147483647}));
  for (const char* bad : {"3,,5", "3,5,", ",", "3;5", "1.5", "x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SharedUtils::StringToIntSet(bad, ','), Invariant::FormatError);
  }
  // One above the largest int32. It is well formed, so it raises the overflow error and not the
  // format error.
  EXPECT_THROW(SharedUtils::StringToIntSet("2147483648", ','), Invariant::OverflowError);
}

class SharedUtilsUuidTest : public charttest::ChartSession {};

// The pattern comes from a global def, which the chart session base makes available. As loaded it
// must match the whole text: one digit short or one letter in front is enough to fail.
TEST_F(SharedUtilsUuidTest, MatchesTheGlobalPatternIgnoringCase) {
  struct Case {
    const char* text;
    bool uuid;
  };
  const Case cases[] = {
      {"123e4567-e89b-12d3-a456-426614174000", true},
      {"123E4567-E89B-12D3-A456-426614174000", true},
      {"123e4567-e89b-12d3-a456-42661417400", false},
      {"x123e4567-e89b-12d3-a456-426614174000", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SharedUtils::isUUID(c.text), c.uuid);
  }
  // An unanchored pattern matches anywhere; a broken one logs and answers false.
  auto def = GlobalChartData::GetDefWithDefID("28882");
  ASSERT_NE(def, nullptr);
  // Edits the def held by the chart, so the next isUUID call sees the new pattern. Eight hex
  // digits and a dash are found in the middle of "id: 123E4567-rest".
  def->stringValue = "[0-9a-f]{8}-";
  EXPECT_TRUE(SharedUtils::isUUID("id: 123E4567-rest"));
  def->stringValue = "([0-9a-f";
  EXPECT_FALSE(SharedUtils::isUUID("123e4567-e89b-12d3-a456-426614174000"));
  EXPECT_FALSE(SharedUtils::isUUID("123e4567-e89b-12d3-a456-426614174000"));
  // Two calls used the broken pattern, but only one message is expected, so the failure is
  // reported once and not on each call.
  EXPECT_EQ(Logged("([0-9a-f"), 1u) << t_->log().Dump();
}

}  // namespace
