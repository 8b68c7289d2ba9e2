/*
 * Checks the local save manager in two roles: typed values kept in PlayerPrefs, with an optional
 * per-player key, and small text files kept in the data folder. The tests reach the manager
 * through saves(), which asks for the instance at the moment of use, while the TestRuntime
 * supplies the engine, the log and the restarts that show what reached the disk. The instance, the
 * storage root and the user id are static state shared between tests, so the fixture sets them up
 * and clears them again.
 */
#include "core/CoreLocalSaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "model/UserInfoMe.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "support/FaultFs.h"
#include "support/TestRuntime.h"

namespace {

class CoreLocalSaveManagerTest : public ::testing::Test {
 protected:
  // The device storage is looked for in a temporary folder, never on the host.
  CoreLocalSaveManagerTest() {
    // The members are built before this body runs, so storage_ already has its folder when the
    // root is set.
    CoreLocalSaveManager::ResetInstance();
    PersistentDataPathUtil::SetStorageRoot(storage_.path());
  }
  ~CoreLocalSaveManagerTest() override {
    // The id is static: left at 12345 it would prefix the keys of the next test, and "0K" would no
    // longer be found.
    UserInfo::Me::DbUserId = 0;
    CoreLocalSaveManager::ResetInstance();
    PersistentDataPathUtil::SetStorageRoot({});
  }
  CoreLocalSaveManager& saves() { return CoreLocalSaveManager::instance(); }
  TestRuntime t;
  TempDir storage_;
};

TEST_F(CoreLocalSaveManagerTest, PerPlayerKeysCarryTheUserId) {
  EXPECT_EQ(&saves(), &CoreLocalSaveManager::instance());
  EXPECT_EQ(saves().deviceID, Engine::SystemInfo::deviceUniqueIdentifier());
  // The last argument asks for a per-player key, made of the user id followed by the key: id 0 and
  // "K" give "0K".
  saves().SetInt("K", 1, true);
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("0K"));
  UserInfo::Me::DbUserId = 12345;
  saves().SetString("K", "mine", true);
  saves().SetBool("Flag", true, false);
  EXPECT_EQ(Engine::PlayerPrefs::GetString("12345K"), "mine");
  EXPECT_EQ(saves().GetString("K", true), "mine");
  EXPECT_TRUE(saves().GetBool("Flag", false));
  // "Flag" was written without the prefix, so the lookup of "12345Flag" finds nothing.
  EXPECT_FALSE(saves().HasKey("Flag", true));
  saves().DeleteKey("K", true);
  EXPECT_FALSE(saves().HasKey("K", true));
  // The delete removed "12345K" alone; the value saved under id 0 is still there.
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("0K"));
}

TEST_F(CoreLocalSaveManagerTest, TypedValuesAndDefaults) {
  EXPECT_EQ(saves().GetInt("absent", false), 0);
  EXPECT_EQ(saves().GetInt("absent", 7, false), 7);
  EXPECT_EQ(saves().GetFloat("absent", false), 0.0f);
  EXPECT_FALSE(saves().GetBool("absent", false));
  // With three arguments the middle one is the default and the last still picks the key kind, so
  // true is the answer here and false means a shared key.
  EXPECT_TRUE(saves().GetBool("absent", true, false));
  EXPECT_EQ(saves().GetString("absent", false), "");
  EXPECT_EQ(saves().GetString("absent", "d", false), "d");
  const Engine::Vector3 zero = saves().GetVector3("absent", false);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
  saves().SetFloat("f", 0.1f, false);
  saves().SetVector3("v", {1.5f, -2.0f, 0.1f}, false);
  // 0.1 has no exact binary form, so plain equality holds only if the store gives back the very
  // same float.
  EXPECT_EQ(saves().GetFloat("f", false), 0.1f);
  const Engine::Vector3 v = saves().GetVector3("v", false);
  EXPECT_EQ(v.x, 1.5f);
  EXPECT_EQ(v.y, -2.0f);
  EXPECT_EQ(v.z, 0.1f);
  // A value of another kind under the key reads as the default, with an error for vectors.
  saves().SetString("v", "not a vector", false);
  EXPECT_EQ(saves().GetVector3("v", {9, 9, 9}, false).x, 9.0f);
  EXPECT_TRUE(t.log().Contains("Local save v does not hold a vector: not a vector"));
}

TEST_F(CoreLocalSaveManagerTest, WritesReachTheDiskAtTheNextFlush) {
  saves().SetInt("quit", 3, false);
  t.rt().Quit();  // the quit flushes the store
  t.Restart();
  EXPECT_EQ(saves().GetInt("quit", false), 3);
  // The fourth argument flushes at once, so "now" survives the restart while "lost", set after
  // that flush, does not.
  saves().SetInt("now", 2, false, true);
  saves().SetInt("lost", 1, false);
  t.Restart();  // no flush
  EXPECT_FALSE(saves().HasKey("lost", false));
  EXPECT_EQ(saves().GetInt("now", false), 2);
  saves().DeleteAll();
  EXPECT_TRUE(t.log().Contains("********** Delete All Local Saves **********"));
  // No flush is asked for between DeleteAll and the restart, so the deletion has to reach the disk
  // by itself.
  t.Restart();
  EXPECT_FALSE(saves().HasKey("now", false));
}

