/*
 * Holds what the service clients share: finding the current environment, escaping a uuid for a
 * path, and accepting only a JSON object as an answer.
 */
#include "net/services/WebServicePaths.h"

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "engine/WebRequest.h"
#include "net/connection/NetworkManager.h"

namespace WebServicePaths {

const KVRTServerEnvironment* Environment() {
  const NetworkManager* network = NetworkManager::instance();
  return network ? network->ServerEnvironment() : nullptr;
}

std::string EscapePiece(std::string_view piece) {
  const std::string escaped = Engine::WebRequest::EscapeURL(piece);
  std::string out;
  out.reserve(escaped.size());
  for (const char c : escaped) {
    // Replaced after the general escaping, since a "%2E" put in earlier would have its percent
    // sign escaped again. A piece ".." becomes "%2E%2E".
    if (c == '.') out += "%2E";
    else out += c;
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
