#pragma once
// The look record of one avatar: read from server data, found, made locally (default, random,
// empty, non-player characters), reset to a def's default look, cloned and copied, and written
// to and read from the compact look text.
//
// Locally made records take temporary inventory ids from -100000 down; non-player characters
// are known users with server ids from -5000 down. Records read from a look carry id -999.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ActorInfo.h"

class NPCDef;
class UserInfo;

// What a saved account keeps of an avatar's look; also read from eight consecutive reply fields
// after a def id: name, body colours 1 and 2, pattern colour, eye colour, pattern, eye, eyelashes
// (only "1" is true). The read leaves `cursor` behind them; std::out_of_range on a short reply.
struct AvatarAppearanceInfo {
  AvatarAppearanceInfo() = default;
  AvatarAppearanceInfo(std::string inDefId, const std::vector<std::string>& fields, size_t& cursor);

  std::string name;
  std::string defID;
  std::string colorBody1DefID, colorBody2DefID, colorPatternDefID, colorEyeDefID;
  std::string patternDefID, eyeDefID;
  bool hasEyelashes = false;
};

class AvatarInfo : public ActorInfo {
 public:
  AvatarInfo() = default;
  explicit AvatarInfo(int32_t inInvId) : ActorInfo(inInvId) {}
  // An empty record into which `copy` is copied.
  static std::shared_ptr<AvatarInfo> CopyOf(const ActorInfo& copy);

  // The actor copy, then the hunt, the name and the look through the target's setters.
  void CopyInto(ItemInfo& target) const override;
  // The compact look; "" when a required field is none or there are more than 255 accessories.
  std::string ToBase64String(const Accessories* forcedAccList) const override;
  // None (and a logged line) for a text that is no Base64, ends early or whose counts overrun.
  static std::shared_ptr<AvatarInfo> FromBase64String(const std::string& inString, bool hasItemUpgrades,
                                                      bool hasAttributes, bool hasCustomData, bool hasGummyFlavor,
                                                      bool hasSweetHeartFlavor, bool hasSelectedupgrade,
                                                      Accessories& outAccessories);

  // --- reading and finding ---
  static std::shared_ptr<AvatarInfo> FromServer(XtReader& reader);
  static std::shared_ptr<AvatarInfo> FromServer(const std::string& defId, XtReader& reader);
  static std::shared_ptr<AvatarInfo> GetByUserNameAndId(const std::string& userName, int32_t inAvatarId);
  static std::shared_ptr<AvatarInfo> CreateAvatar(const std::shared_ptr<UserInfo>& inUser, int32_t inInvId);

  // --- local records ---
  static std::shared_ptr<AvatarInfo> CreateDefault(const std::shared_ptr<AvatarDef>& inDef);
  static std::shared_ptr<AvatarInfo> CreateDefault(const std::string& inAvatarDefID);
  void DefaultLook(AvatarDef& inAvatarDef);
  static std::shared_ptr<AvatarInfo> CreateRandom();
  void SetRandomDef();
  void SetRandomLook();
  static std::shared_ptr<AvatarInfo> CreateEmptyAvatarInfo(const std::string& inLocalizedName);
  bool isDino() const { return DefIsDino(); }

  // --- non-player characters ---
  static std::shared_ptr<AvatarInfo> CreateEmptyNPC(const std::string& inLocalizedName);
  static std::shared_ptr<AvatarInfo> CreateNPC(const std::string& inName, const std::shared_ptr<AvatarDef>& inDef,
                                               const std::vector<std::string>& inAccessories);
  static std::shared_ptr<AvatarInfo> CreateNPC(const std::string& inName, const std::string& inAvatarDef,
                                               const NPCDef* inNPCDef);

  // A new record with a temporary id holding this look, accessories, flavours and selected
  // upgrade; not the name, owner or treasure hunt.
  std::shared_ptr<AvatarInfo> Clone() const;
  void SetAppearance(const AvatarAppearanceInfo& inInfo);

  std::optional<std::string> TreasureHuntID;
  bool IsOnTreasureHunt() const;
  bool IsCorrupted() const { return hasUpgrade("89900"); }

  // Counters (tests start a run afresh).
  static int32_t TakeTemporaryId() { return nextTemporaryId_--; }
  static int32_t TakeNpcUserId() { return nextNpcUserId_--; }
  static void ResetCounters() { nextTemporaryId_ = -100000; nextNpcUserId_ = -5000; }

 private:
  // The look, raising on metadata that does not read.
  std::string WriteLook(const Accessories* forcedAccList) const;
  // Makes the NPC's known user and links the record to it.
  static void AttachNpcOwner(const std::shared_ptr<AvatarInfo>& record, const std::string& name, int32_t userId);
  // Appends the accessory of that def with its first colour set; false when the def is unknown.
  bool WearNpcAccessory(const std::string& accessoryDefId);

  inline static int32_t nextTemporaryId_ = -100000;
  inline static int32_t nextNpcUserId_ = -5000;
};
