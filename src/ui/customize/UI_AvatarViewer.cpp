/*
 * Runs the stage on which an avatar and up to two pets are shown, along with its cameras and
 * backdrop. Refresh is the way in: it sets the theme, replaces the actors, picks the render
 * target, switches the stage on and chooses the environment. Building an avatar ends in a callback
 * that sets finishedSpawning, which other code checks before it relies on the stage. Enabling the
 * component publishes it as the shared instance, and disabling it destroys the actors and
 * withdraws it. The per-frame update follows level and mode changes and drives the camera and
 * spin.
 */
#include "ui/customize/UI_AvatarViewer.h"

#include <algorithm>
#include <cctype>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "minigames/bestdressed/BestDressedGameManager.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/account/UI_Window_FirstPlayerExperience.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/hud/UI_HUD.h"
#include "ui/pets/UI_PetTierBadge.h"
#include "ui/pets/UI_Window_PetStation.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Engine::Ref;
using OV::Waiters::WaitController;
using MiniGames::BestDressed::BestDressedGameManager;
using MiniGames::BestDressed::BestDressedUtils;

constexpr const char* kContestLevel = "21886";

// Without a room manager this is an empty string, which never equals the contest level and so
// leads to the ordinary path.
std::string ViewerLevelId() {
  RoomManager* rooms = RoomManager::instance();
  return rooms ? rooms->CurrentLevelID() : std::string();
}

// Accepts null so that callers can pass optional stage groups without checking each one.
void ViewerShow(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

bool ViewerNameHasPet(std::string name) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("pet") != std::string::npos;
}

}  // namespace

Engine::MemberTable UI_AvatarViewer::CameraMovement::MakeMemberTable() {
  using C = CameraMovement;
  return Engine::MemberTableBuilder<C>("UI_AvatarViewer+CameraMovement")
      .Field("tween", &C::tween)
      .Field("camCenter", &C::camCenter)
      .Field("camRight", &C::camRight)
      .Field("camTopRight", &C::camTopRight)
      .Field("camTopCenter", &C::camTopCenter)
      .Field("camTopCenter_dinos", &C::camTopCenter_dinos)
      .Field("camTopCenter_fantasy", &C::camTopCenter_fantasy)
      .Field("camPet", &C::camPet)
      .Field("camPet2", &C::camPet2)
      .Field("camAvatar", &C::camAvatar)
      .Field("camColorMenu", &C::camColorMenu)
      .Field("camOutfits", &C::camOutfits)
      .Field("camPetRename", &C::camPetRename)
      .Field("camPet2Rename", &C::camPet2Rename)
      .Field("allCameras", &C::allCameras)
      .Build();
}

Engine::MemberTable UI_AvatarViewer::MakeMemberTable() {
  using V = UI_AvatarViewer;
  return Engine::MemberTableBuilder<V>("UI_AvatarViewer")
      .Field("renderToTexture", &V::renderToTexture)
      .Field("camViewer", &V::camViewer)
      .Field("groupDressingRoom", &V::groupDressingRoom)
      .Field("groupUserBG", &V::groupUserBG)
      .Field("groupOnOff", &V::groupOnOff)
      .Field("environmentParent", &V::environmentParent)
      .Field("cam", &V::cam)
      .Field("avatarCamera", &V::avatarCamera)
      .Field("avatarCameraPosS", &V::avatarCameraPosS)
      .Field("avatarCameraPosM", &V::avatarCameraPosM)
      .Field("avatarCameraPosL", &V::avatarCameraPosL)
      .Field("avatarCameraPosXL", &V::avatarCameraPosXL)
      .Field("playerParent", &V::playerParent)
      .Field("petParent", &V::petParent)
      .Field("pet2Parent", &V::pet2Parent)
      .Field("petParentCard", &V::petParentCard)
      .Field("pet2ParentCard", &V::pet2ParentCard)
      .Field("petParentBestDressed", &V::petParentBestDressed)
      .Field("groupOnIfPetNurting", &V::groupOnIfPetNurting)
      .Field("groupOffIfPetNurturing", &V::groupOffIfPetNurturing)
      .Field("vc_fpe", &V::vc_fpe)
      .Field("vc_fpe_customize", &V::vc_fpe_customize)
      .Field("vc_fpe_start", &V::vc_fpe_start)
      .Field("tierBadgeAnimal", &V::tierBadgeAnimal)
      .Field("tierBadgePet", &V::tierBadgePet)
      .Field("tierBadgePet2", &V::tierBadgePet2)
      .Field("avatarSpawnSound", &V::avatarSpawnSound)
      .Field("pcEnter", &V::pcEnter)
      .Field("pcExit", &V::pcExit)
      .Field("tweenToZero", &V::tweenToZero)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_AvatarViewer);

