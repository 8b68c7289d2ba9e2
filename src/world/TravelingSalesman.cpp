/*
 * Resolves the trader's def from the chart once at start, so that both id getters can answer from
 * the held pointer; until then, or when nothing is found, they return empty strings.
 */
#include "world/TravelingSalesman.h"

#include "data/catalogue/WorldFeatureDefs.h"
#include "data/charts/TravelingSalesmanChartData.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable TravelingSalesman::MakeMemberTable() {
  return Engine::MemberTableBuilder<TravelingSalesman>("TravelingSalesman")
      .Field("travelingSalesmanDefID", &TravelingSalesman::travelingSalesmanDefID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TravelingSalesman);

std::string TravelingSalesman::DefID() const { return travelingSalesmanDef ? travelingSalesmanDef->defID : std::string(); }

std::string TravelingSalesman::NpcDefID() const {
  return travelingSalesmanDef ? travelingSalesmanDef->npcRef : std::string();
}

void TravelingSalesman::Start() {
  // Without the chart the def stays unset, yet isSetup still becomes true, so isSetup alone does
  // not mean that a def was found.
  if (TravelingSalesmanChartData::HasInstance())
    travelingSalesmanDef = TravelingSalesmanChartData::GetDefWithDefID(travelingSalesmanDefID, false);
  travelingSalesmanObject = gameObject();
  isSetup = true;
}
