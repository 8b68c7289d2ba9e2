// Any text into the engine's JSON reader over a record with a field of every kind it reads, both
// fresh and over an object already holding values. Nothing may crash; a text that is not taken
// must leave the object as it was; whatever is taken must write out and read back to the same text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "engine/JsonUtility.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"

namespace {

enum class FuzzShade : int16_t { Plain = 0, Gold = 2 };

// An item holds a list of its own type, so input can nest "parts" to whatever depth the text
// gives, and reading and writing both have to follow it.
struct FuzzItem {
  KVRT_MEMBERS(FuzzItem)

 public:
  std::string name = "seed";
  uint16_t count = 1;
  std::vector<FuzzItem> parts;
};

Engine::MemberTable FuzzItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<FuzzItem>("Fuzz.Item")
      .Field("name", &FuzzItem::name)
      .Field("count", &FuzzItem::count)
      .Field("parts", &FuzzItem::parts)
      .Build();
}

// Most fields start at a non-zero value, so one that is wrongly reset shows up as a change in the
// written text.
struct FuzzRecord {
  KVRT_MEMBERS(FuzzRecord)

 public:
  bool b = true;
  int8_t i8 = -1;
  int32_t i32 = 7;
  int64_t i64 = -70;
  uint8_t u8 = 8;
  uint64_t u64 = 80;
  float f = 0.5f;
  double d = 0.25;
  std::string s = "text";
  FuzzShade e = FuzzShade::Gold;
  Engine::Vector2 v2{1, 2};
  Engine::Vector3 v3{1, 2, 3};
  Engine::Quaternion q{};
  FuzzItem item;
  std::vector<int32_t> ints{1, 2};
  std::vector<std::string> texts{"a"};
  std::vector<FuzzItem> items;
  std::vector<std::vector<float>> grid;
};

// A field added to the record needs a line here too, since the table holds just what is
// registered.
Engine::MemberTable FuzzRecord::MakeMemberTable() {
  return Engine::MemberTableBuilder<FuzzRecord>("Fuzz.Record")
      .Field("b", &FuzzRecord::b)
      .Field("i8", &FuzzRecord::i8)
      .Field("i32", &FuzzRecord::i32)
      .Field("i64", &FuzzRecord::i64)
      .Field("u8", &FuzzRecord::u8)
      .Field("u64", &FuzzRecord::u64)
      .Field("f", &FuzzRecord::f)
      .Field("d", &FuzzRecord::d)
      .Field("s", &FuzzRecord::s)
      .Field("e", &FuzzRecord::e)
      .Field("v2", &FuzzRecord::v2)
      .Field("v3", &FuzzRecord::v3)
      .Field("q", &FuzzRecord::q)
      .Field("item", &FuzzRecord::item)
      .Field("ints", &FuzzRecord::ints)
      .Field("texts", &FuzzRecord::texts)
      .Field("items", &FuzzRecord::items)
      .Field("grid", &FuzzRecord::grid)
      .Build();
}

// Compares written texts, not records, as the structs define no equality. The first text comes
// from an already parsed record, so the input's own spacing or key order plays no part.
void CheckRoundTrip(const FuzzRecord& record) {
  const std::string text = Engine::JsonUtility::ToJson(record);
  const std::optional<FuzzRecord> back = Engine::JsonUtility::FromJson<FuzzRecord>(text);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(Engine::JsonUtility::ToJson(*back) == text);
  // The output with the flag set may be longer than the default one, but never shorter.
  FUZZ_CHECK(Engine::JsonUtility::ToJson(*back, true).size() >= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression runs the call once per process, on the first input, and yields true for
  // the static.
  static const bool quiet = (Engine::Debug::SetDefaultSinkEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const std::optional<FuzzRecord> fresh = Engine::JsonUtility::FromJson<FuzzRecord>(text)) CheckRoundTrip(*fresh);

  FuzzRecord held;
  // Both lists are empty by default; one element in each makes the overwrite meet existing nested
  // values.
  held.items = {FuzzItem{}};
  held.grid = {{1.5f}};
  // Taken before the overwrite, which works on the object in place. Comparing with it after a
  // refusal catches a text that fails halfway with some fields already changed.
  const std::string before = Engine::JsonUtility::ToJson(held);
  if (Engine::JsonUtility::FromJsonOverwrite(text, held))
    CheckRoundTrip(held);
  else
    FUZZ_CHECK(Engine::JsonUtility::ToJson(held) == before);
  return 0;
}
