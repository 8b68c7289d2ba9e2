// The line source on arbitrary bytes. Input: a byte choosing the line cap (4..259), a byte
// choosing the piece size the bytes are fed in, then the bytes. Lines must be valid UTF-8, at most
// the cap, one per line feed (plus an unterminated last line), the same however the bytes are
// cut, and the same when a real source reads them from a file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/LineSource.h"

namespace fs = std::filesystem;

namespace {

// Independent of the cleaner: decodes code points and checks their ranges.
bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

std::vector<std::string> Assemble(std::string_view bytes, size_t cap, size_t piece) {
  std::vector<std::string> out;
  Engine::LineAssembler a(cap);
  const auto keep = [&](std::string line) { out.push_back(std::move(line)); };
  for (size_t i = 0; i < bytes.size(); i += piece) a.Feed(bytes.substr(i, piece), keep);
  a.Finish(keep);
  return out;
}

const fs::path& File() {
  static const fs::path* file = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-line-source-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(File().parent_path(), ec);
    });
    return new fs::path(fs::path(pattern) / "log.txt");
  }();
  return *file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const size_t cap = 4 + in.Byte();
  const size_t piece = 1 + in.Byte();
  const std::string_view bytes = in.Rest();

  const std::vector<std::string> whole = Assemble(bytes, cap, bytes.size() + 1);
  FUZZ_CHECK(Assemble(bytes, cap, piece) == whole);
  size_t feeds = 0;
  for (char c : bytes) feeds += c == '\n';
  const bool tail = !bytes.empty() && bytes.back() != '\n';
  FUZZ_CHECK(whole.size() == feeds + (tail ? 1 : 0));
  for (const std::string& line : whole) {
    FUZZ_CHECK(line.size() <= cap);
    FUZZ_CHECK(line.find('\n') == std::string::npos);
    FUZZ_CHECK(ValidUtf8(line));
  }

  std::ofstream(File(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::vector<std::string> read;
  Engine::LineSource source(File(), [&](const std::string& line) { read.push_back(line); },
                            Engine::LineSource::Options{.maxLineBytes = cap, .queueCapacity = 4});
  while (!source.Finished()) {
    source.Pump();
    usleep(50);
  }
  FUZZ_CHECK(read == whole);
  return 0;
}
