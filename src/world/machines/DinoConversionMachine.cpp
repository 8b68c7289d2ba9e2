/*
 * Runs the machine that grows a pet up into an avatar, from the button press to the walk out. The
 * chosen pet is made the first active one, steered to the attach point and carried in; the confirm
 * popup then sends the request, and a good reply closes the doors, puts the avatar at the attach
 * point and opens them again. The steps are chained through WaitController, whose callbacks hold a
 * handle to the machine and test it, as it may be gone by then. `_actorInsideMachine` tells the
 * waits when a walk in or out has ended, and `_justTransformed` whether pet or avatar comes out.
 */
#include "world/machines/DinoConversionMachine.h"

#include <string>
#include <utility>
#include <vector>

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/TypeRegistry.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/ItemMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/PetXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/IHud.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/TweenAnimator.h"
#include "util/InvariantNumber.h"
#include "world/levels/LocalAvatarDistanceCheck.h"
#include "world/machines/MachineWindows.h"
// The machine walks the local avatar and its pet (actors sit above the world).
#include "actors/ActorBase.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"

using OV::Waiters::WaitController;

const int DinoConversionMachine::AvatarExitMachine = Engine::Animator::StringToHash("Avatar Exit Machine");
const int DinoConversionMachine::PetExitMachine = Engine::Animator::StringToHash("Pet Exit Machine");
const int DinoConversionMachine::EnterMachine = Engine::Animator::StringToHash("Enter Machine");

namespace {

// Looked up afresh at each step instead of being captured, since the active pet can change between
// two waits. Null without a local avatar or a primary pet.
ActorBase* FirstActivePet() {
  Avatar_Local* avatar = Avatar_Local::instance();
  return avatar ? avatar->ActivePetPrimary.get() : nullptr;
}

// The user data's view of the first pet, which is separate from the actor above; OnPetChosen waits
// until both are there.
std::shared_ptr<PetInfo> FirstActivePetInfo() {
  const auto me = UserInfo::Me::User();
  return me ? me->CurrentPetInfoPrimary() : nullptr;
}

void Trigger(const Engine::Ref<Engine::Animator>& animator, int hash) {
  if (Engine::Animator* a = animator.get()) a->SetTrigger(hash);
}

void PlayAt(const Engine::Ref<CoreAudioSource>& audio, Engine::Vector3 at) {
  if (CoreAudioSource* a = audio.get()) a->PlayAtPosition(at);
}

void SlideHud(bool in) {
  if (IHud* hud = IHud::instance()) {
    if (in)
      hud->TweenIn();
    else
      hud->TweenOut();
  }
}

// Puts the mover at the attach point, parented to it, sliding with the machine's animation.
void ParentToAttachPoint(Actor_Mover_World* mover, Engine::Transform* attach, float yaw) {
  if (!mover || !attach) return;
  Engine::Transform* t = mover->transform();
  t->SetPosition(attach->position());
  // The yaw is relative to the attach point, so it is set after the parenting: 0 for the pet, 180
  // for the avatar.
  t->SetParent(attach, true);
  t->SetLocalRotation(Engine::Quaternion::Euler(0, yaw, 0));
  // WaitUntilAvatarTransformed takes any state other than Slide as the sign that the avatar is no
  // longer held here, and ExitMachine ends the state with MoveInWorld.
  mover->SetState(ActorMoverState::Slide);
}

}  // namespace

Engine::MemberTable DinoConversionMachine::MakeMemberTable() {
  using M = DinoConversionMachine;
  return Engine::MemberTableBuilder<M>("DinoConversionMachine")
      .Field("openTime", &M::openTime)
      .Field("closeTime", &M::closeTime)
      .Field("convertTime", &M::convertTime)
      .Field("distanceFromAttachPointToClose", &M::distanceFromAttachPointToClose)
      .Field("animator", &M::animator)
      .Field("animatedAttachPoint", &M::animatedAttachPoint)
      .Field("petAnimator", &M::petAnimator)
      .Field("groupButton", &M::groupButton)
      .Field("_buttonMaxSize", &M::_buttonMaxSize)
      .Field("buttonShowTime", &M::buttonShowTime)
      .Field("convertParticles", &M::convertParticles)
      .Field("tweenAnimator", &M::tweenAnimator)
      .Field("audioDoorClose", &M::audioDoorClose)
      .Field("audioDoorOpen", &M::audioDoorOpen)
      .Field("audioConversionStinger", &M::audioConversionStinger)
      .Field("audioConversion", &M::audioConversion)
      .Method("BtnClicked_GrowUpMachine", &M::BtnClicked_GrowUpMachine)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DinoConversionMachine);

