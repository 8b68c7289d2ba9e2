#pragma once
// The run settings the effect tests share: the layers their objects and rays are put on, with the
// layer look-up's cache cleared for the new runtime.
#include "engine/Runtime.h"
#include "util/GetLayer.h"

inline Engine::RuntimeOptions EffectTestLayers() {
  GetLayer::ResetCache();
  Engine::RuntimeOptions options;
  options.settings["layer.5"] = "UI";
  options.settings["layer.8"] = "Player";
  options.settings["layer.9"] = "UI3D";
  options.settings["layer.10"] = "TouchCollision";
  return options;
}
