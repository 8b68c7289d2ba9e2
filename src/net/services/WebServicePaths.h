#pragma once
// Shared pieces of the game's web services: the service bases of the current server environment,
// a path piece escaped for one URL segment, and the JSON reading every service does.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

struct KVRTServerEnvironment;

namespace WebServicePaths {

// The network manager's environment; none without a manager or an environment.
const KVRTServerEnvironment* Environment();
// Every byte but letters, digits, '-', '_' and '~' as "%XX" ('.' too, so that no piece reads as a
// dot segment and "/" never splits one).
std::string EscapePiece(std::string_view piece);
// The body as a JSON object; none (logged with the service's name, never the body) when it is no
// JSON object.
std::optional<nlohmann::json> ParseObject(std::string_view service, const std::string& body);

}  // namespace WebServicePaths