Engine::MemberTable DinoConversionMachineAnimationController::MakeMemberTable() {
  return Engine::MemberTableBuilder<DinoConversionMachineAnimationController>("DinoConversionMachineAnimationController")
      .Field("converter", &DinoConversionMachineAnimationController::converter)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DinoConversionMachineAnimationController);
KVRT_REGISTER_TYPE(DinoConversionMachineAnimationController);

namespace {
// The constant exists so that its initializer registers the handlers during static initialisation.
// The strings have to match the message names exactly.
const bool gMachineAnimationEvents = [] {
  using C = DinoConversionMachineAnimationController;
  Engine::MessageHandlers::Register<C>("DinoInsideMachine", [](C& c, const auto&) { c.DinoInsideMachine(); });
  Engine::MessageHandlers::Register<C>("DinoExitedMachine", [](C& c, const auto&) { c.DinoExitedMachine(); });
  return true;
}();
}  // namespace

// Copies the set-up fields only. The assigned pet, the progress flags and the listening flags keep
// their initial values, so a copy does not take the other machine's listeners for its own.
DinoConversionMachine::DinoConversionMachine(const DinoConversionMachine& other)
    : ManagedBehaviour(other),
      openTime(other.openTime),
      closeTime(other.closeTime),
      convertTime(other.convertTime),
      distanceFromAttachPointToClose(other.distanceFromAttachPointToClose),
      animator(other.animator),
      animatedAttachPoint(other.animatedAttachPoint),
      petAnimator(other.petAnimator),
      groupButton(other.groupButton),
      _buttonMaxSize(other._buttonMaxSize),
      buttonShowTime(other.buttonShowTime),
      convertParticles(other.convertParticles),
      tweenAnimator(other.tweenAnimator),
      audioDoorClose(other.audioDoorClose),
      audioDoorOpen(other.audioDoorOpen),
      audioConversionStinger(other.audioConversionStinger),
      audioConversion(other.audioConversion) {}

// The listeners are registered with a plain `this`, so they have to go before the object does. The
// instance is cleared only if no later machine has taken it over.
DinoConversionMachine::~DinoConversionMachine() {
  StopListening();
  if (_instance.get() == this) _instance = nullptr;
}

ActorBase* DinoConversionMachine::assignedPet() const { return _assignedPet.get(); }

// The flags record which listeners were added, so this can be called in any state and a second
// call removes nothing.
void DinoConversionMachine::StopListening() {
  if (listeningSwitch_)
    CoreMessageManager::RemoveListener(NetworkEventID::OnPetSwitch, this, &DinoConversionMachine::OnPetSwitched);
  if (listeningReply_)
    CoreMessageManager::RemoveListener(NetworkEventID::OnPetToAvatar, this, &DinoConversionMachine::OnServerResponse);
  listeningSwitch_ = listeningReply_ = false;
}

void DinoConversionMachine::MStart() {
  ManagedBehaviour::MStart();
  _instance = this;
  _distanceScript = gameObject()->AddComponent<LocalAvatarDistanceCheck>();
  _distanceScript->distanceToCheck = kSensorDistance;
  // The use button's press asks for a pet.
  if (Engine::GameObject* group = groupButton.get())
    if (auto* button = group->GetComponentInChildren<Engine::UIButton>(true)) {
      // The handler holds a handle instead of `this`, so a press after the machine is destroyed
      // does nothing.
      const Engine::Ref<DinoConversionMachine> self(this);
      button->onClick.Add([self] {
        if (self) self->BtnClicked_GrowUpMachine();
      });
    }
}

