// Any text as a JSON message of the game server: the network manager's check and the connection
// manager's log-in step read it, log what they refuse and never crash. The same bytes are also an
// answer of the log-in road's web services: the first byte picks the status (one of the
// meaningful ones, or a wild one), the rest is the body. Each reader gives exactly one of the
// outcomes its road knows, and its outcome follows from the status as the road says.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"

namespace {

constexpr int32_t kStatuses[] = {-1, 200, 401, 404, 412, 422, 500, 503};

bool KnownStatus(LoginStatus status) {
  switch (status) {
    case LoginStatus::Success:
    case LoginStatus::Error_CredentialsInvalid:
    case LoginStatus::Error_Connection:
    case LoginStatus::Error_Suspended:
    case LoginStatus::Error_ServerMaintenance:
    case LoginStatus::Error_Banned:
    case LoginStatus::Error_AccountDisabled:
    case LoginStatus::Error_ServerNotFound:
    case LoginStatus::Error_TokenExpired:
    case LoginStatus::Error_Unknown: return true;
    default: return false;
  }
}

void CheckAuthentication(int32_t code, const std::string& body) {
  using Kind = NetworkManager::AuthAnswer::Kind;
  const auto read = NetworkManager::ReadAuthenticationAnswer(code, body);
  if (!KnownStatus(read.status) || read.status == LoginStatus::Success) std::abort();
  if (read.kind == Kind::TwoFactor && code != 422) std::abort();
  if (read.kind == Kind::Tokens && code != 200) std::abort();
  if (read.kind == Kind::Backoff && code != 503) std::abort();
  if (read.kind != Kind::Tokens && !(read.authToken.empty() && read.refreshToken.empty())) std::abort();
  if (read.kind == Kind::Post && code == 401 && read.status == LoginStatus::Error_ServerMaintenance) std::abort();
  if (read.kind == Kind::Post && code != 401 && code != 200 && code != 503 && code != 422 &&
      read.status != LoginStatus::Error_Unknown && read.status != LoginStatus::Error_ServerNotFound)
    std::abort();
}

void CheckSessionData(int32_t code, const std::string& body) {
  using Kind = NetworkManager::SessionAnswer::Kind;
  const auto read = NetworkManager::ReadSessionDataAnswer(code, body);
  if (code != 200 && read.kind != Kind::Failure) std::abort();
  if (read.kind == Kind::Success && (read.host.empty() || read.host == "NONE_AVAIL")) std::abort();
}

void CheckCreateAccount(int32_t code, const std::string& body) {
  const auto read = NetworkManager::ReadCreateAccountAnswer(code, body);
  if (!KnownStatus(read.status)) std::abort();
  if (read.status == LoginStatus::Success && code != 200) std::abort();
  if (code == -1 && read.status != LoginStatus::Error_Connection) std::abort();
  if (code == 412 && read.status != LoginStatus::Error_ServerMaintenance) std::abort();
}

void CheckRefresh(int32_t code, const std::string& body) {
  if (NetworkManager::ReadRefreshAnswer(code, body) && code != 200) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  SharedFuzzRuntime("kvrt-fuzz-login-json-XXXXXX");
  static RealServerManager manager;
  const std::string text(reinterpret_cast<const char*>(data), size);
  NetworkManager::OnJsonMsgReceived(text);
  manager.ProcessLoginEvent(text);
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  const int32_t code = pick < 8 * 16 ? kStatuses[pick % 8] : static_cast<int32_t>(pick) * 3 - 500;
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckAuthentication(code, body);
  CheckSessionData(code, body);
  CheckCreateAccount(code, body);
  CheckRefresh(code, body);
  return 0;
}
