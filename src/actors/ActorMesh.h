#pragma once
// An actor's body: the behaviour beside the actor controller that turns an animal def and the
// controller's appearance record into a shown model. BuildActor hides the mesh, loads the body
// (LoadAndApplyBody: the animal's model through the actor-mesh cache, one bundle load per model
// and mesh quality, and its animator "/Avatars/Shared/Animators/World" or the controller's own),
// runs the later look steps and shows it, marking it finished.
//
// Look steps other parts of the body own (eyes, pattern, attributes, quality, lighting, tier
// effects, colours, optional nodes, animation) are first cuts here: each records its name in
// `lookSteps` and lets the build go on.
//
// StartBuild is the entry point of the controller: a build started while an earlier one still
// runs on the same mesh stops the earlier one first (and clears a cache pending mark it set), so
// two builds never write the same fields.
//
// A destroyed mesh counts into `_clearAssetsCounter`; every eleventh asks for one sweep of unused
// assets. Also kept for the accessory take-off of the inventory (`RemoveAccessoryForItem`,
// `attachedInvIds`, `attachmentRefreshes`) until accessories attach for real.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/BundleEnums.h"
#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"

class ActorBase;
class AvatarAccessorySetDef;
class Actor_Mover_World;
class Avatar_Network;
class AvatarDef;
class BundleIDDef;
namespace Engine {
class Animator;
class GameObject;
class RuntimeAnimatorController;
class Transform;
}  // namespace Engine

class ActorMesh : public ManagedBehaviour {
  KVRT_TYPE(ActorMesh, ManagedBehaviour, "ActorMesh")
  KVRT_MEMBERS(ActorMesh)

 public:
  ActorMesh() = default;
  // A copy (a template's) starts unbuilt, with no model and no running build.
  ActorMesh(const ActorMesh& other);

  // --- build and life cycle ---
  // Stores the def, its id and its scale. Nothing is loaded.
  void SetAvatarDef(std::shared_ptr<::AvatarDef> def);
  // Stops a build still running on this mesh, then starts BuildActor on the global routine
  // runner; the handle is what the caller waits for.
  Engine::Coroutine StartBuild(AssetQualityLevel textureQuality, AssetQualityLevel shaderQuality);
  Engine::Routine BuildActor(AssetQualityLevel textureQuality, AssetQualityLevel shaderQuality);
  Engine::Routine LoadAndApplyBody();
  // Destroys the "Animated" base with the model, forgets the child-name cache, the attached
  // accessories and the attach nodes; every other reference and flag stays.
  void ClearAll();
  void Hide();
  void Show();

  // --- first cuts of the look steps (recorded in order) ---
  Engine::Routine LoadAndApplyEye();
  Engine::Routine LoadAndApplyBodyPatternTexture(AssetQualityLevel textureQuality);
  Engine::Routine LoadAndApplyTierEffects();
  void SetEyeLash(bool enabled, const std::string& eyeMeshId);
  void SetAttributes();
  void SetShaderQuality(AssetQualityLevel quality);
  void SetMultiShaderGlow(bool on);
  void SetMultiShaderAlpha(bool on, float alpha);
  void UpdateLighting(bool resample);
  void SetHornScale();
  void UpdateOptionalNodes(int32_t extraOptionFlags);
  void SetProbeMultiplyColor(Engine::Color color);
  void PlayAnim(const std::string& name, bool oneShot);
  void UpdateBodyColors();
  void ResetNodeSearches();
  void SetBodyPatternTexture(const std::string& bundleId) { _patternTextureBundleID = bundleId; }
  void SetEyeMesh(const std::string& eyeMeshId) { _eyeMeshID = eyeMeshId; }
  void SetEyeTexture(const std::string& bundleId) { _eyeTextureBundleID = bundleId; }
  std::vector<std::string> lookSteps;

