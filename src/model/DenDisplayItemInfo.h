#pragma once
// Den items that show one of the owner's avatars (behaviour MyAvatar) or pets (MyPetModel).
//
// The item string adds the shown inventory id (the local player's record of that id is shown).
// The den-state and use replies carry the shown-record block: the animal's def id (for pets,
// "0" shows nothing and ends the block), its item string and look, an accessory count and that
// many accessory def ids with item strings, then one integer that is ignored (pets always;
// avatars only outside a use reply). Use sends "diu" with the den item's id and the shown id.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/DenAccessoryInfo.h"

class AvatarInfo;
class ClothingInfo;
class PetInfo;

class MyAvatarItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& inReader) override;
  void ParseDenStateResponseData(XtReader& inData) override;
  // Shows the record (none clears) and tells the server.
  void Use(const std::shared_ptr<AvatarInfo>& inAvInfo);
  bool OnUsed(XtReader& inData) { return ParseAvatar(inData, true); }
  bool ParseAvatar(XtReader& inData, bool inFromOnUsed);

  int32_t AvatarInvId = 0;
  std::shared_ptr<::AvatarInfo> AvatarInfo;
  std::vector<std::shared_ptr<ClothingInfo>> Clothing;
};

class MyPetItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& inReader) override;
  void ParseDenStateResponseData(XtReader& inData) override;
  void Use(const std::shared_ptr<PetInfo>& inPetInfo);
  bool OnUsed(XtReader& inData) { return ParseAvatar(inData); }
  bool ParseAvatar(XtReader& inData);

  int32_t PetInvId = 0;
  std::shared_ptr<::PetInfo> PetInfo;
  std::vector<std::shared_ptr<ClothingInfo>> Clothing;
};
