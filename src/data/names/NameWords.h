#pragma once
// Word look-ups shared by the name generators: word lists of the list chart and the male and
// female forms of localisation defs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NameWords {

// The list def's entries; none when the def is missing.
std::optional<std::vector<std::string>> List(std::string_view listDefId);
// One entry, drawn uniformly from the names' own unseeded generator (never the engine's shared
// one); "" for a missing or empty list. Main thread only.
std::string RandomEntry(const std::optional<std::vector<std::string>>& list);
// The word's form; none when the def is missing.
std::optional<std::string> Form(std::string_view wordDefId, bool female);
bool IsFemale(std::string_view wordDefId);
// French, Portuguese or Spanish.
bool IsLanguageReversed();

}  // namespace NameWords
