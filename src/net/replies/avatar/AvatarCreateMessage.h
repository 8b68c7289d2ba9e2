#pragma once
// "ac": another player's avatar enters the room. Read in sequence from the sender slot: room id,
// user id, user name, name status, level, position x y z, heading, action def id, flying, name
// badge text, the avatar record (def id first), then the optional-field flags and the fields of
// the set bits in bit order (OptionalFlags). Building it updates the model: the user (found by
// name or created) gets its user id, level, badge, pets, pack, status, account type, name bar
// data and current avatar; the avatar (found by inventory id or created) gets the read look and
// its emotes and hosted duel game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "net/replies/XtMessage.h"
#include "model/PackCrestInfo.h"

class AvatarInfo;
class PetInfo;

// One status effect shown on an avatar, as "ac" carries it.
struct StatusEffectEntry {
  std::string defId;
  int32_t alpha = 0;
  int32_t durationSeconds = 0;
  std::string causeDefId;
  int32_t avatarInvId = 0;
};

class AvatarCreateMessage : public XtMessage {
  KVRT_TYPE(AvatarCreateMessage, XtMessage, "AvatarCreateMessage")

 public:
  enum OptionalFlags : int32_t {
    accountType = 1,
    nameBarData = 2,
    pet = 4,
    blendColor = 8,
    persistentEmote = 16,
    activeEmote = 32,
    hostPvpMinigameDefId = 64,
    customAdventure = 128,
    avatarEffects = 256,
    packCrestInfo = 512,
  };

  AvatarCreateMessage() = default;
  explicit AvatarCreateMessage(std::shared_ptr<const Fields> inData);

  int32_t IssRoomID = 0;
  Engine::Vector3 Position;
  Engine::Quaternion Rotation;
  std::string ActionDefID;
  std::shared_ptr<::AvatarInfo> AvatarInfo;
  std::shared_ptr<PetInfo> PrimaryPetInfo;
  std::shared_ptr<PetInfo> SecondaryPetInfo;
  std::vector<StatusEffectEntry> StatusEffectData;
  int32_t PackID = 0;
  std::optional<::PackCrestInfo> PackCrestInfo;
  bool IsFlying = false;
  std::string NameBarSettings;
  // Never filled by the reply.
  std::string BuddyCardSettings;

 private:
  struct Optional;
  void ReadOptional(Optional& out);
  void ApplyToModel(const std::string& userName, int32_t userId, int32_t status, int32_t level,
                    const Optional& optional);
};
