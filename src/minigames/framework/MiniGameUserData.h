#pragma once
// The user-variable access every mini-game shares. A read gives the local copy (-1 without a
// local player, 0 when the player has no value); a write sends "zs" only for an id that names a
// user-variable def and leaves the local copy alone until the server's reply.
#include <cstdint>
#include <string>

namespace MiniGameUserData {

class Shared {
 public:
  static int32_t GetUserData(const std::string& varId);
  // The bit index is taken modulo 32.
  static bool GetUserDataBit(const std::string& varId, int32_t bit);
  static void SetUserData(const std::string& varId, int32_t number, bool flag);
  static int32_t GetPlayCount(const std::string& playCountVarId) { return GetUserData(playCountVarId); }
  static void IncrementPlayCount(const std::string& playCountVarId) { SetUserData(playCountVarId, 1, true); }
};

}  // namespace MiniGameUserData
