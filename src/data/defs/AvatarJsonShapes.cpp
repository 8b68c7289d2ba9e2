#include "data/defs/AvatarJsonShapes.h"

#include <nlohmann/json.hpp>

namespace {

template <class T>
void Field(const nlohmann::json& j, const char* key, T& field) {
  const auto it = j.find(key);
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

}  // namespace

int32_t AvatarOptionsJsonData::GetDefaultOptionState() const {
  uint32_t mask = 0;
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i].defaultState) mask |= 1u << (i % 32);
  return static_cast<int32_t>(mask);
}

void from_json(const nlohmann::json& j, AvatarOptionJsonData& out) {
  Field(j, "name", out.name);
  Field(j, "defaultState", out.defaultState);
}
void from_json(const nlohmann::json& j, AvatarOptionsJsonData& out) { Field(j, "options", out.options); }
void from_json(const nlohmann::json& j, AvatarJointOffsetJsonData::JointOffset& out) {
  Field(j, "jointName", out.jointName);
  Field(j, "x", out.x);
  Field(j, "y", out.y);
  Field(j, "z", out.z);
}
void from_json(const nlohmann::json& j, AvatarJointOffsetJsonData& out) { Field(j, "jointOffsets", out.jointOffsets); }
void from_json(const nlohmann::json& j, ExoticPetJsonData::Joint& out) {
  Field(j, "jointName", out.jointName);
  Field(j, "value", out.value);
}
void from_json(const nlohmann::json& j, ExoticPetJsonData::ScaleLevel& out) {
  if (const auto it = j.find("petScaleLevel"); it != j.end() && !it->is_null())
    out.petScaleLevel = it->get<std::vector<ExoticPetJsonData::Joint>>();
}
void from_json(const nlohmann::json& j, ExoticPetJsonData& out) { Field(j, "petScaleLevels", out.petScaleLevels); }
void from_json(const nlohmann::json& j, PrizePalJsonData& out) {
  Field(j, "prizeDefID", out.prizeDefID);
  Field(j, "chance", out.chance);
}
void from_json(const nlohmann::json& j, SharedAvatarJsonData& out) {
  Field(j, "sharedAnimation", out.sharedAnimation);
  Field(j, "sharedScale", out.sharedScale);
}
