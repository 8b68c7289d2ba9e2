// Any JSON into the local account's log-in reply: it loads or fails with the key error, never
// anything else and never a crash. Input that is no JSON is skipped.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  const auto params = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (params.is_discarded()) return 0;
  // Every other reply starts from a clean registry.
  if (size % 2 == 0) UserInfo::Clear();
  try {
    UserInfo::Me::Load(params);
    FUZZ_CHECK(UserInfo::Me::User() != nullptr);
    FUZZ_CHECK(UserInfo::GetByUserName(UserInfo::Me::User()->userName()) != nullptr ||
               !UserInfo::Me::User()->userName().empty());
    (void)UserInfo::Me::NumLoginsThisMonth();
    (void)UserInfo::Me::CanTypeChat();
  } catch (const LoginReplyError& e) {
    FUZZ_CHECK(!e.key().empty());
  }
  UserInfo::Me::ParseAPILoginData(params);
  return 0;
}
