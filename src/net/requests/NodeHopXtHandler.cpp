/*
 * Sends a single request without parameters; the command alone asks the question.
 */
#include "net/requests/NodeHopXtHandler.h"

#include "net/connection/NetworkManager.h"

void NodeHopXtHandler::RequestDrainNodeHop() { NetworkManager::MakeRequest("nd", {}, true, false, true, false); }
