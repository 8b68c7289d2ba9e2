#pragma once
// Likes: the content hash of a creation (lower-case hexadecimal MD5 of its bytes). The game-server
// likes requests are LikesCounterXtHandler's.
#include <cstdint>
#include <span>
#include <string>

#include "net/requests/LikesCounterXtHandler.h"

class LikesCounterService {
 public:
  static std::string GetHash(std::span<const uint8_t> bytes);
};
