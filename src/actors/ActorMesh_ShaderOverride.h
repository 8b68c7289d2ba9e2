#pragma once
// An actor's material look (gold, galaxy, ghost, glitter, ... and their partial forms): the
// component beside ActorMesh that downloads the look object of the record's look type (a carrier
// mesh renderer whose material is the look) as its own child and copies the carrier material onto
// the body renderers, adapted per renderer. `setupComplete` turns true, and `onSetupComplete`
// runs, each time a look object has been applied.
//
// Differs from the design: a look object that arrives after a newer download was started is
// destroyed instead of applied (two downloads in flight could otherwise leave the older look on
// the body); a record without a look asks the actor to refresh its appearance only when a look
// was applied before (a record the look query calls lookless although the mesh gave it a
// component, such as a phoenix whose element is "97607", would otherwise refresh and set up the
// component again without end).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "actors/ActorMeshShaderOverrideType.h"
#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class ActorInfo;
class ActorMesh;
namespace JavaUtils {
class JavaRandom;
}
namespace Engine {
class GameObject;
class Material;
}  // namespace Engine

class ActorMesh_ShaderOverride : public ManagedBehaviour {
  KVRT_TYPE(ActorMesh_ShaderOverride, ManagedBehaviour, "ActorMesh_ShaderOverride")

 public:
  using Type = ActorMeshShaderOverrideType;
  ActorMesh_ShaderOverride() = default;
  ActorMesh_ShaderOverride(const ActorMesh_ShaderOverride& other) = default;

  // Stores mesh and record, reads the ghost status ("71924" on the record's owner unless
  // `noGhostEffect`) and whether the parent object is on the "UI" layer, then SetupOverride.
  void Setup(ActorMesh* inActorMesh, std::shared_ptr<ActorInfo> inActorInfo, bool noGhostEffect);
  // The record's look starts its download; without a look the component goes (element animals
  // keep it) and the actor rebuilds its appearance. Fantasy records then set up their element.
  void SetupOverride(bool isUI);
  void ApplyMaterialBundle(bool isUI, const std::string& bundleDefId);
  void ClearDownloadedAsset();
  // The element effects of dragons, jackalopes and phoenixes: counted until they are built.
  void SetupFantasyElement() { ++fantasySetups; }
  int fantasySetups = 0;
  // The look object's arrival: carrier preparation, body renderers, the tail of "41639", particles.
  void ApplyDownloadedAsset(Engine::GameObject* look, bool isUI);
  void MUpdate() override;

  bool setupComplete() const { return _setupComplete; }
  void setSetupComplete(bool value) { _setupComplete = value; }
  std::function<void()> onSetupComplete;
  bool downloading() const { return _downloading; }
  Type overrideType() const { return _overrideType; }
  Engine::GameObject* downloadedAsset() const { return _downloadedAsset.get(); }
  Engine::GameObject* downloadedAssetUI() const { return _downloadedAssetUI.get(); }
  bool uiAdjusted() const { return _uiAdjusted; }

  // The look bundle def id of a type ("75152" for gold in the UI layer); none for None and any
  // value outside 1..54.
  static std::optional<std::string> LookBundleID(Type type, bool isUI);
  static bool IsOverrideTypePartial(Type type);
  static bool IsOverrideTypeGalaxyPotion(Type type) { return type == Type::GalaxyPotion; }
  static bool IsOverrideTypeLightDark(Type type);
  static bool IsOverrideTypeLightDarkToken(Type type) {
    return type == Type::LightsideToken || type == Type::DarksideToken;
  }
  static bool IsOverrideTypeGummy(Type type) { return type == Type::Gummy || type == Type::PartialGummy; }
  static bool IsOverrideTypeGlitter(Type type) { return type == Type::Glitter || type == Type::PartialGlitter; }
  static bool IsOverrideTypeGlitterRainbow(Type type) {
    return type == Type::GlitterRainbow || type == Type::PartialGlitterRainbow;
  }
  static bool IsOverrideTypeCorruption(Type type) {
    return type == Type::Corruption || type == Type::PartialCorruption;
  }
  static bool IsOverrideTypeRainbowGalaxyColorOne(Type type) { return type == Type::RainbowGalaxyColor1; }
  static bool IsOverrideTypeOpalescent(Type type) {
    return type == Type::Opalescent || type == Type::PartialOpalescent;
  }
  static bool IsOverrideTypeOpalescentRare(Type type) {
    return type == Type::OpalescentRare || type == Type::PartialOpalescentRare;
  }
  static bool IsOverrideTypeSpooklight(Type type) {
    return type == Type::Spooklight || type == Type::PartialSpooklight;
  }
  static bool IsOverrideTypeSpooklightRare(Type type) {
    return type == Type::SpooklightRare || type == Type::PartialSpooklightRare;
  }
  static bool IsOverrideTypePurified(Type type) { return type == Type::Purified || type == Type::PartialPurified; }
  static bool IsOverrideTypeSweetHeart(Type type) {
    return type == Type::SweetHeart || type == Type::PartialSweetHeart;
  }
  static bool IsOverrideTypeSweetHeartRare(Type type) {
    return type == Type::SweetHeartRare || type == Type::PartialSweetHeartRare;
  }
  static bool IsOverrideTypeSapphireShamrock(Type type) {
    return type == Type::SapphireShamrock || type == Type::PartialSapphireShamrock;
  }
  static bool IsOverrideTypeFlame(Type type) { return type == Type::Flame || type == Type::PartialFlame; }
  static bool IsOverrideTypeFlameRare(Type type) { return type == Type::FlameRare || type == Type::PartialFlameRare; }


 private:
  Engine::Ref<ActorMesh> _mesh;
  std::shared_ptr<ActorInfo> _info;
  Engine::Ref<Engine::GameObject> _downloadedAsset;
  Engine::Ref<Engine::GameObject> _downloadedAssetUI;
  bool _uiAdjusted = false;
  bool _downloading = false;
  bool _hasGhostStatusEffect = false;
  bool _noGhostEffectAllowed = false;
  bool _setupComplete = false;
  bool _isUI = false;
  Type _overrideType = Type::None;
  // Which download an arrival belongs to (the mend above).
  uint64_t _downloadSerial = 0;
  Engine::Ref<Engine::Material> _corruptionEyeMaterial;
  Engine::Ref<Engine::Material> _purifiedEyeMaterial;
  int32_t OwnerUserId() const;
};
