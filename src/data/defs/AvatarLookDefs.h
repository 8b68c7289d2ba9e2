#pragma once
// What an animal shows besides its clothing: emotes (bubbles and props over or around it, some
// shared with other players or held persistently), actions (animations with the name the server
// knows them by), eyes and body patterns; and the JSON record a shared emote carries.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/defs/BundledDef.h"

class AvatarEmoteDef : public BundledDef {
  KVRT_TYPE(AvatarEmoteDef, BundledDef, "AvatarEmoteDef")

 public:
  bool isPersistent = false;
  float duration = -1;
  std::vector<std::string> persistentListsDefIDs;
  float scale = -1;
  bool isEdible = false;
  std::vector<std::string> sharedChildrenDefIDs;
  int32_t sharedChildMeshCount = -1;

  void LoadEntry() override;
};

class AvatarActionDef : public BaseDef {
  KVRT_TYPE(AvatarActionDef, BaseDef, "AvatarActionDef")

 public:
  std::string animationName = "Missing";
  std::string serverName = "Missing";
  bool rotateTowardCamera = false;
  float rotateDegrees = -1;
  std::string imageRef = "Missing";
  bool doWhilePerched = false;

  void LoadEntry() override;
};

class AvatarEyeDef : public BundledDef {
  KVRT_TYPE(AvatarEyeDef, BundledDef, "AvatarEyeDef")

 public:
  std::string iconBundleID = "Missing";
  void LoadEntry() override;
};

class AvatarPatternDef : public BundledDef {
  KVRT_TYPE(AvatarPatternDef, BundledDef, "AvatarPatternDef")

 public:
  std::string iconBundleID = "Missing";
  void LoadEntry() override;
};

enum class SharedEmoteOptionType : int32_t { None = 0, Tray = 1, Single = 2 };

// The optional data text of a shared emote (JSON, keys = field names, in this order).
struct SharedEmoteOptions {
  int32_t userID = -1;
  SharedEmoteOptionType type = SharedEmoteOptionType::None;
  int32_t meshID = -1;
  std::vector<int32_t> actMeshIDs;
  std::optional<std::string> cID1, cID2, cID3;

  // A tray of child meshes 1 to meshCount, with the den item's colours when given.
  static SharedEmoteOptions Tray(int32_t meshCount, std::optional<std::string> c1 = std::nullopt,
                                 std::optional<std::string> c2 = std::nullopt,
                                 std::optional<std::string> c3 = std::nullopt);
  std::string ToJson() const;
  // Absent keys keep their defaults; a text that is no JSON object raises nlohmann's error.
  static SharedEmoteOptions FromJson(const std::string& text);
};
void to_json(nlohmann::json& j, const SharedEmoteOptions& in);
void from_json(const nlohmann::json& j, SharedEmoteOptions& out);
