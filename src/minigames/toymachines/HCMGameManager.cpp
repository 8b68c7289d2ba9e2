/*
 * Runs one cocoa-making round as a single coroutine, GameFlow, which waits on flags that the
 * player's choices raise. A release over a highlight object goes to its selector panel or to the
 * cup tray, and from there to HCMGameManager, which stores the choice and sets the flag that the
 * flow polls once a frame. The flow then drives lights, effects and sounds, collects the choices
 * in an array and packs them into the emote data near the end. Init has to clear the flags before
 * StartGame launches a flow, and a restart first stops the old one. The member tables name the
 * fields of each component.
 */
#include "minigames/toymachines/HCMGameManager.h"

#include <span>
#include <string>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "minigames/toymachines/HCMPieces.h"
#include "util/SharedUtils.h"

namespace MiniGames::HotCocoaMachine {

namespace {

// Exactly one object stays visible when index is inside the list: index 1 of three hides the first
// and third. An index past the end matches nothing, so the whole list is hidden.
void HcmShowOnly(const std::vector<Engine::Ref<Engine::GameObject>>& objects, size_t index) {
  for (size_t i = 0; i < objects.size(); ++i) ToyMachines::Show(objects[i].get(), i == index);
}

}  // namespace

Engine::MemberTable HotCocoaData::MakeMemberTable() {
  return Engine::MemberTableBuilder<HotCocoaData>("MiniGames.HotCocoaMachine.HotCocoaData").Build();
}

Engine::MemberTable HCMAudio::MakeMemberTable() {
  using A = HCMAudio;
  return Engine::MemberTableBuilder<A>("MiniGames.HotCocoaMachine.HCMAudio")
      .Field("leverRelease", &A::leverRelease)
      .Field("powerOn", &A::powerOn)
      .Field("beverageOption", &A::beverageOption)
      .Field("steam", &A::steam)
      .Field("beveragePour", &A::beveragePour)
      .Field("whipMarshOption", &A::whipMarshOption)
      .Field("enjoy", &A::enjoy)
      .Field("beverageSelect", &A::beverageSelect)
      .Field("whipCream", &A::whipCream)
      .Field("marshmallow", &A::marshmallow)
      .Field("cupOptionZoom", &A::cupOptionZoom)
      .Field("cupTraySelect", &A::cupTraySelect)
      .Field("cupOptionEnter", &A::cupOptionEnter)
      .Field("cupOptionExit", &A::cupOptionExit)
      .Field("lightsSequence", &A::lightsSequence)
      .Field("lightsRandomLp", &A::lightsRandomLp)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMAudio);

Engine::MemberTable HCMGameManager::MakeMemberTable() {
  using C = HCMGameManager;
  using Object = Engine::Ref<Engine::GameObject>;
  // The last few members with spelled-out types are not declared in this class but inherited, so
  // &C::closeButton has the base's member pointer type; naming the value type lets it convert to a
  // pointer into C. The choice flags and _flowStep are left out because Init and GameFlow set them
  // at run time.
  return Engine::MemberTableBuilder<C>("MiniGames.HotCocoaMachine.HCMGameManager")
      .Base<::MiniGameBase>()
      .Field("selectedCup", &C::selectedCup)
      .Field("cupSelector", &C::cupSelector)
      .Field("cocoaSelector", &C::cocoaSelector)
      .Field("toppingSelector1", &C::toppingSelector1)
      .Field("toppingSelector2", &C::toppingSelector2)
      .Field("pourEffect", &C::pourEffect)
      .Field("temperatureHotEffect", &C::temperatureHotEffect)
      .Field("temperatureWarmEffect", &C::temperatureWarmEffect)
      .Field("topping1EffectCream", &C::topping1EffectCream)
      .Field("topping1EffectMarshmallows", &C::topping1EffectMarshmallows)
      .Field("cocoaSelections", &C::cocoaSelections)
      .Field("lever", &C::lever)
      .Field("machineLights", &C::machineLights)
      .Field("steamWorkingFX", &C::steamWorkingFX)
      .Field("steamTemperatureFX", &C::steamTemperatureFX)
      .Field("cocoaMachineAnimator", &C::cocoaMachineAnimator)
      .Field("liquidAnimator", &C::liquidAnimator)
      .Field("toppings2Parent", &C::toppings2Parent)
      .Field("finalSelectionTween", &C::finalSelectionTween)
      .Field("enjoyText", &C::enjoyText)
      .Field<Object>("closeButton", &C::closeButton)
      .Field<Object>("popup_QuitConfirmation", &C::popup_QuitConfirmation)
      .Field<int32_t>("popup_QuitConfirmationTweenIn", &C::popup_QuitConfirmationTweenIn)
      .Field<int32_t>("popup_QuitConfirmationTweenOut", &C::popup_QuitConfirmationTweenOut)
      .Field("secondaryToppingsCream", &C::secondaryToppingsCream)
      .Field("secondaryToppingsMarshmallows", &C::secondaryToppingsMarshmallows)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMGameManager);

Engine::MemberTable HCMUIActions::MakeMemberTable() {
  return Engine::MemberTableBuilder<HCMUIActions>("MiniGames.HotCocoaMachine.HCMUIActions").Build();
}
KVRT_BUNDLE_COMPONENT(HCMUIActions);

Engine::MemberTable HCMCupSelector::MakeMemberTable() {
  using S = HCMCupSelector;
  return Engine::MemberTableBuilder<S>("MiniGames.HotCocoaMachine.HCMCupSelector")
      .Field("swapColorButtonTween", &S::swapColorButtonTween)
      .Field("cups", &S::cups)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMCupSelector);

Engine::MemberTable HCMSelectHiglight::MakeMemberTable() {
  return Engine::MemberTableBuilder<HCMSelectHiglight>("MiniGames.HotCocoaMachine.HCMSelectHiglight")
      .Field("highlight", &HCMSelectHiglight::highlight)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMSelectHiglight);

Engine::MemberTable HCMSelectHiglightCocoa::MakeMemberTable() {
  using H = HCMSelectHiglightCocoa;
  // Base names the parent whose table holds `highlight`, so just the field added by this class is
  // listed.
  return Engine::MemberTableBuilder<H>("MiniGames.HotCocoaMachine.HCMSelectHiglightCocoa")
      .Base<HCMSelectHiglight>()
      .Field("cocoaType", &H::cocoaType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMSelectHiglightCocoa);

Engine::MemberTable HCMSelectHiglightPrimaryTopping::MakeMemberTable() {
  using H = HCMSelectHiglightPrimaryTopping;
  return Engine::MemberTableBuilder<H>("MiniGames.HotCocoaMachine.HCMSelectHiglightPrimaryTopping")
      .Base<HCMSelectHiglight>()
      .Field("toppingType", &H::toppingType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMSelectHiglightPrimaryTopping);

Engine::MemberTable HCMSelectHiglightSecondaryTopping::MakeMemberTable() {
  using H = HCMSelectHiglightSecondaryTopping;
  return Engine::MemberTableBuilder<H>("MiniGames.HotCocoaMachine.HCMSelectHiglightSecondaryTopping")
      .Base<HCMSelectHiglight>()
      .Field("toppingType", &H::toppingType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMSelectHiglightSecondaryTopping);

Engine::MemberTable HCMSelectHighlightCup::MakeMemberTable() {
  using H = HCMSelectHighlightCup;
  return Engine::MemberTableBuilder<H>("MiniGames.HotCocoaMachine.HCMSelectHighlightCup")
      .Base<HCMSelectHiglight>()
      .Field("outlineWidth", &H::outlineWidth)
      .Field("alwaysOn", &H::alwaysOn)
      .Build();
}
KVRT_BUNDLE_COMPONENT(HCMSelectHighlightCup);

// --- sounds ---

void HCMAudio::PlayLeverRelease() { ToyMachines::PlaySound(&HCMAudio::leverRelease); }
// These wrappers are static and pass a pointer to member rather than a sound, so callers need no
// HCMAudio object at hand.
void HCMAudio::PlayPowerOn() { ToyMachines::PlaySound(&HCMAudio::powerOn); }
void HCMAudio::PlayBeverageOption() { ToyMachines::PlaySound(&HCMAudio::beverageOption); }
void HCMAudio::PlaySteam() { ToyMachines::PlaySound(&HCMAudio::steam); }
void HCMAudio::PlayBeveragePour() { ToyMachines::PlaySound(&HCMAudio::beveragePour); }
void HCMAudio::PlayWhipMarshOption() { ToyMachines::PlaySound(&HCMAudio::whipMarshOption); }
void HCMAudio::PlayEnjoy() { ToyMachines::PlaySound(&HCMAudio::enjoy); }
void HCMAudio::PlayBeverageSelect() { ToyMachines::PlaySound(&HCMAudio::beverageSelect); }
void HCMAudio::PlayWhipCream() { ToyMachines::PlaySound(&HCMAudio::whipCream); }
void HCMAudio::PlayMarshmallow() { ToyMachines::PlaySound(&HCMAudio::marshmallow); }
void HCMAudio::PlayCupOptionZoom() { ToyMachines::PlaySound(&HCMAudio::cupOptionZoom); }
void HCMAudio::PlayCupTraySelect() { ToyMachines::PlaySound(&HCMAudio::cupTraySelect); }
void HCMAudio::PlayCupOptionEnter() { ToyMachines::PlaySound(&HCMAudio::cupOptionEnter); }
void HCMAudio::PlayCupOptionExit() { ToyMachines::PlaySound(&HCMAudio::cupOptionExit); }

// The sequence and the random loop exclude each other: both are stopped before either starts, so
// switching from one to the other cannot leave two light sounds running.
void HCMAudio::PlayLightsSequence() {
  if (!instance()) return;
  StopLightLoops();
  ToyMachines::PlaySound(&HCMAudio::lightsSequence);
}

void HCMAudio::PlayLightsRandomLoop() {
  if (!instance()) return;
  StopLightLoops();
  ToyMachines::PlaySound(&HCMAudio::lightsRandomLp);
}

// Stops both light sounds whichever is running, so callers need not track which one was started
// last.
void HCMAudio::StopLightLoops() {
  if (HCMAudio* audio = instance()) {
    CoreAudioManager::StopSound(audio->lightsRandomLp.get());
    CoreAudioManager::StopSound(audio->lightsSequence.get());
  }
}

void HCMAudio::PlaySceneMusic() { CoreSceneMusic::Restart(); }

// --- the game ---

int32_t HCMGameManager::SecondaryCode(SecondaryToppingType secondary, PrimaryToppingType primary) {
  // Types 0-3 take two codes each and fill 0-7: CinnamonDust (3) gives 6 on cream and 7 on
  // marshmallows. Types 4 and 5 ignore the primary topping and continue at 8 and 9, so no two
  // results collide.
  const auto type = static_cast<int32_t>(secondary);
  if (type >= 4) return type + 4;
  return type * 2 + (primary == PrimaryToppingType::Marshmallow ? 1 : 0);
}

// The position in the array decides what an index means, so the order filled in by GameFlow (cup,
// cocoa, primary, secondary, unused) is part of the stored format. Changing it would change how
// existing emote data reads.
int32_t HCMGameManager::PackChoices(const std::array<int32_t, 5>& choices) {
  return SharedUtils::GetIntFromPersistentEmoteIndices(std::span<const int32_t>(choices));
}

void HCMGameManager::MStart() {
  MiniGames::MiniGameBase<HCMGameManager, HotCocoaData>::MStart();
  // The null child name binds the button on closeButton itself, unlike the tray, which names its
  // buttons.
  ToyMachines::BindButton(closeButton.get(), nullptr, this, &HCMGameManager::BtnClicked_TryClose);
  BindQuitButtons(this);
  Init();
}

// Puts the scene back to its state before the first choice. It serves both the first start and
// RestartGame, so anything GameFlow switches on for a round needs its reset here or in
// RestartGame.
void HCMGameManager::Init() {
  ToyMachines::Show(selectedCup ? selectedCup->gameObject() : nullptr, false);
  for (Engine::GameObject* o : {temperatureHotEffect.get(), temperatureWarmEffect.get(), topping1EffectCream.get(),
                                topping1EffectMarshmallows.get(), toppings2Parent.get(), enjoyText.get()})
    ToyMachines::Show(o, false);
  ToyMachines::Show(liquidAnimator ? liquidAnimator->gameObject() : nullptr, false);
  // GameFlow's waits test these flags; one left true from an earlier round would let the flow run
  // straight past that choice. The cocoa and secondary selections need no reset, since they are
  // read after their flag has been set again.
  _cupSelected = _cocoaSelected = _topping1Selected = _topping2Selected = false;
  _primaryToppingSelection = PrimaryToppingType::WhipCream;
  ToyMachines::Show(steamWorkingFX ? steamWorkingFX->gameObject() : nullptr, false);
  // The puff object stays active, unlike the other effects, because GameFlow just calls Play and
  // Stop on it while the lever moves. Stop ends the emission and Clear removes particles still in
  // the air.
  if (Engine::ParticleSystem* puff = steamTemperatureFX.get()) {
    puff->gameObject()->SetActive(true);
    puff->Stop();
    puff->Clear();
  }
  // Undoes the HideCloseButton that GameFlow calls once the last topping is chosen.
  ShowCloseButton();
}

void HCMGameManager::StartGame() {
  ::MiniGameBase::StartGame();
  // The flow gets a Ref instead of using `this`, so it can notice after each wait that the manager
  // has gone.
  StartCoroutine(GameFlow(this));
}

void HCMGameManager::ExitGame() { ::MiniGameBase::ExitGame(); }

// Called by the tray on its second pick, when both cup and colour are settled. Type and colour are
// written before UpdateCupGraphics, which redraws the cup from them.
void HCMGameManager::CupSelected(int32_t cup, int32_t color) {
  _cupSelected = true;
  if (HCMCup* shown = selectedCup.get()) {
    shown->gameObject()->SetActive(true);
    shown->cupType = cup;
    shown->cupColorIndex = color;
    shown->UpdateCupGraphics();
  }
}

// cocoaSelections has to be ordered like CocoaType, as the enum value is used directly as the
// index: White (2) shows the third object.
void HCMGameManager::CocoaSelected(CocoaType cocoa) {
  _cocoaSelected = true;
  _cocoaSelection = cocoa;
  HcmShowOnly(cocoaSelections, static_cast<size_t>(cocoa));
  HCMAudio::PlayBeverageSelect();
}

// Just the sound plays here; the matching topping effect is shown by GameFlow when it next sees
// the flag.
void HCMGameManager::Topping1Selected(PrimaryToppingType topping) {
  _topping1Selected = true;
  _primaryToppingSelection = topping;
  if (topping == PrimaryToppingType::Marshmallow)
    HCMAudio::PlayMarshmallow();
  else
    HCMAudio::PlayWhipCream();
}

void HCMGameManager::Topping2Selected(SecondaryToppingType topping) {
  _topping2Selected = true;
  _secondaryToppingSelection = topping;
}

// The old flow is stopped first, otherwise it would keep running beside the new one and react to
// the same flags. Init comes before StartGame so that the new flow begins with every choice flag
// cleared.
void HCMGameManager::RestartGame() {
  StopAllCoroutines();
  if (Engine::Animator* body = cocoaMachineAnimator.get()) body->SetBool("Working", false);
  if (HCMCupSelector* tray = cupSelector.get()) tray->Restart();
  if (HCMCocoaSelector* s = cocoaSelector.get()) s->Hide();
  if (HCMPrimaryToppingSelector* s = toppingSelector1.get()) s->Hide();
  if (HCMSecondaryToppingSelector* s = toppingSelector2.get()) s->Hide();
  if (HCMLights* lights = machineLights.get()) lights->Restart();
  Init();
  StartGame();
}

// Static, with the manager held as a Ref: the object may be destroyed during any co_yield, so
// `self` is tested after each one before it is used. Keep that test when adding a wait. _flowStep
// records progress for flowStep(); 3, 7 and 15 are not assigned.
Engine::Routine HCMGameManager::GameFlow(Engine::Ref<HCMGameManager> self) {
  using Seq = HCMLights::LightSequence;
  // The fifth entry is never written below and stays 0 in the packed data.
  std::array<int32_t, 5> choices{};
  // Capturing `self` by reference is valid across waits because a coroutine keeps its parameters
  // in its own frame. The lambda returns null once the manager or its lights are gone.
  const auto lights = [&self]() { return self ? self->machineLights.get() : nullptr; };
  self->_flowStep = 1;
  if (HCMLights* l = lights()) {
    l->sequence = Seq::None;
    l->showLeverLight = false;
  }
  co_yield Engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  self->_flowStep = 2;
  if (HCMCupSelector* tray = self->cupSelector.get()) tray->Show();
  while (self && !self->_cupSelected) co_yield nullptr;
  if (!self) co_return;
  self->_flowStep = 4;
  // The number comes from the tray, which knows the colour count, and not from the cup shown in
  // the machine. Without a tray the choice is 0.
  choices[0] = self->cupSelector ? self->cupSelector->GetChoiceIndexForEmote() : 0;
  if (HCMLights* l = lights()) l->UpdateSelectedCup();
  co_yield Engine::WaitForSeconds{1};
  if (!self) co_return;
  self->_flowStep = 5;
  if (HCMLights* l = lights()) l->MainLightOn();
  HCMAudio::PlayPowerOn();
  co_yield Engine::WaitForSeconds{1};
  if (!self) co_return;
  self->_flowStep = 6;
  if (HCMCocoaSelector* s = self->cocoaSelector.get()) s->Show();
  HCMAudio::PlayBeverageOption();
  co_yield Engine::WaitForSeconds{0.25f};
  if (!self) co_return;
  self->_flowStep = 8;
  if (HCMLights* l = lights()) {
    l->sequence = Seq::Four;
    l->showLeverLight = true;
  }
  // Taking the starting notch as the baseline means that steam puffs when the lever moves, not on
  // the first frame of the wait. A missing lever reads 0 here and in the loop, so it never counts
  // as moved.
  int32_t remembered = self->lever ? self->lever->LeverState() : 0;
  float steamTimer = 0;
  while (self && !self->_cocoaSelected) {
    co_yield nullptr;
    if (!self) co_return;
    const int32_t now = self->lever ? self->lever->LeverState() : 0;
    if (now != remembered) {
      HCMAudio::PlaySteam();
      // Each move sets the timer back to half a second instead of adding to it. With frames of
      // 0.25 s, the move frame leaves 0.25 and the next reaches 0, which stops the puff; a further
      // move in between starts the half second again.
      steamTimer = 0.5f;
      if (Engine::ParticleSystem* puff = self->steamTemperatureFX.get()) puff->Play();
    }
    steamTimer -= Engine::Time::deltaTime();
    if (steamTimer <= 0)
      if (Engine::ParticleSystem* puff = self->steamTemperatureFX.get()) puff->Stop();
    remembered = now;
  }
  if (!self) co_return;
  self->_flowStep = 9;
  // The enum value itself is the index stored in the emote, so renumbering CocoaType would change
  // the data.
  choices[1] = static_cast<int32_t>(self->_cocoaSelection);
  if (HCMLights* l = lights()) {
    l->sequence = Seq::Three;
    l->showLeverLight = false;
  }
  co_yield Engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  self->_flowStep = 10;
  HCMAudio::PlayBeveragePour();
  if (Engine::Animator* body = self->cocoaMachineAnimator.get()) body->SetBool("Working", true);
  ToyMachines::Show(self->steamWorkingFX ? self->steamWorkingFX->gameObject() : nullptr, true);
  co_yield Engine::WaitForSeconds{1};
  if (!self) co_return;
  self->_flowStep = 11;
  // Init left the liquid hidden, so its object is activated before the animator receives the cup
  // shape and cocoa that pick its animation.
  if (Engine::Animator* liquid = self->liquidAnimator.get()) {
    liquid->gameObject()->SetActive(true);
    liquid->SetInteger("CupType", self->selectedCup ? self->selectedCup->cupType : 0);
    liquid->SetInteger("CocoaType", static_cast<int32_t>(self->_cocoaSelection));
  }
  if (HCMPourEffect* pour = self->pourEffect.get()) pour->StartPour(static_cast<int32_t>(self->_cocoaSelection));
  co_yield Engine::WaitForSeconds{1};
  if (!self) co_return;
  self->_flowStep = 12;
  if (Engine::Animator* body = self->cocoaMachineAnimator.get()) body->SetBool("Working", false);
  if (HCMPourEffect* pour = self->pourEffect.get()) pour->StopPour();
  // The notch is sampled after the pour, not when the cocoa was chosen, so a lever moved in
  // between still decides the effect. Without a lever the value is 2, which shows neither; 0 would
  // wrongly mean hot.
  const int32_t notch = self->lever ? self->lever->LeverState() : 2;
  ToyMachines::Show(self->temperatureWarmEffect.get(), notch == 1);
  ToyMachines::Show(self->temperatureHotEffect.get(), notch == 0);
  co_yield Engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  self->_flowStep = 13;
  if (HCMPrimaryToppingSelector* s = self->toppingSelector1.get()) s->Show();
  HCMAudio::PlayWhipMarshOption();
  while (self && !self->_topping1Selected) co_yield nullptr;
  if (!self) co_return;
  self->_flowStep = 14;
  // Kept for the rest of the flow: it picks the effect here and, after the secondary choice, which
  // of the two topping lists is used.
  const bool marsh = self->_primaryToppingSelection == PrimaryToppingType::Marshmallow;
  choices[2] = static_cast<int32_t>(self->_primaryToppingSelection);
  if (HCMLights* l = lights()) l->sequence = Seq::Four;
  ToyMachines::Show((marsh ? self->topping1EffectMarshmallows : self->topping1EffectCream).get(), true);
  if (HCMSecondaryToppingSelector* s = self->toppingSelector2.get()) s->Show();
  while (self && !self->_topping2Selected) co_yield nullptr;
  if (!self) co_return;
  self->_flowStep = 16;
  choices[3] = SecondaryCode(self->_secondaryToppingSelection, self->_primaryToppingSelection);
  if (HCMLights* l = lights()) l->sequence = Seq::Three;
  ToyMachines::Show(self->toppings2Parent.get(), true);
  // Both lists are indexed by the secondary type (0-5), not by the 0-9 code in choices[3], so each
  // must follow the order of SecondaryToppingType.
  HcmShowOnly(marsh ? self->secondaryToppingsMarshmallows : self->secondaryToppingsCream,
              static_cast<size_t>(self->_secondaryToppingSelection));
  // From here the round is decided, so the close button goes away before the game is reported
  // over.
  self->HideCloseButton();
  self->GameOver(EWinCondition::NOT_AVAILABLE);
  HCMAudio::PlayEnjoy();
  co_yield Engine::WaitForSeconds{0.25f};
  if (!self) co_return;
  self->_flowStep = 17;
  if (Engine::UITweener* tween = self->finalSelectionTween.get()) tween->PlayForward();
  ToyMachines::Show(self->enjoyText.get(), true);
  // Cup choice 5, White, Marshmallow and CinnamonDust arrive here as {5, 2, 1, 7, 0}. The emote is
  // set after the wait above, so a flow stopped during that wait stores nothing.
  const std::string data = std::to_string(PackChoices(choices));
  SetPersistentEmote(kEmoteDefId, data);
  DBG_LOG("#HotCocoa# the drink is done: emote " + std::string(kEmoteDefId) + " data " + data);
  // Leaves the final text on screen for a moment before the game closes itself.
  co_yield Engine::WaitForSeconds{2.5f};
  if (!self) co_return;
  self->_flowStep = 18;
  self->ExitGame();
}

// --- popup hooks ---

void HCMUIActions::Start() { _game = HCMGameManager::instance(); }

// All three handlers ignore the popup type, so a button does the same in whichever popup it sits.
// They act on the manager found in Start.
void HCMUIActions::ButtonGreen(MiniGamePopupType) { ToyMachines::Restart(_game.get()); }
void HCMUIActions::ButtonRed(MiniGamePopupType) { ToyMachines::Leave(_game.get()); }
void HCMUIActions::ButtonX(MiniGamePopupType) { ToyMachines::Resume(_game.get()); }

// --- cup tray ---

void HCMCupSelector::Start() {
  ToyMachines::BindButton(gameObject(), "btn_SwapColor", this, &HCMCupSelector::OnSwapColorClicked);
  ToyMachines::BindButton(gameObject(), "btn_SelectColor", this, &HCMCupSelector::OnSelectColorClicked);
  _selectedCupIndex = _selectedCupColorIndex = 0;
  _selectMode = SelectMode::SelectCup;
  SetupSelectCupMode();
  // Fire drops triggers while _animator is unset. The setup above fires none, so fetching the
  // animator last loses nothing.
  _animator = gameObject()->GetComponent<Engine::Animator>();
}

// A cup's type is its position in `cups`, so reordering the list changes both the shapes and the
// numbers stored in the emote. Empty slots are skipped but still use up their index.
void HCMCupSelector::SetupSelectCupMode() {
  for (size_t i = 0; i < cups.size(); ++i)
    if (HCMCup* cup = cups[i].get()) {
      cup->cupType = static_cast<int32_t>(i);
      cup->cupColorIndex = 0;
      cup->UpdateCupGraphics();
    }
}

// The cups' colliders go off so that another cup cannot be touched while a colour is being chosen;
// they stay off until Restart.
void HCMCupSelector::SetupSelectColorMode(int32_t cup) {
  SetTrayColliders(false);
  HCMAudio::PlayCupOptionZoom();
  // Trigger names count from 1 while cups count from 0: cup 0 fires "Focus1".
  Fire(("Focus" + std::to_string(cup + 1)).c_str());
  if (Engine::UITweener* tween = swapColorButtonTween.get()) {
    tween->SetEnabled(true);
    // Rewinding first makes the button enter from its start even if an earlier PlayReverse left
    // the tween partway.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void HCMCupSelector::ChangeSelectMode(SelectMode mode) {
  _selectMode = mode;
  if (mode == SelectMode::SelectColor)
    SetupSelectColorMode(_selectedCupIndex);
  else
    SetupSelectCupMode();
}

// Handles two picks in turn. In SelectCup mode it keeps the cup, ignores the colour and moves on
// to colours; in SelectColor mode it keeps the colour, ignores the cup argument and reports both
// to the manager. For example, Selected(2, 0) zooms to the third cup, and the select button's
// later call sends cup 2 with the colour reached by then.
void HCMCupSelector::Selected(int32_t cup, int32_t color) {
  if (_selectMode == SelectMode::SelectCup) {
    _selectedCupIndex = cup;
    ChangeSelectMode(SelectMode::SelectColor);
  } else {
    _selectedCupColorIndex = color;
    if (HCMGameManager* game = HCMGameManager::instance()) game->CupSelected(_selectedCupIndex, _selectedCupColorIndex);
    Hide();
    if (Engine::UITweener* tween = swapColorButtonTween.get()) tween->PlayReverse();
  }
  HCMAudio::PlayCupTraySelect();
}

void HCMCupSelector::OnSwapColorClicked() {
  if (_selectedCupIndex < 0 || static_cast<size_t>(_selectedCupIndex) >= cups.size()) return;
  if (HCMCup* cup = cups[static_cast<size_t>(_selectedCupIndex)].get()) {
    cup->CycleCupColor();
    // The cup decides which colour comes next; copying it back keeps the tray's index, used for
    // the emote, equal to what is on screen.
    _selectedCupColorIndex = cup->cupColorIndex;
  }
}

void HCMCupSelector::OnSelectColorClicked() { Selected(_selectedCupIndex, _selectedCupColorIndex); }

void HCMCupSelector::Show() {
  HCMAudio::PlayCupOptionEnter();
  Fire("FlyIn");
}

void HCMCupSelector::Hide() {
  HCMAudio::PlayCupOptionExit();
  Fire("FlyOut");
}

// The mode is tested before it is reset, because it tells whether the swap button may have been
// brought in. The colliders switched off for the colour choice come back on here.
void HCMCupSelector::Restart() {
  if (_selectMode == SelectMode::SelectColor)
    if (Engine::UITweener* tween = swapColorButtonTween.get()) tween->PlayReverse();
  SetTrayColliders(true);
  _selectMode = SelectMode::SelectCup;
  SetupSelectCupMode();
}

// Numbers cups and colours in one sequence, using the first cup's colour count for type 0 as the
// step. With 4 colours, cup 2 in colour 1 gives 2 × 4 + 1 = 9. The numbers stay distinct as long
// as no cup offers more colours than that. With no first cup the step is 0 and just the colour
// remains.
int32_t HCMCupSelector::GetChoiceIndexForEmote() const {
  const HCMCup* first = cups.empty() ? nullptr : cups[0].get();
  return _selectedCupIndex * (first ? first->ColorCount(0) : 0) + _selectedCupColorIndex;
}

void HCMCupSelector::SetTrayColliders(bool on) {
  for (const auto& cup : cups)
    if (HCMCup* c = cup.get())
      if (auto* box = c->gameObject()->GetComponent<Engine::BoxCollider>()) box->SetEnabled(on);
}

void HCMCupSelector::Fire(const char* trigger) {
  if (Engine::Animator* a = _animator.get()) a->SetTrigger(trigger);
}

// --- highlights ---

void HCMSelectHiglight::Start() {
  _game = HCMGameManager::instance();
  // Highlight is virtual, so this already runs a subclass's version; whatever that needs has to be
  // ready before this Start is called.
  Highlight(false);
}

void HCMSelectHiglight::Highlight(bool on) {
  _highlighted = on;
  if (Engine::GameObject* h = highlight.get()) h->SetActive(on);
}

void HCMSelectHiglight::OnHover(bool over) { Highlight(over); }
// Lights up when the dragged object is this one, so a press that began here and returns is
// highlighted again. A drag that began on another object turns the highlight off.
void HCMSelectHiglight::OnDragOver(Engine::GameObject* dragged) { Highlight(dragged == gameObject()); }
void HCMSelectHiglight::OnDragOut() { Highlight(false); }

// A choice counts on release, and just when the pointer is still over this object, so sliding off
// before letting go cancels it. Without a manager the pause test is skipped and the release still
// counts.
void HCMSelectHiglight::OnPress(bool down, Engine::GameObject* underTouch) {
  if ((_game && _game->IsPaused()) || down) return;
  if (underTouch == gameObject()) Selected();
}

// Goes through the live selector rather than straight to the manager, because the selector refuses
// choices while it is hidden.
void HCMSelectHiglightCocoa::Selected() {
  if (HCMCocoaSelector* s = HCMCocoaSelector::Instance()) s->Selected(cocoaType);
}

void HCMSelectHiglightPrimaryTopping::Selected() {
  if (HCMPrimaryToppingSelector* s = HCMPrimaryToppingSelector::Instance()) s->Selected(toppingType);
}

void HCMSelectHiglightSecondaryTopping::Selected() {
  if (HCMSecondaryToppingSelector* s = HCMSecondaryToppingSelector::Instance()) s->Selected(toppingType);
}

// The renderers are collected before the base Start, which calls Highlight(false); in the other
// order that first call would find an empty list and leave the outlines untouched.
void HCMSelectHighlightCup::Start() {
  for (Engine::Renderer* r : gameObject()->GetComponentsInChildren<Engine::Renderer>(true)) _renderers.emplace_back(r);
  _cup = gameObject()->GetComponent<HCMCup>();
  HCMSelectHiglight::Start();
}

// Replaces the base behaviour: the outline width of the materials changes and the `highlight`
// object is not used. With alwaysOn set, the width stays at outlineWidth even when `on` is false,
// though _highlighted still follows `on`.
void HCMSelectHighlightCup::Highlight(bool on) {
  _highlighted = on;
  for (const auto& r : _renderers)
    if (Engine::Renderer* renderer = r.get())
      if (Engine::Material* m = renderer->material()) m->SetFloat("_Outline", on || alwaysOn ? outlineWidth : 0);
}

// Passes the cup's own type and current colour; the tray ignores the colour on this first pick.
void HCMSelectHighlightCup::Selected() {
  HCMCup* cup = _cup.get();
  HCMGameManager* game = _game.get();
  if (cup && game && game->cupSelector) game->cupSelector->Selected(cup->cupType, cup->cupColorIndex);
}

}  // namespace MiniGames::HotCocoaMachine

// --- show/hide selectors ---

template <class T>
void HCMSelector<T>::Start() {
  // The cast holds because T derives from HCMSelector<T>. Instance() is null until this has run,
  // and a later selector of the same type takes the place of the earlier one.
  _instance = static_cast<T*>(this);
  _tweens = gameObject()->template GetComponents<Engine::UITweener>();
  // Matching the two flags here keeps the first Update from playing a tween for the initial state.
  lastShow = show;
}

// Lets a change of the `show` field alone open or close the panel: the difference from lastShow is
// noticed on the next frame and played once.
template <class T>
void HCMSelector<T>::Update() {
  if (show != lastShow) {
    if (show)
      Show();
    else
      Hide();
  }
  lastShow = show;
}

// Both flags are set together so that the next Update sees no change and does not start the tweens
// again. Choices are accepted from this moment, before the tweens finish.
template <class T>
void HCMSelector<T>::Show() {
  show = lastShow = true;
  for (Engine::UITweener* tween : _tweens) tween->PlayForward();
}

template <class T>
void HCMSelector<T>::Hide() {
  show = lastShow = false;
  for (Engine::UITweener* tween : _tweens) tween->PlayReverse();
}

// Snaps the tweens to their start instead of playing them backwards, and sets both flags so that
// Update does not add a Hide.
template <class T>
void HCMSelector<T>::ForceHide() {
  show = lastShow = false;
  for (Engine::UITweener* tween : _tweens) tween->ResetToBeginning();
}

// The template's member bodies live in this source file, so other files can link against them just
// for the types instantiated here. A new kind of selector needs its own line.
template class HCMSelector<HCMCocoaSelector>;
template class HCMSelector<HCMPrimaryToppingSelector>;
template class HCMSelector<HCMSecondaryToppingSelector>;

namespace {
// Shared by the three selectors, whose tables differ in name alone. `show` and `lastShow` are
// inherited from the template base, hence the explicit bool; the tweens are not listed because
// Start looks them up.
template <class T>
Engine::MemberTable HcmSelectorTable(std::string_view name) {
  return Engine::MemberTableBuilder<T>(name).template Field<bool>("show", &T::show).template Field<bool>("lastShow", &T::lastShow).Build();
}
}  // namespace

Engine::MemberTable HCMCocoaSelector::MakeMemberTable() { return HcmSelectorTable<HCMCocoaSelector>("HCMCocoaSelector"); }
KVRT_BUNDLE_COMPONENT(HCMCocoaSelector);
Engine::MemberTable HCMPrimaryToppingSelector::MakeMemberTable() {
  return HcmSelectorTable<HCMPrimaryToppingSelector>("HCMPrimaryToppingSelector");
}
KVRT_BUNDLE_COMPONENT(HCMPrimaryToppingSelector);
Engine::MemberTable HCMSecondaryToppingSelector::MakeMemberTable() {
  return HcmSelectorTable<HCMSecondaryToppingSelector>("HCMSecondaryToppingSelector");
}
KVRT_BUNDLE_COMPONENT(HCMSecondaryToppingSelector);

// Hide clears `show`, so a second release while the panel is still sliding away is ignored. The
// panel closes even when there is no manager to take the choice.
void HCMCocoaSelector::Selected(MiniGames::HotCocoaMachine::CocoaType cocoa) {
  if (!show) return;
  if (auto* game = MiniGames::HotCocoaMachine::HCMGameManager::instance()) game->CocoaSelected(cocoa);
  Hide();
}

void HCMPrimaryToppingSelector::Selected(MiniGames::HotCocoaMachine::PrimaryToppingType topping) {
  if (!show) return;
  if (auto* game = MiniGames::HotCocoaMachine::HCMGameManager::instance()) game->Topping1Selected(topping);
  Hide();
}

void HCMSecondaryToppingSelector::Selected(MiniGames::HotCocoaMachine::SecondaryToppingType topping) {
  if (!show) return;
  if (auto* game = MiniGames::HotCocoaMachine::HCMGameManager::instance()) {
    game->Topping2Selected(topping);
    // Topping2Selected plays no sound, unlike the manager's cocoa and primary topping handlers, so
    // it is played here.
    MiniGames::HotCocoaMachine::HCMAudio::PlayCupTraySelect();
  }
  Hide();
}
