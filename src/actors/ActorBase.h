#pragma once
// The controller of every figure in a room: owns the link to the appearance record (`info`),
// finds its body (Mesh), mover and overlay on demand, spawns its active pets at its pet nodes,
// and each frame once its body is built checks that it belongs to the current room and plays
// idle variants while it stands still.
//
// UpdateAvatarInfo turns the appearance record into the body: it registers with the record, picks
// the def (the level's forced avatar or pet wins), the pattern, eyes and eyelashes, rebuilds the
// body fully (new def, forced load, fantasy species, material look) or refreshes eyes, tier
// effects and pattern, paints the colours, runs the accessory pass (remote avatars queue it with
// the avatar manager), sets the shader quality and the icons, hides a change of avatar behind the
// switch effect, then Init, InitFlight, the extra bundle and the callback. The single-part
// refreshes (UpdateColorsFromInfo …) are what the record calls when one part changes.
// `userInfo` is the owner's user record (taken from `info` when that has one; callers may set it).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/ActorParentGroup.h"
#include "actors/Actor_Mover_World.h"
#include "content/BundleEnums.h"
#include "core/DynamicAssetQualityLevel.h"
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class ActorInfo;
class Actor_Pet;
class AvatarDef;
class AvatarActionDef;
class AvatarEmoteDef;
class AvatarUpdateNode;
class BaseDef;
class InteractiveSlide;
class InteractiveTeleporter;
class MiniGameDef;
class AvatarInfo;
class ClothingInfo;
class PetInfo;
class UI_Actor;
class UI_Actor_LoadingSpiral;
class UserFitData;
class UserInfo;
namespace Engine {
class ParticleSystem;
class Texture2D;
}  // namespace Engine
struct TradeItem;

class ActorBase : public ManagedBehaviour {
  KVRT_TYPE(ActorBase, ManagedBehaviour, "ActorBase")
  KVRT_MEMBERS(ActorBase)

 public:
  using ActorParentGroup = ::ActorParentGroup;
  ActorBase();
  ActorBase(const ActorBase& other);

  // --- template values ---
  std::string animatorBundleIDDefID;
  std::optional<int32_t> roomIDAtCreation;
  ActorMoverNavType navType = ActorMoverNavType::StandardPathFind;
  ActorParentGroup parentGroup = ActorParentGroup::Actor;
  bool loadAllAnimationGroups = false;
  bool usesLoadingSpiral = false;
  bool usesActorUI = false;
  bool usesActorUINamebar = true;
  bool preloadActorUI = true;
  bool usesSpawnFX = false;
  bool usesPets = false;
  bool usesPetLODs = false;
  bool usesMovementOffset = false, usesAccessoryLODs = false, usesAccessoryFX = false, usesJiggle = false;
  bool useAccessories = true;
  bool hideAccessoriesOnLQ = false;
  // Set by dressing and fitting windows: the accessories shown instead of the record's, and the
  // fits tried on instead of the user's.
  std::optional<std::vector<std::shared_ptr<ClothingInfo>>> overrideAccessories;
  std::shared_ptr<UserFitData> overrideUserFitData;
  bool usesChatNodeX = false;
  bool usesStatusEffects = true;
  std::string fxSwitchBundleId;
  float petNodeRotDest = 0;
  bool FlyIdleEnabled = false;
  bool isInNoSwitchTrigger = false;

  // --- qualities ---
  AssetQualityLevel ShaderQuality() { return _shaderQuality.QualityLevel(); }
  AssetQualityLevel TextureQuality() { return _textureQuality.QualityLevel(); }
  AssetQualityLevel MeshQuality() { return _meshQuality.QualityLevel(); }
  // Forces the three levels (tests and previews).
  void SetQualities(AssetQualityLevel level);

