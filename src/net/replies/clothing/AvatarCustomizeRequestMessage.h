#pragma once
// What the customizer changed when it closes, turned into the parameters of the one "az"
// request. Lists and appearances may be absent (std::optional), which the callers tell apart
// from empty; on the wire an absent list, entry list or appearance is the single "0".
// Parameters, in order:
//   new avatar id; primary pet id; secondary pet id;
//   avatar entry count, per entry: avatar id, on list, off list, appearance (ten fields:
//     body 1, body 2, pattern colour, eye, eye 2, pattern, eye shape, eyelashes, tier effects,
//     extra options);
//   pet entry count, per entry: pet id, on list, off list, appearance (six fields: body 1,
//     body 2, eye, eye shape, tier effects, extra options).
// A list is its count followed by the ids. Booleans "1"/"0".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/Message.h"

class AvatarCustomizeRequestMessage : public Message {
  KVRT_TYPE(AvatarCustomizeRequestMessage, Message, "AvatarCustomizeRequestMessage")

 public:
  using IdList = std::optional<std::vector<int32_t>>;

  struct Avatar {
    struct Appearance {
      std::string colorBody1DefId, colorBody2DefId, colorPatternDefId, colorEyeDefId, colorEye2DefId;
      std::string patternDefId, eyeDefId;
      bool hasEyelashes = false;
      bool showingTierEffects = false;
      int32_t extraAvatarOptions = 0;
    };
    int32_t avatarInvId = 0;
    IdList clothingInvIdsOn, clothingInvIdsOff;
    std::optional<Appearance> appearance;
  };

  struct Pet {
    struct Appearance {
      std::string colorBody1DefId, colorBody2DefId, colorEyeDefId, eyeDefId;
      bool showingTierEffects = false;
      int32_t extraAvatarOptions = 0;
    };
    int32_t petInvId = 0;
    IdList clothingInvIdsOn, clothingInvIdsOff;
    std::optional<Appearance> appearance;
  };

  AvatarCustomizeRequestMessage() = default;

  void AddAvatar(int32_t avatarInvId, IdList on, IdList off, std::optional<Avatar::Appearance> appearance);
  void AddPet(int32_t petInvId, IdList on, IdList off, std::optional<Pet::Appearance> appearance);
  std::vector<std::string> ToXtRequest() const;

  int32_t newAvatarInvId = 0;
  int32_t newPetInvIdPrimary = 0;
  int32_t newPetInvIdSecondary = 0;
  std::optional<std::vector<Avatar>> avatars;
  std::optional<std::vector<Pet>> pets;
};
