// Replays corpus files through a fuzz target's entry point, so that each target runs its
// checked-in corpus as an ordinary test under g++: `fuzz_replay TARGET CORPUS_FOLDER_OR_FILE...`.
// Folders are walked recursively, in name order. A crash or a sanitizer report ends the process,
// which fails the test; an unknown target or an argument that does not exist fails it too.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <string_view>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// The input being replayed, named on stderr when the target aborts or faults.
const char* gCurrent = "(empty input)";

void OnFatalSignal(int sig) {
  const char prefix[] = "\nreplay: crashed on ";
  (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
  (void)!write(STDERR_FILENO, gCurrent, std::char_traits<char>::length(gCurrent));
  (void)!write(STDERR_FILENO, "\n", 1);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

bool Collect(const fs::path& root, std::vector<fs::path>& files) {
  std::error_code ec;
  if (fs::is_regular_file(root, ec)) {
    files.push_back(root);
    return true;
  }
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", root.string().c_str());
    return false;
  }
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) {
    std::fprintf(stderr, "replay: cannot walk %s: %s\n", root.string().c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

void Run(const FuzzTarget& target, const std::vector<uint8_t>& bytes) {
  // An empty vector's data() may be null; libFuzzer passes a valid pointer.
  static const uint8_t empty = 0;
  target.run(bytes.empty() ? &empty : bytes.data(), bytes.size());
}

const FuzzTarget* Find(std::string_view name) {
  for (size_t i = 0; i < kFuzzTargetCount; ++i)
    if (name == kFuzzTargets[i].name) return &kFuzzTargets[i];
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET CORPUS_FOLDER_OR_FILE...\n", argv[0]);
    return 2;
  }
  const FuzzTarget* target = Find(argv[1]);
  if (!target) {
    std::fprintf(stderr, "replay: no target %s\n", argv[1]);
    return 2;
  }
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i)
    if (!Collect(argv[i], files)) return 1;
  std::sort(files.begin(), files.end());
  // Signals a sanitizer already handles keep its handler, which reports more.
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) std::signal(sig, OnFatalSignal);
  }

  Run(*target, {});
  std::string current;
  for (const auto& file : files) {
    current = file.string();
    gCurrent = current.c_str();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "replay: cannot read %s\n", file.string().c_str());
      return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Run(*target, bytes);
  }
  gCurrent = "(exit)";
  std::printf("replay: %zu inputs through %s\n", files.size(), target->name);
  return 0;
}
