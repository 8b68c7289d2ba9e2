#pragma once
// The egg hatching stage of the dinosaur level. A player chooses one of their eggs, confirms, and
// "peh" asks the server to hatch it; on success every window but the stage window closes, the
// new pet joins the player's pets and its egg hatches on a free spot of the stage 1 s later,
// while the reveal camera looks at it and rises and the other avatars and eggs are hidden. At the
// end of the timeline the adoption certificate opens and "ps" makes the pet active (in the second
// slot when the egg was held there). Other players' hatches ("Network.prh") show at once on
// their own spots; with every spot taken an egg shares the nearest. Threads: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;
class DinoEggHatchingStageHatch;
class DinoEggHatchingStageLocation;
class InventoryItemInfo;
class PetEggHatchMessage;
class PetInfo;
class PetRoomEggHatchMessage;
namespace Engine {
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace Engine

class DinoEggHatchingStage : public ManagedBehaviour {
  KVRT_TYPE(DinoEggHatchingStage, ManagedBehaviour, "DinoEggHatchingStage")
  KVRT_MEMBERS(DinoEggHatchingStage)

 public:
  static constexpr const char* kNoEggHighlight = "71661";
  static constexpr float kLocalSpawnDelay = 1.0f;
  static constexpr float kRevealCameraHeight = 2.0f;

  DinoEggHatchingStage() = default;
  DinoEggHatchingStage(const DinoEggHatchingStage& other);
  ~DinoEggHatchingStage() override;

  // The hatch template: an object holding a `DinoEggHatchingStageHatch`.
  Engine::Ref<Engine::GameObject> hatchTemplate;
  Engine::Ref<Engine::VirtualCamera> cameraViewLocalHatch, cameraViewStage;
  Engine::Ref<Engine::GameObject> groupUI;
  Engine::Ref<CoreAudioSource> audioRedeem;
  Engine::Ref<Engine::Transform> locationNavToHatch;

  static DinoEggHatchingStage* instance() { return _instance.get(); }
  // A local reveal runs: the reveal camera is enabled.
  bool revealing() const;
  bool LocalPlayerReveal() const { return _localPlayerReveal; }
  bool LastHatchRequestForSecondaryPet() const { return _lastHatchRequestForSecondaryPet; }
  float RevealSequenceTime() const;
  const std::shared_ptr<InventoryItemInfo>& pendingEgg() const { return _pendingEgg; }
  // The spots, nearest to the stage first (sorted on first use).
  const std::vector<Engine::Ref<DinoEggHatchingStageLocation>>& HatchLocations();
  // The first spot without children; the nearest when all are taken; none without spots.
  DinoEggHatchingStageLocation* FreeLocation();

  void HatchEgg();
  void OnEggChosen(std::shared_ptr<InventoryItemInfo> egg);
  void OnConfirm(const std::string& button);
  void RequestHatch(const InventoryItemInfo& egg);
  void OnHatchReply(PetEggHatchMessage& message);
  void OnRoomHatch(PetRoomEggHatchMessage& message);
  void SpawnEgg(const std::string& eggDefId, std::shared_ptr<PetInfo> pet, bool local, bool secondSlot);
  void HideWorldObjects(bool hide);
  void BtnClicked_ViewStage();
  void NavigateToStage();

  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  void CreateHatch(const std::string& eggDefId, std::shared_ptr<PetInfo> pet, bool local,
                   Engine::Ref<Engine::Transform> spot, bool secondSlot);
  void EndReveal(Engine::Ref<DinoEggHatchingStageHatch> hatch, std::shared_ptr<PetInfo> pet, bool local, bool secondSlot);
  void StopListening();

  std::vector<Engine::Ref<DinoEggHatchingStageLocation>> _hatchLocations;
  bool locationsSorted_ = false;
  Engine::Ref<Engine::GameObject> _networkedActors;
  std::shared_ptr<InventoryItemInfo> _pendingEgg;
  bool _localPlayerReveal = false;
  float localCameraStartPosY = 0;
  Engine::Ref<Engine::GameObject> _localHatchLocation;
  bool _lastHatchRequestForSecondaryPet = false;
  bool listening_ = false;
  inline static Engine::Ref<DinoEggHatchingStage> _instance;
};