UI_AvatarViewer::~UI_AvatarViewer() {
  // Clears the shared instance only if it is still this viewer, so that a newer viewer which has
  // taken over is not withdrawn.
  if (instance_.get() == this) instance_ = nullptr;
}

// --- respawning ---

void UI_AvatarViewer::Refresh(std::shared_ptr<AvatarInfo> avatar, std::shared_ptr<PetInfo> primary,
                              std::shared_ptr<PetInfo> secondary, bool zoomToFit, ThemeSelection inTheme, int32_t,
                              int32_t) {
  // Stored first because later steps read it: SetOn uses the theme to decide whether to show the
  // background.
  theme = inTheme;
  ViewerShow(groupDressingRoom.get(), theme == ThemeSelection::dressingRoom);
  // Themes not named in these two lines leave renderToTexture as the previous call set it.
  if (theme == ThemeSelection::customizer || theme == ThemeSelection::dressingRoom) renderToTexture = false;
  if (theme == ThemeSelection::buddyCard) renderToTexture = true;
  if (ViewerLevelId() == kContestLevel) {
    BestDressedGameManager* contest = BestDressedGameManager::instance();
    // On the contest level the avatar passed in is ignored in favour of the contest's own. Without
    // a contest the info is null, and the player slot stays empty.
    avatarInfo = contest ? contest->bestDressedAvatarInfo : nullptr;
    SpawnPlayerBestDressed(zoomToFit);
    if (BestDressedUtils::IsBestDressedPetsEdition()) SpawnPet(primary, false, zoomToFit, 0, 0, -1);
  } else {
    // Must be set before SpawnPlayer, which takes no avatar argument and builds from this field.
    avatarInfo = std::move(avatar);
    SpawnPlayer(zoomToFit);
    if (primary) SpawnPet(primary, false, zoomToFit, 0, 0, -1);
    if (secondary) SpawnPet(secondary, true, zoomToFit, 0, 0, -1);
  }
  // The pets are moved into the fields only now because the SpawnPet calls above still use the
  // parameters.
  petInfoPrimary = std::move(primary);
  petInfoSecondary = std::move(secondary);
  SetRenderTexture();
  SetOn();
  // Passing null bases the backdrop on the animal the player is currently using in the world, not
  // on the one shown here.
  SetCustomizerEnvironment(nullptr);
}

void UI_AvatarViewer::Refresh(std::shared_ptr<AvatarInfo> avatar, bool zoomToFit, int32_t textureQuality,
                              int32_t shaderQuality) {
  Refresh(std::move(avatar), zoomToFit, theme, textureQuality, shaderQuality);
}

void UI_AvatarViewer::Refresh(std::shared_ptr<AvatarInfo> avatar, bool zoomToFit, ThemeSelection inTheme,
                              int32_t textureQuality, int32_t shaderQuality) {
  // Fills in the player's own current pets. Without a user both are null, so outside the contest
  // only the avatar is spawned.
  auto me = UserInfo::Me::User();
  Refresh(std::move(avatar), me ? me->CurrentPetInfoPrimary() : nullptr, me ? me->CurrentPetInfoSecondary() : nullptr,
          zoomToFit, inTheme, textureQuality, shaderQuality);
}

