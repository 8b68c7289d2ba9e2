// Chat validation of a typed line on the sample dictionary (hello, friend, garden, the, ten, box,
// dog; "freind" and "frend" misspell friend), with the dictionary and the check switched on.
//   BM_ValidateChatLine   ChatManager::AdjustText of a 120-character line, finished: spacing,
//                         the instant-ban list, a dictionary look-up per word and the
//                         corrections (cached by the dictionary after the first pass)
//   BM_BareSplit          baseline: the same line split at its spaces into words
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "social/ChatManager.h"
#include "support/BenchChartSession.h"

namespace {

using SocialRows = std::vector<std::pair<std::string, std::string>>;

// Aborts on any SQL error, so a broken fixture ends the program instead of yielding timings over
// partial data.
void SocialExec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// Each pair in `tables` is a table name with its (defId, data) rows. The CREATE statements have no
// IF NOT EXISTS, so a database already holding one of these tables makes the run abort.
void SocialWriteDatabase(const std::filesystem::path& path, const std::vector<std::pair<std::string, SocialRows>>& tables) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  // One transaction covers the whole file; without it SQLite would commit every insert separately.
  SocialExec(db, "BEGIN");
  SocialExec(db, "CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)");
  SocialExec(db, "INSERT INTO DBSettings VALUES ('encrypted','','false')");
  for (const auto& [table, rows] : tables) {
    // A table name cannot be a bound parameter, so it is joined into the SQL; ids and data are
    // bound.
    SocialExec(db, ("CREATE TABLE " + table + " (defId TEXT, template TEXT, data TEXT)").c_str());
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO " + table + " VALUES (?, '', ?)").c_str(), -1, &insert, nullptr);
    for (const auto& [id, data] : rows) {
      sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, data.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      // A stepped statement must be reset before new values can be bound for the next row.
      sqlite3_reset(insert);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(insert);
  }
  SocialExec(db, "COMMIT");
  sqlite3_close(db);
}

// 120 characters: dictionary words, two misspellings and a few unknown words.
const std::string kLine =
    "hello the friend dog box ten garden freind the dog hello box ten the friend helo dog box the ten "
    "garden hello frend dog!";

// `session` is a member, so it exists before the constructor body asks it for cache paths.
struct BenchSocial {
  BenchChartSession session{"social"};

  BenchSocial() {
    // Row "-100" carries the column names, and every other row repeats its id as the first field.
    // Lists such as "lol,brb,omg" are quoted because their commas would otherwise read as column
    // breaks.
    SocialWriteDatabase(session.CachePath("charts_shared", "plain"),
                        {{"GlobalChart",
                          {{"-100", "DefID,DefName,Int,Float,String,Bool"},
                           {"25827", "25827,CustomKeyboard,0,0,,1"},
                           {"64122", "64122,ChatUseDictionary,0,0,,1"},
                           {"17457", "17457,MaxChatTextLength,120,0,,0"},
                           {"51352", "51352,Chat_DoNotAutoCorrect,0,0,\"lol,brb,omg\",0"}}},
                         {"SystemLocalizationChart", {{"-100", "DefID,DefName,String"}}}});
    SocialWriteDatabase(session.CachePath("charts_localized", "plain"),
                        {{"LocalizationChart", {{"-100", "DefID,DefName,String"}, {"64217", "64217,Ban,\"zonk,blorp\""}}}});
    SocialWriteDatabase(session.CachePath("charts_chat", "plain"),
                        {{"ChatChart",
                          {{"-100", "DefID,Weight,UsageFlags,Misspellings"},
                           {"hello", "hello,3,0,"},
                           {"friend", "friend,4,0,\"freind,,frend\""},
                           {"garden", "garden,2,1,gardn"},
                           {"the", "the,5,0,"},
                           {"ten", "ten,9,0,"},
                           {"box", "box,3,0,"},
                           {"dog", "dog,3,0,"}}}});
    // Comes after all three databases are written and closed.
    session.PlaceCharts();
    // Ties kLine to the MaxChatTextLength row and to the 120 passed to AdjustText; change them
    // together.
    if (kLine.size() != 120) std::abort();
  }
};

// The static is built on the first call and lives until exit, so repeated benchmark runs share one
// set of databases.
BenchSocial& Social() {
  static BenchSocial social;
  return social;
}

void BM_ValidateChatLine(benchmark::State& state) {
  Social();
  // This untimed call checks the result and also fills the dictionary's cache, so the loop
  // measures warm passes.
  const auto first = ChatManager::AdjustText(kLine, 120, true, CommunicationMethod::Chat);
  // kLine has 24 space-separated words, and index 7 is the eighth, "freind".
  if (first.size() != 24 || first[7].text != "friend") std::abort();  // "freind" corrected
  for (auto _ : state)
    benchmark::DoNotOptimize(ChatManager::AdjustText(kLine, 120, true, CommunicationMethod::Chat));
}
BENCHMARK(BM_ValidateChatLine);

void BM_BareSplit(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
      const size_t at = kLine.find(' ', start);
      // The first pass finds a space at 5, takes substr(0, 5) = "hello" and moves start to 6. The
      // last finds none and takes the rest from 116, "dog!", before the break.
      words.push_back(kLine.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 1;
    }
    benchmark::DoNotOptimize(words);
  }
}
BENCHMARK(BM_BareSplit);

}  // namespace

BENCHMARK_MAIN();
