#include "content/CoreBundleManager.h"

#include <string>

#include "core/logging/Dbg.h"
#include "engine/Application.h"

SimplePlatform CoreBundleManager::GetSimplePlatformFromRunTime() {
  using Engine::RuntimePlatform;
  switch (Engine::Application::platform()) {
    case RuntimePlatform::OSXPlayer: return SimplePlatform::OSX;
    case RuntimePlatform::WindowsPlayer: return SimplePlatform::WIN32;
    case RuntimePlatform::IPhonePlayer: return SimplePlatform::iOS;
    case RuntimePlatform::Android: return SimplePlatform::Android;
    case RuntimePlatform::WebGLPlayer: return SimplePlatform::WEBGL;
    case RuntimePlatform::LinuxPlayer: break;
  }
  Dbg::LogError("Application.platform: LinuxPlayer not supported per case");
  return SimplePlatform::Unknown;
}
