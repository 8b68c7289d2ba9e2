/*
 * Decides which model pieces and placement a clothing item uses on a given animal, and describes
 * the stored fields for the engine's member tables. A lookup first turns the animal into an id,
 * which may be that of its fitting animal, then scans the per-animal list in order and returns a
 * pointer into it. A null result means there is no entry; the lookups do not fall back by
 * themselves, so a caller that wants the item's defaults asks GetDefault for them. Clothing and
 * footwear follow the same path, but only clothing can borrow another asset's list.
 */
#include "actors/AvatarAccessoryDataObject.h"

#include "core/logging/Dbg.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/BaseDef.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

// Out of line so that the types' registrations are linked with their users.
AvatarAccessoryDataObject::~AvatarAccessoryDataObject() = default;
AvatarAccessoryFootDataObject::~AvatarAccessoryFootDataObject() = default;

namespace {

// The fitting animal's id, except on an attach point the animal excludes from fitting.
std::string FittingIdFor(const AvatarDef& def, ActorMeshAccessoryAttachPoint attachPoint) {
  // With attach point none the exclusion list is not consulted, so the fitting animal still
  // applies. The list itself is optional and is tested before it is searched.
  if (attachPoint != ActorMeshAccessoryAttachPoint::none && def.excludedFittingAttachPoints &&
      def.excludedFittingAttachPoints->contains(attachPoint))
    return def.defID;
  // An invalid id and the literal "Missing" both count as having no fitting animal. For example,
  // an animal "12" whose fitting id is a valid "30" is looked up as "30"; with "Missing" it is
  // looked up as "12".
  const bool fits = BaseDef::isValidDefID(def.fittingAvatarDefId) && def.fittingAvatarDefId != "Missing";
  return fits ? def.fittingAvatarDefId : def.defID;
}

}  // namespace

// Fills only what the data object has a default for. The ids, offset, rotation, scale and
// ignoreAttachScale keep their member initialisers, so the result has zero offset and unit scale
// and names no animal.
AvatarAccessoryOptions AvatarAccessoryOptions::GetDefault(const AvatarAccessoryDataObject* data) {
  AvatarAccessoryOptions options;
  options.bundleID = "Model1";
  // The asset's defaultBundleID replaces "Model1" even when it is empty, so "Model1" is guaranteed
  // only when no data object is passed.
  if (data) {
    options.bundleID = data->defaultBundleID;
    options.alternateBundleID1 = data->defaultAlternateBundleID1;
    options.alternateBundleID2 = data->defaultAlternateBundleID2;
    options.alternateAttachPoint = data->defaultAlternateAttachPoint;
    options.disableEarLayer = data->defaultDisableEars;
    options.comboItem = data->defaultComboItem;
    options.comboAttachPoint = data->defaultComboAttachPoint;
  }
  return options;
}

// Builds the options by value, so the caller may change them without touching the asset. Scales,
// offsets and rotations stay at their initialisers, as the asset holds no defaults for them.
AvatarAccessoryFootOptions AvatarAccessoryFootOptions::GetDefault(const AvatarAccessoryFootDataObject* data) {
  AvatarAccessoryFootOptions options;
  options.frontBundleID = options.backBundleID = "Model1";
  // The four flags start as false in the class, so without this line footwear with no data object
  // would show no piece at all.
  options.frontLeft = options.frontRight = options.backLeft = options.backRight = true;
  if (data) {
    options.frontBundleID = data->defaultFrontBundleID;
    options.backBundleID = data->defaultBackBundleID;
    options.frontLeft = data->defaultFrontLeft;
    options.frontRight = data->defaultFrontRight;
    options.backLeft = data->defaultBackLeft;
    options.backRight = data->defaultBackRight;
    // The asset has a single alternate attach point, and it goes to the front pieces; the back
    // pieces have no such option.
    options.frontAlternateAttachPoint = data->defaultAlternateAttachPoint;
    options.shrinkToes = data->defaultShrinkToes;
  }
  return options;
}

