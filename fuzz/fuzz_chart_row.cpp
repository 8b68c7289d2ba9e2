// One chart row from a database: a header line and a data line (input split at the first two
// line feeds). The tokenizer must give the same cells twice and valid UTF-8 cells; the row map
// fails only with its documented errors; every column loader on every cell either answers or
// raises its documented parse errors; dates read by our reader lie within the date range.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/ChartCells.h"
#include "data/ChartRows.h"
#include "data/defs/BaseDef.h"
#include "engine/TypeRegistry.h"
#include "util/DateTime.h"
#include "util/TextUtf16.h"

namespace {

enum class Mode : int32_t { Off = 0, On = 1, Auto = 5 };
KVRT_REGISTER_ENUM(Mode, "Fuzz.Mode", {{"Off", 0}, {"On", 1}, {"Auto", 5}});

template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::invalid_argument&) {  // Invariant::FormatError, bad hex, unknown enum name
  } catch (const std::overflow_error&) {    // Invariant::OverflowError
  }
}

void LoadEveryWay(const BaseDef& def, const std::string& column, const std::string& cell) {
  Guarded([&] { (void)def.LoadInt(column); });
  Guarded([&] { (void)def.LoadFloat(column); });
  Guarded([&] { (void)def.LoadLong(column); });
  Guarded([&] { (void)def.LoadBool(column); });
  Guarded([&] { (void)def.LoadColor(column); });
  Guarded([&] { (void)def.LoadEnum<Mode>(column); });
  (void)def.LoadVector2(column);
  (void)def.LoadVector3(column);
  (void)def.LoadColorRefList(column);
  (void)def.LoadTupleListInt(column);
  (void)def.LoadTupleListString(column);
  const auto list = def.LoadStringList(column, '|', true);
  FUZZ_CHECK(list.has_value());
  const int64_t ticks = def.LoadDate(column);
  FUZZ_CHECK(ticks >= 0 && ticks <= DateTime::MaxTicks);
  if (const auto read = ChartCells::ReadDateTicks(cell)) FUZZ_CHECK(*read == ticks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const std::string headerLine(in.Until('\n'));
  const std::string line(in.Until('\n'));

  std::vector<std::string> tokens, again;
  ChartRows::Tokenize(line, tokens);
  ChartRows::Tokenize(line, again);
  FUZZ_CHECK(tokens == again);
  size_t commas = 0;
  for (const char c : line) commas += c == ',';
  FUZZ_CHECK(tokens.size() <= commas + 1);
  for (const std::string& t : tokens) FUZZ_CHECK(TextUtf16::ToUtf8(TextUtf16::ToUtf16(t)) == t);

  const std::vector<std::string> header = ChartCells::SplitKeep(headerLine, ',');
  BaseDef def;
  try {
    def.headerNameToDataDict = ChartRows::BuildRowMap(header, tokens);
    FUZZ_CHECK(def.headerNameToDataDict.size() == header.size());
  } catch (const std::out_of_range&) {
    FUZZ_CHECK(tokens.size() < header.size());
  } catch (const std::invalid_argument&) {
  }
  def.LoadEntry();
  FUZZ_CHECK(def.defID == TextUtf16::ToLowerInvariant(def.defID));
  for (const auto& [column, cell] : def.headerNameToDataDict) LoadEveryWay(def, column, cell);
  return 0;
}
