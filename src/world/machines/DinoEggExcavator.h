#pragma once
// The egg excavator of the dinosaur level. It follows the egg limiter ("Network.pems" for def
// "73279"): on, its groups, particles, animator "On", light bulb, blinking light, gem, bar and
// running sound switch to the on look, off to the off look, on the next update after a report.
// Every active report sets the bar to the smaller of the time and the supply left (supply from
// pet def "71262"'s "LimitedInfo" → "maxLimit"; 0 when that is no integer). An empty window or a
// zero supply counts as nothing left. The bar turns red below 0.15, yellow below 0.5, else green.
// Threads: main thread only.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class CoreAudioSource;
class RateLimiterStatusMessage;
class StoreManager2D;
namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Renderer;
class Texture;
class Transform;
class UIProgressBar;
}  // namespace Engine

class DinoEggExcavator : public ManagedBehaviour {
  KVRT_TYPE(DinoEggExcavator, ManagedBehaviour, "DinoEggExcavator")
  KVRT_MEMBERS(DinoEggExcavator)

 public:
  static constexpr const char* kEggLimiterDefId = "73279";
  static constexpr const char* kSupplyPetDefId = "71262";

  DinoEggExcavator() = default;
  DinoEggExcavator(const DinoEggExcavator& other);
  ~DinoEggExcavator() override;

  std::vector<Engine::Ref<Engine::GameObject>> groupEggsAvailable_Yes, groupEggsAvailable_No;
  Engine::Ref<Engine::GameObject> groupUI;
  Engine::Ref<Engine::Renderer> rendererMachine;
  Engine::Ref<Engine::Transform> transformNavToMorwick;
  Engine::Ref<CoreAudioSource> audioOn;
  int lightbulbMaterialIndex = 4;
  int blinkingLightMaterialIndex = 2;
  Engine::Color blinkingLightColorMaterialColorDefault = Engine::Color::white();
  int sapphireMaterialIndex = 5;
  Engine::Ref<Engine::UIProgressBar> progress;

  static DinoEggExcavator* instance() { return _instance.get(); }
  bool EggsAvailable() const { return _eggsAvailable; }
  bool machineOn() const { return _machineOn; }
  StoreManager2D* Store();

  void OnMachineStatus(RateLimiterStatusMessage& message);
  void OnProgressBarChanged();
  void BtnClicked_OpenShop();
  void NavigateToMorwick();

  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  void ApplyLook(bool on);
  void StopListening();

  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<StoreManager2D> _store;
  bool _eggsAvailable = false;
  bool _machineOn = false;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _particles;
  Engine::Ref<Engine::Texture> _textureLightBulb;
  bool bulbTextureTaken_ = false;
  bool listening_ = false;
  inline static Engine::Ref<DinoEggExcavator> _instance;
};
