#include "net/services/WebServicePaths.h"

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "net/connection/NetworkManager.h"

namespace WebServicePaths {

const KVRTServerEnvironment* Environment() {
  const NetworkManager* network = NetworkManager::instance();
  return network ? network->ServerEnvironment() : nullptr;
}

std::string EscapePiece(std::string_view piece) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(piece.size());
  for (const char c : piece) {
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                       b == '_' || b == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::optional<nlohmann::json> ParseObject(std::string_view service, const std::string& body) {
  nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Dbg::LogError(std::string(service) + ": the answer is no JSON object; ignored");
    return std::nullopt;
  }
  return json;
}

}  // namespace WebServicePaths