void UI_AvatarViewer::Refresh(std::shared_ptr<AvatarInfo> avatar, std::shared_ptr<PetInfo> primary,
                              std::shared_ptr<PetInfo> secondary, bool zoomToFit, int32_t textureQuality,
                              int32_t shaderQuality) {
  Refresh(std::move(avatar), std::move(primary), std::move(secondary), zoomToFit, theme, textureQuality, shaderQuality);
}

void UI_AvatarViewer::SpawnPlayer(bool zoomToFit) {
  SpawnAvatarActor(UI_Window_FirstPlayerExperience::exists ? kFirstPlayAvatarTemplate : kAvatarTemplate, false,
                   zoomToFit);
}

void UI_AvatarViewer::SpawnPlayerBestDressed(bool zoomToFit) { SpawnAvatarActor(kAvatarTemplate, true, zoomToFit); }

void UI_AvatarViewer::SpawnAvatarActor(const char* templateId, bool bestDressed, bool zoomToFit) {
  // Cleared before the old actor goes, so a send that checks this flag holds off during the swap.
  // It stays false if there is no avatar info.
  finishedSpawning = false;
  DestroyPlayer();
  if (!avatarInfo) return;
  // The callback holds a Ref because the viewer may be destroyed before the actor is built.
  Ref<UI_AvatarViewer> self(this);
  ActorBase* actor = AvatarManager::CreateAvatarNow(
      templateId, avatarInfo, Engine::Vector3::zero(), Engine::Quaternion::identity(),
      [self](ActorBase* built) {
        UI_AvatarViewer* viewer = self.get();
        if (!viewer) return;
        // Set even when `built` is null: the flag says that spawning has ended, not that there is
        // an actor.
        viewer->finishedSpawning = true;
        Dbg::ReleaseLog("#Customize# Stage shows " + (built ? built->gameObject()->name() : std::string("nothing")));
      },
      nullptr);
  // A template that cannot be made leaves the slot empty: nothing to place, nothing to send.
  if (!actor) return;
  // Stored before the mesh check so that DestroyPlayer can also remove an actor that has no mesh.
  spawnedAvatar = actor;
  ActorMesh* mesh = actor->Mesh();
  spawnedPlayer = mesh;
  if (!mesh) return;
  mesh->UpdateBodyColors();
  // The mesh's transform is placed on the stage, not the actor's. DestroyPlayer therefore destroys
  // both game objects.
  Engine::Transform* body = mesh->transform();
  if (playerParent) {
    body->SetParent(playerParent.get(), false);
    // The mesh takes the parent's layer so that it is treated like the rest of the stage.
    SharedUtils::SetLayer(mesh->gameObject(), playerParent->gameObject(), true);
  }
  body->SetLocalPosition(Engine::Vector3::zero());
  const auto def = avatarInfo->Def();
  // The def's own turn on the dais applies only outside the contest, where the avatar faces
  // straight ahead.
  const float dais = def && !bestDressed ? def->uiDaisRotation : 0.0f;
  body->SetLocalRotation(Engine::Quaternion::Euler(0, dais, 0));
  body->SetLocalScale(Engine::Vector3::one());
  if (bestDressed) {
    // The contest goes back to the field of view the camera had at awake, while the normal stage
    // uses 35. With zoomToFit neither is applied here.
    if (!zoomToFit) _desiredFOV = _initialFOV;
  } else {
    if (!zoomToFit) _desiredFOV = 35;
    const auto& meshDef = mesh->avatarDef();
    // The mesh's def decides, then the def from the avatar info. With neither, the size is -1,
    // which matches no case in LensAngleForBodySize and gives 40.
    const BodySize size = meshDef ? meshDef->bodySize : def ? def->bodySize : static_cast<BodySize>(-1);
    TweenLenses(LensAngleForBodySize(static_cast<int32_t>(size)));
  }
  if (const auto& meshDef = mesh->avatarDef()) {
    SharedUtils::UIAvatarCamera rig{avatarCamera.get(), avatarCameraPosS.get(), avatarCameraPosM.get(),
                                    avatarCameraPosL.get(), avatarCameraPosXL.get()};
    SharedUtils::AdjustCameraForAvatarSize(*meshDef, rig, true);
  }
}

