// Block-model service answers into BlockData::Parse. Mode byte 0: the rest is the answer text;
// otherwise the rest is a version-2 byte stream sent as Base64 under a six-field header. Parse
// never raises; a build read holds at most MaxBlocks blocks, version-2 blocks lie inside their
// grid and have a shape, and a version-1 build's export starts with its name.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "model/MasterBlockItemInfo.h"
#include "util/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  using BlockData = MasterBlockItemInfo::BlockData;
  BlockData::MaxBlocks = 4096;
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string rest(in.Rest());
  const bool binary = mode != 0;
  const std::string answer = binary ? "b%1%2%" + std::to_string(mode) + "%2%" + Base64::Encode(rest) : rest;
  const auto build = BlockData::Parse(answer);
  if (!build || !build->blocks) return 0;
  FUZZ_CHECK(static_cast<int64_t>(build->blocks->size()) <= BlockData::MaxBlocks);
  if (binary) {
    FUZZ_CHECK(build->flags == mode);
    for (const auto& block : *build->blocks) {
      FUZZ_CHECK(block.id > 0 && block.id < 256);
      FUZZ_CHECK(block.pos.x >= 0 && block.pos.x < build->maxX + 2);
      FUZZ_CHECK(block.pos.y >= 0 && block.pos.y < build->maxY + 2);
      FUZZ_CHECK(block.pos.z >= 0);
    }
    return 0;
  }
  // The export writes the block encoding the global settings name (none here: the header only)
  // or fails with an out-of-range error for a block outside the builder's grid.
  try {
    const std::string text = build->ToCsv();
    FUZZ_CHECK(text.rfind(build->name + '%', 0) == 0);
  } catch (const std::out_of_range&) {
  }
  return 0;
}
