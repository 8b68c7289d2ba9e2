#pragma once
// The data assets of a clothing item ("<bundle>/Data/"): per animal which model folders to show,
// on which alternate nodes, with which offset, rotation and scale. Footwear has its own asset
// with front and back pieces. GetAccessoryOptionsForAvatarDef finds the entry of one animal (its
// fitting animal's, except on the attach points the animal excludes from fitting); GetDefault
// gives the options of an animal without an entry.
#include <string>
#include <vector>

#include "actors/ActorMeshAttachTypes.h"
#include "engine/DataAsset.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class AvatarDef;
class AvatarAccessoryDataObject;
class AvatarAccessoryFootDataObject;
enum class ActorMeshAccessoryAttachPoint : int32_t;

class AvatarAccessoryOptions {
  KVRT_MEMBERS(AvatarAccessoryOptions)

 public:
  std::string avatarID;
  std::string petID;
  std::string bundleID;
  std::string alternateBundleID1;
  std::string alternateBundleID2;
  Engine::Vector3 offset{};
  Engine::Vector3 rotation{};
  Engine::Vector3 scale{1, 1, 1};
  ActorMeshAlternateBackAttachPoint alternateAttachPoint = ActorMeshAlternateBackAttachPoint::Normal;
  bool disableEarLayer = false;
  bool ignoreAttachScale = false;
  bool comboItem = false;
  ActorMeshAlternateBackAttachPoint comboAttachPoint = ActorMeshAlternateBackAttachPoint::Normal;

  // The data object's defaults, or "Model1" and Normal without one.
  static AvatarAccessoryOptions GetDefault(const AvatarAccessoryDataObject* data);
};

class AvatarAccessoryFootOptions {
  KVRT_MEMBERS(AvatarAccessoryFootOptions)

 public:
  std::string avatarID;
  std::string frontBundleID;
  ActorMeshAlternateFootAttachPoint frontAlternateAttachPoint = ActorMeshAlternateFootAttachPoint::Normal;
  bool frontLeft = false;
  bool frontRight = false;
  Engine::Vector3 frontScale{1, 1, 1};
  Engine::Vector3 frontOffset{};
  Engine::Vector3 frontRotation{};
  std::string backBundleID;
  bool backLeft = false;
  bool backRight = false;
  Engine::Vector3 backScale{1, 1, 1};
  Engine::Vector3 backOffset{};
  Engine::Vector3 backRotation{};
  bool shrinkToes = false;

  // The data object's defaults, or "Model1" front and back with all four pieces without one.
  static AvatarAccessoryFootOptions GetDefault(const AvatarAccessoryFootDataObject* data);
};

class AvatarAccessoryDataObject final : public Engine::DataAsset {
  KVRT_TYPE(AvatarAccessoryDataObject, DataAsset, "AvatarAccessoryDataObject")
  KVRT_MEMBERS(AvatarAccessoryDataObject)

 public:
  using AvatarAccessoryOptions = ::AvatarAccessoryOptions;
  AvatarAccessoryDataObject() = default;
  AvatarAccessoryDataObject(const AvatarAccessoryDataObject&) = default;
  ~AvatarAccessoryDataObject() override;

  Engine::Ref<AvatarAccessoryDataObject> overrideData;
  bool useJiggle = false;
  std::string attachmentNode;
  std::string defaultBundleID = "Model1";
  std::string defaultAlternateBundleID1;
  std::string defaultAlternateBundleID2;
  ActorMeshAlternateBackAttachPoint defaultAlternateAttachPoint = ActorMeshAlternateBackAttachPoint::Normal;
  bool defaultDisableEars = false;
  bool defaultComboItem = false;
  ActorMeshAlternateBackAttachPoint defaultComboAttachPoint = ActorMeshAlternateBackAttachPoint::Normal;
  std::vector<AvatarAccessoryOptions> perAvatarSettings;

  // The entry for the animal, or none (logged "Unable to find Accessory Data for avatar …" when
  // errors are shown). The override's list replaces this one's when set.
  const AvatarAccessoryOptions* GetAccessoryOptionsForAvatarDef(const AvatarDef* avatarDef, bool showErrors,
                                                                ActorMeshAccessoryAttachPoint attachPoint) const;
};

class AvatarAccessoryFootDataObject final : public Engine::DataAsset {
  KVRT_TYPE(AvatarAccessoryFootDataObject, DataAsset, "AvatarAccessoryFootDataObject")
  KVRT_MEMBERS(AvatarAccessoryFootDataObject)

 public:
  using AvatarAccessoryFootOptions = ::AvatarAccessoryFootOptions;
  AvatarAccessoryFootDataObject() = default;
  AvatarAccessoryFootDataObject(const AvatarAccessoryFootDataObject&) = default;
  ~AvatarAccessoryFootDataObject() override;

  std::string attachmentNode;
  std::string defaultFrontBundleID = "Model1";
  bool defaultFrontLeft = true;
  bool defaultFrontRight = true;
  std::string defaultBackBundleID = "Model1";
  bool defaultBackLeft = true;
  bool defaultBackRight = true;
  ActorMeshAlternateFootAttachPoint defaultAlternateAttachPoint = ActorMeshAlternateFootAttachPoint::Normal;
  bool defaultShrinkToes = false;
  std::vector<AvatarAccessoryFootOptions> perAvatarSettings;

  // Only `avatarID` is compared; no override list.
  const AvatarAccessoryFootOptions* GetAccessoryOptionsForAvatarDef(const AvatarDef* avatarDef, bool showErrors,
                                                                    ActorMeshAccessoryAttachPoint attachPoint) const;
};