// Larger bodies get a wider lens so that they fit the frame: Medium 45, Large and XLarge 50. Every
// other value gives 40.
float UI_AvatarViewer::LensAngleForBodySize(int32_t bodySize) {
  switch (static_cast<BodySize>(bodySize)) {
    case BodySize::Medium:
      return 45;
    case BodySize::Large:
    case BodySize::XLarge:
      return 50;
    default:
      return 40;
  }
}

void UI_AvatarViewer::TweenLenses(float angle) {
  for (const auto& ref : cam.allCameras) {
    Engine::VirtualCamera* camera = ref.get();
    // Cameras without a target, or whose target's name contains "pet" in upper or lower case, keep
    // their lens, so sizing the avatar does not disturb the pet shots.
    if (!camera || !camera->lookAt || ViewerNameHasPet(camera->lookAt->gameObject()->name())) continue;
    // Both tween callbacks hold a Ref, since the camera may be destroyed while the tween runs.
    // They then do nothing.
    Ref<Engine::VirtualCamera> held(camera);
    auto tween = Engine::Tween::To(
        [held] {
          Engine::TweenValue v;
          if (held) v.v[0] = held->lens.fieldOfView;
          return v;
        },
        [held](const Engine::TweenValue& v) {
          if (held) held->lens.fieldOfView = v.v[0];
        },
        Engine::TweenValue{{angle, 0, 0, 0}}, 1, 1.0f);
    tween->SetEase(Engine::Ease::InOutCubic);
  }
}

// Resetting both references lets this be called again with nothing to destroy, as happens when
// SetOff is followed by MOnDisable.
void UI_AvatarViewer::DestroyPlayer() {
  if (ActorMesh* mesh = spawnedPlayer.get()) Engine::Object::Destroy(mesh->gameObject());
  if (ActorBase* actor = spawnedAvatar.get()) Engine::Object::Destroy(actor->gameObject());
  spawnedPlayer = nullptr;
  spawnedAvatar = nullptr;
}

// --- stage ---

void UI_AvatarViewer::SetOn() {
  isOn = true;
  // Each switch-on starts from the same view: spin count at zero, camera at its awake rotation and
  // the player turned 20 degrees.
  spinCount = 0;
  if (camViewer) camViewer->transform()->SetLocalEulerAngles(_camStartRot);
  ViewerShow(groupOnOff.get(), true);
  if (playerParent) playerParent->SetLocalEulerAngles(Engine::Vector3(0, 20, 0));
  if (theme != ThemeSelection::dressingRoom) SetEnvironmentBG(true);
  SetFPE(false);  // the first-play window keeps no instance yet
}

void UI_AvatarViewer::SetOff() {
  isOn = false;
  ViewerShow(groupOnOff.get(), false);
  if (environmentParent) SharedUtils::DestroyChildren(environmentParent.get());
  // MUpdate may have hidden the player's parent on a level that forces playing as a pet, so it is
  // shown again here.
  if (playerParent) playerParent->gameObject()->SetActive(true);
  DestroyPlayer();
  DestroySpawnedPets();
  _petSpawnCount = 0;
  SetFPE(false);
}

// The texture belongs to the HUD. Without a HUD this is null, and the viewer camera is then given
// no target texture.
Engine::RenderTexture* UI_AvatarViewer::renderTexture() const {
  UI_HUD* hud = UI_HUD::instance();
  return hud ? hud->renderTextureAvatarViewer.get() : nullptr;
}

