/*
 * Fills the appearance records from parsed JSON and folds option defaults into one bit mask.
 * nlohmann picks these from_json overloads by type, so reading an outer record descends through
 * its lists to each element's reader. A reader overwrites only what the JSON supplies, so defaults
 * hold only in a freshly built record.
 */
#include "data/defs/AvatarJsonShapes.h"

#include <nlohmann/json.hpp>

namespace {

// Null counts as absent. A value of the wrong kind, such as text for a number, raises nlohmann's
// type error.
template <class T>
void Field(const nlohmann::json& j, const char* key, T& field) {
  const auto it = j.find(key);
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

// A vector {x, y, z}; a missing member keeps its value.
void VectorField(const nlohmann::json& j, const char* key, Engine::Vector3& field) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return;
  Field(*it, "x", field.x);
  Field(*it, "y", field.y);
  Field(*it, "z", field.z);
}

}  // namespace

int32_t AvatarOptionsJsonData::GetDefaultOptionState() const {
  uint32_t mask = 0;
  // The cast to unsigned lets negative indexes wrap: 33 gives bit 1, and -1 gives bit 31, which
  // makes the result negative. Options sharing a bit are merged by OR.
  for (const ExtraAvatarOption& option : extraAvatarOptions)
    if (option.defaultState) mask |= 1u << (static_cast<uint32_t>(option.index) % 32);
  return static_cast<int32_t>(mask);
}

void from_json(const nlohmann::json& j, AvatarOptionsJsonData::OffsetJoints& out) {
  Field(j, "jointName", out.jointName);
  VectorField(j, "vector3Offset", out.vector3Offset);
  VectorField(j, "vector3Rotation", out.vector3Rotation);
  VectorField(j, "vector3Scale", out.vector3Scale);
}
void from_json(const nlohmann::json& j, AvatarOptionsJsonData::ExtraAvatarOption& out) {
  Field(j, "index", out.index);
  Field(j, "defaultState", out.defaultState);
  Field(j, "iconDefId", out.iconDefId);
  Field(j, "name", out.name);
  Field(j, "prepurchase", out.prepurchase);
  Field(j, "locDefId", out.locDefId);
  Field(j, "offsetJointsArray", out.offsetJointsArray);
}
void from_json(const nlohmann::json& j, AvatarOptionsJsonData& out) {
  Field(j, "extraAvatarOptions", out.extraAvatarOptions);
}
void from_json(const nlohmann::json& j, AvatarJointOffsetJsonData& out) {
  Field(j, "offsetJointsArray", out.offsetJointsArray);
}
void from_json(const nlohmann::json& j, ExoticPetJsonData::Object& out) {
  Field(j, "jointName", out.jointName);
  Field(j, "value", out.value);
}
void from_json(const nlohmann::json& j, ExoticPetJsonData::PetScaleLevel& out) {
  // The target is an optional, so the list is read whole and then assigned: an empty array gives a
  // present, empty list, while null leaves the optional untouched.
  if (const auto it = j.find("petScaleLevel"); it != j.end() && !it->is_null())
    out.petScaleLevel = it->get<std::vector<ExoticPetJsonData::Object>>();
}
void from_json(const nlohmann::json& j, ExoticPetJsonData& out) { Field(j, "petScaleLevels", out.petScaleLevels); }
void from_json(const nlohmann::json& j, PrizePalJsonData& out) {
  Field(j, "openDateCalendarDefID", out.openDateCalendarDefID);
}
void from_json(const nlohmann::json& j, SharedAvatarJsonData& out) { Field(j, "excludeColors", out.excludeColors); }
