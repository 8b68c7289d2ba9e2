#pragma once
// The scare-package bus of a collaboration event. Its touch button opens the stage window; the
// window's open button lists the player's scare packages (den items of three seasons) in the item
// chooser, and the chosen one is sent for redemption ("spr") and shown closed on the stage in its
// season's look. The item-info reply ("gii") that answers it delays gift popups for 10 s, takes
// the package out of the inventory and reveals the item: the package opens, the item rises,
// spins and shrinks away, and the gift popup hands it over. Every item-info reply is recorded in
// the redemption ledger; a fatal error closes the stage window. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/microgames/ScarePackageStageHost.h"

class AvatarAccessoryDef;
class AvatarDef;
class CoreAudioSource;
class DenAccessoryDef;
class GenericItemInfoMessage;
class InventoryItemInfo;
class PetInfo;
class PurchasableDef;
class Touchable;
class UI_Window_ScarePackageStage;
namespace Xt {
class ErrorXtMessage;
}
namespace Engine {
class Animation;
class GameObject;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class VirtualCamera;
}  // namespace Engine

class LevelPNGhoulBus : public ManagedBehaviour, public ScarePackageStageHost {
  KVRT_TYPE(LevelPNGhoulBus, ManagedBehaviour, "LevelPNGhoulBus")
  KVRT_MEMBERS(LevelPNGhoulBus)

 public:
  // One received item as the reveal shows it.
  struct ScarePackageData {
    std::shared_ptr<::PurchasableDef> PurchasableDef;
    // A fresh den item or clothing record with the received colours; none for a pet.
    std::shared_ptr<InventoryItemInfo> PurchasedItemInfo;
    std::string Color1DefID, Color2DefID, Color3DefID, Color4DefID;
    std::shared_ptr<DenAccessoryDef> DenDef;
    std::shared_ptr<AvatarAccessoryDef> AvatarAccDef;
    std::shared_ptr<::AvatarDef> AvatarDef;
    std::shared_ptr<::PetInfo> PetInfo;
  };

  static constexpr const char* kSeason1Package = "98815";
  static constexpr const char* kSeason2Package = "100882";
  static constexpr const char* kSeason3Package = "101391";
  static constexpr const char* kSeasonCalendar = "100920";
  static constexpr const char* kChooserTitle = "70844";
  static constexpr const char* kShopWarning = "57566";
  static constexpr int64_t kGiftPopupDelayMs = 10000;
  static constexpr float kItemBobHeight = 0.3f;
  static constexpr float kOpenTimeShare = 0.9f;
  static constexpr int32_t kDenItemSortMenu = 2;

  LevelPNGhoulBus() = default;
  LevelPNGhoulBus(const LevelPNGhoulBus& other);
  ~LevelPNGhoulBus() override;

  Engine::Ref<Engine::GameObject> ItemSpawnLocation;
  Engine::Ref<Engine::GameObject> ScarePackageObj;
  Engine::Ref<Engine::GameObject> ScarePackageOpenObj;
  Engine::Ref<Engine::ParticleSystem> OpenSmoke;
  Engine::Ref<Engine::Animation> PackageOpenAnim;
  Engine::Ref<Engine::VirtualCamera> cameraViewStation;
  Engine::Ref<Engine::VirtualCamera> cameraViewStage;
  Engine::Ref<Engine::GameObject> groupButton;
  Engine::Ref<Engine::GameObject> groupButtonSeason1;
  Engine::Ref<CoreAudioSource> OpenSound;
  Engine::Ref<CoreAudioSource> OpeningStinger;
  Engine::Ref<Engine::Renderer> packageClosedRenderer, packageOpenRenderer;
  Engine::Ref<Engine::Material> season1Material, season2Material, season3Material;
  Engine::Ref<Engine::Mesh> season1Mesh, season2Mesh, season3Mesh;

  // The error def ids that end a pending opening.
  static bool IsFatalError(const std::string& errorDefId);
  // 1, 2 or 3 by package def id; any other is season 1.
  static int32_t SeasonOf(const std::string& packageDefId);
  static ScarePackageData BuildRecord(const std::shared_ptr<InventoryItemInfo>& item);

  void OnTapped();
  // The touch framework's tap on the bus: the stage opens while the touch button shows.
  void TouchTap(Touchable* touched);
  void OnStageUIOpen(UI_Window_ScarePackageStage* window) override;
  void OnStageUIClose() override;
  void OnScarePackageButton(std::function<void()> onComplete) override;
  Engine::Object* StageHostObject() override { return this; }
  void SetCameraStage() { SetCameraStates(true, false); }
  void SetCameraStation() { SetCameraStates(false, true); }
  void ReturnOriginalCamera() { SetCameraStates(false, false); }
  void SetCameraStates(bool stage, bool station);
  void SetTouchableVisible(bool visible);

  void OnItemInfo(GenericItemInfoMessage& message);
  void OnError(Xt::ErrorXtMessage& message);

  bool WaitingOnResponse() const { return waitingOnResponse_; }
  bool Opening() const { return openRoutine_.IsRunning(); }
  bool Displaying() const { return displayRoutine_.IsRunning(); }
  int32_t PackageInvId() const { return packageInvId_; }
  const ScarePackageData& MyPackageData() const { return myPackageData_; }
  Engine::GameObject* SpawnedItem() const { return spawnedItem_.get(); }
  Engine::Vector3 ItemScale() const { return itemScale_; }

  void MStart() override;
  void MOnDestroy() override;

 private:
  void ChoosePackage();
  void OnPackageChosen(const std::shared_ptr<InventoryItemInfo>& item);
  void BeginOpening(int32_t invId, const std::string& defId);
  void ShowStageButtons();
  void FinishEarly();
  void HandOver();
  void OnModelReady(Engine::GameObject* model);
  Engine::GameObject* ActorsRoot();
  static Engine::Routine LoadModel(Engine::Ref<LevelPNGhoulBus> self);
  static Engine::Routine Display(Engine::Ref<LevelPNGhoulBus> self, float time);

  int32_t packageInvId_ = 0;
  Engine::Ref<Engine::GameObject> spawnedItem_;
  ScarePackageData myPackageData_;
  Engine::Ref<Engine::GameObject> actorsRoot_;
  bool waitingOnResponse_ = false;
  Engine::Coroutine openRoutine_, displayRoutine_;
  Engine::Vector3 itemScale_{0.7f, 0.7f, 0.7f};
  std::function<void()> onComplete_;
  UI_Window_ScarePackageStage* stageWindow_ = nullptr;
  bool packageChosen_ = false;
  bool listening_ = false;
};
