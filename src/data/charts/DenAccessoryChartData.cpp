/*
 * Takes the DNA vials from the player records, not from this chart's table.
 */
#include "data/charts/DenAccessoryChartData.h"

#include "data/PlayerRecordsSeam.h"

std::vector<std::shared_ptr<DenAccessoryInfo>> DenAccessoryChartData::GetDNAList() {
  return PlayerRecordsSeam::DNAVials();
}
