// Bytes into the game-server client's receive path, cut into reads at boundaries the input
// chooses (first byte: the read length pattern): the events must be the same as when the whole
// stream arrives in one read. XML, '%' and JSON messages of any shape never crash it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "net/connection/SmartFoxClient.h"

namespace {

using SmartFoxClientAPI::SmartFoxClient;
using SmartFoxClientAPI::XtMsgType;

// Feeds `bytes` in reads of the given lengths (cycled) and returns the delivered events.
std::vector<std::string> Events(const std::string& bytes, const std::vector<size_t>& reads) {
  SmartFoxClient client;
  std::vector<std::string> events;
  client.runInQueueMode = true;
  client.connected = true;
  client.onExtensionResponse.push_back([&](const std::string& data, XtMsgType type) {
    events.push_back(std::to_string(static_cast<int>(type)) + ":" + data);
  });
  client.onConnection.push_back([&](bool ok, const std::string& e) { events.push_back("conn" + std::to_string(ok) + e); });
  client.onConnectionLost.push_back([&] { events.push_back("lost"); });
  client.onLogin.push_back([&](bool ok, const std::string& n, const std::string& e) {
    events.push_back("login" + std::to_string(ok) + n + "|" + e);
  });
  client.onRandomKey.push_back([&](const std::string& k) { events.push_back("key" + k); });
  client.onLogout.push_back([&] { events.push_back("logout"); });
  size_t at = 0;
  for (size_t i = 0; at < bytes.size() && client.connected; ++i) {
    const size_t n = std::min(reads[i % reads.size()], bytes.size() - at);
    client.OnBytes(bytes.data() + at, n);
    at += n;
  }
  client.ProcessEventQueue();
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  if (size < 1) return 0;
  SmartFoxClient::SetMaxPendingBytes(size_t{1} << 24);  // above any input: the cap is no boundary
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<size_t> reads = {size_t{1} + (data[0] & 7u), size_t{1} + (data[0] >> 3u)};
  const std::vector<std::string> whole = Events(bytes, {bytes.size() + 1});
  FUZZ_CHECK(Events(bytes, reads) == whole);
  return 0;
}
