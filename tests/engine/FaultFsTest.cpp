// The file-system fault helpers, and the stored settings on a full disk and in an unwritable
// folder: Save fails with a logged line, the previous file stays whole, no temporary is left.
#include "support/FaultFs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/PlayerPrefs.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  // Binary mode keeps the bytes as they are on disk; a file that cannot be opened reads as an
  // empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FaultFsTest, FullDiskRefusesWritesPastItsSize) {
  FullDisk disk(64 * 1024);
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  EXPECT_GT(disk.FreeBytes(), 0);
  std::ofstream big(disk.path() / "big", std::ios::binary);
  // Twice the size of the 64 KiB disk, so the write cannot fit whatever the file system itself
  // takes up.
  const std::string block(128 * 1024, 'x');
  // The flush pushes buffered bytes to the system, so the failure shows in the stream state here
  // and not only at close.
  big.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
  EXPECT_FALSE(big.good());
  big.close();
  fs::remove(disk.path() / "big");
  disk.Fill();
  EXPECT_EQ(disk.FreeBytes(), 0);
  std::ofstream small(disk.path() / "small", std::ios::binary);
  small << "x" << std::flush;
  EXPECT_FALSE(small.good());
}

TEST(FaultFsTest, UnwritableFolderRefusesFilesAndFolders) {
  for (const auto kind : {UnwritableDir::Kind::ReadOnly, UnwritableDir::Kind::UnderFile}) {
    UnwritableDir dir(kind);
    if (!dir.available()) {
      ADD_FAILURE() << "unavailable only where mounting is refused: " << dir.reason();
      continue;
    }
    // With an error code the call reports failure through it instead of throwing.
    std::error_code ec;
    EXPECT_FALSE(fs::create_directories(dir.path() / "sub", ec));
    EXPECT_TRUE(ec) << "creating a folder must fail";
    std::ofstream out(dir.path() / "file");
    EXPECT_FALSE(out.is_open());
  }
}

TEST(FaultFsTest, StoredSettingsSaveFailsCleanlyOnAFullDisk) {
  FullDisk disk;
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  TestRuntime t;
  const fs::path file = disk.path() / "settings.json";
  Engine::SettingsStore store(file);
  store.SetInt("level", 3);
  ASSERT_TRUE(store.Save());
  // The content of the good save, against which the file is compared after the failed one.
  const std::string before = ReadAll(file);

  // Filled only after the first save, so that there is an earlier file to keep and no room for a
  // new one.
  disk.Fill();
  // 8 KiB of text makes the new content need space that the full disk no longer has.
  store.SetString("name", std::string(8 * 1024, 'n'));
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(t.log().Contains("Could not write stored settings")) << t.log().Dump();
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  // The change is still unsaved, so the store must stay dirty for a later Save to try again.
  EXPECT_TRUE(store.Dirty());
}

TEST(FaultFsTest, StoredSettingsSaveFailsCleanlyInAnUnwritableFolder) {
  for (const auto kind : {UnwritableDir::Kind::ReadOnly, UnwritableDir::Kind::UnderFile}) {
    UnwritableDir dir(kind);
    if (!dir.available()) continue;  // reported by the test above
    TestRuntime t;
    Engine::SettingsStore store(dir.path() / "settings.json");
    store.SetInt("level", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(t.log().Contains("Could not write stored settings")) << t.log().Dump();
    EXPECT_FALSE(fs::exists(dir.path() / "settings.json"));
    // Loading from there is an empty store, not an error.
    store.Load();
    // The level was only ever in memory; Load drops it because there is no file to read it from.
    EXPECT_FALSE(store.HasKey("level"));
  }
}

}  // namespace