  // --- record ---
  const std::shared_ptr<ActorInfo>& info() const { return info_; }
  void setInfo(std::shared_ptr<ActorInfo> record);
  std::shared_ptr<AvatarInfo> avatarInfo() const;
  std::shared_ptr<PetInfo> petInfo() const;
  std::shared_ptr<UserInfo> userInfo;
  bool UsePetModelInsteadOfAvatar();
  std::shared_ptr<ActorInfo> CurrentModelInfo();
  bool IsLocal() const;
  bool IsLocalPet() const;
  bool IsPlayAsYourPet();
  bool isFlying() const { return _isFlying; }
  void SetIsFlying(bool flying);
  void ForceUsePet(bool usePet, bool update);

  // --- parts ---
  // The body; looked up on the object once (a set handle wins).
  ActorMesh* Mesh();
  Engine::Ref<ActorMesh> mesh;
  Actor_Mover_World* Mover();
  UI_Actor* ActorUI();
  UI_Actor_LoadingSpiral* ActorUILoadingSpiral();
  void SetLoadingSpiralActive(bool active);
  Engine::Transform* PetNodeParent();
  const std::array<Engine::Ref<Engine::Transform>, 2>& PetNodes();

  // --- pets ---
  Engine::Ref<Actor_Pet> ActivePetPrimary;
  Engine::Ref<Actor_Pet> ActivePetSecondary;
  bool DestroyActivePet(bool secondary);
  void UpdatePrimaryPetFromInfo();
  void UpdateSecondaryPetFromInfo();
  void UpdatePetFromInfo(const std::shared_ptr<PetInfo>& pet, bool secondary);
  // A pet clothing change: the accessories and effect state of the body shown as the pet, else
  // of each active pet.
  void OnPetClothingChangedList();
  void StartPlayAsPetBlink();
  void StopPlayAsPetBlink();

  void AddActionCanceler(std::function<bool()> canceler) { _actionCancelers.push_back({nullptr, std::move(canceler)}); }
  // A canceler added under an owner is taken out by that owner (every one it added).
  void AddActionCanceler(const void* owner, std::function<bool()> canceler) {
    _actionCancelers.push_back({owner, std::move(canceler)});
  }
  void RemoveActionCanceler(const void* owner);
  size_t ActionCancelerCount() const { return _actionCancelers.size(); }
  void ClearActionCancelers() { _actionCancelers.clear(); }

  // --- actions, chat, emotes, rides ---
  // Queues the action on the mover (Action node, SlideAction while sliding) unless a canceler
  // refuses it; the yaw is the override, else the def's camera-facing yaw, else the actor's.
  virtual void Action(const std::shared_ptr<AvatarActionDef>& def, std::optional<Engine::Vector3> position = {},
                      std::optional<Engine::Quaternion> rotation = {});
  // Plays the action now (suit substitutions of the dance and jump actions, then the animation).
  void ShowAction(const AvatarActionDef& def);
  // Stops the navigation and plays the animation; "Mesh is NULL" without a body.
  void PlayAnim(const std::string& animationName, bool oneShot);
  void AddAvatarUpdateNode(const AvatarUpdateNode& node);
  virtual void Chat(const std::string& text, int /*chatType*/) { ShowChat(text); }
  void ShowChat(const std::string& text);
  void HideChat();
  virtual void ShowHostPVP(const std::shared_ptr<MiniGameDef>& def);
  void HideHostPVP();
  virtual void ShowHostTrade(const std::shared_ptr<TradeItem>& listing, const std::shared_ptr<BaseDef>& itemDef);
  void HideHostTrade();
  virtual void Emote(const std::shared_ptr<AvatarEmoteDef>& def, const std::string& data, bool localOnly);
  void ShowEmote(const std::string& emoteDefId, const std::string& data, bool localOnly);
  void ShowEmote(const AvatarEmoteDef& def, const std::string& data, bool localOnly);
  void HideEmote();
  void HidePersistentEmote();
  void BeginSlide(const std::string& slideId, float petDelay);
  void FinishSlide();
  void BeginTeleporter(const std::string& teleporterId);
  void FinishTeleporter();
  InteractiveSlide* CurrentSlide() const;
  InteractiveTeleporter* CurrentTeleporter() const;
  void SendActorBaseMessage(bool add);

