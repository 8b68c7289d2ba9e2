// The chart manager's zip and tar helpers on real archives (GNU tar; Python's zipfile and
// tarfile for entries no well-behaved tool writes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/CoreChartDataManager.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened gives an empty string, so comparing with the expected
// text also proves that the file exists.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int RunQuiet(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// A Python one-liner writing an archive with a single entry named `entry`.
std::string PythonArchive(const std::string& kind, const fs::path& archive, const std::string& entry) {
  // Archive path and entry name travel as arguments, so Python stores the name unchanged, with its
  // dots or leading slash. The shell quoting is single quotes, so neither may contain one.
  if (kind == "zip")
    return "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); z.writestr(sys.argv[2],'evil'); z.close()\" '" +
           archive.string() + "' '" + entry + "'";
  // The size has to be set by hand, because tarfile copies only as many bytes as the entry header
  // announces, and that starts at 0. Four matches the length of the body.
  return "python3 -c \"import tarfile,io,sys; t=tarfile.open(sys.argv[1],'w'); i=tarfile.TarInfo(sys.argv[2]); i.size=4; "
         "t.addfile(i, io.BytesIO(b'evil')); t.close()\" '" +
         archive.string() + "' '" + entry + "'";
}

}  // namespace

TEST(ChartArchiveTest, TarAndZipFilesUnpackBelowTheirFolder) {
  TempDir dir;
  fs::create_directories(dir.path() / "src/sub");
  // The temporary stream is closed at the end of the statement, so the text is on disk before tar
  // reads it.
  std::ofstream(dir.path() / "src/a.txt") << "alpha";
  std::ofstream(dir.path() / "src/sub/b.txt") << "beta";
  // The -C option keeps the entry names relative to src, and -z compresses, so the tar helper is
  // tested on a gzip file.
  ASSERT_EQ(RunQuiet("tar -C '" + (dir.path() / "src").string() + "' -czf '" + (dir.path() / "c.tar.gz").string() + "' a.txt sub"), 0);
  ASSERT_TRUE(CoreChartDataManager::ExtractTarFile((dir.path() / "c.tar.gz").string(), (dir.path() / "out").string()));
  EXPECT_EQ(ReadAll(dir.path() / "out/a.txt"), "alpha");
  EXPECT_EQ(ReadAll(dir.path() / "out/sub/b.txt"), "beta");

  // The archive has no entry for the folder deep itself; unpacking has to create it from the
  // file's name.
  ASSERT_EQ(RunQuiet(PythonArchive("zip", dir.path() / "c.zip", "deep/c.txt")), 0);
  ASSERT_TRUE(CoreChartDataManager::ExtractZipFile((dir.path() / "c.zip").string(), "", (dir.path() / "zout").string()));
  EXPECT_EQ(ReadAll(dir.path() / "zout/deep/c.txt"), "evil");
}

TEST(ChartArchiveTest, EntriesOutsideTheFolderAreRefused) {
  TestRuntime t;
  for (const std::string kind : {"tar", "zip"}) {
    // Three ways out: straight up, up again after first stepping into a folder, and an absolute
    // path. The second contains a folder name at its start, so looking only at the first
    // characters would miss it.
    for (const std::string entry : {"../escaped.txt", "ok/../../escaped.txt", "/tmp/kvrt-absolute-escape.txt"}) {
      SCOPED_TRACE(kind + " " + entry);
      TempDir dir;
      const fs::path archive = dir.path() / ("bad." + kind);
      ASSERT_EQ(RunQuiet(PythonArchive(kind, archive, entry)), 0);
      // The target lies two levels down, so an entry that climbs one level would land in inner,
      // still within the temporary folder where it can be looked for.
      const fs::path out = dir.path() / "inner" / "out";
      const bool ok = kind == "tar" ? CoreChartDataManager::ExtractTarFile(archive.string(), out.string())
                                    : CoreChartDataManager::ExtractZipFile(archive.string(), "", out.string());
      EXPECT_FALSE(ok);
      EXPECT_FALSE(fs::exists(dir.path() / "inner" / "escaped.txt"));
      EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
      EXPECT_FALSE(fs::exists("/tmp/kvrt-absolute-escape.txt"));
      EXPECT_EQ(t.log().Count("entry outside the folder: " + entry), 1u) << t.log().Dump();
      // The same entry names come round again for the other archive kind, so lines kept from
      // before would spoil the count of 1.
      t.log().Clear();
    }
  }
}

TEST(ChartArchiveTest, MissingAndCorruptArchivesFailWithALine) {
  TestRuntime t;
  TempDir dir;
  EXPECT_FALSE(CoreChartDataManager::ExtractTarFile((dir.path() / "none.tar").string(), dir.path().string()));
  std::ofstream(dir.path() / "junk.zip") << "PK but not really a zip archive";
  EXPECT_FALSE(CoreChartDataManager::ExtractZipFile((dir.path() / "junk.zip").string(), "", (dir.path() / "o").string()));
  EXPECT_EQ(t.log().Count("Extract tar file failed for path: " + (dir.path() / "none.tar").string()), 1u) << t.log().Dump();
  EXPECT_EQ(t.log().Count("Caught Exception: \n", Engine::LogLevel::Error), 1u) << t.log().Dump();
}
