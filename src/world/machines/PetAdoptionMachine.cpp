/*
 * Turns a redeemed token into a timed reveal. A press runs through token choice and confirmation
 * to a request; the reply, or a push about another player, goes to ShowPet. From there the pet
 * actor is built, a coroutine loads the token model, and SpawnCrate fills a crate copy, plays it
 * and schedules EndReveal. The adopter's name travels the whole path and decides the kind of
 * reveal: equal to the local user's name it takes over camera and scene, empty it does neither.
 * Steps that finish later hold Refs and test them, because the machine, crate or pet may be gone
 * by then.
 */
#include "world/machines/PetAdoptionMachine.h"

#include <utility>
#include <vector>

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LocalizedNameBundledDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/PlayableDirector.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/pet/PetMessages.h"
#include "net/requests/PetXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/interactive/InteractiveShop.h"
#include "world/machines/MachineWindows.h"
// The reveal walks the new pet through its mover (actors sit above the world).
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"

using OV::Waiters::WaitController;

namespace {

// Accepts null, so callers can pass the content of an unset Ref directly.
void SetScale(Engine::GameObject* go, float s) {
  if (go) go->transform()->SetLocalScale({s, s, s});
}

// The token's model under a new "token parent", then the crate; a machine gone meanwhile leaves
// only the holder to clean up.
Engine::Routine LoadTokenAndSpawn(Engine::Ref<PetAdoptionMachine> machine, Engine::Ref<ActorBase> pet,
                                  std::string userName, std::string tokenDefId) {
  // The parameters are taken by value because the coroutine outlives the call that started it;
  // references to the caller's strings would dangle after the first suspension. The holder is made
  // before the lookup, so SpawnCrate has an object to place even when no model is found.
  Engine::Ref<Engine::GameObject> holder(Engine::GameObject::Create("token parent"));
  if (auto def = DenAccessoryChartData::GetDefWithDefID(tokenDefId, false)) {
    Engine::Routine step = SharedUtils::GetModel(holder, def, nullptr);
    co_yield std::move(step);
  } else {
    Dbg::LogWarning("#PetAdoption# no den item def " + tokenDefId + " for the token model; the crate shows without it");
  }
  // The model load can suspend this routine, so the machine is tested again before it is used. The
  // pet may have vanished too, but SpawnCrate and Setup both accept a null pet.
  if (!machine) {
    if (holder) Engine::Object::Destroy(holder.get());
    co_return;
  }
  machine->SpawnCrate(pet.get(), userName, holder.get());
}

}  // namespace

Engine::MemberTable PetAdoptionMachine::MakeMemberTable() {
  return Engine::MemberTableBuilder<PetAdoptionMachine>("PetAdoptionMachine")
      .Field("transformPetSpawn", &PetAdoptionMachine::transformPetSpawn)
      .Field("localPlayerPetRunTarget", &PetAdoptionMachine::localPlayerPetRunTarget)
      .Field("crateTemplate", &PetAdoptionMachine::crateTemplate)
      .Field("localPlayerRevealCamera", &PetAdoptionMachine::localPlayerRevealCamera)
      .Field("groupButton", &PetAdoptionMachine::groupButton)
      .Field("eggShop", &PetAdoptionMachine::eggShop)
      .Field("audioRedeem", &PetAdoptionMachine::audioRedeem)
      .Method("BtnClicked", &PetAdoptionMachine::BtnClicked)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PetAdoptionMachine);

// `pet` is left out here and in the copy constructor because it is runtime state: Setup assigns it
// on the instantiated copy, so a fresh crate starts without one.
Engine::MemberTable PetAdoptionMachineCrate::MakeMemberTable() {
  return Engine::MemberTableBuilder<PetAdoptionMachineCrate>("PetAdoptionMachineCrate")
      .Field("director", &PetAdoptionMachineCrate::director)
      .Field("petParent", &PetAdoptionMachineCrate::petParent)
      .Field("textCrate", &PetAdoptionMachineCrate::textCrate)
      .Field("fakeEmoteCanvas", &PetAdoptionMachineCrate::fakeEmoteCanvas)
      .Field("coinParent", &PetAdoptionMachineCrate::coinParent)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PetAdoptionMachineCrate);

