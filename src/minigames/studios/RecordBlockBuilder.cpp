/*
 * Forwards the block size, colour and export calls declared for the model to MasterBlockBuilder,
 * so both give the same results.
 */
#include "model/RecordBlockBuilder.h"

#include "minigames/studios/MasterBlockBuilder.h"
#include "model/MasterBlockItemInfo.h"

int32_t RecordBlockBuilder::HalfMasterblockSize() { return MasterBlockBuilder::HalfMasterblockSize(); }

Engine::Color32 RecordBlockBuilder::GetColorFromIndex(int32_t index) { return MasterBlockBuilder::GetColorFromIndex(index); }

std::string RecordBlockBuilder::Export(const MasterBlockItemInfoBlockData& data) { return MasterBlockBuilder::Export(data); }
