#pragma once
// The one preview stage of the client: the player's avatar and up to two pets spawned as real
// actors on a small set of their own, seen by their own camera, with an environment behind them
// that suits the animal. The customizer and the first-play choice take the stage (`Refresh`,
// `SetOn`) and give it back (`SetOff`); other windows read its actors or move its camera.
// `instance` is the enabled viewer.
//
// `Refresh` respawns the avatar (templates "22087", or "45832" while the first-play window
// exists; the contest's own look and template on level "21886") and the given pets, sets the
// theme's render target, turns the stage on and loads the environment of the animal. A spawn
// tweens the lens of every virtual camera whose target's name lacks "pet" to the body size's
// angle (Medium 45, Large and XLarge 50, else 40) over 1 s. An environment of the type already
// loaded is not loaded again. When the stage template cannot be made the avatar slot stays
// empty (`spawnedAvatar`, `spawnedPlayer` none, `finishedSpawning` false).
//
// Camera views (UI_AvatarViewerCameras.cpp): every view goes through `MoveCamera`, which enables
// exactly its target among `allCameras` (none while the pet-station window exists) and tells the
// customizer at the start and 2 s later. `StartActorBaseZoomSequence` zooms to one stage actor,
// runs an action after a delay and returns to the top-right view 1 s later. Eight turns counted
// by `UI_AvatarViewer_SpinCheck` within 4 s of the first make the avatar play "Selection_Dizzy"
// once and stop the spin behaviours for 2 s (never in the `buddyCard` theme).
//
// Pet slots (UI_AvatarViewerPets.cpp): a primary pet enters with "petEnter" and leaves with
// "petExit" (the nurturing clips while the customizer nurtures), its actor destroyed when the
// exit clip's time has run; a secondary pet appears and leaves at once; a non-member's secondary
// pet is never shown and the server is asked to empty that slot ("ps" with 0). Threads: main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/CustomizerData.h"
#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
class UITweener;
class VirtualCamera;
}  // namespace Engine
class ActorBase;
class ActorInfo;
class ActorMesh;
class AvatarInfo;
class CoreAudioSource;
class PetInfo;
class UI_SpinWithMouse;
class UI_PetTierBadge;

class UI_AvatarViewer : public ManagedBehaviour {
  KVRT_TYPE(UI_AvatarViewer, ManagedBehaviour, "UI_AvatarViewer")
  KVRT_MEMBERS(UI_AvatarViewer)

 public:
  enum class ThemeSelection : int32_t { buddyCard = 0, dressingRoom = 1, customizer = 2, none = 3, fpe = 4 };
  using CustomizerType = CustomizerData::ECustomizerType;
  static constexpr const char* kAvatarTemplate = "22087";
  static constexpr const char* kFirstPlayAvatarTemplate = "45832";

  struct CameraMovement {
    Engine::Ref<Engine::Transform> tween;  // the camera rig the contest spawn moves
    Engine::Ref<Engine::VirtualCamera> camCenter, camRight, camTopRight, camTopCenter, camTopCenter_dinos,
        camTopCenter_fantasy, camPet, camPet2, camAvatar, camColorMenu, camOutfits, camPetRename, camPet2Rename;
    std::vector<Engine::Ref<Engine::VirtualCamera>> allCameras;
    KVRT_MEMBERS(CameraMovement)
  };

  UI_AvatarViewer() = default;
  UI_AvatarViewer(const UI_AvatarViewer& other) = default;
  ~UI_AvatarViewer() override;

  static UI_AvatarViewer* instance() { return instance_.get(); }
  // Enabling takes the instance; tests set it on a viewer they keep disabled.
  static void SetInstance(UI_AvatarViewer* viewer) { instance_ = viewer; }

  // --- scene references and state (set on the template) ---
  bool isOn = false;
  bool renderToTexture = false;
  ThemeSelection theme = ThemeSelection::customizer;
  Engine::Ref<Engine::Camera> camViewer;
  Engine::Ref<Engine::GameObject> groupDressingRoom, groupUserBG, groupOnOff;
  Engine::Ref<Engine::Transform> environmentParent;
  CameraMovement cam;
  Engine::Ref<Engine::VirtualCamera> avatarCamera;
  Engine::Ref<Engine::Transform> avatarCameraPosS, avatarCameraPosM, avatarCameraPosL, avatarCameraPosXL;
  Engine::Ref<Engine::Transform> playerParent, petParent, pet2Parent, petParentCard, pet2ParentCard,
      petParentBestDressed;
  Engine::Ref<Engine::GameObject> groupOnIfPetNurting, groupOffIfPetNurturing;
  Engine::Ref<Engine::GameObject> vc_fpe, vc_fpe_customize, vc_fpe_start;
  Engine::Ref<UI_PetTierBadge> tierBadgeAnimal, tierBadgePet, tierBadgePet2;
  Engine::Ref<CoreAudioSource> avatarSpawnSound, pcEnter, pcExit;
  Engine::Ref<Engine::UITweener> tweenToZero;  // turns the avatar back to rest

