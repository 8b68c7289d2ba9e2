#pragma once
// What the block-model record asks of the block builder above it, without the builder's class:
// the model edge, the palette and the creation string. The builder defines these
// (minigames/studios/RecordBlockBuilder.cpp).
#include <cstdint>
#include <string>

#include "engine/Color.h"

struct MasterBlockItemInfoBlockData;

struct RecordBlockBuilder {
  static int32_t HalfMasterblockSize();
  static Engine::Color32 GetColorFromIndex(int32_t index);
  static std::string Export(const MasterBlockItemInfoBlockData& data);
};
