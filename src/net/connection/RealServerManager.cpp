#include "net/connection/RealServerManager.h"

#include <exception>
#include <utility>

#include "core/logging/Dbg.h"
#include "net/connection/NetworkManager.h"

void RealServerManager::DeliverReply(std::shared_ptr<const std::vector<std::string>> fields) {
  const std::string code = fields && !fields->empty() ? fields->front() : std::string();
  try {
    NetworkManager::OnStrMessageReceived(std::move(fields));
  } catch (const std::exception& e) {
    Dbg::LogError("Reply " + code + " failed: " + e.what());
  }
}
