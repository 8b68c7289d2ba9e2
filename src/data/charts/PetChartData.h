#pragma once
// The chart of the table "PetChart": pet kinds, stored as animal defs with pet logic keys
// ("upgradableToAvatar", "isPrizePet", "hasNoEyes", "isGolden", "hatchable",
// "textureImageDefID"); the pet shop list, the pets a den item accepts, the pets an adoption
// token can yield (a pet with odds multiplier n fills n entries), the grown-up animal of a pet
// and the conversion of a pet record into an avatar record. The shop list is built once for the
// chart object's life, also when it comes out empty.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/AvatarDef.h"

class DenAccessoryDef;
class PetInfo;
namespace Engine {
class GameObject;
class Material;
class Renderer;
}  // namespace Engine

class PetChartData : public ChartDataObject<AvatarDef, PetChartData> {
  KVRT_TYPE(PetChartData, ChartDataObject<>, "PetChartData")

 public:
  using List = std::vector<std::shared_ptr<AvatarDef>>;

  // What the conversion reads of a pet record, and what it writes into the new avatar record.
  struct PetRecord {
    std::string defID;
    std::string colorBody1DefID, colorBody2DefID, colorEyeDefID, colorPatternDefID, patternDefID, eyeDefID;
    std::shared_ptr<std::map<std::string, std::string>> attributes;
    int32_t level = 0;
    std::set<std::string> upgrades;
    int32_t gummyFlavor = -1;
    int32_t sweetHeartFlavor = -1;
  };
  struct AvatarRecord {
    std::string defID;
    std::string colorBody1DefID, colorBody2DefID, colorEyeDefID, colorPatternDefID, patternDefID, eyeDefID;
    std::shared_ptr<std::map<std::string, std::string>> attributes;
    int32_t petToAvatarLevel = 0;
    std::set<std::string> upgrades;
    bool ShowingTierEffects = false;
    bool hasEyelashes = false;
    int32_t gummyFlavor = -1;
    int32_t sweetHeartFlavor = -1;
  };

  PetChartData() = default;
  PetChartData(const PetChartData& other) : ChartDataObject(other) {}

  std::string BundleRoot() const override { return "Avatars/"; }

  const List& PetShopList();
  List AvailablePetDefs();
  std::shared_ptr<AvatarDef> GetRandomAvailablePetDef();
  // None without a den item or allowed pets; else the allowed pets' defs, in order, once each.
  static std::optional<List> GetAllowedAvatarList(const DenAccessoryDef* denItemDef);
  static std::shared_ptr<AvatarDef> GetGrowUpAvatar(const AvatarDef* petDef);
  // None (logged) when the pet's def has no "upgradableToAvatar" logic.
  static std::optional<AvatarRecord> ConvertToAvatar(const PetRecord& pet);
  // The pets an adoption token (a den item or an animal def) can yield, sorted by display name.
  static List AdoptionTokenPetList(const BaseDef* tokenDef);
  // The local player's pet record of that inventory id; none (quietly) without a local player
  // or such a pet.
  static std::shared_ptr<PetInfo> GetPetWithInvID(int32_t invId);

  // Texture overrides: the image of the pet's logic "textureImageDefID" (or the given image def)
  // becomes "_MainTex" of the renderer's own material (or of the given material) once loaded
  // through the object cache; then onComplete runs. An invalid image id on the renderer road logs
  // "Cannot Set Override Texture : Invalid Image DefID"; the material road stays silent. A
  // renderer or material destroyed before the texture arrives is left alone.
  static void SetTextureFromJson(Engine::Renderer* renderer, const AvatarDef* petDef,
                                 std::function<void()> onComplete = {});
  static void SetTextureWithImageDefID(Engine::Renderer* renderer, const std::string& imageDefId,
                                       std::function<void()> onComplete = {});
  static void SetTextureFromJson(Engine::GameObject* sceneObject, Engine::Material* material, const AvatarDef* petDef,
                                 std::function<void()> onComplete = {});

  static bool IsPrizePal(const AvatarDef* def) { return def && def->GetLogicBool("isPrizePet"); }
  static bool HasNoEyes(const AvatarDef* def) { return def && def->GetLogicBool("hasNoEyes"); }
  static bool IsGoldenEgg(const AvatarDef* def) { return def && def->GetLogicBool("isGolden"); }
  // The def has logic holding the key "hatchable", whatever its value.
  static bool IsHatchable(const AvatarDef* def) { return def && def->GetLogicJson("hatchable") != nullptr; }

 private:
  std::optional<List> petShopList_;
};
