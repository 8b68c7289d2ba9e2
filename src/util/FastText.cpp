#include "util/FastText.h"

#include "util/core/CoreSharedUtils.h"

// One cache for the whole program: the shared utilities' lower-case cache, with the runtime's
// invariant case mapping.
const std::string& FastToLower(std::string_view text) { return CoreSharedUtils::FastToLower(text); }
