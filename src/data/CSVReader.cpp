/*
 * Reads chart text into a header and a map of lines by key, and reads typed values out of a single
 * line's cells. LoadCSV decrypts marked text, evens out the line ends, cuts the lines and splits
 * off each key; the rest of a line stays uncut in the CSVReaderOutput. CSVReaderItemBase must
 * first get its column index and cells through Init. Its loaders then go through Cell, where null
 * means the line has no such cell, and each loader has its own answer for that case.
 */
#include "data/CSVReader.h"

#include <stdexcept>

#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "data/CDNParser.h"
#include "data/defs/ParsableDefBase.h"
#include "engine/Application.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/NumUtil.h"

namespace {

std::string NormaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a carriage return directly before a line feed is dropped; a lone one stays in the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

// Cuts at line feeds outside double quotes and keeps the quotes in the line. A cell such as "a,
// line feed, b" in quotes therefore stays in one line, and a doubled quote closes and reopens at
// once. An unclosed quote takes the rest of the text into its line.
std::vector<std::string> CutLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool last = i + 1 == text.size();
    if (quoted) {
      line.push_back(c);
      if (c == '"') quoted = false;
    } else if (c == '\n') {
      lines.push_back(std::move(line));
      // Brings the moved-from string back to a known empty state before it is filled again.
      line.clear();
      continue;
    } else {
      line.push_back(c);
      if (c == '"') quoted = true;
    }
    // Reached only when the text does not end in a cutting line feed, so a final line feed adds no
    // empty line.
    if (last) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

CSVReaderOutput::CSVReaderOutput(std::vector<std::string> inHeaderNames, const std::vector<std::string>& keys,
                                 std::vector<std::string> values)
    : headerNames(std::move(inHeaderNames)) {
  if (keys.size() != values.size()) throw std::invalid_argument("CSV keys and values differ in count");
  defLines.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    // emplace leaves an existing entry alone and reports false, so a repeated key raises an error
    // instead of losing a line. LoadCSV lower-cases its keys, so "Abc" and "abc" collide here.
    if (!defLines.emplace(keys[i], std::move(values[i])).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + keys[i]);
  }
}

std::optional<CSVReaderOutput> CSVReaderBase::LoadCSV(std::string_view inName, std::string_view inText,
                                                      bool inRequireEncrypted) {
  // Text shorter than the marker is skipped even if it is unencrypted. Both lengths are counted in
  // UTF-16 units, not bytes.
  if (TextUtf16::Length(inText) < TextUtf16::Length(_encryptedToken)) {
    Dbg::LogError(std::string(inName) + " chart is blank or too short! Skipping...");
    return std::nullopt;
  }
  std::string text;
  if (inText.substr(0, _encryptedToken.size()) == _encryptedToken) {
    // A MarkedTextError raised here is not caught and reaches the caller of LoadCSV.
    text = CDNParser::DeProcess(inText.substr(_encryptedToken.size()));
  } else if (inRequireEncrypted) {
    Dbg::LogError("Found unencrypted chart but this isn't allowed on this build: " + std::string(inName));
    // The reset is requested and no output is returned, so the caller has to cope with none.
    CoreSharedUtils::CoreReset(SplashError::UNENCRYPTED_CHART, ErrorCode::UnencryptedChartData());
    return std::nullopt;
  } else {
    text = std::string(inText);
  }
  std::vector<std::string> lines = CutLines(NormaliseLineEnds(text));
  std::vector<std::string> header = lines.empty() ? std::vector<std::string>{} : ChartCells::SplitKeep(lines[0], ',');
  std::vector<std::string> keys, values;
  for (size_t i = 1; i < lines.size(); ++i) {
    // Only the first comma counts: "Abc,1,2" gives the key "abc" and the value "1,2". A line
    // without a comma is left out, and logged unless it is empty.
    const size_t comma = lines[i].find(',');
    if (comma == std::string::npos) {
      if (!lines[i].empty()) Dbg::LogError(std::string(inName) + " chart line without a key: " + lines[i]);
      continue;
    }
    keys.push_back(TextUtf16::ToLowerInvariant(std::string_view(lines[i]).substr(0, comma)));
    values.push_back(lines[i].substr(comma + 1));
  }
  return CSVReaderOutput(std::move(header), keys, std::move(values));
}

void CSVReaderItemBase::Init(std::map<std::string, int32_t, std::less<>> inColumnNameIndex,
                             std::vector<std::string> inDataArray) {
  columnNameIndex = std::move(inColumnNameIndex);
  dataArray = std::move(inDataArray);
}

const std::string* CSVReaderItemBase::Cell(std::string_view name) const {
  const auto it = columnNameIndex.find(name);
  // A line may have fewer cells than the header has columns: index 5 with 4 cells answers null
  // rather than reading past the end. The returned pointer refers into dataArray, so it must not
  // be kept across another Init.
  if (it == columnNameIndex.end() || it->second < 0 || static_cast<size_t>(it->second) >= dataArray.size())
    return nullptr;
  return &dataArray[static_cast<size_t>(it->second)];
}

