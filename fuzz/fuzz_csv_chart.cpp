// A whole CSV chart text, plain or marked. The reader answers none, an output whose keys are
// lower case and whose lines hold no line feed outside quotes (counted from the line's start),
// or raises its documented errors (a repeated key; a bad marked text). Every header name and
// line feeds a record's loaders.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/CDNParser.h"
#include "data/CSVReader.h"
#include "util/DateTime.h"
#include "util/TextUtf16.h"

namespace {

bool NoBareLineFeed(const std::string& value) {
  bool quoted = false;
  for (const char c : value) {
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) return false;
  }
  return true;
}

void LoadRecord(const std::vector<std::string>& header, const std::string& key, const std::string& value) {
  std::map<std::string, int32_t, std::less<>> index;
  for (size_t i = 0; i < header.size(); ++i) index.emplace(header[i], static_cast<int32_t>(i));
  std::vector<std::string> cells = ChartCells::SplitKeep(value, ',');
  cells.insert(cells.begin(), key);
  CSVReaderItemBase item;
  item.Init(std::move(index), std::move(cells));
  for (const std::string& name : header) {
    try {
      (void)item.LoadInt(name);
    } catch (const std::invalid_argument&) {
    } catch (const std::overflow_error&) {
    }
    try {
      (void)item.LoadColor(name);
    } catch (const std::invalid_argument&) {
    } catch (const std::overflow_error&) {
    }
    const int64_t ticks = item.LoadDate(name);
    FUZZ_CHECK(ticks >= 0 && ticks <= DateTime::MaxTicks);
    (void)item.LoadVector3(name);
    (void)item.LoadColorRefList(name);
    (void)item.LoadStringList(name, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto out = CSVReader<int>::LoadCSV("Fuzz", text, false);
    if (!out) return 0;
    for (const auto& [key, value] : out->defLines) {
      FUZZ_CHECK(TextUtf16::ToLowerInvariant(key) == key);
      FUZZ_CHECK(NoBareLineFeed(key + "," + value));
      LoadRecord(out->headerNames, key, value);
    }
  } catch (const std::invalid_argument&) {  // a repeated key
  } catch (const skCollisionDetectors::MarkedTextError&) {
  }
  return 0;
}
