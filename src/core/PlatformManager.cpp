/*
 * Adds resolution checking after the base set-up and allows frame rate control only without
 * touches.
 */
#include "core/PlatformManager.h"

#include "engine/Input.h"

bool PlatformManager::AllowFrameRateControlMode() { return Engine::Input::touchCount() == 0; }

void PlatformManager::Init() {
  CorePlatformManager::Init();
  ResolutionChecker::Init();
}
