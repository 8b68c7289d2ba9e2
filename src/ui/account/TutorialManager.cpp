/*
 * Decides whether the new-player tutorial is offered and loads the world level once the progress
 * screen calls back.
 */
#include "ui/account/TutorialManager.h"

#include <string>

#include "core/CoreLoadingManager.h"
#include "core/routines/GCR.h"
#include "data/charts/DebugChartData.h"
#include "model/UserInfoMe.h"
#include "net/connection/ABTestManager.h"
#include "world/RoomManager.h"

namespace {

Engine::Routine TutorialLoadVelmora() {
  RoomManager::LoadLevel("1446");
  co_return;
}

}  // namespace

bool TutorialManager::ShouldPlayTutorial() {
  // All four conditions must hold, and the checks stop at the first that fails.
  return !UserInfo::Me::GetUserVarBit("20515", 6) && DebugChartData::GetBoolWithDefID("19567", true) &&
         !UserInfo::Me::HasCompletedTutorial() && !ABTestManager::EligibleForTest(std::string("55451"));
}

void TutorialManager::LoadScreenInfoVelmora() {
  CoreLoadingManager::ShowProgressScreen([] {
    // Without a global runner the level is not loaded.
    if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(TutorialLoadVelmora());
  });
}
