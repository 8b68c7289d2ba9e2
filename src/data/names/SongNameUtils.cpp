/*
 * Draws, joins and writes out song names of three word ids. Ids are drawn and handed over in list
 * order; only GetLocalizedName swaps the first two for reversed languages, so a combined id means
 * the same in every language. Barrels and random draws share word lists kept in a function-local
 * static.
 */
#include "data/names/SongNameUtils.h"

#include <array>

#include "data/charts/LocalizationChartData.h"
#include "data/names/NameWords.h"

namespace {

constexpr const char* kSongLists[] = {"71228", "71229", "71295"};

const std::optional<std::vector<std::string>>& SongList(size_t slot) {
  static std::array<std::optional<std::vector<std::string>>, 3> kept;
  auto& list = kept[slot];
  // Only a missing list is asked for again; one that is found but has no words counts as found and
  // is kept.
  if (!list) list = NameWords::List(kSongLists[slot]);
  return list;
}

}  // namespace

std::optional<std::vector<std::string>> SongNameUtils::GetNameDefListForBarrel(int barrel) {
  // Barrels count from 0 here and map straight to slots, with no swap for reversed languages.
  if (barrel < 0 || barrel > 2) return std::nullopt;
  return SongList(static_cast<size_t>(barrel));
}

std::string SongNameUtils::GenerateRandomName() {
  std::string id1, id2, id3;
  GenerateRandomName(id1, id2, id3);
  return GetLocalizedName(id1, id2, id3);
}

void SongNameUtils::GenerateRandomName(std::string& id1, std::string& id2, std::string& id3) {
  id1 = NameWords::RandomEntry(SongList(0));
  id2 = NameWords::RandomEntry(SongList(1));
  id3 = NameWords::RandomEntry(SongList(2));
}

std::string SongNameUtils::GetLocalizedName(std::string_view id1, std::string_view id2, std::string_view id3) {
  const bool reversed = IsCurrentLanguageReversed();
  const std::string_view leading = reversed ? id2 : id1;
  const std::string_view following = reversed ? id1 : id2;
  // Gender follows the word shown first, so it is read after the swap; a missing leading word
  // counts as not female.
  const bool female = NameWords::IsFemale(leading);
  std::string name = NameWords::Form(leading, false).value_or("");
  for (const std::string_view id : {following, id3}) {
    const std::optional<std::string> word = NameWords::Form(id, female);
    if (!word) continue;
    // The space goes in only after earlier text, so a name whose leading word is missing does not
    // start with one.
    if (!name.empty()) name += ' ';
    name += *word;
  }
  return name;
}

std::string SongNameUtils::getLocalizedNameFromCombinedDefId(std::string_view combined) {
  if (combined.empty()) return {};
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    // "71241/71240/71242" has slashes at 5 and 11, giving three parts. After the last slash the
    // count is npos, which takes the rest of the text.
    const size_t slash = combined.find('/', start);
    parts.push_back(combined.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.size() == 1) return LocalizationChartData::GetString(parts[0]);
  // With two parts the third id is empty and adds nothing; parts after the third are ignored.
  return GetLocalizedName(parts[0], parts[1], parts.size() > 2 ? parts[2] : std::string_view());
}

bool SongNameUtils::IsCurrentLanguageReversed() { return NameWords::IsLanguageReversed(); }
