/*
 * Streams a tar archive from a libarchive reader into a libarchive disk writer, one entry at a
 * time. Extract is the boundary: it turns a std::exception from below into false and a text.
 * Unpack runs the loop, and the helpers before it check names, rewrite them below the root and
 * copy data. Failures travel as std::runtime_error, so the two unique_ptr handles are freed on the
 * way out. Name checks work on the text of the archive's relative names, which is why they run
 * before the root is joined on.
 */
#include "content/archives/TarArchiveExtractor.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr size_t kReadBlock = 256 * 1024;

struct ArchiveReadFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct ArchiveWriteFree {
  void operator()(archive* a) const { archive_write_free(a); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveReadFree>;
using ArchiveWriter = std::unique_ptr<archive, ArchiveWriteFree>;

// Copies libarchive's text into the result, because that text belongs to the handle, which is
// freed while the exception unwinds. A null text gets a fallback.
std::string ArchiveError(archive* a, const char* step) {
  const char* text = archive_error_string(a);
  return std::string(step) + ": " + (text ? text : "unknown error");
}

// A relative name that stays below the folder it is joined to.
bool IsContained(const fs::path& name) {
  // Joining a rooted name with operator/ could replace the root instead of extending it. On
  // Windows "C:x" has a root name and "\x" a root directory, though neither is absolute, hence the
  // separate tests.
  if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory()) return false;
  // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would
  // resolve to "b".
  for (const auto& part : name)
    if (part == "..") return false;
  return true;
}

// A symbolic link's target, read from the link's own folder, stays below the root.
bool LinkStaysInside(const fs::path& linkName, const char* target) {
  if (!target || !*target) return false;
  const fs::path t(target);
  if (t.is_absolute() || t.has_root_name()) return false;
  // Works on text alone, without touching the disk. Link "a/b/link" with target "../c" gives "a/c"
  // and passes; target "../../../x" gives "../x" and is refused. Link "a/up" with target ".."
  // gives ".", the root itself, which is allowed.
  const fs::path resolved = (linkName.parent_path() / t).lexically_normal();
  return resolved.empty() || resolved == "." || IsContained(resolved);
}

// Points the entry's name (and a hard link's target) into `root`, after checking both stay
// inside; refuses symbolic links that leave it.
void PlaceEntry(archive_entry* entry, const fs::path& root) {
  const char* rawName = archive_entry_pathname(entry);
  // A missing name becomes an empty path, which IsContained refuses.
  const fs::path name(rawName ? rawName : "");
  if (!IsContained(name)) throw std::runtime_error("entry outside the folder: " + name.string());
  // A hard link's target is named from the archive's top, so it is checked and joined to the root
  // like the entry name. A symbolic link's target is read from the link's own folder, so it is
  // checked but left as written.
  if (const char* hard = archive_entry_hardlink(entry)) {
    if (!IsContained(hard)) throw std::runtime_error("hard link leaving the folder: " + name.string() + " -> " + hard);
    archive_entry_set_hardlink(entry, (root / hard).c_str());
  } else if (archive_entry_filetype(entry) == AE_IFLNK) {
    if (!LinkStaysInside(name, archive_entry_symlink(entry)))
      throw std::runtime_error("link leaving the folder: " + name.string());
  }
  archive_entry_set_pathname(entry, (root / name).c_str());
}

bool IsWritableKind(archive_entry* entry) {
  // Tested before the type, so a hard link counts whatever file type its entry reports.
  if (archive_entry_hardlink(entry)) return true;
  const auto type = archive_entry_filetype(entry);
  return type == AE_IFREG || type == AE_IFDIR || type == AE_IFLNK;
}

// Passes each block on with its own offset, so gaps in a sparse file stay gaps. The block's memory
// belongs to the reader, so it is written before the next read.
void CopyData(archive* reader, archive* writer) {
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    const int rc = archive_read_data_block(reader, &block, &size, &offset);
    if (rc == ARCHIVE_EOF) return;
    // libarchive's codes get lower as they get worse: ARCHIVE_WARN is -20, ARCHIVE_FAILED -25 and
    // ARCHIVE_FATAL -30. The test therefore lets warnings through and stops on the last two.
    if (rc < ARCHIVE_WARN) throw std::runtime_error(ArchiveError(reader, "read"));
    if (archive_write_data_block(writer, block, size, offset) < ARCHIVE_WARN)
      throw std::runtime_error(ArchiveError(writer, "write"));
  }
}

// Unpacks every entry below `folder`. The names are checked here and then made absolute below
// the canonical folder (so no part of the target is a link): the writer's own checks refuse
// ".." and any write through a link on disk.
void Unpack(const std::string& archivePath, const std::string& folder, bool gzip) {
  // Must come before canonical, which throws for a path that does not exist.
  fs::create_directories(folder);
  const fs::path root = fs::canonical(folder);
  ArchiveReader reader(archive_read_new());
  ArchiveWriter writer(archive_write_disk_new());
  if (!reader || !writer) throw std::runtime_error("out of memory");
  // Tar is the only format enabled, and gzip is decoded only when the caller asks for it.
  archive_read_support_format_tar(reader.get());
  if (gzip) archive_read_support_filter_gzip(reader.get());
  // The option that forbids absolute paths is left out, since PlaceEntry makes the names absolute.
  // ARCHIVE_EXTRACT_UNLINK removes an existing file before its replacement is created, instead of
  // writing into it.
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                   ARCHIVE_EXTRACT_UNLINK);
  if (archive_read_open_filename(reader.get(), archivePath.c_str(), kReadBlock) != ARCHIVE_OK)
    throw std::runtime_error(ArchiveError(reader.get(), "open"));
  archive_entry* entry = nullptr;
  for (;;) {
    // The entry belongs to the reader and is reused for the next header, so it is not freed here
    // or kept past one turn.
    const int rc = archive_read_next_header(reader.get(), &entry);
    if (rc == ARCHIVE_EOF) break;
    if (rc < ARCHIVE_WARN) throw std::runtime_error(ArchiveError(reader.get(), "header"));
    // Skipping without reading is enough: the next header call passes over unread data.
    if (!IsWritableKind(entry)) continue;  // devices, pipes: not bundle files
    PlaceEntry(entry, root);
    if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
      throw std::runtime_error(ArchiveError(writer.get(), "create"));
    if (archive_entry_size(entry) > 0) CopyData(reader.get(), writer.get());
    if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
      throw std::runtime_error(ArchiveError(writer.get(), "finish"));
  }
  // Closing applies work libarchive puts off to the end, such as folder permissions and times. It
  // is called explicitly because the deleter ignores the result of the free call.
  if (archive_write_close(writer.get()) != ARCHIVE_OK) throw std::runtime_error(ArchiveError(writer.get(), "close"));
}


}  // namespace

bool TarArchiveExtractor::Extract(const std::string& archivePath, const std::string& folder, bool gzip,
                                  std::string& error) {
  error.clear();
  std::error_code ec;
  // The error_code overload does not throw, so a missing path, a folder or a path that cannot be
  // examined returns false with `error` still empty.
  if (!fs::is_regular_file(archivePath, ec)) return false;
  try {
    Unpack(archivePath, folder, gzip);
    return true;
  } catch (const std::exception& e) {
    error = std::string("Caught Exception: \n") + e.what() + "\n" + archivePath + "\n";
    return false;
  }
}
