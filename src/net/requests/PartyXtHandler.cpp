/*
 * Sends the party join request, with an optional second parameter.
 */
#include "net/requests/PartyXtHandler.h"

#include <string>
#include <utility>

#include "net/connection/NetworkManager.h"

void PartyXtHandler::RequestJoin(std::string_view partyDefId, bool ignoreAvailability) {
  NetworkManager::Params params{std::string(partyDefId)};
  // Without the flag the parameter is left out altogether; no "0" is sent in its place.
  if (ignoreAvailability) params.emplace_back("1");
  NetworkManager::MakeRequest("sj", std::move(params), true, false, true, false);
}
