/*
 * Checks how the data folder is chosen among device storage and the engine's own folder, and how
 * saves and look-ups use the resulting list. Each test builds a small imitation of a device's
 * folder tree under a temporary root, then asks for the candidates. Which parent folders exist
 * decides which candidates appear, so folders must be created before the list is requested. The
 * engine folder comes last and serves as the fallback.
 */
#include "util/misc/PersistentDataPathUtil.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty storage root and a fresh runtime. The path helpers just build names and
// create nothing, so a test decides which device folders exist. TearDown resets the shared root
// before the temporary folder is deleted.
class PersistentDataPathUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { PersistentDataPathUtil::SetStorageRoot(storage_.path()); }
  void TearDown() override { PersistentDataPathUtil::SetStorageRoot({}); }
  fs::path Internal() const { return storage_.path() / "storage/emulated/0/Android/data/com.kvrt.client"; }
  fs::path DataData() const { return storage_.path() / "data/data/com.kvrt.client"; }
  std::string Engine() const { return (runtime_.dataRoot() / "persistent").string(); }

  TempDir storage_;
  TestRuntime runtime_;
};

TEST_F(PersistentDataPathUtilTest, UsesTheEngineFolderWhenNoDeviceStorageExists) {
  EXPECT_EQ(PersistentDataPathUtil::PersistentDataPaths(), std::vector<std::string>{Engine()});
  EXPECT_EQ(PersistentDataPathUtil::PersistentDataPath(), Engine());
}

TEST_F(PersistentDataPathUtilTest, DefaultStorageRootIsInsideTheDataFolder) {
  // Drops the root set by the fixture, so the default below the runtime's data folder applies.
  PersistentDataPathUtil::SetStorageRoot({});
  const fs::path storage = runtime_.dataRoot() / "storage";
  fs::create_directories(storage / "mnt");  // an external card folder's parent, inside the data root
  const auto& paths = PersistentDataPathUtil::PersistentDataPaths();
  ASSERT_FALSE(paths.empty());
  // rfind with position 0 matches at the start alone, so this tests for a prefix.
  for (const auto& p : paths) EXPECT_EQ(p.rfind(runtime_.dataRoot().string(), 0), 0u) << p;
  // Listing the candidates creates the card folder itself once its parent exists.
  EXPECT_TRUE(fs::is_directory(storage / "mnt/sdcard"));
}

TEST_F(PersistentDataPathUtilTest, FallsBackToDataDataWhenEmulatedStorageRefusesFiles) {
  fs::create_directories(Internal());
  // A regular file takes the name the folder needs. The temporary stream closes at the end of the
  // statement, so the file is on disk before the candidates are tried.
  std::ofstream(Internal() / "files") << "not a folder";  // the folder cannot be made
  fs::create_directories(DataData());
  const auto paths = PersistentDataPathUtil::PersistentDataPaths();
  ASSERT_EQ(paths.size(), 3u);  // "storage" exists, so the first external candidate is usable too
  EXPECT_EQ(paths[0], (DataData() / "files").string());
  EXPECT_EQ(paths[1], (storage_.path() / "storage/sdcard0").string());
  EXPECT_EQ(paths[2], Engine());
  EXPECT_TRUE(fs::is_directory(DataData() / "files"));
  EXPECT_TRUE(fs::is_empty(DataData() / "files"));  // the probe file is gone
}

TEST_F(PersistentDataPathUtilTest, PrefersInternalThenExternalStorage) {
  fs::create_directories(Internal());
  fs::create_directories(storage_.path() / "storage");
  fs::create_directories(storage_.path() / "mnt");
  const auto paths = PersistentDataPathUtil::PersistentDataPaths();
  // Both "storage" and "mnt" exist, yet a single external folder is listed: the first usable one
  // ends that search.
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0], (Internal() / "files").string());
  EXPECT_EQ(paths[1], (storage_.path() / "storage/sdcard0").string());
  EXPECT_EQ(paths[2], Engine());
}

