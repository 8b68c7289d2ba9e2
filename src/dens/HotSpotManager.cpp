#include "dens/HotSpotManager.h"

#include "net/replies/den/DenFurnishingMessages.h"

void HotSpotManager::OnHotSpotState_External(DenHotspotStateMessage& message) { locationStates = message.States; }
