#include "net/requests/RoomXtHandler.h"

#include "net/connection/NetworkManager.h"

void RoomXtHandler::RequestWishingWellStatus() { NetworkManager::MakeRequest("wp", {}, true, false, true, false); }
