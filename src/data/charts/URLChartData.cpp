/*
 * Resolves a def id to an address, asking for the server tier anew on each call.
 */
#include "data/charts/URLChartData.h"

#include "core/CoreGlobalSettingsManager.h"

std::string URLChartData::GetUrlForCurrTierWithDefID(std::string_view inDefID) {
  auto def = GetDefWithDefID(inDefID, true);
  if (!def) return "";
  switch (CoreGlobalSettingsManager::ServerTier()) {
    case ServerTier::STAGE: return def->stage;
    case ServerTier::PROD: return def->prod;
    default: return def->dev;
  }
}