void UI_AvatarViewer::SetRenderTexture() {
  if (!camViewer) return;
  // When not rendering to a texture, the target is cleared only if one is set.
  if (renderToTexture) camViewer->SetTargetTexture(renderTexture());
  else if (camViewer->targetTexture()) camViewer->SetTargetTexture(nullptr);
}

// Picks one environment type and loads it if it is not already in place. A given actor decides
// dino or fantasy; with null, the local player's record does.
void UI_AvatarViewer::SetCustomizerEnvironment(const ActorInfo* actor) {
  bool dino = false, fantasy = false;
  if (actor) {
    dino = SharedUtils::IsDino(actor);
    fantasy = SharedUtils::IsFantasy(actor);
  } else if (Avatar_Local* local = Avatar_Local::instance()) {
    // While the player plays as a pet, the pet's record decides the theme instead of the avatar's.
    const ActorInfo* record = local->IsPlayAsYourPet() ? static_cast<const ActorInfo*>(local->petInfo().get())
                                                       : static_cast<const ActorInfo*>(local->avatarInfo().get());
    dino = record && SharedUtils::IsDino(record);
    fantasy = record && SharedUtils::IsFantasy(record);
  }
  CustomizerType type = CustomizerType::CUSTOMIZER;
  // The first match wins, so the order is the priority: pet station, contest level, dino, fantasy,
  // member, plain. A member whose animal is a dino gets the dino environment, not the member one.
  if (UI_Window_PetStation::exists) type = CustomizerType::NURTURING_GENERIC;
  else if (ViewerLevelId() == kContestLevel) type = CustomizerType::CUSTOMIZER_BESTDRESSED;
  else if (dino) type = CustomizerType::CUSTOMIZER_DINO;
  else if (fantasy) type = CustomizerType::CUSTOMIZER_FANTASY;
  else if (avatarInfo && avatarInfo->userInfo() && avatarInfo->userInfo()->isMember())
    type = CustomizerType::CUSTOMIZER_MEMBER;
  // The type alone is not enough, because SetOff empties the parent without resetting it.
  // Requiring a child makes the environment load again after that.
  if (type == loadedCustomizerType && environmentParent && environmentParent->childCount() > 0) return;
  if (!environmentParent) return;
  SharedUtils::DestroyChildren(environmentParent.get());
  ++environmentLoads;
  // Loading may finish after the viewer is gone, so the callback checks the Ref first.
  Ref<UI_AvatarViewer> self(this);
  SharedUtils::LoadCustomizerEnvironment(static_cast<int32_t>(type), environmentParent.get(),
                                         [self](Engine::GameObject* loaded) {
                                           UI_AvatarViewer* viewer = self.get();
                                           if (!viewer) return;
                                           // When a second load finishes, the background from the
                                           // earlier one is removed. The comparison keeps a load
                                           // that returns the same object from destroying it.
                                           if (Engine::GameObject* old = viewer->_spawnedEnvironmentBackground.get())
                                             if (old != loaded) Engine::Object::Destroy(old);
                                           viewer->_spawnedEnvironmentBackground = loaded;
                                         });
  // Recorded when the load is requested, not when it arrives.
  loadedCustomizerType = type;
}

// Static, so callers need no viewer at hand; without a live instance it does nothing.
void UI_AvatarViewer::SetEnvironmentVisible(bool visible) {
  UI_AvatarViewer* viewer = instance();
  if (viewer && viewer->environmentParent) viewer->environmentParent->gameObject()->SetActive(visible);
}

// Switching off also destroys the loaded environment. Switching on only shows the groups, and
// SetCustomizerEnvironment has to load the content again.
void UI_AvatarViewer::SetEnvironmentBG(bool enabled) {
  if (!enabled && environmentParent) SharedUtils::DestroyChildren(environmentParent.get());
  ViewerShow(groupOnOff.get(), enabled);
  ViewerShow(groupUserBG.get(), enabled);
}

