// Chat auto-correction on a 50,000-word dictionary (a plain SQLite file with an index on defId).
//   BM_CorrectUncachedWord   GetAutoCorrection of an 8-letter word with no candidate within two
//                            edits (both levels searched, every batch), the cache emptied first
//   BM_BareSelectIn          baseline: the same candidate ids through bare prepared
//                            "SELECT defId, data … WHERE defId IN (?, …)" statements of the
//                            same batch size, on the same file; the first's `x_same_work` also
//                            makes the candidates bare, level by level, before their queries
//   BM_CorrectCachedWord     GetAutoCorrection of a word answered from the cache
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "support/Ratio.h"
#include "data/charts/ChatChartData.h"
#include "support/BenchChartSession.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

constexpr int kWords = 50000;
// Dictionary words use the letters a to p only, the corrected word only q to z: no candidate.
const std::string kTypedWord = "qrstuvwx";

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

std::string DictionaryWord(int i) {
  std::string word;
  uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 12345u;
  const int length = 3 + i % 8;
  for (int k = 0; k < length; ++k) {
    word.push_back(static_cast<char>('a' + x % 16));
    x = x * 1103515245u + 12345u;
  }
  return word + Invariant::ToString(static_cast<int32_t>(i % 7));  // distinct rows, never a candidate
}

void WriteDictionary(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, "BEGIN");
  Exec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
  Exec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
  Exec(db, "CREATE TABLE ChatChart (defId TEXT, template TEXT, data TEXT)");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO ChatChart VALUES (?, '', ?)", -1, &insert, nullptr);
  auto add = [&](const std::string& id, const std::string& data) {
    sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, data.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  };
  add("-100", "DefID,Weight,UsageFlags,Misspellings");
  for (int i = 0; i < kWords; ++i) {
    const std::string word = DictionaryWord(i);
    add(word, word + "," + Invariant::ToString(static_cast<int32_t>(i % 10)) + ",0,");
  }
  sqlite3_finalize(insert);
  Exec(db, "CREATE INDEX ChatChart_defId ON ChatChart (defId)");
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

struct BenchChat {
  BenchChartSession session{"chat"};
  std::string path;

  BenchChat() {
    path = session.CachePath("charts_chat", "plain");
    WriteDictionary(path);
    session.PlaceCharts();
  }
};

BenchChat& Chat() {
  static BenchChat chat;
  return chat;
}

// The ids the correction of kTypedWord asks for, level by level, in order.
std::vector<std::vector<std::string>> CandidateLevels() {
  const ChatChartData::EditSet first = ChatChartData::Edits(TextUtf16::ToUtf16(kTypedWord), 0);
  std::vector<std::string> one, two;
  std::vector<std::u16string> secondOrder;
  for (const auto& e : first) one.push_back(TextUtf16::ToUtf8(e));
  for (const auto& e : first)
    for (const auto& e2 : ChatChartData::Edits(e, 1)) secondOrder.push_back(e2);
  // The same set of ids (its order does not change the queries' cost).
  std::sort(secondOrder.begin(), secondOrder.end());
  secondOrder.erase(std::unique(secondOrder.begin(), secondOrder.end()), secondOrder.end());
  for (const auto& e : secondOrder) two.push_back(TextUtf16::ToUtf8(e));
  return {one, two};
}

