#pragma once
// The JSON shapes the appearance code reads from an animal's "Json" text (keys = field names,
// absent keys keep the defaults, unknown keys ignored).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Extra avatar options; each option's bit is its index mod 32.
struct AvatarOptionJsonData {
  std::string name;
  bool defaultState = false;
};
struct AvatarOptionsJsonData {
  std::vector<AvatarOptionJsonData> options;
  // Bit (index mod 32) set for every option whose defaultState is set; 0 without options.
  int32_t GetDefaultOptionState() const;
};

struct AvatarJointOffsetJsonData {
  struct JointOffset {
    std::string jointName;
    float x = 0, y = 0, z = 0;
  };
  std::vector<JointOffset> jointOffsets;
};

// Scale levels of an exotic pet, indexed by pet level.
struct ExoticPetJsonData {
  struct Joint {
    std::string jointName;
    float value = 0;
  };
  struct ScaleLevel {
    std::optional<std::vector<Joint>> petScaleLevel;
  };
  std::vector<ScaleLevel> petScaleLevels;
};

struct PrizePalJsonData {
  std::string prizeDefID;
  int32_t chance = 0;
};

struct SharedAvatarJsonData {
  std::string sharedAnimation;
  float sharedScale = 1;
};

void from_json(const nlohmann::json& j, AvatarOptionJsonData& out);
void from_json(const nlohmann::json& j, AvatarOptionsJsonData& out);
void from_json(const nlohmann::json& j, AvatarJointOffsetJsonData::JointOffset& out);
void from_json(const nlohmann::json& j, AvatarJointOffsetJsonData& out);
void from_json(const nlohmann::json& j, ExoticPetJsonData::Joint& out);
void from_json(const nlohmann::json& j, ExoticPetJsonData::ScaleLevel& out);
void from_json(const nlohmann::json& j, ExoticPetJsonData& out);
void from_json(const nlohmann::json& j, PrizePalJsonData& out);
void from_json(const nlohmann::json& j, SharedAvatarJsonData& out);