// The result points into the asset's own list. It stays usable only while that asset lives and its
// perAvatarSettings is not changed, so copy the entry if it must be kept.
const AvatarAccessoryOptions* AvatarAccessoryDataObject::GetAccessoryOptionsForAvatarDef(
    const AvatarDef* avatarDef, bool showErrors, ActorMeshAccessoryAttachPoint attachPoint) const {
  if (!avatarDef) return nullptr;
  const std::string id = FittingIdFor(*avatarDef, attachPoint);
  // A set override is used instead of this list, not in addition to it: an animal missing there is
  // not searched for here. The override's own overrideData is not followed either.
  const AvatarAccessoryDataObject* source = overrideData ? overrideData.get() : this;
  // The first match wins, by either id, so a later duplicate for the same animal has no effect.
  for (const AvatarAccessoryOptions& entry : source->perAvatarSettings)
    if (entry.avatarID == id || entry.petID == id) return &entry;
  // The message names the animal that was asked for and this asset, even when the search used the
  // fitting animal's id or the override's list.
  if (showErrors)
    Dbg::LogError("Unable to find Accessory Data for avatar " + avatarDef->defName + " in " + name(), this);
  return nullptr;
}

// Returns a pointer into perAvatarSettings under the same lifetime rule as the clothing lookup,
// and null for a null animal without logging.
const AvatarAccessoryFootOptions* AvatarAccessoryFootDataObject::GetAccessoryOptionsForAvatarDef(
    const AvatarDef* avatarDef, bool showErrors, ActorMeshAccessoryAttachPoint attachPoint) const {
  if (!avatarDef) return nullptr;
  const std::string id = FittingIdFor(*avatarDef, attachPoint);
  // Entries are tried in list order, so the first of two entries with the same avatarID is used.
  for (const AvatarAccessoryFootOptions& entry : perAvatarSettings)
    if (entry.avatarID == id) return &entry;
  if (showErrors)
    Dbg::LogError("Unable to find Accessory Data for avatar " + avatarDef->defName + " in " + name(), this);
  return nullptr;
}

// Each row ties a name to a member. A member added to the class is absent from the table until it
// gets a row here, and a row must name the member it points to, since the compiler does not
// compare the string with the pointer.
Engine::MemberTable AvatarAccessoryOptions::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryOptions>("AvatarAccessoryOptions")
      .Field("avatarID", &AvatarAccessoryOptions::avatarID)
      .Field("petID", &AvatarAccessoryOptions::petID)
      .Field("bundleID", &AvatarAccessoryOptions::bundleID)
      .Field("alternateBundleID1", &AvatarAccessoryOptions::alternateBundleID1)
      .Field("alternateBundleID2", &AvatarAccessoryOptions::alternateBundleID2)
      .Field("offset", &AvatarAccessoryOptions::offset)
      .Field("rotation", &AvatarAccessoryOptions::rotation)
      .Field("scale", &AvatarAccessoryOptions::scale)
      .Field("alternateAttachPoint", &AvatarAccessoryOptions::alternateAttachPoint)
      .Field("disableEarLayer", &AvatarAccessoryOptions::disableEarLayer)
      .Field("ignoreAttachScale", &AvatarAccessoryOptions::ignoreAttachScale)
      .Field("comboItem", &AvatarAccessoryOptions::comboItem)
      .Field("comboAttachPoint", &AvatarAccessoryOptions::comboAttachPoint)
      .Build();
}

