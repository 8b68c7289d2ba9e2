#pragma once
#include <cstdint>

// A known user. For now only the local player's database id, which per-player keys use.
class UserInfo {
 public:
  // The local player's account.
  class Me {
   public:
    // Database user id of the logged-in player; 0 before log-in.
    inline static int32_t DbUserId = 0;
  };
};