  // --- what the stage shows ---
  Engine::Ref<ActorMesh> spawnedPlayer, spawnedPetMeshPrimary, spawnedPetMeshSecondary;
  Engine::Ref<ActorBase> spawnedAvatar, spawnedPetAvatarPrimary, spawnedPetAvatarSecondary, spawnedPetAvatarToDestroy;
  float _petDestroyTimer = -1;  // seconds left of the leaving pet's exit clip
  bool finishedSpawning = false;
  std::shared_ptr<AvatarInfo> avatarInfo;
  std::shared_ptr<PetInfo> petInfoPrimary, petInfoSecondary;
  CustomizerType loadedCustomizerType = CustomizerType::NONE;
  float _desiredFOV = 35;
  float _initialFOV = 35;
  int32_t _petSpawnCount = 0;
  bool _playAsYourPet = false;
  std::string _currentLevelId;
  bool camZoomedToPet = false;
  bool sequenceInProgress = false;
  // --- spinning ---
  int32_t spinCount = 0;
  bool spinCountCheck = true;
  float spinTimer = 0;
  std::vector<Engine::Ref<UI_SpinWithMouse>> currentSpinScripts;

  // --- respawning ---
  void Refresh(std::shared_ptr<AvatarInfo> avatar, std::shared_ptr<PetInfo> primary, std::shared_ptr<PetInfo> secondary,
               bool zoomToFit, ThemeSelection inTheme, int32_t textureQuality, int32_t shaderQuality);
  // The local player's current pets, the current theme.
  void Refresh(std::shared_ptr<AvatarInfo> avatar, bool zoomToFit, int32_t textureQuality, int32_t shaderQuality);
  // The local player's current pets.
  void Refresh(std::shared_ptr<AvatarInfo> avatar, bool zoomToFit, ThemeSelection inTheme, int32_t textureQuality,
               int32_t shaderQuality);
  // The current theme.
  void Refresh(std::shared_ptr<AvatarInfo> avatar, std::shared_ptr<PetInfo> primary, std::shared_ptr<PetInfo> secondary,
               bool zoomToFit, int32_t textureQuality, int32_t shaderQuality);
  void SpawnPlayer(bool zoomToFit);
  void SpawnPlayerBestDressed(bool zoomToFit);
  void DestroyPlayer();

  // --- pet slots ---
  // `layer` -1: the layer of `petParent`. A null pet only sends the slot's pet off.
  void SpawnPet(std::shared_ptr<PetInfo> pet, bool isSecondary, bool zoomToFit, int32_t textureQuality,
                int32_t shaderQuality, int32_t layer);
  void SpawnPetPrimary(std::shared_ptr<PetInfo> pet, bool zoomToFit, int32_t textureQuality, int32_t shaderQuality,
                       int32_t layer);
  void SpawnPetSecondary(std::shared_ptr<PetInfo> pet, bool zoomToFit, int32_t textureQuality, int32_t shaderQuality,
                         int32_t layer);
  void onPetSpawnedFinished(const std::shared_ptr<PetInfo>& pet, bool isSecondary);
  void AnimatePetInOut(Engine::GameObject* object, bool exit, bool isSecondary);
  void DestroySpawnedPets();
  void DestroySpawnedPetPrimary();
  void DestroySpawnedPetSecondary();
  void DestroyPet();

  // --- camera views ---
  void MoveCamera(Engine::VirtualCamera* target);
  void MoveToTopRight();
  void MoveToTopCenter();
  void MoveToCenter();
  void SetToCenter();
  void MoveToRight();
  void MoveForColor();
  void MoveToPet();
  void MoveToPetRename();
  void MoveToOutfit();
  void SetFPETargetAnimal();
  void SetFPETargetCustomize();
  // Zooms to `actor` when it stands on the stage, runs `action` after `delay` seconds and returns
  // to the top-right view 1 s later.
  void StartActorBaseZoomSequence(ActorBase* actor, float delay, std::function<void()> action);
  void SetCustomizerSpinTarget(Engine::Transform* target);
  void UpdateCurrentSpinScripts(const std::vector<UI_SpinWithMouse*>& scripts);
  // Counts one turn (what the spin checker does, without its arming flag).
  void AddToSpinCount();
  void PlayDizzyAnim();
  void FinishDizzy() { ToggleSpinScripts(true); }
  void ToggleSpinScripts(bool on);

  // --- stage ---
  void SetOn();
  void SetOff();
  void SetRenderTexture();
  // The HUD's render texture of the stage; none without a HUD.
  Engine::RenderTexture* renderTexture() const;
  void SetCustomizerEnvironment(const ActorInfo* actor);
  static void SetEnvironmentVisible(bool visible);
  void SetEnvironmentBG(bool enabled);
  void SetFPE(bool on);
  void FadeNoPetSignIn(bool) {}
  // The lens angle of a body size (AvatarDef::BodySize value).
  static float LensAngleForBodySize(int32_t bodySize);
  // How often an environment load was started (tests read it).
  int32_t environmentLoads = 0;

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

 private:
  void SpawnAvatarActor(const char* templateId, bool bestDressed, bool zoomToFit);
  void TweenLenses(float angle);
  void UpdateCameraAndSpin(float deltaTime);
  Engine::Ref<Engine::GameObject> _petLandingFX;
  bool _petLandingFXLooked = false;
  Engine::Vector3 _camStartRot;
  Engine::Ref<Engine::GameObject> _spawnedEnvironmentBackground;

  inline static Engine::Ref<UI_AvatarViewer> instance_;
};
