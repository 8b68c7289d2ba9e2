#pragma once
// A player's clothing fits: per animal def and accessory def, how the accessory is scaled,
// moved and turned. A step of -100 to 100 maps linearly onto a global chart range (clamped).
//
// Fit text: nine '|'-separated decimal fields: accessory def id, flags, scale, position x y z,
// rotation x y z. Fit JSON: {"<animal def id>": ["<fit text>", ...], ...}, read in object order.
// A fit text with fewer than nine fields or a field that is no integer is skipped with a log.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

class UserInfo;

struct FitOffset {
  int32_t flags = 0;
  int32_t scale = 0;
  std::array<int32_t, 3> pos{};
  std::array<int32_t, 3> rot{};

  void Copy(const FitOffset& copy) { *this = copy; }
  bool UseOptionalScalePivot() const { return (flags & 1) != 0; }
  bool UseOptionalRotPivot() const { return (flags & 2) != 0; }
  Engine::Vector3 LocalScale() const;
  Engine::Vector3 LocalPosition() const;
  Engine::Quaternion LocalRotation() const;
  // The flags are not looked at.
  bool IsDefaultFit() const;
  std::string ToString(std::string_view defID) const;
  // lo + (hi - lo) x clamp((step + 100) / 200).
  static float MapStep(int32_t step, float lo, float hi);
};

class UserFitData {
 public:
  using AccessoryFits = std::map<std::string, std::shared_ptr<FitOffset>>;

  void Clear() { _fits.clear(); }
  // False (logged) for a text that does not read.
  bool AddFitFromString(const std::string& avatarDefId, const std::string& fitOffsetStr);
  // Each key adds its fits to the animal's table (merged with fits already there).
  void FromJson(const nlohmann::ordered_json& inJson);
  // Unless forOverride, none for an accessory the chart lacks or that cannot be fitted; else a
  // copy of the stored fit, or none.
  std::optional<FitOffset> GetUserFit(const std::string& avatarDefId, const std::string& accessoryDefId,
                                      bool forOverride) const;
  // Only for a fittable accessory of the chart; a tail accessory's position is zeroed first (in
  // the caller's object too). A first fit of the pair is stored as that object.
  void SetUserFit(const std::string& avatarDefId, const std::string& accessoryDefId,
                  const std::shared_ptr<FitOffset>& fitOffset);
  void ClearUserFit(const std::string& avatarDefId, const std::string& accessoryDefId);
  const AccessoryFits* GetUserFitsForAvatar(const std::string& avatarDefId) const;

  static bool FeatureEnabledGlobal();
  static bool FeatureEnabledBeta();
  static bool HasBetaAccess(const std::string& username);
  static bool FeatureEnabledForUser(const std::string& username);
  // {"<current avatar def>": [fit texts of its worn accessories]}; "" when fitting is off for
  // the user, there is no table, or no worn accessory has a fit.
  static std::string GetActiveUserFitJson(const UserInfo& info);

 private:
  std::map<std::string, AccessoryFits> _fits;
};