// Copies the scene references and nothing else. The pending token, the cached actors root and
// `listening_` keep their defaults, so a copy registers its own listeners in its own Start instead
// of believing it already has.
PetAdoptionMachine::PetAdoptionMachine(const PetAdoptionMachine& other)
    : SceneBehaviour(other),
      transformPetSpawn(other.transformPetSpawn),
      localPlayerPetRunTarget(other.localPlayerPetRunTarget),
      crateTemplate(other.crateTemplate),
      localPlayerRevealCamera(other.localPlayerRevealCamera),
      groupButton(other.groupButton),
      eggShop(other.eggShop),
      audioRedeem(other.audioRedeem) {}

// StopListening may already have run from OnDestroy; `listening_` makes the second call do
// nothing.
PetAdoptionMachine::~PetAdoptionMachine() {
  StopListening();
  if (_instance.get() == this) _instance = nullptr;
}

void PetAdoptionMachine::Start() {
  // A second Start would otherwise add another click handler and register both listeners again, so
  // one press or reply would be handled twice.
  if (listening_) return;
  // The use button's press starts a redemption.
  if (Engine::GameObject* group = groupButton.get())
    if (auto* button = group->GetComponentInChildren<Engine::UIButton>(true)) {
      // The handler is stored in the button, so it holds a Ref and tests it rather than capturing
      // a bare `this`.
      const Engine::Ref<PetAdoptionMachine> self(this);
      button->onClick.Add([self] {
        if (self) self->BtnClicked();
      });
    }
  CoreMessageManager::AddListener(this, &PetAdoptionMachine::OnRedeemReply);
  CoreMessageManager::AddListener(this, &PetAdoptionMachine::OnMachineUsed);
  listening_ = true;
}

void PetAdoptionMachine::OnEnable() { _instance = this; }

void PetAdoptionMachine::OnDisable() {
  // Clears the shared instance only if it is still this machine. If A is enabled and then B,
  // disabling A must leave B in place.
  if (_instance.get() == this) _instance = nullptr;
}

void PetAdoptionMachine::OnDestroy() { StopListening(); }

void PetAdoptionMachine::StopListening() {
  if (!listening_) return;
  CoreMessageManager::RemoveListener(this, &PetAdoptionMachine::OnRedeemReply);
  CoreMessageManager::RemoveListener(this, &PetAdoptionMachine::OnMachineUsed);
  listening_ = false;
}

// The reveal camera's active state doubles as the flag: SpawnCrate switches it on for the adopter
// and EndReveal switches it off. Another player's reveal leaves it alone, so it does not count
// here.
bool PetAdoptionMachine::revealing() const {
  const Engine::VirtualCamera* camera = localPlayerRevealCamera.get();
  return camera && camera->gameObject()->activeSelf();
}

// Measures the timeline on the template, so the length is known without a spawned copy. If the
// template, its crate component or the director is missing the result is 0, and the reveal ends
// without a wait.
float PetAdoptionMachine::RevealSequenceTime() const {
  const Engine::GameObject* source = crateTemplate.get();
  const auto* crate = source ? source->GetComponent<PetAdoptionMachineCrate>() : nullptr;
  const Engine::PlayableDirector* director = crate ? crate->director.get() : nullptr;
  return director ? static_cast<float>(director->duration()) : 0.0f;
}

// --- choosing and confirming ---

void PetAdoptionMachine::BtnClicked() {
  if (revealing()) return;
  // Drops an earlier choice, so that a confirmation can't redeem a token picked in a previous
  // round.
  _pendingToken = nullptr;
  std::vector<std::shared_ptr<InventoryItemInfo>> tokens;
  const auto me = UserInfo::Me::User();
  if (me)
    for (const std::string& defId : ListChartData::GetListWithDefID(kTokenList).value_or(std::vector<std::string>{}))
      if (auto token = me->GetHighestDenAccessory(defId)) tokens.push_back(std::move(token));
  // Defs of which the player owns nothing were skipped above, and a missing list or user counts as
  // no tokens. With three defs listed and items of two of them owned, the window offers two
  // tokens, in list order.
  if (tokens.empty()) {
    FeatureWindows::OpenItemHighlight(kNoTokenHighlight);
    return;
  }
  const Engine::Ref<PetAdoptionMachine> self(this);
  MachineWindows::ChoosePetToken(std::move(tokens), [self](std::shared_ptr<InventoryItemInfo> token) {
    if (self) self->OnTokenChosen(token);
  });
}

void PetAdoptionMachine::OnTokenChosen(const std::shared_ptr<InventoryItemInfo>& token) {
  // The window hands back a general inventory item; anything but a den item is ignored and leaves
  // nothing pending.
  auto denItem = std::dynamic_pointer_cast<DenAccessoryInfo>(token);
  if (!denItem) return;
  _pendingToken = denItem;
  ShowConfirmationPopup(denItem);
}

