#pragma once
// The airdrop crate. `Setup` skins it (member-only or ordinary texture on "_MainTex") and either
// lands it at once or has the owl carry it down: the owl actor, under `npcParent`, holds the crate
// at its "Pelvis" while `npcParent` sinks from height 10 to 0 over 15 s; then the crate slides
// into place over 0.25 s (tappable from then on), its shadow grows over 0.2 s and the owl rises
// to 10 over 7 s and is destroyed. A tap before landing does nothing; with global "78072" off a
// non-member's tap opens the item viewer on the prize with button text "20359" and leaves the
// crate closed; otherwise the crate opens once: the model goes, the burst shows, the prize bobs
// and spins, and 1 s later, if the crate still exists, the drop is redeemed through the manager.
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/AirdropManager.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Texture;
class Transform;
class UIPanel;
class UITexture;
}  // namespace Engine
class CoreAudioSource;
class InteractivePlayerCameraOptions;
class PurchasableDef;
class Touchable;

class RoomAirdropItem : public ManagedBehaviour {
  KVRT_TYPE(RoomAirdropItem, ManagedBehaviour, "RoomAirdropItem")
  KVRT_MEMBERS(RoomAirdropItem)

 public:
  static constexpr const char* kFomoGlobal = "78072";
  static constexpr const char* kViewerButtonText = "20359";
  static constexpr const char* kPrizeName = "spawned airdrop gift";
  static constexpr float kDescentSeconds = 15;
  static constexpr float kLandingSeconds = 0.25f;
  static constexpr float kShadowSeconds = 0.2f;
  static constexpr float kOwlLeaveSeconds = 7;
  static constexpr float kOwlStartHeight = 10;
  static constexpr float kOwlCarryHeight = 1.2f;
  static constexpr float kRedeemDelaySeconds = 1;

  RoomAirdropItem();
  RoomAirdropItem(const RoomAirdropItem& other);
  ~RoomAirdropItem() override;

  std::shared_ptr<PurchasableDef> airdropItemDef;
  Engine::Ref<Engine::Transform> npcParent;
  Engine::Ref<Engine::Transform> crate;
  Engine::Ref<Touchable> touchable;
  Engine::Ref<Engine::GameObject> groupCrateExplode;
  Engine::Ref<Engine::Texture> textureCrate, textureCrateMembers;
  Engine::Ref<Engine::MeshRenderer> meshCrate;
  Engine::Ref<Engine::Transform> crateShadow;
  Engine::Ref<InteractivePlayerCameraOptions> camOptionsScript;
  Engine::Ref<Engine::ParticleSystem> fxTarget;
  Engine::Ref<Engine::GameObject> groupFXSpawn;
  Engine::Ref<Engine::Transform> transformItemParent;
  Engine::Ref<Engine::UIPanel> panel2DItem;
  Engine::Ref<Engine::UITexture> texture2DItem;
  Engine::Ref<CoreAudioSource> audioExplode, audioDropOccured_Hootmar, audioDropOccured, audioHootmarDropOff;

  void Setup(bool inSkipHootmarDrop, const AirdropManager::AirdropData& inData);
  void OnCrateTapped(Touchable* touched);
  void ShowPrize();
  void RedeemGift();
  void SetCrateTexture(bool memberOnly);

  const AirdropManager::AirdropData& Data() const { return *_airdropData; }
  Engine::GameObject* Hootmar() const;
  Engine::GameObject* SpawnedPrize() const;
  bool readyForTap() const { return _readyForTap; }
  bool exploded() const { return _exploded; }

 private:
  void SpawnItem();
  void SpawnHootmar();
  void Land();

  std::unique_ptr<AirdropManager::AirdropData> _airdropData;
  Engine::Ref<Engine::GameObject> _hootmar;
  Engine::Ref<Engine::GameObject> _spawnedPrize;
  bool _readyForTap = false;
  bool _exploded = false;
  bool tapBound_ = false;
};
