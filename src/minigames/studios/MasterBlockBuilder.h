#pragma once
// The block builder, least form: its grid's half edge, its colour palette and the export of a
// build as the block-model service's answer text. The builder itself comes with the studios.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"

#include "model/MasterBlockItemInfo.h"

class MasterBlockBuilder {
 public:
  // Half the grid edge; version-1 blocks are stored relative to the grid's centre.
  inline static int32_t HalfMasterblockSize = 16;
  // The palette; an index past its end is opaque white.
  static Engine::Color32 GetColorFromIndex(int32_t index);
  static void SetPalette(std::vector<Engine::Color32> palette) { palette_ = std::move(palette); }
  // name%rotation x%rotation y%flags%1%blocks, the blocks in the version-1 text form.
  static std::string Export(const MasterBlockItemInfo::BlockData& data);

 private:
  inline static std::vector<Engine::Color32> palette_;
};
