/*
 * Reads the device model from the engine on first use and keeps it in one function-local string
 * until a reset.
 */
#include "util/core/CorePlatformUtils.h"

#include "engine/Application.h"

namespace {
std::string& CachedModel() {
  static std::string model;
  return model;
}
}  // namespace

const std::string& CorePlatformUtils::ModelName() {
  std::string& model = CachedModel();
  if (model.empty()) model = Engine::SystemInfo::deviceModel();
  return model;
}

void CorePlatformUtils::ResetStatics() { CachedModel().clear(); }
