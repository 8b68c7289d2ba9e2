#pragma once
// The pack helpers of the pack windows, least form: the crests asked to be drawn, as
// "<pack id> <texture|raw image|none>" in call order.
#include <string>
#include <vector>

#include "engine/CanvasGraphic.h"
#include "engine/WidgetKit.h"
#include "social/PackInfo.h"

class PackUtils {
 public:
  static void SetPackCrest(const PackInfo& pack, Engine::UITexture* texture, Engine::RawImage* rawImage) {
    crestsDrawn.push_back(std::to_string(pack.packId) + (texture ? " texture" : rawImage ? " raw image" : " none"));
  }
  inline static std::vector<std::string> crestsDrawn;
};
