// Typed words against a small chat dictionary (a real SQLite file in the chart cache): a chat
// method byte, then words separated by line ends. Properties: a correction answers the word
// itself or a dictionary word valid for the method; no bulk look-up carries more than
// kMaxIdsPerQuery ids; a word longer than the length bound makes no query; one uncached word
// costs at most the batches of its two candidate levels; a repeated word makes no query.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/ChartDataManager.h"
#include "data/charts/ChatChartData.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "util/TextUtf16.h"

namespace fs = std::filesystem;

namespace {

// word, weight, usage flags, misspellings
constexpr const char* kRows[][4] = {
    {"the", "5", "0", ""},   {"ten", "9", "0", ""},    {"hello", "3", "0", "helo,hallo"}, {"friend", "4", "0", "frend"},
    {"garden", "2", "1", "gardn"}, {"box", "3", "0", ""}, {"dog", "3", "1", ""},          {"\xc3\xa9t\xc3\xa9", "2", "0", ""},
};

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

void WriteDictionary(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
  Exec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
  Exec(db, "CREATE TABLE ChatChart (defId TEXT, template TEXT, data TEXT)");
  Exec(db, "INSERT INTO ChatChart VALUES ('-100','','DefID,Weight,UsageFlags,Misspellings')");
  for (const auto& row : kRows)
    Exec(db, std::string("INSERT INTO ChatChart VALUES ('") + row[0] + "','','" + row[0] + "," + row[1] + "," + row[2] +
                 ",\"" + row[3] + "\"')");
  sqlite3_close(db);
}

struct ChatSession {
  fs::path root = fs::temp_directory_path() / ("kvrt-fuzz-chat-" + std::to_string(::getpid()));
  std::unique_ptr<Engine::Runtime> runtime;
  std::set<std::string> words;

  ChatSession() {
    Engine::RuntimeOptions o;
    o.dataRoot = root;
    o.clock = std::make_shared<Engine::SimulatedClock>();
    runtime = std::make_unique<Engine::Runtime>(o);
    CoreChartDataManager::FastPlayModeReset();
    auto* manager = Engine::GameObject::Create("ChartDataManager")->AddComponent<ChartDataManager>();
    manager->InitInternal();
    manager->PlaceChartTemplates();
    manager->DBEntries();
    CoreChartDataManager::DBEntry* entry = manager->GetDBEntry("charts_chat");
    if (!entry) std::abort();
    entry->currentHash = "plain";
    WriteDictionary(*entry->DBFileCachedPath());
    manager->SetChartObjectInstances();
    for (const auto& row : kRows) words.insert(row[0]);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("kvrt-fuzz-chat-" + std::to_string(::getpid())), ec);
    });
  }
};

ChatSession& Session() {
  static ChatSession* session = new ChatSession();
  return *session;
}

size_t Batches(size_t ids) { return (ids + ChatChartData::kMaxIdsPerQuery - 1) / ChatChartData::kMaxIdsPerQuery; }

void CheckWord(const std::string& word, int32_t method) {
  ChatSession& session = Session();
  const size_t before = ChatChartData::Stats().queries;
  const std::string answer = ChatChartData::GetAutoCorrection(word, method);
  const size_t made = ChatChartData::Stats().queries - before;
  FUZZ_CHECK(answer == word || (session.words.count(answer) && ChatChartData::IsValidWord(answer, method)));
  FUZZ_CHECK(ChatChartData::Stats().largestQuery <= ChatChartData::kMaxIdsPerQuery);
  const size_t n = TextUtf16::Length(word);
  if (n > static_cast<size_t>(ChatChartData::MaxCorrectedWordLength())) FUZZ_CHECK(made == 0);
  // First level: at most 54n + 25 candidates; second: the deletions and transpositions of each
  // (at most 2m + 1 for a candidate of m <= n + 1 units), or 26 for the empty text.
  const size_t first = 54 * n + 25;
  FUZZ_CHECK(made <= Batches(first) + Batches(first * (2 * n + 4) + 26));
  const size_t again = ChatChartData::Stats().queries;
  const std::string repeated = ChatChartData::GetAutoCorrection(word, method);
  FUZZ_CHECK(repeated == answer || method != 0);
  if (method == 0) FUZZ_CHECK(ChatChartData::Stats().queries == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  Session();
  FuzzInput in(data, size);
  const int32_t method = in.Byte() % 3;
  for (int i = 0; i < 8 && !in.Empty(); ++i) CheckWord(std::string(in.Until('\n')), method);
  return 0;
}