void PetAdoptionMachine::ShowConfirmationPopup(const std::shared_ptr<DenAccessoryInfo>& token) {
  if (!token) return;
  // A missing def, or one without a localized name, gives a null cast and an empty name; the popup
  // still opens.
  const auto* named = dynamic_cast<const LocalizedNameBundledDef*>(token->def.get());
  const std::string name = named ? LocalizationChartData::Get(named->localizedNameID) : std::string();
  const Engine::Ref<PetAdoptionMachine> self(this);
  KVRTWindowManager::QueuePopupYesNo(LocalizationChartData::Format("67816", {name}), "2696",
                                     [self](const std::string& button) {
                                       if (self) self->OnConfirm(button);
                                     },
                                     "20359", "2561");
}

void PetAdoptionMachine::OnConfirm(const std::string& button) {
  // The token stays pending after the request is sent, because OnRedeemReply still needs its def
  // for the coin model and its inventory id for the removal.
  if (button == "btn_yes" && _pendingToken) RedeemToken(_pendingToken->invId);
}

void PetAdoptionMachine::RedeemToken(int32_t tokenInvId) {
  KVRTWindowManager::CloseAll(true, nullptr);
  PetXtHandler::RequestRedeemPetAdoptionToken(tokenInvId);
  // The egg shop's button stays hidden during the reveal; EndReveal shows it again for the
  // adopter.
  ShowShopButton(false);
}

// --- replies ---

void PetAdoptionMachine::OnRedeemReply(PetAdoptionTokenRedeemMessage& message) {
  const auto me = UserInfo::Me::User();
  if (!message.Success || !message.Pet) {
    // The popup needs a known limit: a MaxPets of 0 is not taken as full. With a limit of 50,
    // holding 50 pets opens it, while 49 leaves just the log line.
    if (me && UserInfo::Me::MaxPets > 0 && static_cast<int32_t>(me->Pets().size()) >= UserInfo::Me::MaxPets)
      SharedUtils::ShowInventoryFullPopup(InventoryType::Pet, nullptr);
    Dbg::LogWarning("#PetAdoption# the token was not redeemed");
    return;
  }
  if (me) me->AddPet(message.Pet, false, true);
  std::string tokenDefId = kPushTokenDef;
  if (_pendingToken) {
    // The def id is copied before the item leaves the inventory and the pending token is reset,
    // since the reveal needs it afterwards.
    if (_pendingToken->def) tokenDefId = _pendingToken->def->defID;
    UserInfo::Me::RemoveDenAccessoryFromInventory(_pendingToken->invId);
    _pendingToken = nullptr;
  } else {
    Dbg::LogWarning("#PetAdoption# a redeemed token without a chosen one; the default coin shows");
  }
  Dbg::Log("#PetAdoption# pet " + Invariant::ToString(message.Pet->invId) + " adopted from token " + tokenDefId);
  ShowPet(message.Pet, UserInfo::Me::UserName(), tokenDefId);
}

void PetAdoptionMachine::OnMachineUsed(PetAdoptionTokenMachineUsedMessage& message) {
  if (!message.Pet) return;
  Dbg::Log("#PetAdoption# another player adopted a pet of def " + (message.Pet->def ? message.Pet->def->defID : std::string("?")));
  // The empty name marks the adopter as someone else: SpawnCrate then skips the camera, the hiding
  // and the run, and Setup switches the name label off.
  ShowPet(message.Pet, "", kPushTokenDef);
}

// --- the reveal ---

void PetAdoptionMachine::ShowPet(std::shared_ptr<PetInfo> pet, std::string userName, std::string tokenDefId) {
  if (!pet) return;
  // Without a spawn point the machine's own transform serves. The raised position is temporary, as
  // Setup resets the pet's local position to zero.
  Engine::Transform* spawn = transformPetSpawn ? transformPetSpawn.get() : transform();
  const Engine::Vector3 at = spawn->position() + Engine::Vector3(0, kSpawnRaise, 0);
  const Engine::Ref<PetAdoptionMachine> self(this);
  ActorBase* made = AvatarManager::CreateAvatarNow(
      kPetTemplate, pet, at, spawn->rotation(),
      [self, userName, tokenDefId](ActorBase* built) {
        if (self) self->OnPetBuilt(built, userName, tokenDefId);
      },
      nullptr);
  if (!made) Dbg::LogError("#PetAdoption# no actor for the adopted pet; no reveal");
}