void DinoConversionMachine::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!Avatar_Local::instance()) return;
  const bool near = _distanceScript && _distanceScript->IsNear();
  // Coming near only sets the flag; leaving goes through OnLocalActorClose, because an assigned
  // pet has to be dropped as well.
  if (!_isClose && near) _isClose = true;
  else if (_isClose && !near) OnLocalActorClose(false);

  const auto first = FirstActivePetInfo();
  const bool dino = first && first->isDino();
  // The button needs a dino as the first active pet, although a press then offers every pet that
  // qualifies. `_buttonShowing` keeps the tween from being started again each frame.
  if (_isClose && !_buttonShowing && !_assignedPet && !_actorInsideMachine && dino)
    ScaleButton(true);
  else if ((!_isClose || !dino) && _buttonShowing)
    ScaleButton(false);

  // The target is renewed every frame, so the pet keeps heading for the attach point even while
  // that moves with its animation.
  if (_assignedPet && animatedAttachPoint) {
    ActorBase* pet = FirstActivePet();
    if (Actor_Mover_World* mover = pet ? pet->Mover() : nullptr)
      mover->NavigateToPos(animatedAttachPoint->position(), -180.0f, false);
  }
}

void DinoConversionMachine::ScaleButton(bool show) {
  if (show && !_buttonShowing)
    Dbg::Log("#GrowUp# button shown: scale " + Invariant::ToString(_buttonMaxSize.x) + " over " +
             Invariant::ToString(buttonShowTime) + " s");
  // Set before the button is looked up, so that a machine without a button does not come back here
  // every frame.
  _buttonShowing = show;
  Engine::GameObject* button = groupButton.get();
  if (!button) return;
  const Engine::Ref<Engine::Transform> t(button->transform());
  // Starts from the present scale, so a button turned back halfway does not jump: hidden at 0.4 of
  // its size, it shrinks from 0.4. The running tween is killed first, or two would write the same
  // scale.
  const Engine::Vector3 from = t->localScale();
  const Engine::Vector3 to = show ? _buttonMaxSize : Engine::Vector3::zero();
  Engine::TweenLibrary::Kill(t.get());
  Engine::Tween::To([from] { return Engine::TweenValue{{from.x, from.y, from.z, 0}}; },
                    [t](const Engine::TweenValue& v) {
                      if (t) t->SetLocalScale({v.v[0], v.v[1], v.v[2]});
                    },
                    Engine::TweenValue{{to.x, to.y, to.z, 0}}, 3, buttonShowTime)
      ->SetTarget(t.get());
}

// Acts on leaving only. Dropping the pet stops the steering in MUpdate and ends the approach wait
// of StartEnterRoutine without attaching anything.
void DinoConversionMachine::OnLocalActorClose(bool close) {
  if (close) return;
  if (_assignedPet) AssignPet(nullptr);
  _isClose = false;
}

// Clearing the pet allows the confirm popup again, but only while the user still has a first
// active pet. After a change that may no longer be so, which is why Convert resets `_confirmShown`
// itself.
void DinoConversionMachine::AssignPet(ActorBase* pet) {
  _assignedPet = pet;
  if (!pet && FirstActivePetInfo()) _confirmShown = false;
}

// --- choosing ---

