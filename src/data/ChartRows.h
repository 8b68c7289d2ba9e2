#pragma once
// Chart rows: the cell tokenizer, the row map a def loads from, and the scrambling of the
// `defId` and `data` columns.
//
// Line format of `data`: cells separated by ','. A '"' opens a quoted stretch and the next '"'
// closes it (both dropped; a ',' inside is an ordinary character; a stretch may sit anywhere
// inside a cell). A '`' stands for a literal '"', in or out of a stretch; there is no doubled
// quote escape. An empty line has no cells; a trailing ',' ends with an empty cell; a line that
// ends inside a stretch (or with an opening quote) loses its last cell.
//
// Scrambling (databases whose "DBSettings" row "encrypted" says so):
//   stored = Base64( UTF-8( XOR(UTF-16(plain), UTF-16(key)) ) )
// XOR works unit by unit: unit i of the text XOR unit (i mod key length) of the key; the result
// may hold U+0000, so every step keeps explicit lengths. Base64 is the standard alphabet with
// '=' padding; invalid UTF-8 after Base64 decodes to U+FFFD. `defId` is scrambled with the id
// key (setting "chartIdKey"), the header row's "-100" included; `data` with the data-key prefix
// (setting "chartDataKeyPrefix") followed by the row's plain def id ("-100" for the header).
// Keys are ASCII, so a surrogate stays a surrogate of the same kind and every text round-trips.
// The content script uses the same defaults; both sides must agree.
#include <string>
#include <string_view>
#include <vector>

#include "data/defs/ParsableDefBase.h"

class ChartRows {
 public:
  static constexpr std::string_view kHeaderDefId = "-100";
  static constexpr std::string_view kDefaultIdKey = "kV7#rQ";
  static constexpr std::string_view kDefaultDataKeyPrefix = "d9!X";

  // Splits one line into `tokens` (cleared first). Invalid UTF-8 in the line reads as U+FFFD.
  static void Tokenize(std::string_view line, std::vector<std::string>& tokens);

  // Header name i -> token i; tokens beyond the header are ignored. Fewer tokens than names
  // raise std::out_of_range, a repeated name std::invalid_argument.
  static ParsableDefBase::RowMap BuildRowMap(const std::vector<std::string>& headerNames,
                                             const std::vector<std::string>& tokens);

  // Tokenize then BuildRowMap; `tokens` is the chart's reusable scratch list, left empty.
  static ParsableDefBase::RowMap ParseRow(std::string_view line, const std::vector<std::string>& headerNames,
                                          std::vector<std::string>& tokens);

  // Hands a new def its row: stores the map, the chart name and the engine time, then calls
  // Load. An exception from Load is logged, then "Above exception occured when parsing line "
  // + line + " in chart " + chart name; the def stays usable with what it loaded.
  static void LoadParsedDef(ParsableDefBase& def, ParsableDefBase::RowMap row, std::string_view chartName,
                            std::string_view line);

  // The scrambling primitives. XorEncryptOrDecrypt with an empty key answers the text.
  static std::u16string XorEncryptOrDecrypt(std::u16string_view text, std::u16string_view key);
  static std::string XorEncrypt(bool inUseEncryption, std::string_view inText, std::string_view inKey);
  // Raises std::invalid_argument on text that is not Base64.
  static std::string XorDecrypt(bool inUseEncryption, std::string_view inBase64Text, std::string_view inKey);

  // The two keys, from the build settings (defaults above; an empty setting keeps the default).
  static std::string IdKey();
  static std::string DataKey(std::string_view plainDefId);

  // Column helpers over the keys. The Unscramble forms raise std::invalid_argument on bad Base64.
  static std::string ScrambleDefId(bool scrambled, std::string_view plainDefId);
  static std::string UnscrambleDefId(bool scrambled, std::string_view storedDefId);
  static std::string ScrambleData(bool scrambled, std::string_view plainData, std::string_view plainDefId);
  static std::string UnscrambleData(bool scrambled, std::string_view storedData, std::string_view plainDefId);
};
