#pragma once
// An actor's body: the behaviour beside the actor controller that turns an animal def and the
// controller's appearance record into a shown model. BuildActor hides the mesh, loads the body
// (LoadAndApplyBody: the animal's model through the actor-mesh cache, one bundle load per model
// and mesh quality, and its animator "/Avatars/Shared/Animators/World" or the controller's own),
// applies eyes, pattern, colours, quality and lighting, and shows it, marking it finished.
//
// One class over several files: ActorMesh.cpp (the build), ActorMeshNodes.cpp (node look-ups,
// jiggle, tier effects, the extra bundle, quality and distance bands), ActorMeshLooks.cpp (eyes,
// eyelashes, pattern, colours, material looks, probe colours and the animated fake lights),
// ActorMeshAccessories.cpp (attaching, removal, sets, effect attachments, look-ups, player fit
// and foot height), ActorMeshFantasy.cpp (fantasy attributes), ActorMeshAnimation.cpp (states,
// one-shots, props, parameters, speed and animation groups), ActorMeshOptions.cpp (extra options,
// joint offsets and the late step), ActorMeshAttachNodes.cpp (the attach-node choice) and
// ActorMeshPlacing.cpp (the placing pass and accessory materials). Fading, which later work owns,
// lives in ActorMeshLaterSteps.cpp.
//
// StartBuild is the entry point of the controller: a build started while an earlier one still
// runs on the same mesh stops the earlier one first (and clears a cache pending mark it set), so
// two builds never write the same fields.
//
// Differs from the design: AttachBundleID keeps one copy per bundle id, removing the copy it
// attached before (each appearance update would add one more, and so would two calls whose
// downloads overlap); an attach run whose record was removed
// meanwhile destroys its pieces when it ends; a placing pass destroys the previous pass's empty
// fit pivots before making new ones.
//
// A destroyed mesh counts into `_clearAssetsCounter`; every eleventh asks for one sweep of unused
// assets.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/ActorMeshAttachTypes.h"
#include "content/BundleEnums.h"
#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"

class ActorBase;
class ActorInfo;
class PetInfo;
class ActorMeshAttachedAccessory;
class AvatarAccessorySetDef;
class Actor_Mover_World;
class Avatar_Network;
class AvatarAccessorySetDef;
class AvatarDef;
class BundleIDDef;
class ClothingInfo;
class ColorDef;
class WishAttributeDef;
class WishTraitDef;
struct FitOffset;
enum class ActorMeshAccessoryAttachPoint : int32_t;
enum class PerformanceLevel : int32_t;
namespace Engine {
class Animation;
class Animator;
class GameObject;
class Material;
class RuntimeAnimatorController;
class SpringBone;
class Transform;
}  // namespace Engine

class ActorMesh : public ManagedBehaviour {
  KVRT_TYPE(ActorMesh, ManagedBehaviour, "ActorMesh")
  KVRT_MEMBERS(ActorMesh)

 public:
  // Takes part in the engine's late-update event only (the late step).
  ActorMesh();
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

  // --- eyes and pattern ---
  Engine::Routine LoadAndApplyEye();
  Engine::Routine LoadAndApplyBodyPatternTexture(AssetQualityLevel textureQuality);
  // Enabled: the eyelash object shows and the eye object hides; then SetHornScale.
  void SetEyeLash(bool enabled);
  void SetHornScale();
  void SetBodyPatternTexture(const std::string& bundleId) { _patternTextureBundleID = bundleId; }
  void SetEyeMesh(const std::string& eyeMeshId) { _eyeMeshID = eyeMeshId; }
  void SetEyeTexture(const std::string& bundleId) { _eyeTextureBundleID = bundleId; }
  // The pet eye meshes of the model, searched again while the list is empty.
  const std::vector<Engine::Ref<Engine::Transform>>& EyeMeshes();
  const std::vector<std::string>& SearchedEyeMeshes() const { return _searchedEyeMeshes; }

