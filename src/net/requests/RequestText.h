#pragma once
// Player text bound for a request. The server splits requests at '%', so a '%' inside a text
// would shift every field after it: free text drops it, names and search texts are refused.
// Refusals are logged without the text.
#include <string>
#include <string_view>

namespace RequestText {

// The text with every '%' removed.
std::string WithoutPercent(std::string_view text);
// True (and an error logged naming the command and the field) when the text holds a '%'.
bool RefusedForPercent(std::string_view cmd, std::string_view field, std::string_view text);

}  // namespace RequestText