void DinoConversionMachine::BtnClicked_GrowUpMachine() {
  const auto me = UserInfo::Me::User();
  if (!me) return;
  const int32_t minLevel = GlobalChartData::GetIntWithDefID(kMinLevelGlobal);
  bool hasEgg = false, hasDino = false;
  std::vector<std::shared_ptr<InventoryItemInfo>> qualifying;
  // One pass gathers the pets to offer and also what is needed to explain an empty offer.
  for (const auto& pet : me->Pets()) {
    if (!pet) continue;
    if (PetChartData::IsHatchable(pet->Def().get())) hasEgg = true;
    if (!pet->isDino()) continue;
    hasDino = true;
    if (pet->level() >= minLevel) qualifying.push_back(pet);
  }
  if (qualifying.empty()) {
    // An egg takes precedence over a dino that is too low. With a minimum level of 10, an egg and
    // a level 4 dino open `kEggHighlight`, the dino alone `kLowLevelHighlight`, and neither of
    // them `kNoPetsHighlight`.
    FeatureWindows::OpenItemHighlight(hasEgg ? kEggHighlight : hasDino ? kLowLevelHighlight : kNoPetsHighlight);
    return;
  }
  if (Avatar_Local* avatar = Avatar_Local::instance(); avatar && avatar->IsPlayAsYourPet()) {
    KVRTWindowManager::QueuePopupOK("79154");
    return;
  }
  const Engine::Ref<DinoConversionMachine> self(this);
  MachineWindows::ChoosePet(LocalizationChartData::Format("70844", {LocalizationChartData::Get("36088")}),
                            std::move(qualifying), [self](std::shared_ptr<InventoryItemInfo> chosen) {
                              if (self) self->OnPetChosen(std::move(chosen));
                            });
}

void DinoConversionMachine::OnPetChosen(std::shared_ptr<InventoryItemInfo> chosen) {
  // Null for an empty choice as well as for an item that is not a pet; both end here without a
  // popup.
  const auto pet = std::dynamic_pointer_cast<PetInfo>(chosen);
  if (!pet) return;
  if (pet->level() < GlobalChartData::GetIntWithDefID(kMinLevelGlobal)) {
    FeatureWindows::OpenItemHighlight(kLowLevelHighlight);
    return;
  }
  _chosenPet = pet;
  const auto first = FirstActivePetInfo();
  // The pet is already the first active one, so no switch is requested and it walks in at once.
  if (first && first->invId == pet->invId) {
    AssignLocalPetAndEnter();
    return;
  }
  _awaitingSwitch = true;
  // Listening starts before the request goes out, so the reply cannot come first. The flag
  // prevents a second registration when another pet is chosen while one is still awaited.
  if (!listeningSwitch_) {
    CoreMessageManager::AddListener(NetworkEventID::OnPetSwitch, this, &DinoConversionMachine::OnPetSwitched);
    listeningSwitch_ = true;
  }
  PetXtHandler::SwitchPet(pet->invId, false);
  // Any switch reply (another player's, a refused one) is heard: walk in only once the chosen
  // pet is the first active one, and give up after a while.
  const Engine::Ref<DinoConversionMachine> self(this);
  const int32_t wanted = pet->invId;
  // Shared by the wait for the pet and the time limit: whichever ends first sets it, and the other
  // then does nothing. The wait also ends on it, so it does not go on polling after the limit.
  auto done = std::make_shared<bool>(false);
  WaitController::DoAfter(
      [self, wanted, done] {
        if (!self || *done) return true;
        const auto firstNow = FirstActivePetInfo();
        // The actor is required besides the matching id, because AssignPet would otherwise be
        // given null and the pet would never set off.
        return firstNow && firstNow->invId == wanted && FirstActivePet();
      },
      [self, done] {
        if (!self || *done) return;
        *done = true;
        self->AssignLocalPetAndEnter();
      });
  WaitController::DoAfterWait(kSwitchWaitSeconds, [self, done, wanted] {
    if (!self || *done) return;
    *done = true;
    self->_awaitingSwitch = false;
    Dbg::LogWarning("#GrowUp# pet " + std::to_string(wanted) + " never became the first active pet");
    // No pet has been assigned on this path, so the popup is enough and nothing has to be let out,
    // unlike in Fail.
    self->QueueFailure();
  });
}

// Ends the listening after the first switch message, whatever it says. The walk in does not start
// here but from the wait in OnPetChosen.
void DinoConversionMachine::OnPetSwitched(PetSwitchMessage&) {
  _awaitingSwitch = false;
  if (listeningSwitch_)
    CoreMessageManager::RemoveListener(NetworkEventID::OnPetSwitch, this, &DinoConversionMachine::OnPetSwitched);
  listeningSwitch_ = false;
}

// --- walking in ---

