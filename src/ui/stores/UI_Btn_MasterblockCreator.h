#pragma once
// The "made by" buttons of player-made items, least form: `UI_Btn_MasterblockCreator` (a block
// model record, or a painting's owner name and record) and `UI_Btn_MusicSequenceCreator` (a
// composed song's record) keep the records they were set up with, in order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ManagedBehaviour.h"

class DenAudioItemInfo;
class MasterBlockItemInfo;
class MasterpieceItemInfo;

class UI_Btn_MasterblockCreator : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_MasterblockCreator, ManagedBehaviour, "UI_Btn_MasterblockCreator")

 public:
  UI_Btn_MasterblockCreator() = default;
  UI_Btn_MasterblockCreator(const UI_Btn_MasterblockCreator& other) = default;
  void Setup(std::shared_ptr<MasterBlockItemInfo> info) { blockModels.push_back(std::move(info)); }
  void Setup(const std::string& ownerUserName, std::shared_ptr<MasterpieceItemInfo> info) {
    paintingOwners.push_back(ownerUserName);
    paintings.push_back(std::move(info));
  }

  std::vector<std::shared_ptr<MasterBlockItemInfo>> blockModels;
  std::vector<std::string> paintingOwners;
  std::vector<std::shared_ptr<MasterpieceItemInfo>> paintings;
};

class UI_Btn_MusicSequenceCreator : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_MusicSequenceCreator, ManagedBehaviour, "UI_Btn_MusicSequenceCreator")

 public:
  UI_Btn_MusicSequenceCreator() = default;
  UI_Btn_MusicSequenceCreator(const UI_Btn_MusicSequenceCreator& other) = default;
  void Setup(std::shared_ptr<DenAudioItemInfo> info) { songs.push_back(std::move(info)); }

  std::vector<std::shared_ptr<DenAudioItemInfo>> songs;
};