void UI_AvatarViewer::SetFPE(bool on) {
  ViewerShow(vc_fpe_start.get(), on);
  ViewerShow(vc_fpe.get(), on);
  // Switching off hides all three first-play cameras at once, with no wait.
  if (!on) {
    ViewerShow(vc_fpe_customize.get(), false);
    return;
  }
  // Once the loading screen is gone the start camera gives way.
  Ref<UI_AvatarViewer> self(this);
  // A progress screen that does not exist counts as gone, so the switch is not held up without
  // one. `vc_fpe` stays on afterwards, as only the other two cameras are hidden.
  WaitController::DoAfter(
      [] {
        const UI_ProgressScreen* screen = UI_ProgressScreen::instance();
        return !screen || !screen->IsVisible();
      },
      [self] {
        if (UI_AvatarViewer* viewer = self.get()) {
          ViewerShow(viewer->vc_fpe_start.get(), false);
          ViewerShow(viewer->vc_fpe_customize.get(), false);
        }
      });
}

// --- managed calls ---

void UI_AvatarViewer::MAwake() {
  ManagedBehaviour::MAwake();
  MoveToCenter();
  if (camViewer) {
    // Read at awake, before a refresh can change the camera: the contest view returns to this
    // field of view, and SetOn to the rotation.
    _initialFOV = camViewer->fieldOfView;
    _camStartRot = camViewer->transform()->localEulerAngles();
  }
  // The stage stays hidden and empty until SetOn shows it.
  ViewerShow(groupOnOff.get(), false);
  if (environmentParent) SharedUtils::DestroyChildren(environmentParent.get());
}

void UI_AvatarViewer::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // From here on the static calls and other classes reach this viewer. If two are enabled, the
  // later one takes over.
  instance_ = this;
  _petSpawnCount = 0;
  MoveToTopRight();
}

void UI_AvatarViewer::MOnDisable() {
  // The actors sit on the stage only for this viewer, so they are destroyed before it is withdrawn
  // and the base class runs.
  DestroyPlayer();
  DestroySpawnedPets();
  _petSpawnCount = 0;
  if (instance_.get() == this) instance_ = nullptr;
  ManagedBehaviour::MOnDisable();
}

void UI_AvatarViewer::MOnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  ManagedBehaviour::MOnDestroy();
}

void UI_AvatarViewer::MUpdate() {
  ManagedBehaviour::MUpdate();
  // Applied each frame, so the camera's enabled state follows isOn even if something else changes
  // it in between.
  if (camViewer) camViewer->SetEnabled(isOn);
  const std::string level = ViewerLevelId();
  // The level def is looked up only when the id changes, not every frame. An empty id has no def
  // and therefore counts as not forcing pet play.
  if (level != _currentLevelId) {
    const auto def = level.empty() ? nullptr : LevelChartData::GetDefWithDefID(level, false);
    _playAsYourPet = def && def->ForcePlayAsPet();
    if (playerParent) playerParent->gameObject()->SetActive(!_playAsYourPet);
    _currentLevelId = level;
  }
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  const bool nurturing = customizer && customizer->CurrentMode() == UI_AvatarCustomizer::Mode::Pet_Nurturing;
  ViewerShow(groupOnIfPetNurting.get(), nurturing);
  // With a customizer exactly one of the two groups is shown; without one both are hidden.
  ViewerShow(groupOffIfPetNurturing.get(), customizer && !nurturing);
  const float dt = Engine::Time::deltaTime();
  // Positive means a pet removal is pending. From 0.5 with frames of 0.2 the timer goes 0.3, 0.1,
  // -0.1, so the pet is destroyed on the third frame. Setting it to -1 keeps that from repeating.
  if (_petDestroyTimer > 0) {
    _petDestroyTimer -= dt;
    if (_petDestroyTimer <= 0) {
      _petDestroyTimer = -1;
      DestroyPet();
    }
  }
  // Runs last so that the camera works with this frame's level and pet state.
  UpdateCameraAndSpin(dt);
}
