/*
 * Looks up palette colours and writes a build as one line of text: a header split by '%', then
 * blocks split by ';'.
 */
#include "minigames/studios/MasterBlockBuilder.h"

#include <cstdio>

#include "model/MasterBlockItemInfo.h"
#include "util/InvariantNumber.h"

Engine::Color32 MasterBlockBuilder::GetColorFromIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= palette_.size()) return {255, 255, 255, 255};
  return palette_[static_cast<size_t>(index)];
}

std::string MasterBlockBuilder::Export(const MasterBlockItemInfo::BlockData& data) {
  std::string text = data.name;
  for (const int32_t v : {data.rotation.x, data.rotation.y, static_cast<int32_t>(data.flags), 1}) {
    text += '%';
    text += Invariant::ToString(v);
  }
  text += '%';
  const int32_t h = HalfMasterblockSize;
  bool first = true;
  // A build without a block list still ends in the '%' that opens the block part.
  if (!data.blocks) return text;
  for (const auto& block : *data.blocks) {
    if (!first) text += ';';
    first = false;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", block.color.r, block.color.g, block.color.b, block.color.a);
    // Only x and z are centred; y counts from the floor. With a half edge of 16, block 5 at (16,
    // 3, 20) in opaque red gives "5,0,3,4,FF0000FF".
    text += Invariant::ToString(block.id) + ',' + Invariant::ToString(block.pos.x - h) + ',' +
            Invariant::ToString(block.pos.y) + ',' + Invariant::ToString(block.pos.z - h) + ',' + hex;
  }
  return text;
}