  // --- colours, material looks and light colours ---
  // Slots 0 body 1, 1 body 2, 2 pattern, 3 eye, 4 second eye; any other id is logged.
  void SetBodyColor(int id, std::shared_ptr<ColorDef> color);
  Engine::Color GetBodyColor(int id) const;
  // The def id in the slot; empty for an unset slot or any other id.
  std::string GetBodyColorDefID(int id) const;
  void SetBodyColors(const std::vector<std::shared_ptr<ColorDef>>& colors);
  void SetBodyColors(std::shared_ptr<ColorDef> body1, std::shared_ptr<ColorDef> body2,
                     std::shared_ptr<ColorDef> pattern, std::shared_ptr<ColorDef> eye);
  void UpdateBodyColors();
  void setEyeMaterialColors(Engine::Material* material);
  void RefreshFXColors();
  void ApplyMaterialOverride(const std::shared_ptr<ActorInfo>& record, bool noGhostEffect);
  void ClearMaterialOverride(const std::shared_ptr<ActorInfo>& record);
  void UpdateLighting(bool resample);
  bool AnimatedFakeLightRunning() const;
  void SetProbeMultColor(Engine::Color color);
  void SetAdditiveLightColor(Engine::Color color);
  void SetAccessoryProbeColor(Engine::Color color);
  void SetMultiShaderDirty(bool on);
  void SetMultiShaderDirtyColor(Engine::Color color);
  void SetMultiShaderGlow(bool on);
  void SetMultiShaderAlpha(bool on, float alpha);
  void SetBlack();
  Engine::Color LastFakeLightMultColor() const { return _lastFakeLightMultColor; }

  // --- fantasy attributes (ActorMeshFantasy.cpp) ---
  // Switches the model's trait nodes to the shown record's traits, sets the size scale (1 first)
  // and the kitsune's tails; FantasyNodes then holds every node it switched.
  void SetAttributes();
  const std::vector<Engine::Ref<Engine::Transform>>& FantasyNodes() const { return _fantasyNodes; }
  // Starts the extra tail pieces of the worn tail accessory staggered, the middle one last.
  void ApplyAnimationDelayToKitsuneTailAnimations();

 private:
  void UpdateMeshNodeForAttribute(const WishAttributeDef& attribute, const WishTraitDef& chosen, bool withEffectNodes);
  void UpdateUnicornHornLengthNodeForAttribute(const WishTraitDef& hornType, const WishAttributeDef& lengths,
                                               const WishTraitDef& chosen);
  void UpdateKitsuneTailCountForAttribute(const WishTraitDef& tailType, const WishAttributeDef& counts,
                                          const WishTraitDef& chosen);
  std::vector<Engine::Ref<Engine::Transform>> _fantasyNodes;

 public:

  // --- nodes (none while the mesh is unfinished) ---
  Engine::Transform* GetNode(std::initializer_list<std::string_view> names, bool optional = false);
  Engine::Transform* HeadNode();
  Engine::Transform* EarNode();
  Engine::Transform* HornNode();
  Engine::Transform* TailNode();
  Engine::Transform* PetAttachNode();
  // Every attach node by member (none where the model lacks it); none without a model.
  using AttachNodeTable = std::map<ActorMeshAttachNode, Engine::Ref<Engine::Transform>>;
  const AttachNodeTable* AttachNodes();
  Engine::Transform* FindAttachNodeTransformOnMesh(ActorMeshAttachNode node);
  Engine::Transform* ChatBubbleNode();
  Engine::Transform* PersistentEmoteNode();
  // Toe nodes by foot: 0 front left, 1 front right, 2 back left, 3 back right.
  const std::map<Engine::Transform*, int>& FootNodes();
  void ResetNodeSearches();
  Engine::SpringBone* AddJiggle(const std::string& nodeName, bool fuzzy);
  Engine::Routine LoadAndApplyTierEffects();
  Engine::Routine AttachTierEffect(std::shared_ptr<BundleIDDef> bundleDef, bool shown);
  void SetTierEffectsActive(bool active);
  Engine::GameObject* PetTierFX() const;
  void AttachBundleID();
  void SetShaderQuality(AssetQualityLevel quality);
  void SetEyeQuality(AssetQualityLevel quality);
  void SetLODDistance(ActorMeshLODDistance band);
  std::optional<ActorMeshLODDistance> currentLODDistance;
  std::optional<PerformanceLevel> currentPerformance;
  Engine::Vector3 originalAttachScale(ActorMeshAttachNode node) const;

