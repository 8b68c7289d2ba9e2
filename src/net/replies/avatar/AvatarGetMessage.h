#pragma once
// "ag": one player's full look, the answer to RequestAvatarGet. Read in sequence from element 2:
// user name; a result (3: no avatar, nothing more, empty tag); account type; guide flag; name
// status; last log-in (Unix seconds, stored as local time); the avatar record; the accessories
// (count, nine fields each); the primary and secondary pet (def id, "0" for none, else the
// record and its clothing list); level; while packs are on the pack id and, when not 0, its
// language, crest, owner name and owner status; the badges (count, ids); the name badge text;
// the buddy card text; the fits (count, texts).
//
// Model: the user is found (status updated) or created; a known avatar's equipped accessories
// are cleared before the read look and the listed accessories go on; accessories and pet
// clothing whose defs the charts lack are skipped with their fields consumed; the collected
// lists replace the user's. A pet already held gets the read look and its clothing; a new one is
// added and becomes the current pet of its slot. Another user's fit data is cleared before the
// read fits are added; a fit count of 0 leaves the fit data alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/replies/XtMessage.h"
#include "model/PackCrestInfo.h"

class AvatarInfo;
class ClothingInfo;
class PetInfo;
class UserInfo;

class AvatarGetMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(AvatarGetMessage, XtMessage, "AvatarGetMessage")

 public:
  static constexpr int32_t kResultNotAvailable = 3;

  AvatarGetMessage() = default;
  explicit AvatarGetMessage(std::shared_ptr<const Fields> inData);

  // The owner's name; empty without an avatar.
  const std::string& GetTag() const override { return tag_; }

  std::shared_ptr<::AvatarInfo> AvatarInfo;
  int32_t PackId = 0;
  int32_t PackLanguage = 0;
  std::optional<::PackCrestInfo> PackCrestInfo;
  std::string PackOwnerUsername;
  int32_t PackOwnerUsernameStatus = 0;

 private:
  void ReadPet(UserInfo& user, bool primary, std::vector<std::shared_ptr<ClothingInfo>>& petClothing);
  void ReadPack();
  void ReadLooks(UserInfo& user);

  std::string tag_;
};