void DinoConversionMachine::AssignLocalPetAndEnter() {
  KVRTWindowManager::CloseAll(false, nullptr);
  // Has to come before StartEnterRoutine, which returns at once without an assigned pet. From here
  // on MUpdate steers the pet and will not show the button, but it does not hide one already
  // showing, hence the ScaleButton call below.
  AssignPet(FirstActivePet());
  if (const auto first = FirstActivePetInfo()) Dbg::Log("#GrowUp# pet " + std::to_string(first->invId) + " walks in");
  Open(nullptr);
  ScaleButton(false);
  StartEnterRoutine();
}

// Two waits in a row: first until the pet is close to the attach point, then until it is inside.
// With a closing distance of 0.5, a pet 0.6 away keeps walking and one at 0.4 is attached.
void DinoConversionMachine::StartEnterRoutine() {
  if (!_assignedPet) return;
  const Engine::Ref<DinoConversionMachine> self(this);
  WaitController::DoAfter(
      [self] {
        // A lost pet, attach point or machine also ends the wait, which would otherwise poll on
        // for nothing; the action repeats the test and then does nothing.
        if (!self || !self->_assignedPet || !self->animatedAttachPoint) return true;
        return Engine::Vector3::Distance(self->_assignedPet->transform()->position(),
                                         self->animatedAttachPoint->position()) < self->distanceFromAttachPointToClose;
      },
      [self] {
        if (!self || !self->_assignedPet || !self->animatedAttachPoint) return;
        ActorBase* pet = FirstActivePet();
        ParentToAttachPoint(pet ? pet->Mover() : nullptr, self->animatedAttachPoint.get(), 0);
        Trigger(self->petAnimator, EnterMachine);
        WaitController::DoAfter([self] { return !self || self->_actorInsideMachine; },
                                [self] {
                                  if (!self) return;
                                  ActorBase* inside = FirstActivePet();
                                  // The avatar went away while the pet was being carried in, so
                                  // the pet is sent straight out and no popup is shown.
                                  if (!self->_isClose) {
                                    self->ExitMachine(inside ? inside->Mover() : nullptr);
                                    return;
                                  }
                                  if (self->_confirmShown) return;
                                  Dbg::Log("#GrowUp# the pet is inside and dances");
                                  if (inside) inside->PlayAnim("Action_Dance", false);
                                  self->ShowConfirmPopup();
                                });
      });
}

void DinoConversionMachine::ShowConfirmPopup() {
  // Set before the one second delay, so that a second entry during it finds the flag and opens no
  // further popup.
  _confirmShown = true;
  const Engine::Ref<DinoConversionMachine> self(this);
  WaitController::DoAfterWait(1.0f, [self] {
    if (!self) return;
    if (!self->_isClose) {
      self->_confirmShown = false;
      return;
    }
    MachineWindows::OpenGrowUpConfirm(
        [self] {
          if (self) self->SendServerMessage();
        },
        [self] {
          if (!self) return;
          ActorBase* pet = FirstActivePet();
          // On refusal the pet is led out, and clearing the assignment stops the steering and lets
          // the popup be shown for the next try.
          self->ExitMachine(pet ? pet->Mover() : nullptr);
          self->AssignPet(nullptr);
        });
  });
}

// --- converting ---

void DinoConversionMachine::SendServerMessage() {
  // Falls back to the first active pet, the one that was led inside, when no choice is stored.
  if (!_chosenPet) _chosenPet = FirstActivePetInfo();
  if (!_chosenPet) return;
  // Registered before the request is sent, and only once even if the request is repeated before a
  // reply.
  if (!listeningReply_) {
    CoreMessageManager::AddListener(NetworkEventID::OnPetToAvatar, this, &DinoConversionMachine::OnServerResponse);
    listeningReply_ = true;
  }
  AvatarXtHandler::RequestPetToAvatar(*_chosenPet);
}

