#pragma once
// File-system faults for tests: a full disk and an unwritable folder.
//
// Both mount a small tmpfs, which needs root (CAP_SYS_ADMIN) on a system that allows it. The
// first mount moves the test process into a mount namespace of its own, so that nothing it
// mounts is seen outside it or outlives it. Where mounting is refused, available() is false
// and reason() says why; tests skip with KVRT_SKIP_UNLESS_AVAILABLE(helper).
#include <cstdint>
#include <filesystem>
#include <string>

#define KVRT_SKIP_UNLESS_AVAILABLE(helper) \
  if (!(helper).available()) GTEST_SKIP() << (helper).reason()

// A folder on a tmpfs of `bytes` bytes: writes past that fail with ENOSPC.
class FullDisk {
 public:
  explicit FullDisk(size_t bytes = 64 * 1024);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool available() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& path() const { return path_; }
  // Free bytes left, or -1.
  int64_t FreeBytes() const;
  // Writes a file of `name` until the disk is full: nothing more fits afterwards.
  void Fill(const std::string& name = "filler");

 private:
  std::filesystem::path base_;
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string reason_;
};

// A folder that cannot be written, even by root.
//   ReadOnly:  an existing empty folder on a read-only tmpfs (EROFS); for a user other than root
//              without the right to mount, a folder without write permission (EACCES).
//   UnderFile: a folder path below a regular file (ENOTDIR): creating it or anything in it
//              fails. Needs no mount; always available.
class UnwritableDir {
 public:
  enum class Kind { ReadOnly, UnderFile };
  explicit UnwritableDir(Kind kind = Kind::ReadOnly);
  ~UnwritableDir();
  UnwritableDir(const UnwritableDir&) = delete;
  UnwritableDir& operator=(const UnwritableDir&) = delete;

  bool available() const { return available_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path base_;
  std::filesystem::path path_;
  bool available_ = false;
  bool mounted_ = false;
  bool chmodded_ = false;
  std::string reason_;
};
