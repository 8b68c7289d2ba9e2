// The bundle manifest on the sample content: bundle paths and file names, the entry of a path at
// a quality, file names only from plain ids and hashes, download addresses, importance, the
// outdated files at start-up and the pruning of the bundle cache.
#include "data/charts/ManifestChartData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "ChartSession.h"

namespace fs = std::filesystem;

namespace {

TEST(ManifestChartDataNamesTest, PathsAndFileNames) {
  // The platform prefix and the extension are dropped, the rest is put in lower case, and each
  // underscore becomes a slash, with one slash at either end. The quality postfix thus turns into
  // a last folder, "lq/".
  EXPECT_EQ(ManifestChartData::GetBundleIDFromFilePath("android_levels_forest_lq.bundle"), "/levels/forest/lq/");
  EXPECT_EQ(ManifestChartData::GetBundleIDFromFilePath("Android_Levels_Forest"), "/levels/forest/");
  EXPECT_EQ(ManifestChartData::GetBundleIDFromFilePath("ios_a"), "/a/");
  struct Case {
    const char* in;
    const char* out;
  } repairs[] = {{"", ""}, {"-1", "-1"}, {"Levels//Forest_LQ", "/levels/forest/lq/"}, {"/a/", "/a/"}};
  for (const Case& c : repairs) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ManifestChartData::RepairBundleID(c.in), c.out);
  }
  const auto& high = ManifestChartData::GetPostFixesInOrder(AssetQualityLevel::High);
  // The wanted quality comes first and the rest follow as fallbacks: for High the _HQ entry, then
  // the one without a postfix, then _MQ and _LQ.
  EXPECT_EQ(std::vector<std::string_view>(high.begin(), high.end()), (std::vector<std::string_view>{"_HQ", "", "_MQ", "_LQ"}));
  const auto& none = ManifestChartData::GetPostFixesInOrder(AssetQualityLevel::None);
  EXPECT_EQ(none[0], "");
  // A value outside the enum still gets a usable order, one that starts with _MQ.
  EXPECT_EQ(ManifestChartData::GetPostFixesInOrder(static_cast<AssetQualityLevel>(7))[0], "_MQ");
  // Refused are the empty name, a leading dot, two dots in a row, slashes of both kinds, spaces,
  // line breaks and percent signs. Single dots inside a name, dashes and underscores are allowed,
  // as the last check shows.
  for (const char* bad : {"", ".hidden", "a/b", "..", "a..b", "a\\b", "a\nb", "a b", "%2e%2e"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ManifestChartData::IsPlainName(bad));
  }
  EXPECT_TRUE(ManifestChartData::IsPlainName("android_x.v-2"));
}

class ManifestChartDataTest : public charttest::ChartSession {
 protected:
  static fs::path WriteFile(const std::string& folder, const std::string& name, size_t bytes,
                            std::chrono::minutes age) {
    const fs::path path = fs::path(folder) / name;
    // The temporary stream is closed at the end of this statement, before the time is set; a later
    // write would move the time back to now. The folder must exist already, as a stream does not
    // create it and setting the time of a missing file throws.
    std::ofstream(path) << std::string(bytes, 'b');
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    return path;
  }
};

TEST_F(ManifestChartDataTest, FileNamesOfBundlePaths) {
  EXPECT_EQ(ManifestChartData::GetFilePathFromBundleID("/denaccessories/fridge/social/"), "android_denaccessories_fridge_social");
  // Backslashes and doubled separators count as one slash, so the result is the same as for
  // /levels/forest/.
  EXPECT_EQ(ManifestChartData::GetFilePathFromBundleID("\\levels\\\\forest\\"), "android_levels_forest");
  // Editor mode keeps the extension (a path not converted before: the run's cache answers first).
  EXPECT_EQ(ManifestChartData::GetFilePathFromBundleID("/other/path/", true), "android_other_path.bundle");
}

TEST_F(ManifestChartDataTest, EntryOfAPathAtAQuality) {
  struct Case {
    AssetQualityLevel quality;
    const char* id;
  } cases[] = {{AssetQualityLevel::High, "android_levels_forest_hq"},
               {AssetQualityLevel::None, "android_levels_forest"},
               {AssetQualityLevel::Low, "android_levels_forest_lq"},
               {AssetQualityLevel::Medium, "android_levels_forest"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The doubled slash is repaired before the look-up, so callers need not pass a tidy path.
    auto def = ManifestChartData::GetDefWithPathAndQualityLevel("/levels//forest/", c.quality);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->defID, c.id);
  }
  EXPECT_EQ(ManifestChartData::GetDefWithPathAndQualityLevel("/levels/none/", AssetQualityLevel::High), nullptr);
  EXPECT_EQ(Logged("Unable to find manifest def with path: /levels/none/"), 1u);
  // A look-up by name takes the full path with its quality folder and does not go through the
  // fallback order.
  EXPECT_EQ(ManifestChartData::GetDefWithDefName("/levels/forest/lq/")->defID, "android_levels_forest_lq");
}

