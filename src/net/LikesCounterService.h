#pragma once
// Likes: the content hash of a creation (lower-case hexadecimal MD5 of its bytes) and the request
// registering a picture for likes ("lmh": owner user name, inventory id, content hash; world
// extension, restarting the keep-alive, unsigned; the answer is CreateNewLikeMasterpieceHashIdMessage).
#include <cstdint>
#include <span>
#include <string>

class LikesCounterService {
 public:
  static std::string GetHash(std::span<const uint8_t> bytes);
};

class LikesCounterXtHandler {
 public:
  static void CreateNewMasterpieceHashId(const std::string& ownerUserName, int32_t invId, const std::string& hash);
};