std::string CSVReaderItemBase::LoadString(std::string_view name, std::string_view defaultValue) const {
  const std::string* cell = Cell(name);
  // The default stands in only for a missing cell; an empty cell is returned as empty text.
  return cell ? *cell : std::string(defaultValue);
}

int64_t CSVReaderItemBase::LoadDate(std::string_view name) const {
  const std::string* cell = Cell(name);
  return cell ? ChartCells::ReadDateCell(*cell) : 0;
}

std::optional<std::vector<std::string>> CSVReaderItemBase::LoadStringList(std::string_view name, bool isDynamic) const {
  return LoadStringList(name, '&', isDynamic);
}

std::optional<std::vector<std::string>> CSVReaderItemBase::LoadStringList(std::string_view name, char separator,
                                                                          bool isDynamic) const {
  const std::string* cell = Cell(name);
  // None tells a missing cell apart from one that was read as a list.
  if (!cell) return std::nullopt;
  return ChartCells::ReadList(*cell, separator, isDynamic);
}

std::vector<std::vector<std::string>> CSVReaderItemBase::LoadColorRefList(std::string_view name) const {
  const std::string* cell = Cell(name);
  return cell ? ChartCells::ReadColorRefList(*cell) : std::vector<std::vector<std::string>>{};
}

Engine::Color CSVReaderItemBase::LoadColor(std::string_view name) const {
  const std::string* cell = Cell(name);
  // Magenta marks a missing cell.
  return cell ? LoadColorAsString(*cell) : Engine::Color::magenta();
}

Engine::Color CSVReaderItemBase::LoadColorAsString(std::string_view text) { return ChartCells::ReadColor(text); }

Engine::Vector2 CSVReaderItemBase::LoadVector2(std::string_view name) const {
  // The pointer is passed on unchecked, so ReadVector2 receives null for a missing cell, with the
  // name beside it.
  return ChartCells::ReadVector2(name, Cell(name));
}

Engine::Vector3 CSVReaderItemBase::LoadVector3(std::string_view name) const {
  return ChartCells::ReadVector3(name, Cell(name));
}

float CSVReaderItemBase::LoadFloat(std::string_view name) const {
  const std::string* cell = Cell(name);
  return cell ? Invariant::ParseSingle(*cell) : -1.0f;
}

int32_t CSVReaderItemBase::LoadInt(std::string_view name) const {
  const std::string* cell = Cell(name);
  // The word "manual" is tested before parsing because it is no number. It shares -1 with a
  // missing cell, so callers cannot tell the two apart, nor from a written -1.
  if (!cell || *cell == "manual") return -1;
  return Invariant::ParseInt32(*cell);
}

int64_t CSVReaderItemBase::LoadLong(std::string_view name) const {
  const std::string* cell = Cell(name);
  // Cells here go through FromHex, unlike those of LoadInt, so the two loaders are not
  // interchangeable for the same column.
  return cell ? NumUtil::FromHex(*cell) : -1;
}

bool CSVReaderItemBase::LoadBool(std::string_view name, bool defaultValue) const {
  const std::string* cell = Cell(name);
  // Only the number 1 is true, so 0 and 2 both give false. The default applies to a missing cell
  // alone.
  return cell ? Invariant::ParseInt32(*cell) == 1 : defaultValue;
}

std::vector<std::shared_ptr<BaseDef>> CSVReaderItemBase::GenericDefList(std::string_view chartName,
                                                                        std::string_view name) const {
  std::vector<std::shared_ptr<BaseDef>> out;
  // Outside play no def is looked up and the list is empty.
  if (!Engine::Application::isPlaying()) return out;
  const std::string* cell = Cell(name);
  if (!cell) return out;
  const auto& lookup = ParsableDefBase::GenericGetDefWithDefIDByName();
  for (const std::string& id : ChartCells::SplitKeep(*cell, '&'))
    out.push_back(lookup ? lookup(std::string(chartName), id) : nullptr);
  return out;
}

std::optional<std::vector<std::shared_ptr<BaseDef>>> CSVReaderItemBase::GenericDynamicDefList(
    std::string_view name) const {
  // This test comes first, so outside play the answer is an empty list even for a missing cell,
  // which gives none during play.
  if (!Engine::Application::isPlaying()) return std::vector<std::shared_ptr<BaseDef>>{};
  const std::string* cell = Cell(name);
  if (!cell) return std::nullopt;
  const std::vector<std::string> parts = ChartCells::SplitKeep(*cell, '&');
  std::vector<std::shared_ptr<BaseDef>> out;
  const auto& lookup = ParsableDefBase::GenericGetDefWithDefIDByName();
  // The first part names the chart and the ids start at index 1. "Items&3&7" looks up "3" and "7"
  // in "Items", and "Items" alone gives an empty list.
  for (size_t i = 1; i < parts.size(); ++i) out.push_back(lookup ? lookup(parts[0], parts[i]) : nullptr);
  return out;
}