// The same candidate ids through bare prepared statements of the same batch size.
class BareSelectIn {
 public:
  BareSelectIn() {
    if (sqlite3_open_v2(Chat().path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
    levels_ = CandidateLevels();
    full_ = Prepare(kBatch);
    for (const auto& ids : levels_) tails_.push_back(ids.size() % kBatch ? Prepare(ids.size() % kBatch) : nullptr);
  }
  ~BareSelectIn() {
    sqlite3_finalize(full_);
    for (sqlite3_stmt* s : tails_) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  BareSelectIn(const BareSelectIn&) = delete;
  BareSelectIn& operator=(const BareSelectIn&) = delete;
  // Answers the number of queries.
  size_t Run() {
    size_t queries = 0;
    for (size_t level = 0; level < levels_.size(); ++level) queries += RunLevel(level, levels_[level]);
    return queries;
  }
  // The queries of `ids`, as many as the candidates of `level` (its last statement fits them).
  size_t RunLevel(size_t level, const std::vector<std::string>& ids) {
    size_t queries = 0;
    for (size_t start = 0; start < ids.size(); start += kBatch) {
      const size_t n = std::min(kBatch, ids.size() - start);
      sqlite3_stmt* s = n == kBatch ? full_ : tails_[level];
      sqlite3_reset(s);
      for (size_t i = 0; i < n; ++i)
        sqlite3_bind_text(s, static_cast<int>(i + 1), ids[start + i].c_str(), -1, SQLITE_STATIC);
      while (sqlite3_step(s) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
      ++queries;
    }
    return queries;
  }
  const std::vector<std::vector<std::string>>& levels() const { return levels_; }

 private:
  static constexpr size_t kBatch = ChatChartData::kMaxIdsPerQuery;
  sqlite3_stmt* Prepare(size_t n) {
    std::string sql = "SELECT defId, data FROM ChatChart WHERE defId IN (?";
    for (size_t i = 1; i < n; ++i) sql += ",?";
    sql += ") ORDER BY rowid";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
    return s;
  }
  sqlite3* db_ = nullptr;
  std::vector<std::vector<std::string>> levels_;
  sqlite3_stmt* full_ = nullptr;
  std::vector<sqlite3_stmt*> tails_;
};

// The tighter baseline: the correction's own work, bare. The candidates are made as the
// correction makes them (on the first level each letter deleted, each pair swapped, each letter
// replaced by and each gap given 'a' to 'z'; on the second the deletions and swaps of every
// first-level edit, all it makes there once it has one), each kept once in the order it first
// appeared, then each level asked through the bare statements.
class SameWorkCorrection {
 public:
  SameWorkCorrection() {
    Run();
    const auto sorted = [](std::vector<std::string> texts) {
      std::sort(texts.begin(), texts.end());
      return texts;
    };
    if (sorted(first_.texts) != sorted(bare_.levels()[0]) || sorted(second_.texts) != sorted(bare_.levels()[1])) std::abort();
  }
  size_t Run() {
    first_.Clear();
    AddEdits(kTypedWord, true, first_);
    size_t queries = bare_.RunLevel(0, first_.texts);
    second_.Clear();
    for (const std::string& edit : first_.texts) AddEdits(edit, false, second_);
    queries += bare_.RunLevel(1, second_.texts);
    return queries;
  }

 private:
  // Texts in first-appearance order; the views stay valid as the list never grows past its room.
  struct Level {
    static constexpr size_t kRoom = 16384;
    std::vector<std::string> texts;
    std::unordered_set<std::string_view> seen;
    Level() {
      texts.reserve(kRoom);
      seen.reserve(kRoom);
    }
    void Clear() {
      texts.clear();
      seen.clear();
    }
    void Add(std::string text) {
      if (seen.count(text)) return;
      if (texts.size() == kRoom) std::abort();
      texts.push_back(std::move(text));
      seen.insert(texts.back());
    }
  };
  static void AddEdits(std::string_view word, bool all, Level& out) {
    const size_t n = word.size();
    for (size_t i = 0; i <= n; ++i) {
      if (i < n) {
        std::string deletion(word.substr(0, i));
        deletion.append(word.substr(i + 1));
        out.Add(std::move(deletion));
      }
      if (i + 1 < n) {
        std::string swapped(word);
        std::swap(swapped[i], swapped[i + 1]);
        out.Add(std::move(swapped));
      }
    }
    if (!all) return;
    for (size_t i = 0; i < n; ++i)
      for (char c = 'a'; c <= 'z'; ++c) {
        std::string replaced(word);
        replaced[i] = c;
        out.Add(std::move(replaced));
      }
    for (size_t i = 0; i <= n; ++i)
      for (char c = 'a'; c <= 'z'; ++c) {
        std::string inserted(word.substr(0, i));
        inserted.push_back(c);
        inserted.append(word.substr(i));
        out.Add(std::move(inserted));
      }
  }
  BareSelectIn bare_;
  Level first_, second_;
};

void BM_CorrectUncachedWord(benchmark::State& state) {
  Chat();
  size_t queries = 0;
  BenchSupport::LoopClock clock;
  for (auto _ : state) {
    ChatChartData::ResetStatics();
    benchmark::DoNotOptimize(ChatChartData::GetAutoCorrection(kTypedWord, 0));
    queries = ChatChartData::Stats().queries;
  }
  clock.Stop();
  {
    BareSelectIn bare;
    BenchSupport::ReportRatio(state, clock, 1, [&] { bare.Run(); }, 1);
  }
  {
    SameWorkCorrection same;
    BenchSupport::ReportRatio(state, clock, 1, [&] { same.Run(); }, 1, "x_same_work");
  }
  if (ChatChartData::GetAutoCorrection(kTypedWord, 0) != kTypedWord) std::abort();
  state.counters["queries"] = static_cast<double>(queries);
}
BENCHMARK(BM_CorrectUncachedWord)->Unit(benchmark::kMillisecond);

void BM_BareSelectIn(benchmark::State& state) {
  BareSelectIn bare;
  size_t queries = 0;
  for (auto _ : state) queries = bare.Run();
  state.counters["queries"] = static_cast<double>(queries);
}
BENCHMARK(BM_BareSelectIn)->Unit(benchmark::kMillisecond);

void BM_CorrectCachedWord(benchmark::State& state) {
  Chat();
  ChatChartData::ResetStatics();
  ChatChartData::GetAutoCorrection(kTypedWord, 0);
  for (auto _ : state) benchmark::DoNotOptimize(ChatChartData::GetAutoCorrection(kTypedWord, 0));
}
BENCHMARK(BM_CorrectCachedWord);

}  // namespace

BENCHMARK_MAIN();