  // --- accessories ---
  using AttachedAccessory = std::shared_ptr<ActorMeshAttachedAccessory>;
  // The attach road of one clothing record (see ActorMeshAccessories.cpp); the callback hears
  // the finished record, never on an early end.
  Engine::Routine AttachAccessoryWithInfo(std::shared_ptr<ClothingInfo> info,
                                          std::function<void(ActorMeshAttachedAccessory*)> outResult,
                                          bool updateMeshNow);
  void RemoveAttachedAccessory(const AttachedAccessory& record);
  void ClearAccessories(ActorMeshAccessoryAttachPoint attachPoint);
  void ShowAccessories(bool active);
  void RecalcuateActiveAvatarAccessorySetDef();
  void SetAllSetAttachmentsActive(bool enable);
  Engine::Routine AttachAttachment(AttachedAccessory record, bool isSetAttachment);
  AttachedAccessory GetAttachedAccessoryOnAttachPoint(ActorMeshAccessoryAttachPoint attachPoint) const;
  AttachedAccessory GetAttachedAccessoryWithInfo(const ClothingInfo* info) const;
  AttachedAccessory GetAttachedAccessoryWithDefID(const std::string& defId) const;
  AttachedAccessory GetAttachedAccessoryWithInvId(int32_t invId) const;
  AttachedAccessory GetAttachedAccessoryWithSceneObject(const Engine::GameObject* object) const;
  std::vector<AttachedAccessory> GetAllAttachedAccessories() const { return _attachedAccessories; }
  std::vector<std::shared_ptr<ClothingInfo>> GetAllAttachedAccessoryInfos() const;
  Engine::Transform* GetAccessoryAttachNodeTransform(ActorMeshAttachNode node);
  // The three-accessory rule; may remove the lowest-priority worn accessory to make room.
  bool IsValidLQAttachPoint(ActorMeshAccessoryAttachPoint attachPoint);
  const std::shared_ptr<AvatarAccessorySetDef>& ActiveAvatarAccessorySetDef() const {
    return _activeAvatarAccessorySetDef;
  }
  static void SafeDestroy(Engine::GameObject* object);
  // The item left the inventory: its accessory comes off. False when none was made from it.
  bool RemoveAccessoryForItem(int32_t invId);

  // --- player fit and foot height ---
  void ApplyUserFitForAccessory(ActorMeshAttachedAccessory& record);
  static void ApplyUserFitOffsetToAccessoryObject(Engine::GameObject* piece, const FitOffset& fit);
  void CleanUpUserFitForAccessory(ActorMeshAttachedAccessory* record);
  static void CleanUpUserFitOffsetOnAccessoryObject(Engine::GameObject* piece);
  void AccessoryHeightCheck(const ActorMeshAttachedAccessory& record, bool adding);
  Engine::Routine AdjustCustomizerHeight(float height);

