#pragma once
// The pet adoption machine: its button offers the player's adoption tokens (the last den item of
// each def of list "70162", highlight "67814" without any), "yes" on the confirmation sends
// "patr" with the token, and the new pet comes out of a crate that plays its timeline for
// everyone in the room ("pamu" for other players' adoptions, without a name plate). The adopter
// gets the reveal camera, the other avatars and the button hidden, the pet running to its mark
// with emote "1558" and, at the end, the adoption certificate. Threads: main thread only.
#include <memory>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorBase;
class CoreAudioSource;
class DenAccessoryInfo;
class InteractiveShop;
class InventoryItemInfo;
class PetAdoptionMachineCrate;
class PetAdoptionTokenMachineUsedMessage;
class PetAdoptionTokenRedeemMessage;
class PetInfo;
namespace Engine {
class GameObject;
class PlayableDirector;
class Transform;
class UILabel;
class VirtualCamera;
}  // namespace Engine

class PetAdoptionMachine : public SceneBehaviour {
  KVRT_TYPE(PetAdoptionMachine, SceneBehaviour, "PetAdoptionMachine")
  KVRT_MEMBERS(PetAdoptionMachine)

 public:
  static constexpr const char* kTokenList = "70162";
  static constexpr const char* kNoTokenHighlight = "67814";
  static constexpr const char* kPushTokenDef = "67573";
  static constexpr const char* kPetTemplate = "27873";
  static constexpr const char* kRunEmote = "1558";
  static constexpr float kSpawnRaise = 100.0f;
  static constexpr float kRunSeconds = 1.5f;

  PetAdoptionMachine() = default;
  PetAdoptionMachine(const PetAdoptionMachine& other);
  ~PetAdoptionMachine() override;

  Engine::Ref<Engine::Transform> transformPetSpawn;
  Engine::Ref<Engine::Transform> localPlayerPetRunTarget;
  Engine::Ref<Engine::GameObject> crateTemplate;
  Engine::Ref<Engine::VirtualCamera> localPlayerRevealCamera;
  Engine::Ref<Engine::GameObject> groupButton;
  Engine::Ref<InteractiveShop> eggShop;
  Engine::Ref<CoreAudioSource> audioRedeem;

  static PetAdoptionMachine* instance() { return _instance.get(); }
  bool revealing() const;
  float RevealSequenceTime() const;
  const std::shared_ptr<DenAccessoryInfo>& pendingToken() const { return _pendingToken; }

  void BtnClicked();
  void OnTokenChosen(const std::shared_ptr<InventoryItemInfo>& token);
  void ShowConfirmationPopup(const std::shared_ptr<DenAccessoryInfo>& token);
  void OnConfirm(const std::string& button);
  void RedeemToken(int32_t tokenInvId);
  void OnRedeemReply(PetAdoptionTokenRedeemMessage& message);
  void OnMachineUsed(PetAdoptionTokenMachineUsedMessage& message);
  void ShowPet(std::shared_ptr<PetInfo> pet, std::string userName, std::string tokenDefId);
  void SpawnCrate(ActorBase* pet, const std::string& userName, Engine::GameObject* tokenModel);
  void HideWorldObjectsForLocalPlayerReveal(bool hide);
  void LocalPlayerRunForward(PetAdoptionMachineCrate* crate);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPetBuilt(ActorBase* pet, const std::string& userName, const std::string& tokenDefId);
  void EndReveal(Engine::Ref<PetAdoptionMachineCrate> crate, std::shared_ptr<PetInfo> pet, bool local);
  void ShowShopButton(bool show);
  void StopListening();

  Engine::Ref<Engine::GameObject> _actorsRoot;
  std::shared_ptr<DenAccessoryInfo> _pendingToken;
  bool listening_ = false;
  inline static Engine::Ref<PetAdoptionMachine> _instance;
};

// The crate of one adoption reveal: it holds the new pet (shown when its timeline switches
// `petParent` on), the adopter's name and the token's coin model.
class PetAdoptionMachineCrate : public SceneBehaviour {
  KVRT_TYPE(PetAdoptionMachineCrate, SceneBehaviour, "PetAdoptionMachineCrate")
  KVRT_MEMBERS(PetAdoptionMachineCrate)

 public:
  static constexpr float kLocalEmoteCanvasScale = 0.01f;
  static constexpr float kTokenScale = 0.005f;
  static constexpr float kTokenHeight = 0.22f;

  PetAdoptionMachineCrate() = default;
  PetAdoptionMachineCrate(const PetAdoptionMachineCrate& other);

  Engine::Ref<Engine::PlayableDirector> director;
  Engine::Ref<Engine::GameObject> petParent;
  Engine::Ref<Engine::UILabel> textCrate;
  Engine::Ref<ActorBase> pet;
  Engine::Ref<Engine::GameObject> fakeEmoteCanvas;
  Engine::Ref<Engine::Transform> coinParent;

  void Setup(ActorBase* actor, const std::string& userName, Engine::GameObject* tokenModel);
};
