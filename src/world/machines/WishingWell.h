#pragma once
// The wishing well: stages in the world what the wish builder window does. It shows the wishing
// coin while a wish is built (its glow and sparkle grow with the price, 5 particles a second and
// 0.2 radius per coin), keeps the wish camera live exactly while the window exists and slides its
// framing, runs the local player's reveal timelines with their certificates, and hands every
// rising pet (the local player's and, from "pfwu", other players') to its stage.
// Threads: main thread only.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorInfo;
class AvatarInfo;
class PetFantasyWellUsedMessage;
class PetInfo;
class UI_InteractiveButtonWishBuilder;
class WishingWellAudio;
class WishingWellReveal;
class WishingWellStage;
namespace Engine {
class GameObject;
class ParticleSystem;
class PlayableDirector;
class Transform;
class VirtualCamera;
}  // namespace Engine

class WishingWell : public ManagedBehaviour {
  KVRT_TYPE(WishingWell, ManagedBehaviour, "WishingWell")
  KVRT_MEMBERS(WishingWell)

 public:
  static constexpr float kCamOffsetOn = 0.65f;
  static constexpr float kCamOffsetOff = 0.5f;
  static constexpr float kCamTweenSeconds = 2.0f;

  WishingWell() = default;
  WishingWell(const WishingWell& other);

  Engine::Ref<UI_InteractiveButtonWishBuilder> wishBuilderButton;
  Engine::Ref<Engine::Transform> parentWishingCoin;
  Engine::Ref<Engine::GameObject> groupWishingCoin;
  Engine::Ref<Engine::Transform> parentGrowUpPet;
  Engine::Ref<Engine::VirtualCamera> camAdultPreview;
  Engine::Ref<Engine::ParticleSystem> fxPower, fxCoinSparkles;
  Engine::Ref<Engine::Transform> fxPowerAdjusted;
  Engine::Ref<Engine::ParticleSystem> wishRefineParticles;
  Engine::Ref<Engine::GameObject> wishingCoinObject, refiningCoinObject;
  Engine::Ref<Engine::VirtualCamera> camWish;
  float _currentCamOffset = 0;
  Engine::Ref<WishingWellStage> wishingWellStage;
  Engine::Ref<Engine::PlayableDirector> directorLocalPlayerWish, directorLocalPlayerWishGrowUp,
      directorLocalPlayerWishRecycle;
  Engine::Ref<Engine::ParticleSystem> fxReveal;
  Engine::Ref<WishingWellAudio> wishingWellAudio;
  Engine::Ref<WishingWellReveal> wishingWellReveal;

  bool localPlayerWishRevealing() const { return localPlayerWishRevealing_; }

  void StartWish();
  void SetCoinPowerLevel(int inPowerLevel, bool additive);
  void ToggleRefiningCoin(bool refining);
  void PlayRefineParticles();
  void SetVirtualCameraOffset(bool offset);
  void OnWishMade(const std::shared_ptr<AvatarInfo>& inAdultFantasyAnimalResult, const std::shared_ptr<PetInfo>& inFantasyPet,
                  bool inLocalPlayer, const std::shared_ptr<PetInfo>& inTwinInfo);
  void ShowRecycleWish(const std::shared_ptr<PetInfo>& pet, const std::shared_ptr<PetInfo>& twin);
  void OnWellUsed(PetFantasyWellUsedMessage& message);

  void MStart() override;
  void MUpdate() override;
  void MOnEnable() override;
  void MOnDisable() override;

 private:
  void SpawnWishingCoin(bool shown);
  void ToggleRevealParticles(bool on);
  void StartLocalPlayerWishReveal(const std::shared_ptr<PetInfo>& pet, const std::shared_ptr<AvatarInfo>& adult,
                                  const std::shared_ptr<PetInfo>& twin);
  void EndLocalReveal();
  // The pet's certificate, then (after that one has opened and closed) the twin's; then the
  // builder closes 2 s later.
  void OpenCertificates(const std::shared_ptr<PetInfo>& pet, const std::shared_ptr<PetInfo>& twin);
  void CloseBuilderLater();

  bool localPlayerWishRevealing_ = false;
  bool listening_ = false;
};
