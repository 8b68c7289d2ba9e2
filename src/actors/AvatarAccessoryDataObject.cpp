#include "actors/AvatarAccessoryDataObject.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

// Out of line so that the types' registrations are linked with their users.
AvatarAccessoryDataObject::~AvatarAccessoryDataObject() = default;
AvatarAccessoryFootDataObject::~AvatarAccessoryFootDataObject() = default;

Engine::MemberTable AvatarAccessoryDataObject::AvatarAccessoryOptions::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryOptions>("AvatarAccessoryDataObject+AvatarAccessoryOptions")
      .Field("avatarID", &AvatarAccessoryOptions::avatarID)
      .Field("petID", &AvatarAccessoryOptions::petID)
      .Field("bundleID", &AvatarAccessoryOptions::bundleID)
      .Build();
}

Engine::MemberTable AvatarAccessoryDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryDataObject>("AvatarAccessoryDataObject")
      .Field("perAvatarSettings", &AvatarAccessoryDataObject::perAvatarSettings)
      .Build();
}

Engine::MemberTable AvatarAccessoryFootDataObject::AvatarAccessoryFootOptions::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryFootOptions>("AvatarAccessoryFootDataObject+AvatarAccessoryFootOptions")
      .Field("avatarID", &AvatarAccessoryFootOptions::avatarID)
      .Field("backBundleID", &AvatarAccessoryFootOptions::backBundleID)
      .Build();
}

Engine::MemberTable AvatarAccessoryFootDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryFootDataObject>("AvatarAccessoryFootDataObject")
      .Field("perAvatarSettings", &AvatarAccessoryFootDataObject::perAvatarSettings)
      .Build();
}

KVRT_BUNDLE_DATA_ASSET(AvatarAccessoryDataObject);
KVRT_BUNDLE_DATA_ASSET(AvatarAccessoryFootDataObject);
