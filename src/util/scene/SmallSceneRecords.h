#pragma once
// Small records that scene templates carry: the screenshot framing of an asset, an integer passed
// by reference, and the shader re-application hook, which has nothing to do here.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

struct ScreenshotInfo {
  std::string name;
  std::string assetPath;
  Engine::Vector3 rotation;
  Engine::Vector3 offset;
};

class ScreenshotData : public Engine::Behaviour {
  KVRT_TYPE(ScreenshotData, Engine::Behaviour, "ScreenshotData")

 public:
  ScreenshotInfo screenshotInfo;
};

class RefInt {
 public:
  explicit RefInt(int value) : i(value) {}
  int i;
};

class ReApplyShadersHack : public Engine::Behaviour {
  KVRT_TYPE(ReApplyShadersHack, Engine::Behaviour, "ReApplyShadersHack")

 public:
  static void ReApplyShaders() {}
};
