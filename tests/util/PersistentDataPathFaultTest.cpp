// The data folder on a full disk and on unwritable storage: saves fall through to the next
// candidate folder, or fail with a logged line, and no partial file stays anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "support/FaultFs.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

namespace fs = std::filesystem;

// Relative on purpose: appending an absolute path to a root with "/" would replace the root.
const char* const kPackage = "storage/emulated/0/Android/data/com.kvrt.client";

// Points the device storage at a test folder for one scope. The destructor puts the default back
// even when a failed ASSERT leaves the test early, so later tests do not inherit the folder.
struct StorageRootGuard {
  explicit StorageRootGuard(const fs::path& root) { PersistentDataPathUtil::SetStorageRoot(root); }
  ~StorageRootGuard() { PersistentDataPathUtil::SetStorageRoot({}); }
};

TEST(PersistentDataPathUtilFaultTest, SavesOnAFullDiskFallThroughToTheNextFolder) {
  FullDisk disk(64 * 1024);
  KVRT_SKIP_UNLESS_AVAILABLE(disk);
  TestRuntime t;
  // The package folder has to exist before the candidates are listed, otherwise the internal
  // folder is not among them.
  fs::create_directories(disk.path() / kPackage);
  StorageRootGuard root(disk.path());
  const auto paths = PersistentDataPathUtil::PersistentDataPaths();
  ASSERT_GE(paths.size(), 2u);
  const fs::path internal = paths.front();
  const std::string engine = (t.dataRoot() / "persistent").string();
  ASSERT_EQ(internal, (disk.path() / kPackage / "files").string());
  ASSERT_EQ(paths.back(), engine);

  // A small save fits; then the disk fills up.
  ASSERT_TRUE(PersistentDataPathUtil::SaveData("saves/profile.bin", std::vector<uint8_t>(100, 1)));
  ASSERT_EQ(PersistentDataPathUtil::GetPersistentFile("saves/profile.bin"), (internal / "saves/profile.bin").string());
  disk.Fill();
  // Free space is reported for the full disk here, although the engine folder further down the
  // list can still take files.
  EXPECT_EQ(DiskSpace::FreeSpace(), 0);

  // Half the nominal size of the disk, so it is the filling above that makes this save fail there.
  const std::vector<uint8_t> big(32 * 1024, 7);
  ASSERT_TRUE(PersistentDataPathUtil::SaveData("saves/big.bin", big));
  EXPECT_EQ(PersistentDataPathUtil::GetPersistentFile("saves/big.bin"), (fs::path(engine) / "saves/big.bin").string());
  EXPECT_TRUE(t.log().Contains("failed to save " + (internal / "saves/big.bin").string())) << t.log().Dump();
  // The failed attempt must leave no truncated file, which a later look-up could take for the real
  // save.
  EXPECT_FALSE(fs::exists(internal / "saves/big.bin"));

  // Overwriting the file that no longer fits: the old copy goes, the new one lands elsewhere.
  ASSERT_TRUE(PersistentDataPathUtil::SaveData("saves/profile.bin", big));
  EXPECT_TRUE(t.log().Contains("failed to overwrite")) << t.log().Dump();
  EXPECT_FALSE(fs::exists(internal / "saves/profile.bin"));
  const auto moved = PersistentDataPathUtil::GetPersistentFile("saves/profile.bin");
  ASSERT_TRUE(moved.has_value());
  // The size tells the new 32 KiB content from the old 100-byte copy.
  EXPECT_EQ(fs::file_size(*moved), big.size());
}

// Runs the same steps with two kinds of unwritable folder. Failures must show up as log lines and
// return values, while the runtime keeps running frames and quits normally.
TEST(PersistentDataPathUtilFaultTest, UnwritableDataFolderFailsWithLoggedLinesAndTheClientRuns) {
  for (const auto kind : {UnwritableDir::Kind::ReadOnly, UnwritableDir::Kind::UnderFile}) {
    UnwritableDir data(kind);
    if (!data.available()) GTEST_SKIP() << data.reason();
    SCOPED_TRACE(kind == UnwritableDir::Kind::ReadOnly ? "read-only" : "under a file");
    // Declared outside the inner block so that the sink outlives the runtime, which may still log
    // while it shuts down. It is removed below, once the runtime is gone.
    Engine::RecordingLogSink log;
    Engine::Debug::AddSink(&log);
    Engine::Debug::SetDefaultSinkEnabled(false);
    {
      Engine::RuntimeOptions options;
      options.dataRoot = data.path();
      options.clock = std::make_shared<Engine::SimulatedClock>();
      Engine::Runtime runtime(options);
      // An empty storage root offers no device folders, which leaves the engine folder as the sole
      // candidate.
      TempDir noDeviceStorage;
      StorageRootGuard root(noDeviceStorage.path());

      // The folder is listed although it cannot be written; the failure surfaces when something is
      // saved.
      EXPECT_EQ(PersistentDataPathUtil::PersistentDataPaths(), std::vector<std::string>{(data.path() / "persistent").string()});
      EXPECT_FALSE(PersistentDataPathUtil::SaveData("saves/profile.bin", {1, 2, 3}));
      EXPECT_TRUE(log.Contains("failed to save")) << log.Dump();
      EXPECT_EQ(PersistentDataPathUtil::GetPersistentFile("saves/profile.bin"), std::nullopt);

      Engine::PlayerPrefs::SetInt("volume", 3);
      Engine::PlayerPrefs::Save();
      EXPECT_TRUE(log.Contains("Could not write stored settings")) << log.Dump();
      EXPECT_EQ(Engine::PlayerPrefs::GetInt("volume"), 3);  // still held in memory
      runtime.RunFrames(10);
      runtime.Quit();
    }
    // Checked after the runtime has been destroyed, so it also covers anything written during
    // shutdown.
    EXPECT_FALSE(fs::exists(data.path() / "persistent"));
    Engine::Debug::RemoveSink(&log);
    Engine::Debug::SetDefaultSinkEnabled(true);
  }
}

}  // namespace