  // --- steps later work owns (ActorMeshLaterSteps.cpp) ---
  void UpdateOptionalNodes(int32_t extraOptionFlags);
  // --- animation (ActorMeshAnimation.cpp) ---
  // States are named "<group>_<name>"; a state of a group not loaded loads the group first. On an
  // inactive mesh the name is kept pending and played when the mesh is enabled or asked again.
  void PlayAnim(const std::string& name, bool oneShot);
  Engine::Routine PlayAnimRoutine(std::string name, bool oneShot);
  // Back to "Movement" at 90 % of any loop of the state, unless another state plays first.
  Engine::Routine StopOneShotAnim(std::string name);
  bool IsMovementAnimation();
  // False is logged as an error; either value plays "Movement" unless it plays already.
  void SetIsMovementAnimation(bool on);
  bool IsIdleAnimation();
  static const std::string& AnimationMovementTriggerName() { return _animationMovementTriggerName; }
  static int AnimationIDWalkType();
  static int AnimationIDIdleType();
  static int AnimationIDActionType();
  static int AnimationIDRunType();
  static int AnimationIDMoveSpeed();
  // The animator's hash of a parameter name, shared by all meshes.
  static int GetCachedAnimationIDWithName(const std::string& name);
  bool SetAnimationBool(const std::string& name, bool value);
  bool SetAnimationTrigger(const std::string& name);
  // Sent only when the value differs from the last one sent for the id.
  bool SetAnimationFloat(int id, float value);
  void ClearAnimationFloats() { _lastAnimationFloatValues.clear(); }
  void SetAnimationSpeed(float speed);
  // −1 hands the speed back to SetAnimationSpeed's rules.
  void SetAnimationSpeedRaw(float speed);
  void SetAnimationCompletionPercentage(float percentage);
  void PauseAnimator();
  void UnPauseAnimator();
  bool VerifyMeshAnimator() const;
  // 1 shows (or adds) the prop on a prop node, 0 hides it, −1 hides every prop of the node.
  void AttachProp(int attach, const std::string& nodeName, Engine::GameObject* prop);
  Engine::Routine LoadAnimationGroup(std::string group);
  void UnloadAnimationGroup(const std::string& group);
  void UnloadAllAnimationGroups();
  std::vector<Engine::Animation*> GetAccessoryAnimations();
  const std::map<std::string, Engine::Ref<Engine::GameObject>>& LoadedAnimationGroups() const {
    return _loadedAnimationGroupObjects;
  }
  // The build's part: every group the controller's clips name, unawaited, when the controller
  // wants them all; else "World", awaited.
  Engine::Routine LoadAnimationGroupsForBuild();
  // One group other than "World" unloaded per call while "Movement" plays (unless all are wanted).
  void UnloadOneIdleAnimationGroup();
  static void ResetAnimationStatics();

  // --- extra options, joint offsets and the late step (ActorMeshOptions.cpp) ---
  class ExtraOptionNode;
  class OffsetJoint;
  const std::map<int, std::shared_ptr<ExtraOptionNode>>& ExtraOptionNodes() const { return _extraOptionNodes; }
  const std::map<std::string, std::shared_ptr<OffsetJoint>>& OffsetJointNodes() const { return _offsetJointNodes; }
  int32_t ExtraOptions() const { return _extraOptions; }
  // Scale-based hiding after the animation: head, tail, ears, horns, options, joints, toes and
  // the expedition silhouette; finished meshes only.
  void LateUpdate() override;
  void ApplyToeScale();
  // Build step: joint offsets without an option are dropped.
  void ResetOptionalNodes();
  // With the node searches: options and joints search the model again.
  void ResetOptionalNodeSearches();
  // The pending state of an inactive mesh plays; the per-frame group release.
  void MOnEnable() override;
  void MUpdate() override;

 private:
  static Engine::Routine PlayAnimRoutineOf(Engine::Ref<ActorMesh> self, std::string name, bool oneShot);
  static Engine::Routine StopOneShotAnimOf(Engine::Ref<ActorMesh> self, std::string name);
  static Engine::Routine LoadAnimationGroupOf(Engine::Ref<ActorMesh> self, std::string group);
  static Engine::Routine LoadAnimationGroupsForBuildOf(Engine::Ref<ActorMesh> self);
  void PlayAcceptedAnim(const std::string& name, bool oneShot);
  Engine::Animator* ValidAnimator() const;
  Engine::Coroutine _playAnimRoutine;
  Engine::Coroutine _oneShotRoutine;
  std::map<std::string, Engine::Ref<Engine::GameObject>> _loadedAnimationGroupObjects;
  bool _overrideAnimationSpeed = false;
  // The mend of the inactive mesh: the state asked for while the mesh was inactive.
  std::optional<std::pair<std::string, bool>> _pendingAnimation;
  inline static int _animationIDWalkType = -1, _animationIDIdleType = -1, _animationIDActionType = -1,
                    _animationIDRunType = -1, _animationIDMoveSpeed = -1;
  std::map<int, std::shared_ptr<ExtraOptionNode>> _extraOptionNodes;
  std::map<std::string, std::shared_ptr<OffsetJoint>> _offsetJointNodes;
  inline static std::map<std::string, int> _cachedAnimationIDs;

