/*
 * Ties idle frame-rate control to touch and avatar movement, and starts the resolution checker
 * after the core manager's own start-up.
 */
#include "app/PlatformManager.h"

#include "actors/Avatar_Local.h"
#include "engine/Input.h"
#include "util/ResolutionChecker.h"

bool PlatformManager::AllowFrameRateControlMode() {
  Avatar_Local* avatar = Avatar_Local::instance();
  return Engine::Input::touchCount() == 0 && (avatar == nullptr || avatar->VelocityMagnitude() == 0);
}

void PlatformManager::Init() {
  CorePlatformManager::Init();
  ResolutionChecker::Init();
}
