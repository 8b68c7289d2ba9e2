#pragma once
// The data assets of a clothing item ("<bundle>/Data/"), least form: per animal the bundle of the
// model that fits it. Footwear has its own asset naming the back feet's bundle; the front parts,
// sides, offsets and attach points come with the actor appearance.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"

class AvatarAccessoryDataObject final : public Engine::DataAsset {
  KVRT_TYPE(AvatarAccessoryDataObject, DataAsset, "AvatarAccessoryDataObject")
  KVRT_MEMBERS(AvatarAccessoryDataObject)

 public:
  struct AvatarAccessoryOptions {
    KVRT_MEMBERS(AvatarAccessoryOptions)

   public:
    std::string avatarID;
    std::string petID;
    std::string bundleID;
  };
  AvatarAccessoryDataObject() = default;
  AvatarAccessoryDataObject(const AvatarAccessoryDataObject&) = default;
  ~AvatarAccessoryDataObject() override;
  std::vector<AvatarAccessoryOptions> perAvatarSettings;
};

class AvatarAccessoryFootDataObject final : public Engine::DataAsset {
  KVRT_TYPE(AvatarAccessoryFootDataObject, DataAsset, "AvatarAccessoryFootDataObject")
  KVRT_MEMBERS(AvatarAccessoryFootDataObject)

 public:
  struct AvatarAccessoryFootOptions {
    KVRT_MEMBERS(AvatarAccessoryFootOptions)

   public:
    std::string avatarID;
    std::string backBundleID;
  };
  AvatarAccessoryFootDataObject() = default;
  AvatarAccessoryFootDataObject(const AvatarAccessoryFootDataObject&) = default;
  ~AvatarAccessoryFootDataObject() override;
  std::vector<AvatarAccessoryFootOptions> perAvatarSettings;
};
