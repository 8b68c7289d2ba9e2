// Feature texts from outside: a selector byte, then text. The maze's tier lists and min-max
// texts, the word game's blank count (PCRE2 under its match limits), and one row loaded by a
// feature def class (header line, data line) followed by its accessors. Properties: a top tier
// is 0 or the value of one of the list's items; a parsed min-max text reads back the same from
// its decimal form and fails only with the documented errors; the blank count lies between the
// ASCII blanks a plain scan finds and the number of '{', or is -1 for the empty text.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/ChartCells.h"
#include "data/ChartRows.h"
#include "data/features/BookDefs.h"
#include "data/features/FeedbackDefs.h"
#include "data/features/MiniGameDefs.h"
#include "data/features/NPCDefs.h"
#include "data/features/SocialEventDefs.h"
#include "data/features/WordGameDefs.h"
#include "util/InvariantNumber.h"

namespace {

bool IsItemValue(std::string_view tiers, int32_t value) {
  size_t start = 0;
  while (start <= tiers.size()) {
    const size_t comma = tiers.find(',', start);
    const std::string_view item = tiers.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const size_t equals = item.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view rest = item.substr(equals + 1);
      int32_t parsed = 0;
      if (Invariant::TryParseInt32(rest.substr(0, rest.find('=')), parsed) && parsed == value) return true;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return false;
}

void CheckTiers(std::string_view text) {
  const int32_t top = MazeDef::GetTopTier(text);
  FUZZ_CHECK(top == 0 || IsItemValue(text, top));
}

void CheckMinMax(std::string_view text) {
  int32_t lo = 0, hi = 0;
  try {
    MazeDef::ParseMinMax(text, lo, hi);
  } catch (const Invariant::FormatError&) {
    return;
  } catch (const Invariant::OverflowError&) {
    return;
  } catch (const std::out_of_range&) {
    return;
  }
  int32_t lo2 = 0, hi2 = 0;
  MazeDef::ParseMinMax(Invariant::ToString(lo) + "," + Invariant::ToString(hi), lo2, hi2);
  FUZZ_CHECK(lo2 == lo && hi2 == hi);
}

// Non-overlapping "{digits}" with ASCII digits only.
int32_t AsciiBlanks(std::string_view text) {
  int32_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > i + 1 && j < text.size() && text[j] == '}') {
      ++count;
      i = j;
    }
  }
  return count;
}

void CheckSlots(std::string_view text) {
  const int32_t slots = MadLibsStoryDef::CountSlots(text);
  if (text.empty()) {
    FUZZ_CHECK(slots == -1);
    return;
  }
  if (slots == -1) return;  // stopped at the match limits (logged)
  int32_t braces = 0;
  for (char c : text) braces += c == '{';
  FUZZ_CHECK(slots >= AsciiBlanks(text) && slots <= braces);
}

std::shared_ptr<BaseDef> MakeFeatureDef(uint8_t selector) {
  switch (selector % 8) {
    case 0: return std::make_shared<MazeDef>();
    case 1: return std::make_shared<MiniGameDef>();
    case 2: return std::make_shared<MadLibsStoryDef>();
    case 3: return std::make_shared<MadLibsWordOptionDef>();
    case 4: return std::make_shared<VelmoraJournalDef>();
    case 5: return std::make_shared<NPCDef>();
    case 6: return std::make_shared<FeedbackPollDef>();
    default: return std::make_shared<TreasureHuntDef>();
  }
}

void Exercise(BaseDef& def) {
  if (auto* maze = dynamic_cast<MazeDef*>(&def)) {
    (void)maze->GetMaxObjectives();
    (void)maze->GetMaxChests();
  } else if (auto* game = dynamic_cast<MiniGameDef*>(&def)) {
    (void)game->GetLogicString("whatsNewVJ");
    (void)game->GetLogicString("rounds");
    (void)game->HasTutorial();
  } else if (auto* page = dynamic_cast<VelmoraJournalDef*>(&def)) {
    FUZZ_CHECK(page->DateRemove() == 0 || page->DateRemove() >= TimeSpan::TicksPerDay || page->DateRemove() < 0);
  } else if (auto* poll = dynamic_cast<FeedbackPollDef*>(&def)) {
    (void)poll->IsActive();
  } else if (auto* hunt = dynamic_cast<TreasureHuntDef*>(&def)) {
    (void)hunt->IsAvailable();
  }
}

void LoadRow(uint8_t selector, FuzzInput& in) {
  const std::string headerLine(in.Until('\n'));
  const std::string line(in.Until('\n'));
  std::vector<std::string> tokens;
  ChartRows::Tokenize(line, tokens);
  std::shared_ptr<BaseDef> def = MakeFeatureDef(selector);
  try {
    def->headerNameToDataDict = ChartRows::BuildRowMap(ChartCells::SplitKeep(headerLine, ','), tokens);
  } catch (const std::out_of_range&) {
    return;
  } catch (const std::invalid_argument&) {
    return;
  }
  // A load ends only with the loaders' documented errors: number format and overflow, and the
  // maze's min-max text without a second part.
  try {
    def->LoadEntry();
  } catch (const Invariant::FormatError&) {
  } catch (const Invariant::OverflowError&) {
  } catch (const std::out_of_range&) {
    FUZZ_CHECK(dynamic_cast<MazeDef*>(def.get()) != nullptr);
  }
  Exercise(*def);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const uint8_t selector = in.Byte();
  switch (selector % 4) {
    case 0: CheckTiers(in.Rest()); break;
    case 1: CheckMinMax(in.Rest()); break;
    case 2: CheckSlots(in.Rest()); break;
    default: LoadRow(static_cast<uint8_t>(selector / 4), in); break;
  }
  return 0;
}
