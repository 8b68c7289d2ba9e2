#include "net/connection/ABTestManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "data/charts/ABTestChartData.h"
#include "data/charts/defines/ABTestDefDefines.h"
#include "net/NetWindows.h"

bool ABTestManager::EligibleForTest(const BaseDef& def) {
  if (def.defID == ABTestDefDefines::NEWONBOARDING) return NetWindows::NewFirstPlayerExperience();
  return std::any_of(availableTests_.begin(), availableTests_.end(),
                     [&](const std::shared_ptr<BaseDef>& test) { return test && test->defID == def.defID; });
}

bool ABTestManager::EligibleForTest(const std::string& defId) {
  const std::shared_ptr<ABTestDef> def =
      ABTestChartData::HasInstance() ? ABTestChartData::GetDefWithDefID(defId, false) : nullptr;
  if (!def) {
    Dbg::LogError("Invalid defId on AB Test Eligibility check! DefID: " + defId);
    return false;
  }
  return EligibleForTest(*def);
}
