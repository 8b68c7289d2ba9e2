// Any bytes as a downloaded archive bundle, unpacked by both forms (gzip tar and plain tar) into a
// fresh cache folder. Whatever the archive holds, nothing outside the folder may change: the
// folder's neighbours stay as they were, and no link below it may lead out of it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "FuzzInput.h"
#include "content/archives/TarArchiveExtractor.h"

namespace fs = std::filesystem;

namespace {

// The destructor passes an error_code to remove_all, so a failed clean-up at exit is ignored
// instead of throwing out of a destructor.
struct TarFuzzFolders {
  fs::path base, cache, outside, sentinel, archive;
  ~TarFuzzFolders() {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
};

// Built on the first call and shared by every later input. The process id in the name keeps
// parallel fuzz processes apart, and the cache folder is deliberately left uncreated here.
const TarFuzzFolders& Folders() {
  static const TarFuzzFolders folders = [] {
    TarFuzzFolders f;
    f.base = fs::temp_directory_path() / ("kvrt-fuzz-tar-" + std::to_string(::getpid()));
    fs::remove_all(f.base);
    f.cache = f.base / "work" / "TarBundleCache";
    f.outside = f.base / "work" / "outside";
    f.sentinel = f.outside / "sentinel";
    f.archive = f.base / "archive.tmp";
    fs::create_directories(f.outside);
    std::ofstream(f.sentinel) << "keep";
    return f;
  }();
  return folders;
}

std::string TarFuzzRead(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Purely lexical, so p need not exist. With root /w/c, the path /w/c/a/../../x normalises to /w/x,
// whose relative form ../x is refused.
bool Below(const fs::path& root, const fs::path& p) {
  const fs::path rel = p.lexically_normal().lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

void CheckNothingOutside(const TarFuzzFolders& f) {
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(f.base / "work")) {
    FUZZ_CHECK(e.path() == f.cache || e.path() == f.outside);
    ++entries;
  }
  // The cache folder may be missing after an extraction, so one entry is as valid as two.
  FUZZ_CHECK(entries <= 2);
  size_t outsideEntries = 0;
  for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(f.outside)) ++outsideEntries;
  FUZZ_CHECK(outsideEntries == 1);
  FUZZ_CHECK(TarFuzzRead(f.sentinel) == "keep");
  std::error_code ec;
  if (!fs::exists(f.cache, ec)) return;
  const fs::path root = fs::canonical(f.cache);
  // The iterator does not follow directory links by default, so each link is examined itself and
  // never walked through.
  for (const auto& e : fs::recursive_directory_iterator(f.cache)) {
    if (!fs::is_symlink(e.symlink_status())) continue;
    const fs::path target = fs::read_symlink(e.path());
    FUZZ_CHECK(!target.is_absolute());
    // A relative target starts at the link's real folder, hence the canonical parent. The target
    // is only joined lexically, because canonical would throw on a dangling link.
    FUZZ_CHECK(Below(root, fs::canonical(e.path().parent_path()) / target) ||
               (fs::canonical(e.path().parent_path()) / target).lexically_normal() == root);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TarFuzzFolders& f = Folders();
  {
    // The inner scope closes the stream, so all bytes are on disk before Extract opens the
    // archive.
    std::ofstream out(f.archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const bool tgz : {true, false}) {
    // Each form starts without a cache folder, so links or files left by the gzip pass cannot
    // affect the plain one.
    fs::remove_all(f.cache);
    std::string error;
    const bool ok = TarArchiveExtractor::Extract(f.archive.string(), f.cache.string(), tgz, error);
    FUZZ_CHECK(ok == error.empty());
    CheckNothingOutside(f);
  }
  fs::remove_all(f.cache);
  return 0;
}
