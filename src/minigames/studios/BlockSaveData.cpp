/*
 * Returns the kept text unchanged for data that came from text; otherwise exports it, logging an
 * out_of_range as empty text.
 */
#include "minigames/studios/BlockSaveData.h"

#include <stdexcept>

#include "core/logging/Dbg.h"
#include "minigames/studios/MasterBlockBuilder.h"

std::string BlockSaveData::ToCsv() const {
  if (fromText_) return csv_;
  try {
    return MasterBlockBuilder::Export(*this);
  } catch (const std::out_of_range& e) {
    Dbg::LogError(std::string("BlockSaveData.ToCsv - ") + e.what());
    return {};
  }
}