// The defaults and the per-animal list sit side by side in this table; overrideData is a reference
// to another asset of the same type.
Engine::MemberTable AvatarAccessoryDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryDataObject>("AvatarAccessoryDataObject")
      .Field("overrideData", &AvatarAccessoryDataObject::overrideData)
      .Field("useJiggle", &AvatarAccessoryDataObject::useJiggle)
      .Field("attachmentNode", &AvatarAccessoryDataObject::attachmentNode)
      .Field("defaultBundleID", &AvatarAccessoryDataObject::defaultBundleID)
      .Field("defaultAlternateBundleID1", &AvatarAccessoryDataObject::defaultAlternateBundleID1)
      .Field("defaultAlternateBundleID2", &AvatarAccessoryDataObject::defaultAlternateBundleID2)
      .Field("defaultAlternateAttachPoint", &AvatarAccessoryDataObject::defaultAlternateAttachPoint)
      .Field("defaultDisableEars", &AvatarAccessoryDataObject::defaultDisableEars)
      .Field("defaultComboItem", &AvatarAccessoryDataObject::defaultComboItem)
      .Field("defaultComboAttachPoint", &AvatarAccessoryDataObject::defaultComboAttachPoint)
      .Field("perAvatarSettings", &AvatarAccessoryDataObject::perAvatarSettings)
      .Build();
}

// Front and back carry separate scale, offset and rotation rows, while shrinkToes applies to the
// entry as a whole.
Engine::MemberTable AvatarAccessoryFootOptions::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryFootOptions>("AvatarAccessoryFootOptions")
      .Field("avatarID", &AvatarAccessoryFootOptions::avatarID)
      .Field("frontBundleID", &AvatarAccessoryFootOptions::frontBundleID)
      .Field("frontAlternateAttachPoint", &AvatarAccessoryFootOptions::frontAlternateAttachPoint)
      .Field("frontLeft", &AvatarAccessoryFootOptions::frontLeft)
      .Field("frontRight", &AvatarAccessoryFootOptions::frontRight)
      .Field("frontScale", &AvatarAccessoryFootOptions::frontScale)
      .Field("frontOffset", &AvatarAccessoryFootOptions::frontOffset)
      .Field("frontRotation", &AvatarAccessoryFootOptions::frontRotation)
      .Field("backBundleID", &AvatarAccessoryFootOptions::backBundleID)
      .Field("backLeft", &AvatarAccessoryFootOptions::backLeft)
      .Field("backRight", &AvatarAccessoryFootOptions::backRight)
      .Field("backScale", &AvatarAccessoryFootOptions::backScale)
      .Field("backOffset", &AvatarAccessoryFootOptions::backOffset)
      .Field("backRotation", &AvatarAccessoryFootOptions::backRotation)
      .Field("shrinkToes", &AvatarAccessoryFootOptions::shrinkToes)
      .Build();
}

// The initialisers in the class show all four pieces, so the default flags matter mainly where an
// asset turns a piece off.
Engine::MemberTable AvatarAccessoryFootDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<AvatarAccessoryFootDataObject>("AvatarAccessoryFootDataObject")
      .Field("attachmentNode", &AvatarAccessoryFootDataObject::attachmentNode)
      .Field("defaultFrontBundleID", &AvatarAccessoryFootDataObject::defaultFrontBundleID)
      .Field("defaultFrontLeft", &AvatarAccessoryFootDataObject::defaultFrontLeft)
      .Field("defaultFrontRight", &AvatarAccessoryFootDataObject::defaultFrontRight)
      .Field("defaultBackBundleID", &AvatarAccessoryFootDataObject::defaultBackBundleID)
      .Field("defaultBackLeft", &AvatarAccessoryFootDataObject::defaultBackLeft)
      .Field("defaultBackRight", &AvatarAccessoryFootDataObject::defaultBackRight)
      .Field("defaultAlternateAttachPoint", &AvatarAccessoryFootDataObject::defaultAlternateAttachPoint)
      .Field("defaultShrinkToes", &AvatarAccessoryFootDataObject::defaultShrinkToes)
      .Field("perAvatarSettings", &AvatarAccessoryFootDataObject::perAvatarSettings)
      .Build();
}

// Kept in the same source file as the destructors above: code that uses either class needs its
// destructor, which brings this object file and these registrations into the link.
KVRT_BUNDLE_DATA_ASSET(AvatarAccessoryDataObject);
KVRT_BUNDLE_DATA_ASSET(AvatarAccessoryFootDataObject);
