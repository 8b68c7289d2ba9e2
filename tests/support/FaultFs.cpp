/*
 * Builds folders that fail in a chosen way, each below its own base folder in the temporary
 * directory. The constructors create the base first and then try a tmpfs mount, which reports a
 * refusal as text instead of throwing. The destructors undo the mount before they delete the base.
 */
#include "support/FaultFs.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The process id and the counter keep parallel processes and several helpers in one process apart.
// A folder left under the same name is removed first; an error there is ignored, while a failure
// to create the base throws.
fs::path MakeBase(const char* what) {
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path() /
                        ("kvrt-fault-" + std::string(what) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::error_code ec;
  fs::remove_all(base, ec);
  fs::create_directories(base);
  return base;
}

// Once per process: a private mount namespace, so that test mounts stay inside the process.
// Where that is refused the mounts go to the current namespace (and are undone by the helpers).
void PrivateMountNamespace() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A new namespace starts as a copy whose mounts may still be shared with the old one. Marking
    // the whole tree private stops later mounts from propagating back.
    if (::unshare(CLONE_NEWNS) == 0) ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  });
}

bool MountTmpfs(const fs::path& dir, size_t bytes, bool readOnly, std::string& reason) {
  PrivateMountNamespace();
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  const unsigned long flags = MS_NOSUID | MS_NODEV | MS_NOEXEC | (readOnly ? MS_RDONLY : 0);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", flags, options.c_str()) == 0) return true;
  reason = std::string("mounting a tmpfs on ") + dir.string() + " was refused (" + std::strerror(errno) +
           "): this test needs root on a system that allows mounts";
  return false;
}

// MNT_DETACH takes the mount out of the tree even while a file on it is still open, where a plain
// unmount would fail as busy.
void Unmount(const fs::path& dir) { ::umount2(dir.c_str(), MNT_DETACH); }

}  // namespace

FullDisk::FullDisk(size_t bytes) : base_(MakeBase("full")), path_(base_ / "disk") {
  // The mount point has to exist before the tmpfs can be mounted on it.
  fs::create_directories(path_);
  mounted_ = MountTmpfs(path_, bytes, false, reason_);
}

FullDisk::~FullDisk() {
  // A mount point cannot be removed while it is in use, so the unmount comes before remove_all.
  if (mounted_) Unmount(path_);
  std::error_code ec;
  fs::remove_all(base_, ec);
}

int64_t FullDisk::FreeBytes() const {
  struct statvfs s {};
  if (::statvfs(path_.c_str(), &s) != 0) return -1;
  // f_bavail counts blocks of f_frsize bytes: 16 free blocks of 4096 give 65536.
  return static_cast<int64_t>(s.f_bavail) * static_cast<int64_t>(s.f_frsize);
}

void FullDisk::Fill(const std::string& name) {
  if (!mounted_) return;  // never fill a real disk
  std::ofstream out(path_ / name, std::ios::binary);
  const std::vector<char> block(4096, 'x');
  // Bounded: the disk is small; stop at the first failed write.
  for (int i = 0; i < 1 << 16 && out; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
  for (int i = 0; i < 4096 && out; ++i) out.put('x').flush();
}

UnwritableDir::UnwritableDir(Kind kind) : base_(MakeBase("ro")) {
  if (kind == Kind::UnderFile) {
    std::ofstream(base_ / "file") << "a regular file";
    path_ = base_ / "file" / "data";
    available_ = true;
    return;
  }
  path_ = base_ / "readonly";
  fs::create_directories(path_);
  mounted_ = MountTmpfs(path_, 4096, true, reason_);
  // Root bypasses permission bits, so this fallback is for other users only. The folder then
  // counts as available although reason_ still holds the mount error.
  if (!mounted_ && ::geteuid() != 0) {
    // Permission bits hold for other users.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    chmodded_ = true;
  }
  available_ = mounted_ || chmodded_;
}

UnwritableDir::~UnwritableDir() {
  if (mounted_) Unmount(path_);
  std::error_code ec;
  if (chmodded_) fs::permissions(path_, fs::perms::owner_all, ec);
  fs::remove_all(base_, ec);
}
