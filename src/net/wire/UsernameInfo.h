#pragma once
// A user name with its moderation status, as replies carry it.
#include <cstdint>
#include <string>

enum class UserNameStatus : int32_t;

struct UsernameInfo {
  std::string userName;
  UserNameStatus status{-1};
};