 public:
  // --- end of animation and options ---
  // The avatar def lifts the mesh while it moves (a movement offset above 0).
  bool UsesMovementOffset() const;
  // A static mesh's animator does not run.
  bool IsStatic() const { return _isStatic; }
  void SetIsStatic(bool on);
  // A pet saddle ("61524" or "64445") is worn.
  bool HasPetSaddle() const;
  bool shouldFadeActor() const { return false; }
  // --- attach-node choice (ActorMeshAttachNodes.cpp) and placing (ActorMeshPlacing.cpp) ---
  // Chooses the record's nodes (standard or "Adj_" twins, alternates, combo items, the node
  // scales of back pieces, eight legs, the multi-tail animal) and hangs its pieces; tail
  // accessories set `hideTail`.
  void ParentItemToAttachNodes(ActorMeshAttachedAccessory& record);
  // The table's node, else the fallback with a warning.
  Engine::Transform* GetAlternateAttachNode(ActorMeshAttachNode node, Engine::Transform* fallback);
  // Hangs the piece under the node (world pose kept) and shows it; the mirrored flag is unused.
  void ParentToNode(Engine::Transform* piece, Engine::Transform* node, bool mirrored);
  // Hangs the piece through the node's "Adjustment" child, which takes the pose of the piece's
  // "Adj_Pivot" marker (mirrored: x, and Euler y and z negated); without a marker nothing happens.
  void ParentToNodeAdjust(Engine::GameObject* piece, Engine::Transform* node, bool mirrored);
  // Tails of a tail-count trait value: "100124" 1, "100125" 3, "100126" 5, "100127" 7, "100128" 9,
  // any other 3.
  static int GetKitsuneTailCount(const std::string& valueDefId);
  void ApplyItemOffsets(const ActorMeshAttachedAccessory& record, Engine::Transform* piece);
  // Flags, nodes, offsets, fit and materials of every worn accessory on the current model.
  void UpdateAttachedAccessoriesForCurrentMesh();
  // Logs where the centred pieces of an accessory with an alternate attach point hang.
  void LogAlternatePieces(const ActorMeshAttachedAccessory& record) const;
  // The accessory's renderers take the set's materials (skinned renderers the skinned one, else
  // the mesh one) and each piece a copy of the effect template, replacing the one before.
  void ApplyMaterialToAttachedAccessory(ActorMeshAttachedAccessory& record, Engine::Material* meshMaterial,
                                        Engine::Material* skinnedMeshMaterial, Engine::Material* particleMaterial,
                                        Engine::GameObject* effectTemplate);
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
  bool _isStatic = false;
  inline static const std::string _animationMovementTriggerName = "Movement";
  static void ResetStatics() { _clearAssetsCounter = 0; }