void DinoConversionMachine::OnServerResponse(PetToAvatarMessage& message) {
  // Listens for a single reply: removed before the result is looked at, so a new try after a
  // failure can register again.
  if (listeningReply_)
    CoreMessageManager::RemoveListener(NetworkEventID::OnPetToAvatar, this, &DinoConversionMachine::OnServerResponse);
  listeningReply_ = false;
  if (!message.success) {
    Fail();
    return;
  }
  // The user's lists are brought up to date before the animation starts, so they hold the new
  // state even if the machine is destroyed during it.
  if (const auto me = UserInfo::Me::User()) {
    me->RemovePet(message.petInvId);
    if (message.avatarInfo) me->AddAvatar(message.avatarInfo);
  }
  _chosenPet = nullptr;
  Dbg::Log("#GrowUp# pet " + std::to_string(message.petInvId) + " grows up");
  Convert(message.petInvId);
}

// Undoes the entry after a refused request: the pet is led out, assignment and choice are cleared
// so that another pet can be chosen, and the popup is queued last.
void DinoConversionMachine::Fail() {
  ActorBase* pet = FirstActivePet();
  ExitMachine(pet ? pet->Mover() : nullptr);
  AssignPet(nullptr);
  _chosenPet = nullptr;
  QueueFailure();
}

void DinoConversionMachine::QueueFailure() {
  Dbg::Log("#GrowUp# failure popup queued");
  KVRTWindowManager::QueuePopupOK(kFailureText);
}

void DinoConversionMachine::Open(std::function<void()> onComplete) {
  _openAction = nullptr;
  // A call during a running opening is dropped together with its `onComplete`.
  if (_transitioning) return;
  // Open, Close and the change itself share this id, so a new door movement cancels the pending
  // end of the one before.
  WaitController::CancelWaitersWithID(kDeferredId);
  _transitioning = true;
  if (Engine::Animator* a = animator.get()) a->SetTrigger("Open");
  PlayAt(audioDoorOpen, transform()->position());
  const Engine::Ref<DinoConversionMachine> self(this);
  WaitController::DoAfterWait(
      openTime,
      [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        if (onComplete) {
          self->_openAction = onComplete;
          onComplete();
        }
        // Holds only for the opening that follows a change, when the avatar stands inside; the
        // opening that lets a pet in has `_justTransformed` false and leads nobody out.
        if (self->_actorInsideMachine && self->_justTransformed) {
          Avatar_Local* avatar = Avatar_Local::instance();
          self->ExitMachine(avatar ? avatar->Mover() : nullptr);
        }
        self->_transitioning = false;
      },
      kDeferredId);
}

void DinoConversionMachine::Close(std::function<void()> onComplete) {
  _closeAction = nullptr;
  // Unlike Open, this does not test `_transitioning`, so closing can interrupt an opening. The
  // cancelled wait would have cleared that flag, so the wait below does it.
  WaitController::CancelWaitersWithID(kDeferredId);
  if (Engine::Animator* a = animator.get()) a->SetTrigger("Close");
  PlayAt(audioDoorClose, transform()->position());
  const Engine::Ref<DinoConversionMachine> self(this);
  WaitController::DoAfterWait(
      closeTime,
      [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        if (onComplete) {
          self->_closeAction = onComplete;
          onComplete();
        }
        self->_transitioning = false;
      },
      kDeferredId);
}

// With a close time of 1 s, a convert time of 3 s and an open time of 2 s, the change starts 1 s
// after the reply, the doors begin to open at 4 s and the avatar is led out at 6 s. `isConverting`
// stays set and the HUD stays away until ExitMachine sees the avatar outside.
void DinoConversionMachine::Convert(int32_t petInvId) {
  isConverting = true;
  SlideHud(false);
  const Engine::Ref<DinoConversionMachine> self(this);
  Close([self, petInvId] {
    if (!self) return;
    // OnServerResponse has already removed the pet; this catches one that is in the list again by
    // the time the doors are shut.
    if (const auto me = UserInfo::Me::User(); me && me->GetPetWithInvId(petInvId, false)) me->RemovePet(petInvId);
    Avatar_Local* avatar = Avatar_Local::instance();
    ParentToAttachPoint(avatar ? avatar->Mover() : nullptr, self->animatedAttachPoint.get(), 180.0f);
    // Started after the avatar was attached, since attaching sets the Slide state whose end this
    // waits for.
    self->WaitUntilAvatarTransformed();
    PlayAt(self->audioConversion, self->transform()->position());
    if (Engine::Animator* a = self->animator.get()) a->SetTrigger("Change");
    if (Engine::ParticleSystem* ps = self->convertParticles.get()) ps->Play();
    if (TweenAnimator* tween = self->tweenAnimator.get()) tween->PlayTween(false, true);
    WaitController::DoAfterWait(
        self->convertTime,
        [self] {
          if (!self) return;
          if (Engine::ParticleSystem* ps = self->convertParticles.get()) ps->Stop();
          if (TweenAnimator* tween = self->tweenAnimator.get()) tween->StopTween(false);
          // Set before Open, whose final step reads it to decide whether the avatar has to be led
          // out.
          self->_justTransformed = true;
          self->Open(nullptr);
          PlayAt(self->audioConversionStinger, self->transform()->position());
          self->AssignPet(nullptr);
          self->_confirmShown = false;
        },
        kDeferredId);
  });
}