TEST_F(CoreLocalSaveManagerTest, SmallTextFiles) {
  saves().SaveNonPrefs("count.txt", 42);
  EXPECT_EQ(saves().LoadNonPrefsInt("count.txt"), 42);
  EXPECT_EQ(saves().LoadNonPrefsString("count.txt"), "42");
  // The accented letter is two bytes in UTF-8 but one UTF-16 unit, so it is written as a single
  // '?'.
  saves().SaveNonPrefs("text.txt", "caf\xC3\xA9 ok");
  EXPECT_EQ(saves().LoadNonPrefsString("text.txt"), "caf? ok");
  // As the runtime's ASCII: one '?' per UTF-16 unit written, one per byte beyond 7 bits read.
  saves().SaveNonPrefs("text.txt", "a\xF0\x9F\x98\x80" "b");
  EXPECT_EQ(saves().LoadNonPrefsString("text.txt"), "a??b");
  {
    std::ofstream raw(Engine::Application::persistentDataPath() / "raw.txt", std::ios::binary);
    raw << "a\xC3\xA9" "b\xFF";
  }
  EXPECT_EQ(saves().LoadNonPrefsString("raw.txt"), "a??b?");
  // Text that is not a number gives the same -1 as a missing file.
  EXPECT_EQ(saves().LoadNonPrefsInt("text.txt"), -1);
  EXPECT_EQ(saves().LoadNonPrefsInt("missing.txt"), -1);
  EXPECT_EQ(saves().LoadNonPrefsString("missing.txt"), "");
  saves().DeleteNonPrefs("count.txt");
  EXPECT_EQ(saves().LoadNonPrefsInt("count.txt"), -1);
  saves().DeleteNonPrefs("missing.txt");
  saves().SaveNonPrefs("no-such-folder/x.txt", "x");
  EXPECT_TRUE(t.log().Contains("Unable to write local file"));
}

TEST_F(CoreLocalSaveManagerTest, NamesThatLeaveTheDataFolderAreRefused) {
  TempDir outside;
  const auto dataFolder = std::filesystem::path(*PersistentDataPathUtil::PersistentDataPath());
  const std::string absolute = (outside.path() / "x").string();
  // The third name enters "sub", returns to the data folder and then climbs one above it, so a
  // check of the first path part alone would let it through.
  for (const std::string& name : {absolute, std::string("../x"), std::string("sub/../../x")}) {
    SCOPED_TRACE(name);
    // Cleared so that the message found below belongs to this name and not to the one before.
    t.log().Clear();
    saves().SaveNonPrefs(name, "escaped");
    EXPECT_TRUE(t.log().Contains("Refusing local file name " + name + ": it leaves the data folder"));
    EXPECT_EQ(saves().LoadNonPrefsString(name), "");
    EXPECT_EQ(saves().LoadNonPrefsInt(name), -1);
    saves().DeleteNonPrefs(name);
  }
  EXPECT_FALSE(std::filesystem::exists(outside.path() / "x"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder.parent_path() / "x"));
  // A file outside is not deleted either.
  { std::ofstream(outside.path() / "keep") << "kept"; }
  saves().DeleteNonPrefs((outside.path() / "keep").string());
  EXPECT_TRUE(std::filesystem::exists(outside.path() / "keep"));
}

// A write that fails part-way (the disk fills up) keeps the old text.
TEST_F(CoreLocalSaveManagerTest, FailedWriteKeepsTheOldText) {
  FullDisk disk(64 * 1024);
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  std::filesystem::create_directories(disk.path() / "storage/emulated/0/Android/data" /
                                      Engine::Application::identifier());
  PersistentDataPathUtil::SetStorageRoot(disk.path());
  // rfind with position 0 tests for a prefix: the data folder must lie on the small disk, or
  // filling it would prove nothing.
  ASSERT_EQ(PersistentDataPathUtil::PersistentDataPath()->rfind(disk.path().string(), 0), 0u);
  saves().SaveNonPrefs("note.txt", "old text");
  disk.Fill();
  saves().SaveNonPrefs("note.txt", std::string(32 * 1024, 'n'));
  EXPECT_TRUE(t.log().Contains("Unable to write local file")) << t.log().Dump();
  EXPECT_EQ(saves().LoadNonPrefsString("note.txt"), "old text");
}

TEST_F(CoreLocalSaveManagerTest, SmallTextFilesLiveInTheProgramsDataFolder) {
  // Only the parent folder is created here, yet the manager's path must name "files" below it and
  // the save must succeed.
  const auto files = storage_.path() / "data/data" / Engine::Application::identifier() / "files";
  std::filesystem::create_directories(files.parent_path());
  PersistentDataPathUtil::SetStorageRoot(storage_.path());
  ASSERT_EQ(PersistentDataPathUtil::PersistentDataPath(), files.string());
  saves().SaveNonPrefs("where.txt", 7);
  EXPECT_TRUE(std::filesystem::exists(files / "where.txt"));
  EXPECT_EQ(saves().LoadNonPrefsInt("where.txt"), 7);
}

}  // namespace