TEST_F(ManifestChartDataTest, FilesAndAddresses) {
  auto x = ManifestChartData::GetDefWithDefID("android_x");
  ASSERT_NE(x, nullptr);
  // The cached file's name is the id, the hash "abc" and the extension. A new hash therefore means
  // a new file name, which is what tells outdated files apart.
  EXPECT_EQ(x->HashedFileName(), "android_x.abc.bundle");
  EXPECT_EQ(x->TempHashedFileName(), "android_x.abc.bundle.tmp");
  EXPECT_TRUE(ManifestChartData::instance()->UseNewDownloadUrl());
  EXPECT_EQ(x->DownloadURL(), ManifestDef::BaseDownloadURL() + "android_x.bundle") << "DEV is not hashed";
  EXPECT_NE(ManifestDef::BaseDownloadURL(), "UNDEFINED_MODE");
  ASSERT_TRUE(x->BundleCacheFilePath().has_value());
  EXPECT_EQ(*x->BundleCacheFilePath(), (fs::path(ManifestChartData::BundleCacheFolderPath()) / "android_x.abc.bundle").string());
  EXPECT_FALSE(x->IsCached());
  // IsCached follows the file on disk: writing one under the hashed name is enough, and deleting
  // it turns the answer back.
  WriteFile(ManifestChartData::BundleCacheFolderPath(), "android_x.abc.bundle", 3, std::chrono::minutes(0));
  EXPECT_TRUE(x->IsCached());
  x->DeleteFromCache();
  EXPECT_FALSE(x->IsCached());

  // Ids and hashes that are not plain names never reach a path or an address.
  for (const char* id : {"../evil", "android_y"}) {
    SCOPED_TRACE(id);
    auto bad = ManifestChartData::GetDefWithDefID(id);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->HashedFileName(), "");
    EXPECT_FALSE(bad->BundleCacheFilePath().has_value());
    EXPECT_FALSE(bad->IsCached());
    // There is no path to delete, so the call has to return quietly.
    bad->DeleteFromCache();
  }
  // A DEV address leaves out the hash, so here it is the id alone that empties it.
  EXPECT_EQ(ManifestChartData::GetDefWithDefID("../evil")->DownloadURL(), "");

  EXPECT_FALSE(ManifestChartData::GetDefWithDefID("android_audio_music_x")->IsImportant());
  EXPECT_TRUE(x->IsImportant());
}

TEST_F(ManifestChartDataTest, StartUpDeletesOutdatedFiles) {
  const std::string folder = ManifestChartData::BundleCacheFolderPath();
  // The manifest holds hash abc for android_x, so of the four files only this one is outdated. One
  // matches, one carries no hash to compare, and one has an id the manifest does not know; those
  // three must stay.
  const fs::path old = WriteFile(folder, "android_x.old.bundle", 1, std::chrono::minutes(0));
  const fs::path current = WriteFile(folder, "android_x.abc.bundle", 1, std::chrono::minutes(0));
  const fs::path noHash = WriteFile(folder, "android_x.bundle", 1, std::chrono::minutes(0));
  const fs::path unknown = WriteFile(folder, "android_zzz.old.bundle", 1, std::chrono::minutes(0));
  ManifestChartData* chart = ManifestChartData::instance();
  chart->StartCoroutine(chart->Init());
  // Init is a coroutine and needs frames to do its work, so the files are written before it starts
  // and checked after these.
  t_->rt().RunFrames(2);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(current));
  EXPECT_TRUE(fs::exists(noHash));
  EXPECT_TRUE(fs::exists(unknown));
}

TEST_F(ManifestChartDataTest, PruningDeletesAgedFilesOnlyWhenSpaceIsShort) {
  const std::string cache = ManifestChartData::BundleCacheFolderPath();
  const std::string tar = ManifestChartData::BundleTarCacheFolderPath();
  const fs::path aged = WriteFile(cache, "android_a.h.bundle", 100, std::chrono::hours(25));
  // With 1 as the first argument, the age limit lies between this file's 30 minutes, which keep
  // it, and the 25 hours of the file above, which do not.
  const fs::path young = WriteFile(cache, "android_b.h.bundle", 100, std::chrono::minutes(30));
  const fs::path archive = WriteFile(tar, "android_c_tar_1.tar", 100, std::chrono::hours(48));
  const fs::path fromArchive = WriteFile(tar, "android_d.h.bundle", 100, std::chrono::hours(48));
  // Zero or fewer bytes need no room, so the call succeeds and deletes nothing, however old the
  // files are.
  for (const int64_t bytes : {int64_t{0}, int64_t{-1}}) {
    SCOPED_TRACE(bytes);
    EXPECT_TRUE(ManifestChartData::PruneBundleCache(1, bytes));
    EXPECT_TRUE(fs::exists(aged));
  }
  EXPECT_TRUE(ManifestChartData::PruneBundleCache(1, 1024)) << "1 KiB fits";
  EXPECT_TRUE(fs::exists(aged));
  // No file named testFile may be left behind in the folder above the archive cache.
  EXPECT_FALSE(fs::exists(tar + "/../testFile"));

  // More than any disk holds: everything aged goes, and it is still not enough.
  const int64_t huge = int64_t{1} << 60;
  EXPECT_FALSE(ManifestChartData::PruneBundleCache(1, huge));
  EXPECT_FALSE(fs::exists(aged));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(archive)) << "downloaded archives stay";
  // The archive folder is pruned by age too; there only the .tar files are exempt, not the bundles
  // beside them.
  EXPECT_FALSE(fs::exists(fromArchive));
  EXPECT_FALSE(UI_Reset::instance()->resetError().has_value());
  // The shortage becomes a reset error only when the third argument is true; the same failure
  // without it left the error unset.
  EXPECT_FALSE(ManifestChartData::PruneBundleCache(1, huge, true));
  ASSERT_TRUE(UI_Reset::instance()->resetError().has_value());
  EXPECT_EQ(*UI_Reset::instance()->resetError(), SplashError::OUT_OF_SPACE);
}

}  // namespace
