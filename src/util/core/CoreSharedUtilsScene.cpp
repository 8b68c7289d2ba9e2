// CoreSharedUtils: scene clean-up, activation and the UI root height.
#include "core/routines/GCR.h"
#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// Handle of the one loop that serves ClearAssets; it is started on demand and replaced by an empty
// handle when the statics are reset.
Engine::Coroutine gClearAssetsLoop;
// Requests are flags rather than a queue, so several calls made before the loop's next pass lead
// to a single unload.
bool gClearAssets = false;
bool gGarbageCollect = false;
// -1 stands for not looked up yet.
int32_t gRootResolution = -1;

Engine::Routine ClearAssetsCoroutine() {
  while (true) {
    if (gClearAssets) {
      Engine::Resources::UnloadUnusedAssets();
      gClearAssets = false;
    }
    // Collection follows the unload within a pass when both are requested.
    if (gGarbageCollect) {
      Engine::GC::Collect();
      gGarbageCollect = false;
    }
    co_yield nullptr;
  }
}

}  // namespace

void CoreSharedUtils::ClearAssets(bool garbageCollect, bool useGlobalRunner) {
  if (!useGlobalRunner) {
    Engine::Resources::UnloadUnusedAssets();
    if (garbageCollect) Engine::GC::Collect();
    return;
  }
  // A loop stopped with GCR's routines counts as none, so later requests still run.
  if (!gClearAssetsLoop.IsRunning()) {
    GCR* gcr = GCR::instance();
    // With no GCR to run the loop, the request is dropped and no flag is left raised.
    if (gcr == nullptr) return;
    gClearAssetsLoop = gcr->StartCoroutine(ClearAssetsCoroutine());
  }
  gClearAssets = true;
  if (garbageCollect) gGarbageCollect = true;
}

// Requests the loop has not served yet are dropped together with the handle.
void CoreSharedUtils::StopClearAssetsCoroutine() {
  if (!gClearAssetsLoop) return;
  gClearAssetsLoop = Engine::Coroutine();
  gClearAssets = false;
  gGarbageCollect = false;
}

void CoreSharedUtils::SetActive(Engine::GameObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

// A 1080 by 2340 screen looks up "RootManualHeight_Android_1080x2340", with the general setting as
// fallback. The answer is kept until ResetSceneStatics, so a change of screen size goes unnoticed
// before then.
int32_t CoreSharedUtils::rootResolution() {
  if (gRootResolution != -1) return gRootResolution;
  const int32_t fallback = GlobalChartData::GetIntWithDefID("28073", 0);
  const std::string name = "RootManualHeight_Android_" + Invariant::ToString(Engine::Screen::width()) + "x" +
                           Invariant::ToString(Engine::Screen::height());
  gRootResolution = GlobalChartData::GetIntWithDefName(name, fallback);
  return gRootResolution;
}

void CoreSharedUtils::ResetSceneStatics() {
  StopClearAssetsCoroutine();
  gRootResolution = -1;
}
