#pragma once
// The grow-up machine of the dinosaur level: a player near it with a dinosaur as first active pet
// sees its button; the button offers the dinosaurs of the required level (global "71632"), the
// chosen pet becomes the first active pet ("ps" when it is not), walks in, is carried inside and
// dances while the confirmation asks; "apa" converts it, the machine closes, changes, opens and
// the new animal walks out. A refusal or a cancel walks the pet out. The pet sent is the one
// chosen: a switch waits for that pet to be first active and gives up after 10 s with the
// failure popup. Each deferred step of an open, close or change carries the id "machine".
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorBase;
class Actor_Mover_World;
class CoreAudioSource;
class InventoryItemInfo;
class LocalAvatarDistanceCheck;
class PetInfo;
class PetSwitchMessage;
class PetToAvatarMessage;
class TweenAnimator;
namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine

class DinoConversionMachine : public ManagedBehaviour {
  KVRT_TYPE(DinoConversionMachine, ManagedBehaviour, "DinoConversionMachine")
  KVRT_MEMBERS(DinoConversionMachine)

 public:
  static constexpr const char* kMinLevelGlobal = "71632";
  static constexpr const char* kNoPetsHighlight = "71661";
  static constexpr const char* kLowLevelHighlight = "71662";
  static constexpr const char* kEggHighlight = "71629";
  static constexpr const char* kDeferredId = "machine";
  static constexpr const char* kFailureText = "Something went wrong. Please try again later.";
  static constexpr float kSwitchWaitSeconds = 10.0f;
  static constexpr float kSensorDistance = 6.0f;

  DinoConversionMachine() = default;
  DinoConversionMachine(const DinoConversionMachine& other);
  ~DinoConversionMachine() override;

  bool isConverting = false;
  float openTime = 3, closeTime = 2, convertTime = 5;
  float distanceFromAttachPointToClose = 0.5f;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::Transform> animatedAttachPoint;
  Engine::Ref<Engine::Animator> petAnimator;
  Engine::Ref<Engine::GameObject> groupButton;
  Engine::Vector3 _buttonMaxSize{0.002287111f, 0.002287111f, 0.002287111f};
  float buttonShowTime = 0.25f;
  Engine::Ref<Engine::ParticleSystem> convertParticles;
  Engine::Ref<TweenAnimator> tweenAnimator;
  Engine::Ref<CoreAudioSource> audioDoorClose, audioDoorOpen, audioConversionStinger, audioConversion;

  // Animator hashes of the attach point's triggers.
  static const int AvatarExitMachine, PetExitMachine, EnterMachine;

  static DinoConversionMachine* instance() { return _instance.get(); }
  bool transitioning() const { return _transitioning; }
  bool buttonShowing() const { return _buttonShowing; }
  bool awaitingSwitch() const { return _awaitingSwitch; }
  bool isClose() const { return _isClose; }
  bool actorInsideMachine() const { return _actorInsideMachine; }
  bool justTransformed() const { return _justTransformed; }
  ActorBase* assignedPet() const;
  LocalAvatarDistanceCheck* distanceScript() const { return _distanceScript.get(); }

  void BtnClicked_GrowUpMachine();
  void OnPetChosen(std::shared_ptr<InventoryItemInfo> chosen);
  void OnPetSwitched(PetSwitchMessage& message);
  void OnLocalActorClose(bool close);
  void AssignPet(ActorBase* pet);
  void AssignLocalPetAndEnter();
  void Open(std::function<void()> onComplete);
  void Close(std::function<void()> onComplete);
  void Convert(int32_t petInvId);
  void ShowConfirmPopup();
  void SendServerMessage();
  void OnServerResponse(PetToAvatarMessage& message);
  void PetEnteredMachine() { _actorInsideMachine = true; }
  void PetExitedMachine() { _actorInsideMachine = false; }
  // The walk out of the machine for `mover` (a pet's or the converted avatar's).
  void ExitMachine(Actor_Mover_World* mover);

  void MStart() override;
  void MUpdate() override;

 private:
  void ScaleButton(bool show);
  void StartEnterRoutine();
  void WaitUntilAvatarTransformed();
  void Fail();
  void QueueFailure();
  void StopListening();

  Engine::Ref<LocalAvatarDistanceCheck> _distanceScript;
  bool _transitioning = false;
  Engine::Ref<ActorBase> _assignedPet;
  bool _confirmShown = false;
  bool _actorInsideMachine = false;
  bool _justTransformed = false;
  std::function<void()> _openAction, _closeAction;
  bool _awaitingSwitch = false;
  bool _isClose = false;
  bool _buttonShowing = false;
  std::shared_ptr<PetInfo> _chosenPet;
  bool listeningSwitch_ = false, listeningReply_ = false;
  inline static Engine::Ref<DinoConversionMachine> _instance;
};

// Forwards the machine animations' two events to the machine.
class DinoConversionMachineAnimationController : public SceneBehaviour {
  KVRT_TYPE(DinoConversionMachineAnimationController, SceneBehaviour, "DinoConversionMachineAnimationController")
  KVRT_MEMBERS(DinoConversionMachineAnimationController)

 public:
  DinoConversionMachineAnimationController() = default;
  DinoConversionMachineAnimationController(const DinoConversionMachineAnimationController& other) = default;

  Engine::Ref<DinoConversionMachine> converter;

  void DinoInsideMachine() {
    if (DinoConversionMachine* m = converter.get()) m->PetEnteredMachine();
  }
  void DinoExitedMachine() {
    if (DinoConversionMachine* m = converter.get()) m->PetExitedMachine();
  }
};
