#pragma once
// The chart of the table "AvatarChart": animal defs, the named avatar lists (account creation
// "18724", shop "18723"; built on first use, kept for the chart object's life) and the readers
// of the shapes in an animal's "Json" text. A text that does not read as the shape gives none
// and logs "Cannot deserialize json from Conditional Chart " + DefName.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarJsonShapes.h"
#include "engine/Math.h"

class BundleIDDef;

class AvatarChartData : public ChartDataObject<AvatarDef, AvatarChartData> {
  KVRT_TYPE(AvatarChartData, ChartDataObject<>, "AvatarChartData")

 public:
  using List = std::vector<std::shared_ptr<AvatarDef>>;
  AvatarChartData() = default;
  AvatarChartData(const AvatarChartData& other) : ChartDataObject(other) {}

  std::string BundleRoot() const override { return "Avatars/"; }
  bool SortInEditor() const override { return true; }

  const List& AvatarAccountCreationList();
  const List& AvatarAccountShopList();
  // The bundle-id defs of list "22043" and their paths, in list order; kept like the lists above.
  const std::vector<std::shared_ptr<BundleIDDef>>& AvatarWorldDynamicallyLoadedAnimations();
  const std::vector<std::string>& AvatarWorldDynamicallyLoadedAnimationPaths();
  // The shop list's defs available to buy now, in shop order (a new list each call).
  List AvailableAvatarDefs();
  std::shared_ptr<AvatarDef> GetRandomAvailableAvatarDef();

  static std::optional<AvatarOptionsJsonData> GetExtraOptionJsonData(const AvatarDef& def, bool logOnNull);
  static std::optional<AvatarJointOffsetJsonData> GetAvatarJointOffsetJsonData(const AvatarDef& def);
  static std::optional<ExoticPetJsonData> GetExoticPetJsonData(const AvatarDef& def);
  static std::optional<PrizePalJsonData> GetPrizePalJsonData(const AvatarDef& def);
  // None without a message for an empty text.
  static std::optional<SharedAvatarJsonData> GetSharedJsonData(const AvatarDef& def);

  // An actor record's viewer scale (s, s, s): its def's uiScale, or for a pet record (petLevel
  // given) of an exotic kind, GetExoticPetUIScale.
  static Engine::Vector3 GetAvatarUIScale(const AvatarDef& def, std::optional<int32_t> petLevel);
  // The scale entry of min(level, 5); the "skeleton" joint's value v gives uiScale * (1 + v),
  // 0 when negative, never above uiScale.
  static float GetExoticPetUIScale(const AvatarDef& def, int32_t petLevel);

 private:
  std::optional<List> accountCreation_, accountShop_;
  std::optional<std::vector<std::shared_ptr<BundleIDDef>>> animations_;
  std::optional<std::vector<std::string>> animationPaths_;
};