 private:
  // Keeps the scale of a found node whose scale placing reads.
  void RecordAttachScale(ActorMeshAttachNode node, Engine::Transform* found);
  // The attach-node table's entry; none without the node or the model.
  Engine::Transform* AttachNodeEntry(ActorMeshAttachNode node);
  static Engine::Routine BuildActorRoutine(Engine::Ref<ActorMesh> self, AssetQualityLevel textureQuality,
                                           AssetQualityLevel shaderQuality);
  static Engine::Routine LoadAndApplyBodyRoutine(Engine::Ref<ActorMesh> self);
  static Engine::Routine LoadAttachment(Engine::Ref<ActorMesh> self, std::string path);
  static Engine::Routine LoadAndApplyEyeRoutine(Engine::Ref<ActorMesh> self);
  static Engine::Routine LoadAndApplyPatternRoutine(Engine::Ref<ActorMesh> self, AssetQualityLevel quality);
  static Engine::Routine TierEffectsRoutine(Engine::Ref<ActorMesh> self);
  static Engine::Routine AttachTierEffectRoutine(Engine::Ref<ActorMesh> self, std::shared_ptr<BundleIDDef> bundleDef,
                                                 bool shown);
  static Engine::Routine UpdateAnimatedFakeLights(Engine::Ref<ActorMesh> self);
  static Engine::Routine AttachRoutine(Engine::Ref<ActorMesh> self, std::shared_ptr<ClothingInfo> info,
                                       std::function<void(ActorMeshAttachedAccessory*)> outResult, bool updateMeshNow);
  static Engine::Routine AttachAttachmentRoutine(Engine::Ref<ActorMesh> self, AttachedAccessory record,
                                                 bool isSetAttachment);
  static Engine::Routine AdjustCustomizerHeightRoutine(Engine::Ref<ActorMesh> self, float height);
  static bool Gone(const Engine::Ref<ActorMesh>& self);
  Engine::Transform* CachedNode(bool& searched, Engine::Ref<Engine::Transform>& node,
                                std::initializer_list<std::string_view> names);
  Engine::Transform* FindUnderModel(std::string_view name, bool substring);
  std::shared_ptr<ActorInfo> ShownRecord();

  bool FindBody(const std::string& bundlePath);
  void StopRunningBuild();

  bool _isPet = false;
  AssetQualityLevel _qualityLevel = AssetQualityLevel::Low;
  std::string _avatarDefID;
  std::shared_ptr<::AvatarDef> _avatarDef;
  Engine::Ref<Avatar_Network> _avatarNetwork;
  bool _actorBaseChecked = false;
  // Whether the actor found is of a pet class (a live object keeps its class).
  bool _actorIsPetClass = false;
  Engine::Ref<ActorBase> _actorBase;
  // The record the late step read last and its pet side (the cast is made again when the record
  // changes; the weak handle tells a new record at a freed one's address).
  const ActorInfo* _lateRecord = nullptr;
  std::weak_ptr<ActorInfo> _lateRecordHeld;
  PetInfo* _latePetRecord = nullptr;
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
  bool _lastFakeLightAnimated = false;
  Engine::Coroutine _animatedFakeLightRoutine;
  bool _finishedBuilding = false;
  std::string _priorEyePath, _priorBodyPatternPath;
  std::vector<Engine::Ref<Engine::Transform>> _eyeMeshes;
  std::vector<std::string> _searchedEyeMeshes;
  std::shared_ptr<ColorDef> _bodyColor0Ref, _bodyColor1Ref, _bodyColor2Ref, _eyeColor0Ref, _eyeColor1Ref;

  bool _searchedForHeadNode = false, _searchedForEarNode = false, _searchedForHornNode = false,
       _searchedForTailNode = false, _searchedForPetAttachNode = false, _searchedForFootNodes = false;
  Engine::Ref<Engine::Transform> _headNode, _earNode, _hornNode, _tailNode, _petAttachNode;
  std::map<Engine::Transform*, int> _footNodes;
  std::vector<std::pair<Engine::Transform*, int>> _footNodeList;  // the same, in order, for the late step
  std::optional<AttachNodeTable> _attachNodes;
  std::map<ActorMeshAttachNode, Engine::Vector3> _originalAttachScales;
  Engine::Ref<Engine::GameObject> _persistentEmoteGameObject;
  Engine::Ref<Engine::GameObject> _tierEffects;
  // The extra bundle's copy by bundle id (the mend above).
  std::map<std::string, Engine::Ref<Engine::GameObject>> _attachedBundles;

  std::vector<AttachedAccessory> _attachedAccessories;
  std::shared_ptr<AvatarAccessorySetDef> _activeAvatarAccessorySetDef;
  // The last value sent per parameter id: a handful of ids, searched in place.
  std::vector<std::pair<int32_t, float>> _lastAnimationFloatValues;

  // The running build and the cache key whose pending mark the body step set (the mend above).
  Engine::Coroutine buildRoutine_;
  std::string pendingKeySet_;
};
