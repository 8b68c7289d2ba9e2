/*
 * Checks relative file names part by part, and replaces files by way of a temporary neighbour.
 */
#include "engine/SafeFiles.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace Engine {

bool SafeFiles::IsContainedName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  const fs::path path{std::string(name)};
  if (path.has_root_name() || path.has_root_directory()) return false;
  // Only a whole part counts: "a..b" passes, while "a/../b" is refused although it would end up
  // inside.
  for (const fs::path& part : path)
    if (part == "..") return false;
  return true;
}

void SafeFiles::WriteReplacing(const fs::path& path, std::string_view bytes) {
  fs::path temp = path;
  temp += ".tmp";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + temp.string() + " for writing");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a write that fails late shows in the stream state before
    // the rename can touch the old file.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      throw std::runtime_error("cannot write " + temp.string());
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw std::runtime_error("cannot replace " + path.string() + ": " + ec.message());
  }
}

}  // namespace Engine