TEST_F(PersistentDataPathUtilTest, FilesAndSaves) {
  EXPECT_EQ(PersistentDataPathUtil::GetPersistentFile(""), std::nullopt);
  EXPECT_EQ(PersistentDataPathUtil::GetPersistentFile("saves/a.bin"), std::nullopt);
  EXPECT_FALSE(PersistentDataPathUtil::IsDirectoryWritable((storage_.path() / "missing").string()));

  // No device folder exists here, so the save goes to the engine folder and creates "saves" on the
  // way.
  ASSERT_TRUE(PersistentDataPathUtil::SaveData("saves/a.bin", {1, 2, 3}));
  const auto file = PersistentDataPathUtil::GetPersistentFile("saves/a.bin");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, (fs::path(Engine()) / "saves/a.bin").string());
  EXPECT_TRUE(PersistentDataPathUtil::FileExists(Engine(), "saves/a.bin"));
  ASSERT_TRUE(PersistentDataPathUtil::SaveData("saves/a.bin", {9}));
  // One byte rather than three: overwriting replaces the whole file instead of writing over its
  // beginning.
  EXPECT_EQ(fs::file_size(*file), 1u);

  // No candidate takes a file whose folder is a file: false, nothing left behind.
  std::ofstream(fs::path(Engine()) / "blocker") << "x";
  EXPECT_FALSE(PersistentDataPathUtil::SaveData("blocker/b.bin", {1}));
  EXPECT_TRUE(runtime_.log().Contains("failed to save"));
  // There is one candidate folder, and a third argument of 5 makes the save return false.
  EXPECT_FALSE(PersistentDataPathUtil::SaveData("x.bin", {1}, 5));
}

TEST_F(PersistentDataPathUtilTest, PathsThatLeaveTheDataFolderAreRefused) {
  TempDir outside;
  const auto folder = *PersistentDataPathUtil::PersistentDataPath();
  { std::ofstream(outside.path() / "there") << "x"; }
  const std::string absolute = (outside.path() / "x").string();
  // This file really exists, so the look-ups below must refuse it for its location and not because
  // it is missing.
  const std::string existing = (outside.path() / "there").string();
  // In "a/../../x" the first ".." cancels "a" and the second climbs out, so it ends in the same
  // place as "../x".
  for (const std::string& name : {absolute, existing, std::string("../x"), std::string("a/../../x")}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so the count of one belongs to this save alone. The count is read
    // before the second save runs.
    runtime_.log().Clear();
    EXPECT_FALSE(PersistentDataPathUtil::SaveData(name, {1, 2, 3}));
    EXPECT_EQ(runtime_.log().Count("refusing " + name + ": it leaves the data folder", Engine::LogLevel::Error), 1u);
    EXPECT_FALSE(PersistentDataPathUtil::SaveData(name, {1, 2, 3}, 0));
    EXPECT_EQ(PersistentDataPathUtil::GetPersistentFile(name), std::nullopt);
    EXPECT_FALSE(PersistentDataPathUtil::FileExists(folder, name));
  }
  EXPECT_FALSE(std::filesystem::exists(outside.path() / "x"));
  EXPECT_EQ(std::filesystem::file_size(outside.path() / "there"), 1u);
  // The parent of the data folder is where both relative names would have landed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "x"));
  // A name with ".." inside a part is an ordinary name.
  EXPECT_TRUE(PersistentDataPathUtil::SaveData("a..b/c", {1}));
}

TEST_F(PersistentDataPathUtilTest, FreeSpace) {
  const int64_t free = DiskSpace::FreeSpace();
  EXPECT_GT(free, 0);
  // Failure is -1 because 0 is a real answer on a full disk.
  EXPECT_EQ(DiskSpace::FreeSpaceOf((storage_.path() / "missing").string()), -1);
  EXPECT_TRUE(runtime_.log().Contains("file-system statistics"));
  EXPECT_TRUE(IOSPlayerPrefs::GetPlayerPrefKeys().empty());
}

}  // namespace