void PetAdoptionMachine::OnPetBuilt(ActorBase* pet, const std::string& userName, const std::string& tokenDefId) {
  if (!pet) return;
  // The routine runs on the shared runner, not on this machine, so it can outlast the machine and
  // is given Refs to both objects.
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(LoadTokenAndSpawn(Engine::Ref<PetAdoptionMachine>(this), Engine::Ref<ActorBase>(pet), userName, tokenDefId));
}

void PetAdoptionMachine::SpawnCrate(ActorBase* pet, const std::string& userName, Engine::GameObject* tokenModel) {
  // The test for an empty name comes first, so a push can't match a local user name that is itself
  // empty.
  const bool local = !userName.empty() && userName == UserInfo::Me::UserName();
  if (local)
    if (Engine::VirtualCamera* camera = localPlayerRevealCamera.get()) camera->gameObject()->SetActive(true);
  const Engine::GameObject* source = crateTemplate.get();
  Engine::GameObject* made = source ? Engine::GameObject::Instantiate(*source, transform(), false) : nullptr;
  PetAdoptionMachineCrate* crate = made ? made->GetComponent<PetAdoptionMachineCrate>() : nullptr;
  if (crate) {
    made->SetActive(true);
    // The crate is filled before its timeline plays, because the timeline is what switches on the
    // pet's parent that Setup has just switched off.
    crate->Setup(pet, userName, tokenModel);
    Dbg::Log(std::string("#PetAdoption# crate shown") + (local ? " for the player" : " for another player"));
    if (Engine::PlayableDirector* director = crate->director.get()) director->Play();
  } else {
    // Without a crate the reveal still ends, so a local reveal does not hold the camera.
    Dbg::LogError("#PetAdoption# the machine has no crate template");
    if (made) Engine::Object::Destroy(made);
    if (pet) Engine::Object::Destroy(pet->gameObject());
    if (tokenModel) Engine::Object::Destroy(tokenModel);
  }
  if (CoreAudioSource* audio = audioRedeem.get()) audio->PlayAtPosition(transform()->position());
  if (local) {
    HideWorldObjectsForLocalPlayerReveal(true);
    // Must follow Setup: the run waits for the pet's parent to become active, and before Setup
    // switches it off that wait could pass at once.
    if (crate) LocalPlayerRunForward(crate);
  }
  const Engine::Ref<PetAdoptionMachine> self(this);
  const Engine::Ref<PetAdoptionMachineCrate> copy(crate);
  // The record is taken now and shared with the callback, so it outlives the actor, which sits
  // under the crate that EndReveal destroys before opening the certificate.
  std::shared_ptr<PetInfo> record = pet ? pet->petInfo() : nullptr;
  WaitController::DoAfterWait(
      RevealSequenceTime(),
      [self, copy, record, local] {
        if (self) self->EndReveal(copy, record, local);
        else if (copy) Engine::Object::Destroy(copy->gameObject());
      },
      OV::Waiters::WaiterID(this));
}

void PetAdoptionMachine::EndReveal(Engine::Ref<PetAdoptionMachineCrate> crate, std::shared_ptr<PetInfo> pet, bool local) {
  if (crate) Engine::Object::Destroy(crate->gameObject());
  // Another player's reveal touches nothing but its own crate. Restoring camera and buttons here
  // could cut short a local reveal running at the same time.
  if (!local) {
    Dbg::Log("#PetAdoption# crate of another player's pet ends");
    return;
  }
  MachineWindows::OpenPetAdoption(pet, "");
  if (Engine::VirtualCamera* camera = localPlayerRevealCamera.get()) camera->gameObject()->SetActive(false);
  HideWorldObjectsForLocalPlayerReveal(false);
  ShowShopButton(true);
  Dbg::Log("#PetAdoption# reveal of pet " + Invariant::ToString(pet ? pet->invId : 0) + " ends");
}

void PetAdoptionMachine::HideWorldObjectsForLocalPlayerReveal(bool hide) {
  // The button group is scaled to zero instead of being deactivated, so its objects stay active.
  // Showing it sets the scale to exactly 1, whatever it was before.
  SetScale(groupButton.get(), hide ? 0.0f : 1.0f);
  // The root is looked up once and kept, so the call that shows the actors again reuses the
  // reference found when hiding them.
  if (!_actorsRoot) _actorsRoot = Engine::GameObject::Find("Actors");
  if (Engine::GameObject* actors = _actorsRoot.get()) actors->SetActive(!hide);
}

