#pragma once
// The pack enumerations, as the wire writes them in decimal.
#include <cstdint>

enum class PackAlpha : int32_t { ANY = -1, ULMORA = 0, HALWICK = 1, MORWICK = 2, CAVREL = 3, ZENTARI = 4, TUFFLE = 5 };
enum class PackRole : int32_t { MEMBER = 0, LEADER = 1, OWNER = 2 };
enum class PackNameStatus : int32_t { MODERATED = 0, NEEDS_MODERATION = 1, NEEDS_NEW_NAME = 2 };