  // --- accessors ---
  const std::string& AvatarDefID() const { return _avatarDefID; }
  const std::shared_ptr<::AvatarDef>& avatarDef() const { return _avatarDef; }
  ActorBase* actorBase();
  Actor_Mover_World* Mover();
  Engine::Transform* OffsetBase();
  Engine::Transform* baseTransform() const;
  Engine::GameObject* MeshObject() const;
  Engine::GameObject* MeshSkinnedObject() const;
  Engine::GameObject* MeshSkinnedEyeObject() const;
  Engine::GameObject* MeshSkinnedEyelashObject() const;
  Engine::Animator* MeshAnimator() const;
  const std::shared_ptr<Engine::RuntimeAnimatorController>& MeshAnimatorController() const {
    return _meshAnimatorController;
  }
  Engine::GameObject* AttachmentObject() const;
  AssetQualityLevel qualityLevel() const { return _qualityLevel; }
  void setQualityLevel(AssetQualityLevel level) { _qualityLevel = level; }
  float AvatarScale() const { return _avatarScale; }
  // -1 keeps the stored scale; then the base takes animal scale × fantasy size scale.
  void SetAvatarScale(float scale);
  float FantasySizeScale() const { return _fantasySizeScale; }
  void SetFantasySizeScale(float scale);
  // "Movement" (stored) while unset.
  const std::string& CurrentAnimationName();
  void SetCurrentAnimationName(std::string name) { _currentAnimationName = std::move(name); }
  bool finishedBuilding() const { return _finishedBuilding; }
  bool isVisible() const { return _isVisible; }
  const std::string& EyeTextureBundleID() const { return _eyeTextureBundleID; }
  const std::string& PatternTextureBundleID() const { return _patternTextureBundleID; }
  const std::string& EyeMeshID() const { return _eyeMeshID; }
  bool EyeLashEnabled() const { return _eyeLashEnabled; }
  // The stored animator bundle def, when the controller names one.
  const std::shared_ptr<BundleIDDef>& AnimatorBundleIDDef() const { return animatorBundleIDDef; }
  // The controller's mesh quality (Low without a controller).
  AssetQualityLevel MeshQuality();
  bool IsLocal();
  bool IsPet();

  // --- managed calls ---
  void MStart() override;
  void MOnDisable() override;
  void MOnDestroy() override;

  // The accessory take-off of the inventory (see above). False when no attachment was made from
  // that record.
  bool RemoveAccessoryForItem(int32_t invId);
  std::vector<int32_t> attachedInvIds;
  int attachmentRefreshes = 0;

  // Set by the controller once its accessory pass has finished.
  bool finishedBuildingAccessories = false;
  float groundFlightAlpha = 0;
  bool actorIsFading = false;
  bool hideEars = false, hideHorns = false, hideTail = false;
  bool shrinkFrontLeftToes = false, shrinkFrontRightToes = false, shrinkBackLeftToes = false,
       shrinkBackRightToes = false;
  bool hideCape = true;
  bool specialAvatarAccessorySetActive = false;
  // The suit worn (the accessory set whose pieces are all on), none without one.
  std::shared_ptr<AvatarAccessorySetDef> activeAccessorySetDef;
  std::optional<int32_t> roomIDAtCreation;  // reserved: nothing sets or reads it

  static int32_t _clearAssetsCounter;
  inline static const std::string _animationMovementTriggerName = "Movement";
  static void ResetStatics() { _clearAssetsCounter = 0; }

 private:
  static Engine::Routine BuildActorRoutine(Engine::Ref<ActorMesh> self, AssetQualityLevel textureQuality,
                                           AssetQualityLevel shaderQuality);
  static Engine::Routine LoadAndApplyBodyRoutine(Engine::Ref<ActorMesh> self);
  static Engine::Routine LoadAttachment(Engine::Ref<ActorMesh> self, std::string path);
  static bool Gone(const Engine::Ref<ActorMesh>& self);
  bool FindBody(const std::string& bundlePath);
  void StopRunningBuild();

  bool _isPet = false;
  AssetQualityLevel _qualityLevel = AssetQualityLevel::Low;
  std::string _avatarDefID;
  std::shared_ptr<::AvatarDef> _avatarDef;
  Engine::Ref<Avatar_Network> _avatarNetwork;
  bool _actorBaseChecked = false;
  Engine::Ref<ActorBase> _actorBase;
  bool _moverChecked = false;
  Engine::Ref<Actor_Mover_World> _mover;
  std::shared_ptr<BundleIDDef> animatorBundleIDDef;
  Engine::Ref<Engine::Transform> _offsetBase;
  float _avatarScale = 1;
  float _fantasySizeScale = 1;
  std::string _currentAnimationName;
  Engine::Ref<Engine::Transform> _baseTransform;
  Engine::Ref<Engine::GameObject> _meshObject;
  Engine::Ref<Engine::GameObject> _meshSkinnedObject;
  Engine::Ref<Engine::GameObject> _meshSkinnedEyeObject;
  Engine::Ref<Engine::GameObject> _meshSkinnedEyeLashObject;
  Engine::Ref<Engine::Animator> _meshAnimator;
  Engine::Ref<Engine::GameObject> _attachmentGameObject;
  float _sloMoSpeed = 0.3f;
  std::string _eyeMeshID;
  bool _isVisible = false;
  std::string _eyeTextureBundleID = "Eye01";
  std::string _patternTextureBundleID = "Pattern00";
  bool _eyeLashEnabled = true;
  int32_t _extraOptions = 0;
  std::shared_ptr<Engine::RuntimeAnimatorController> _meshAnimatorController;
  Engine::Color _lastFakeLightMultColor{1, 1, 1, 1};
  bool _finishedBuilding = false;
  std::map<int32_t, float> _lastAnimationFloatValues;

  // The running build and the cache key whose pending mark the body step set (the mend above).
  Engine::Coroutine buildRoutine_;
  std::string pendingKeySet_;
};