  // --- look ---
  // The single-part refreshes the record asks for (on the current model record).
  virtual void UpdateColorsFromInfo();
  virtual void UpdateEyesFromInfo();
  virtual void UpdatePatternFromInfo();
  virtual void UpdateAccessoriesFromInfo();
  virtual void UpdateEffectStateFromInfo();
  virtual void UpdateExtraOptionsFromInfo();
  void UpdateAppearanceFromInfo();
  void ClearAllAccessories();
  // Attaches the record and starts the look rebuild on the global routine runner; `finished`
  // hears the actor when it completes. A record without a valid def id is attached only.
  virtual void UpdateAvatarInfo(std::shared_ptr<ActorInfo> record, std::function<void(ActorBase*)> finished,
                                bool forceFullLoad);
  // The accessory pass; passes on one actor never overlap.
  Engine::Routine UpdateAccessoriesFromInfoRoutine();
  // The switch effect: placed, 0.3 s, then a flash to white and a shrink over 0.5 s.
  Engine::Routine StartSwitchFX(bool effectOnly, bool startAtScaleZero);
  // Waits while the effect's particles play (to 2.8 s), then grows back over 1 s.
  Engine::Routine WaitForSwitchFX();
  virtual void Init() {}
  virtual void InitFlight() {}
  virtual void Reset() {}
  int32_t lookRebuilds = 0;  // completed look rebuilds
  Engine::Ref<Engine::Texture2D> AvatarIcon;
  Engine::Ref<Engine::Texture2D> AvatarActionIcon;

  // --- managed calls ---
  void MStart() override;
  void MOnDestroy() override;
  void MUpdate() override;

  // Pet-node easing on its own (the frame step of MUpdate).
  void EasePetNodes(float deltaTime);

 private:
  static Engine::Routine UpdateAvatarInfoRoutine(Engine::Ref<ActorBase> self, bool isSwitch,
                                                 std::function<void(ActorBase*)> finished, bool forceFullLoad);
  static Engine::Routine AccessoryPassQueue(Engine::Ref<ActorBase> self);
  static Engine::Routine AccessoryPass(Engine::Ref<ActorBase> self);
  static Engine::Routine SwitchFXRoutine(Engine::Ref<ActorBase> self, bool effectOnly, bool startAtScaleZero);
  static Engine::Routine WaitForSwitchFXRoutine(Engine::Ref<ActorBase> self);
  static Engine::Routine LoadIcons(Engine::Ref<ActorBase> self, std::shared_ptr<AvatarDef> def);
  static Engine::Routine PlayAsPetBlink(Engine::Ref<ActorBase> self);
  void IdleVariety(float deltaTime);

  DynamicAssetQualityLevel _shaderQuality, _textureQuality, _meshQuality;
  struct ActionCanceler {
    const void* owner = nullptr;
    std::function<bool()> test;
  };
  std::vector<ActionCanceler> _actionCancelers;
  Engine::Ref<InteractiveSlide> _currentSlide;
  Engine::Ref<InteractiveTeleporter> _currentTeleporter;

 protected:
  bool _resetMusicOnFinishAction = false;

 private:
  bool _isFlying = false;
  bool _forceUsePet = false;
  std::shared_ptr<ActorInfo> info_;
  Engine::Ref<Actor_Mover_World> _mover;
  Engine::Ref<UI_Actor> _actorUI;
  Engine::Ref<UI_Actor_LoadingSpiral> _actorUILoadingSpiral;
  std::array<Engine::Ref<Engine::Transform>, 2> _petNodes;
  Engine::Ref<Engine::Transform> _petNodeParent;
  float _idleTimer = 0;
  float _idleType = 0;
  Engine::Coroutine _playAsPetBlinkRoutine;
  Engine::Coroutine _updateAvatarInfoRoutine;
  Engine::Coroutine _updateAccessoriesFromInfoRoutine;
  Engine::Ref<Engine::ParticleSystem> _fxSwitchParticleObject;
  std::string _priorIconId, _priorActionIconId;
};
