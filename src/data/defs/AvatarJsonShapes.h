#pragma once
// The JSON records the appearance code reads from an animal's "Json" text: keys are the field
// names, absent keys keep the defaults, unknown keys are ignored, a vector is {x, y, z}.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

// Extra avatar options the player switches; each option's bit is its `index` mod 32.
struct AvatarOptionsJsonData {
  struct OffsetJoints {
    std::string jointName;
    Engine::Vector3 vector3Offset;
    Engine::Vector3 vector3Rotation;  // Euler degrees
    Engine::Vector3 vector3Scale;
  };
  struct ExtraAvatarOption {
    int32_t index = 0;
    bool defaultState = false;
    std::string iconDefId;
    std::string name;  // the model node the option shows
    bool prepurchase = false;
    std::string locDefId;
    std::vector<OffsetJoints> offsetJointsArray;
  };
  std::vector<ExtraAvatarOption> extraAvatarOptions;
  // Bit (index mod 32) set for every option whose defaultState is set; 0 without options.
  int32_t GetDefaultOptionState() const;
};

// Joint offsets that always apply to the animal.
struct AvatarJointOffsetJsonData {
  using OffsetJointData = AvatarOptionsJsonData::OffsetJoints;
  std::vector<OffsetJointData> offsetJointsArray;
};

// Scale levels of an exotic pet, indexed by pet level.
struct ExoticPetJsonData {
  struct Object {
    std::string jointName;
    float value = 0;
  };
  struct PetScaleLevel {
    std::optional<std::vector<Object>> petScaleLevel;
  };
  std::vector<PetScaleLevel> petScaleLevels;
};

struct PrizePalJsonData {
  std::string openDateCalendarDefID;
};

struct SharedAvatarJsonData {
  std::vector<std::string> excludeColors;  // colour def ids the colour wheel leaves out
};

void from_json(const nlohmann::json& j, AvatarOptionsJsonData::OffsetJoints& out);
void from_json(const nlohmann::json& j, AvatarOptionsJsonData::ExtraAvatarOption& out);
void from_json(const nlohmann::json& j, AvatarOptionsJsonData& out);
void from_json(const nlohmann::json& j, AvatarJointOffsetJsonData& out);
void from_json(const nlohmann::json& j, ExoticPetJsonData::Object& out);
void from_json(const nlohmann::json& j, ExoticPetJsonData::PetScaleLevel& out);
void from_json(const nlohmann::json& j, ExoticPetJsonData& out);
void from_json(const nlohmann::json& j, PrizePalJsonData& out);
void from_json(const nlohmann::json& j, SharedAvatarJsonData& out);