void PetAdoptionMachine::ShowShopButton(bool show) {
  if (InteractiveShop* shop = eggShop.get()) shop->UpdateButtonVisibility(show);
}

void PetAdoptionMachine::LocalPlayerRunForward(PetAdoptionMachineCrate* crate) {
  const Engine::Ref<PetAdoptionMachineCrate> box(crate);
  const Engine::Ref<Engine::Transform> target(localPlayerPetRunTarget);
  WaitController::DoAfter(
      [box] { return !box || !box->petParent || box->petParent->activeInHierarchy(); },
      [box, target] {
        ActorBase* pet = box ? box->pet.get() : nullptr;
        if (!pet || !target) return;
        if (Actor_Mover_World* mover = pet->Mover()) {
          mover->SetState(ActorMoverState::MoveInWorld);
          mover->NavigateToPos(target->position());
        }
        const Engine::Ref<Engine::Transform> moving(pet->transform());
        const Engine::Vector3 from = moving->position(), to = target->position();
        // The tween carries the pet to the mark while the mover is in its world-moving state.
        // Three of the four components are used. OutCubic starts fast: going from x 0 to x 300,
        // the pet is at 262.5 after 0.75 of the 1.5 seconds, since 1 - 0.5³ = 0.875.
        Engine::Tween::To([from] { return Engine::TweenValue{{from.x, from.y, from.z, 0}}; },
                          [moving](const Engine::TweenValue& v) {
                            if (moving) moving->SetPosition({v.v[0], v.v[1], v.v[2]});
                          },
                          Engine::TweenValue{{to.x, to.y, to.z, 0}}, 3, PetAdoptionMachine::kRunSeconds)
            ->SetEase(Engine::Ease::OutCubic)
            .SetTarget(moving.get());
        pet->ShowEmote(PetAdoptionMachine::kRunEmote, "", true);
      });
}

// --- the crate ---

PetAdoptionMachineCrate::PetAdoptionMachineCrate(const PetAdoptionMachineCrate& other)
    : SceneBehaviour(other),
      director(other.director),
      petParent(other.petParent),
      textCrate(other.textCrate),
      fakeEmoteCanvas(other.fakeEmoteCanvas),
      coinParent(other.coinParent) {}

void PetAdoptionMachineCrate::Setup(ActorBase* actor, const std::string& userName, Engine::GameObject* tokenModel) {
  pet = actor;
  Engine::GameObject* holder = petParent.get();
  // Switched off before the pet is attached, so the pet stays hidden until the timeline activates
  // this object, which is also the signal LocalPlayerRunForward waits for.
  if (holder) holder->SetActive(false);
  if (actor) {
    Engine::Transform* t = actor->transform();
    if (holder) t->SetParent(holder->transform(), false);
    t->SetLocalScale(Engine::Vector3::one());
    t->SetLocalPosition(Engine::Vector3::zero());
  }
  if (Engine::UILabel* label = textCrate.get()) {
    if (userName.empty()) label->gameObject()->SetActive(false);
    else label->text = userName;
  }
  const bool local = !userName.empty() && userName == UserInfo::Me::UserName();
  if (Engine::GameObject* canvas = fakeEmoteCanvas.get()) {
    // Scale 0 hides the emote canvas for everyone but the adopter, whose pet shows the run emote.
    SetScale(canvas, local ? kLocalEmoteCanvasScale : 0.0f);
    ActorMesh* mesh = actor ? actor->Mesh() : nullptr;
    // The canvas follows the pet's head where the mesh has one, and otherwise hangs on the actor
    // itself.
    if (Engine::Transform* head = mesh ? mesh->HeadNode() : nullptr) {
      canvas->transform()->SetParent(head, true);
      canvas->transform()->SetLocalPosition(Engine::Vector3::zero());
    } else if (actor) {
      canvas->transform()->SetParent(actor->transform(), false);
    }
  }
  if (tokenModel) {
    Engine::Transform* t = tokenModel->transform();
    if (Engine::Transform* coin = coinParent.get()) t->SetParent(coin, false);
    if (auto* skinned = tokenModel->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true))
      skinned->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
    // Set after the parenting, so the values count in the coin parent's space. A point 40 units up
    // in the token holder lands at 40 × 0.005 + 0.22 = 0.42.
    t->SetLocalScale({kTokenScale, kTokenScale, kTokenScale});
    t->SetLocalPosition({0, kTokenHeight, 0});
  }
}
