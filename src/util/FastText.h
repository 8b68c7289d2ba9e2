#pragma once
#include <string>
#include <string_view>

// The culture-invariant lower-case form of `text` (simple Unicode case mapping), remembered per
// input text for the rest of the run (CoreSharedUtils::FastToLower). The reference stays valid
// for the run.
const std::string& FastToLower(std::string_view text);