// Puts the avatar back at the attach point, once, if it is rebuilt during the change and its new
// mover is not sliding. A missing avatar or mover also ends the wait, and then nothing is
// attached.
void DinoConversionMachine::WaitUntilAvatarTransformed() {
  const Engine::Ref<DinoConversionMachine> self(this);
  WaitController::DoAfter(
      [self] {
        Avatar_Local* avatar = Avatar_Local::instance();
        Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
        return !self || !mover || mover->State() != ActorMoverState::Slide;
      },
      [self] {
        // An avatar that was not rebuilt during the change leaves the Slide state only as it
        // walks out: it is not put back inside then.
        Avatar_Local* avatar = Avatar_Local::instance();
        if (!self || !avatar || !self->isConverting || self->_justTransformed) return;
        ParentToAttachPoint(avatar->Mover(), self->animatedAttachPoint.get(), 180.0f);
      });
}

// --- walking out ---

void DinoConversionMachine::ExitMachine(Actor_Mover_World* mover) {
  if (!mover) return;
  // The mover decides which exit is triggered: one belonging to either active pet takes the pet's,
  // any other the avatar's. Both triggers go to `petAnimator`.
  bool isPet = false;
  if (Avatar_Local* avatar = Avatar_Local::instance())
    for (Actor_Pet* pet : {avatar->ActivePetPrimary.get(), avatar->ActivePetSecondary.get()})
      if (pet && pet->Mover() == mover) isPet = true;
  Trigger(petAnimator, isPet ? PetExitMachine : AvatarExitMachine);
  ActorBase* walker = _justTransformed ? static_cast<ActorBase*>(Avatar_Local::instance()) : FirstActivePet();
  if (walker) walker->PlayAnim("World_Walk", false);
  const Engine::Ref<DinoConversionMachine> self(this);
  // Held as handles, because mover and walker may be destroyed before the walk out ends.
  const Engine::Ref<Actor_Mover_World> m(mover);
  const Engine::Ref<ActorBase> w(walker);
  // The mover stays parented until it is outside, as the exit animation moves the attach point
  // that carries it. Only then does it return to the world and move by itself.
  WaitController::DoAfter([self] { return !self || !self->_actorInsideMachine; },
                          [self, m, w] {
                            if (!self) return;
                            if (m) {
                              m->transform()->SetParent(nullptr, true);
                              m->SetState(ActorMoverState::MoveInWorld);
                            }
                            // Triggers the doors directly instead of calling Close, so the waits
                            // under the shared id and `_transitioning` are left alone.
                            if (Engine::Animator* a = self->animator.get()) a->SetTrigger("Close");
                            PlayAt(self->audioDoorClose, self->transform()->position());
                            if (w) w->PlayAnim(self->_justTransformed ? "Action_Dance" : "World_Idle", true);
                            Dbg::Log(self->_justTransformed ? "#GrowUp# the new animal walks out"
                                                            : "#GrowUp# the pet walks out");
                            // Cleared only after the animation and the log line above have read
                            // it; the next pet to leave would otherwise be treated as a new
                            // avatar.
                            self->_justTransformed = false;
                            self->isConverting = false;
                            SlideHud(true);
                          });
}
