// Any text as a JSON message of the game server: the network manager's check and the connection
// manager's log-in step read it, log what they refuse and never crash.
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "FuzzRuntime.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  SharedFuzzRuntime("kvrt-fuzz-login-json-XXXXXX");
  static RealServerManager manager;
  const std::string text(reinterpret_cast<const char*>(data), size);
  NetworkManager::OnJsonMsgReceived(text);
  manager.ProcessLoginEvent(text);
  return 0;
}
