#pragma once
// Charts kept as whole CSV texts: LoadCSV cuts a text (decrypting a marked one first) into its
// header names and its lines keyed by their first cell; CSVReaderItemBase reads typed cells of
// one record. The running game keeps the facility without using it.
//
// Lines: CR LF becomes LF; a line ends at a LF outside double quotes (quotes stay in the line
// text, a LF inside quotes stays in the line); a final LF leaves no empty line. The first line
// gives the header names (split at every ','); each later line gives a key, the text before its
// first ',' lower-cased (invariant), and a value, the text after that comma. A line without a
// comma is skipped with a logged error. A repeated key raises std::invalid_argument.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ChartCells.h"
#include "engine/Color.h"

class BaseDef;

struct CSVReaderOutput {
  CSVReaderOutput(std::vector<std::string> inHeaderNames, const std::vector<std::string>& keys,
                  std::vector<std::string> values);
  std::vector<std::string> headerNames;
  std::unordered_map<std::string, std::string> defLines;
};

class CSVReaderBase {
 public:
  static constexpr std::string_view _encryptedToken = "%%Uj1JU1STBnL2%%";

  // None (with a logged error) for a blank or too short text, and for a plain text when
  // inRequireEncrypted (which also resets the game with UNENCRYPTED_CHART, code 14).
  // Raises what CDNParser::DeProcess raises for a bad marked text.
  static std::optional<CSVReaderOutput> LoadCSV(std::string_view inName, std::string_view inText,
                                                bool inRequireEncrypted);
};

template <class T>
class CSVReader : public CSVReaderBase {};

class CSVReaderItemBase {
 public:
  virtual ~CSVReaderItemBase() = default;

  std::map<std::string, int32_t, std::less<>> columnNameIndex;
  std::vector<std::string> dataArray;
  std::string sheetKey;

  void Init(std::map<std::string, int32_t, std::less<>> inColumnNameIndex, std::vector<std::string> inDataArray);
  virtual void LoadEntry() {}

  // A column is absent when its name is not indexed (or its index is past the record).
  const std::string* Cell(std::string_view name) const;

  std::string LoadString(std::string_view name, std::string_view defaultValue) const;
  int64_t LoadDate(std::string_view name) const;
  std::optional<std::vector<std::string>> LoadStringList(std::string_view name, bool isDynamic) const;
  std::optional<std::vector<std::string>> LoadStringList(std::string_view name, char separator, bool isDynamic) const;
  std::vector<std::vector<std::string>> LoadColorRefList(std::string_view name) const;
  Engine::Color LoadColor(std::string_view name) const;
  static Engine::Color LoadColorAsString(std::string_view text);
  Engine::Vector2 LoadVector2(std::string_view name) const;
  Engine::Vector3 LoadVector3(std::string_view name) const;
  float LoadFloat(std::string_view name) const;    // absent: -1
  int32_t LoadInt(std::string_view name) const;    // absent or "manual": -1
  int64_t LoadLong(std::string_view name) const;   // hexadecimal; absent: -1
  bool LoadBool(std::string_view name, bool defaultValue) const;
  // Not playing: empty. Each '&'-id resolved in the chart of that class name (misses: none).
  template <class T>
  std::vector<std::shared_ptr<T>> LoadGenericDefList(std::string_view chartName, std::string_view name) const {
    return Cast<T>(GenericDefList(chartName, name));
  }
  // Not playing: empty; no parts: none; part 0 names the chart of the later ids.
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> LoadGenericDynamicDefList(std::string_view name) const {
    auto defs = GenericDynamicDefList(name);
    if (!defs) return std::nullopt;
    return Cast<T>(*defs);
  }

 private:
  std::vector<std::shared_ptr<BaseDef>> GenericDefList(std::string_view chartName, std::string_view name) const;
  std::optional<std::vector<std::shared_ptr<BaseDef>>> GenericDynamicDefList(std::string_view name) const;
  template <class T>
  static std::vector<std::shared_ptr<T>> Cast(const std::vector<std::shared_ptr<BaseDef>>& defs) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(defs.size());
    for (const auto& d : defs) out.push_back(std::dynamic_pointer_cast<T>(d));
    return out;
  }
};
