/*
 * Turns chart text into defs and scrambles or unscrambles the stored columns. A line is split into
 * cells, the cells are paired with the header names, and the resulting map is handed to a def,
 * which loads itself from it. The scrambling half is separate: the column helpers pick a key and
 * pass it to the XOR and Base64 primitives. Nothing is kept between calls except one cell buffer
 * per thread.
 */
#include "data/ChartRows.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "util/Base64.h"
#include "util/TextUtf16.h"

namespace {

// True unless the text holds a byte sequence that decodes to U+FFFD without spelling it.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t start = i;
    // DecodeOne moves `i` past the sequence it read, so start to i is exactly that sequence. The
    // three bytes compared are U+FFFD's own encoding, which lets a genuine U+FFFD pass.
    if (TextUtf16::DecodeOne(text, i) == 0xFFFD && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

std::string RowKeySetting(std::string_view name, std::string_view fallback) {
  std::string value = Engine::BuildSettings::GetString(name, fallback);
  return value.empty() ? std::string(fallback) : value;
}

void EndCell(std::string& cell, std::vector<std::string>& tokens) {
  tokens.push_back(cell);
  cell.clear();
}

}  // namespace

void ChartRows::Tokenize(std::string_view line, std::vector<std::string>& tokens) {
  tokens.clear();
  std::string repaired;
  if (!IsValidUtf8(line)) {
    // The round trip through UTF-16 replaces the bad sequences. `repaired` is declared outside
    // this block because `line` views its storage for the rest of the method.
    repaired = TextUtf16::ToUtf8(TextUtf16::ToUtf16(line));
    line = repaired;
  }
  // Keeps its capacity from line to line; it must be cleared first, since a line ending inside a
  // stretch leaves text behind.
  thread_local std::string cell;
  cell.clear();
  bool quoted = false;
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = line[i];
    const bool last = i + 1 == n;
    // Only the appended character changes; the tests below look at `c`, so a '`' never opens or
    // closes a stretch. The line a,`b` gives the cells a and "b".
    const char append = c == '`' ? '"' : c;
    if (quoted) {
      if (c == '"') {
        quoted = false;
        // A cell is normally ended by its ',', so the last one must be ended by the line's last
        // character. This branch covers a line such as "a" with its quotes, which gives the cell
        // a.
        if (last) EndCell(cell, tokens);
      } else {
        cell.push_back(append);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      EndCell(cell, tokens);
      // The first EndCell closes the cell before the ',', the second adds the empty one after it:
      // x, gives x and an empty cell.
      if (last) EndCell(cell, tokens);
    } else {
      cell.push_back(append);
      if (last) EndCell(cell, tokens);
    }
  }
}

namespace {

// Moves the cells when `tokens` is scratch, copies them otherwise.
template <class Tokens>
ParsableDefBase::RowMap PairCells(const std::vector<std::string>& headerNames, Tokens& tokens) {
  ParsableDefBase::RowMap row;
  for (size_t i = 0; i < headerNames.size(); ++i) {
    if (i >= tokens.size())
      throw std::out_of_range("Row has " + std::to_string(tokens.size()) + " cells for " +
                              std::to_string(headerNames.size()) + " columns");
    // With a const token list std::move yields a const rvalue, which the string can only copy, so
    // the caller's tokens stay intact.
    if (!row.try_emplace(headerNames[i], std::move(tokens[i])).second)
      throw std::invalid_argument("Repeated column name in header: " + headerNames[i]);
  }
  return row;
}

}  // namespace

ParsableDefBase::RowMap ChartRows::BuildRowMap(const std::vector<std::string>& headerNames,
                                               const std::vector<std::string>& tokens) {
  return PairCells(headerNames, tokens);
}

ParsableDefBase::RowMap ChartRows::ParseRow(std::string_view line, const std::vector<std::string>& headerNames,
                                            std::vector<std::string>& tokens) {
  Tokenize(line, tokens);
  // The destructor empties the scratch list after the row is built and also when PairCells throws,
  // so no moved-from cells remain.
  struct Clear {
    std::vector<std::string>& t;
    ~Clear() { t.clear(); }
  } clear{tokens};
  return PairCells(headerNames, tokens);
}

void ChartRows::LoadParsedDef(ParsableDefBase& def, ParsableDefBase::RowMap row, std::string_view chartName,
                              std::string_view line) {
  // The map, chart name and time are set before Load runs, so Load can already read them.
  def.headerNameToDataDict = std::move(row);
  def.parentChartName = std::string(chartName);
  def.lastAccessTime = Engine::Runtime::Exists() ? Engine::Time::time() : 0.0f;
  try {
    def.Load();
  } catch (const std::exception& e) {
    Dbg::LogException(e);
    Dbg::LogError("Above exception occured when parsing line " + std::string(line) + " in chart " +
                  std::string(chartName));
  }
}

std::u16string ChartRows::XorEncryptOrDecrypt(std::u16string_view text, std::u16string_view key) {
  std::u16string out(text);
  if (key.empty()) return out;
  // XOR with the same key undoes itself, so one method serves both directions. With a key of 3
  // units, text unit 4 meets key unit 1.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ key[i % key.size()]);
  return out;
}

std::string ChartRows::XorEncrypt(bool inUseEncryption, std::string_view inText, std::string_view inKey) {
  if (!inUseEncryption) return std::string(inText);
  const std::u16string mixed = XorEncryptOrDecrypt(TextUtf16::ToUtf16(inText), TextUtf16::ToUtf16(inKey));
  return Base64::Encode(TextUtf16::ToUtf8(mixed));
}

std::string ChartRows::XorDecrypt(bool inUseEncryption, std::string_view inBase64Text, std::string_view inKey) {
  if (!inUseEncryption) return std::string(inBase64Text);
  // Undoes XorEncrypt's steps in reverse order: Base64 to bytes, bytes to UTF-16 units, then XOR
  // on the units.
  const std::u16string units = TextUtf16::ToUtf16(Base64::Decode(inBase64Text));
  return TextUtf16::ToUtf8(XorEncryptOrDecrypt(units, TextUtf16::ToUtf16(inKey)));
}

std::string ChartRows::IdKey() { return RowKeySetting("chartIdKey", kDefaultIdKey); }

std::string ChartRows::DataKey(std::string_view plainDefId) {
  // The key depends on the row's plain id, so a scrambled id has to be unscrambled before its data
  // can be.
  return RowKeySetting("chartDataKeyPrefix", kDefaultDataKeyPrefix) + std::string(plainDefId);
}

std::string ChartRows::ScrambleDefId(bool scrambled, std::string_view plainDefId) {
  return scrambled ? XorEncrypt(true, plainDefId, IdKey()) : std::string(plainDefId);
}

std::string ChartRows::UnscrambleDefId(bool scrambled, std::string_view storedDefId) {
  return scrambled ? XorDecrypt(true, storedDefId, IdKey()) : std::string(storedDefId);
}

std::string ChartRows::ScrambleData(bool scrambled, std::string_view plainData, std::string_view plainDefId) {
  return scrambled ? XorEncrypt(true, plainData, DataKey(plainDefId)) : std::string(plainData);
}

std::string ChartRows::UnscrambleData(bool scrambled, std::string_view storedData, std::string_view plainDefId) {
  return scrambled ? XorDecrypt(true, storedData, DataKey(plainDefId)) : std::string(storedData);
}
