#pragma once
// A block model as the block builder keeps it: its name, its turn in the viewer (x, y in
// degrees), the flags (bit 0 collision), and its blocks as model positions with one 32-bit colour
// each (same length and order). ToCsv is the builder's creation string of the model; a record
// made from a creation text answers that text as given. A position outside the builder's grid
// cannot be written: ToCsv then logs it and answers the empty text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"

class BlockSaveData {
 public:
  static constexpr uint8_t FLAG_COLLISION = 1;

  BlockSaveData() = default;
  explicit BlockSaveData(std::string csv) : csv_(std::move(csv)), fromText_(true) {}

  std::string ToCsv() const;

  std::string name;
  Engine::Vector2Int rotation;
  std::vector<Engine::Vector3Int> positions;
  std::vector<Engine::Color32> colors;
  uint8_t flags = 0;

 private:
  std::string csv_;
  bool fromText_ = false;
};
