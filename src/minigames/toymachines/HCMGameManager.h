#pragma once
// The hot cocoa machine: the player picks a cup and its colour on the tray, a cocoa (while the
// lever sets the temperature: notch 1 warm, 0 hot, 2 neither), a primary and a secondary
// topping; the machine pours, and the drink becomes the pending persistent emote "3578": five
// six-bit indices (cup choice = cup × colours of cup type 0 of tray cup 0 + colour, cocoa,
// primary topping, secondary code, 0). The secondary code of types 0-3 is type × 2, plus 1 under
// marshmallows; types 4 and 5 give type + 4. The emote is stored only at the end of the flow
// (step 17): leaving before stores nothing. Each selector takes one choice while it shows.
// Scene buttons bound at start: the close button (`closeButton`'s own), the quit popup's
// "btn_yes", "btn_no" and "btn_restart", and the tray's "btn_SwapColor" and "btn_SelectColor".
#include <array>
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/PointerCaster.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameAudio.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/MiniGameUIActions.h"
#include "minigames/toymachines/ToyMachineQuit.h"

class CoreAudioSource;
class HCMCup;
class HCMLever;
class HCMLights;
class HCMPourEffect;
class HCMCocoaSelector;
class HCMPrimaryToppingSelector;
class HCMSecondaryToppingSelector;

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Renderer;
class UITweener;
}  // namespace Engine

namespace MiniGames::HotCocoaMachine {

class HCMCupSelector;

enum class CocoaType : int32_t { Brown = 0, DarkBrown = 1, White = 2 };
enum class PrimaryToppingType : int32_t { WhipCream = 0, Marshmallow = 1 };
enum class SecondaryToppingType : int32_t {
  ChocolateShavings = 0,
  ChocolateSprinkles = 1,
  ChocolateChips = 2,
  CinnamonDust = 3,
  CinnamonSticks = 4,
  PeppermintSticks = 5
};

struct HotCocoaData : MiniGameDataOf<HotCocoaData> {
  KVRT_MEMBERS(HotCocoaData)
};

class HCMAudio : public MiniGameAudio<HCMAudio> {
  KVRT_TYPE(HCMAudio, MiniGameAudioBase, "MiniGames.HotCocoaMachine.HCMAudio")
  KVRT_MEMBERS(HCMAudio)

 public:
  HCMAudio() = default;
  HCMAudio(const HCMAudio& other) = default;

  Engine::Ref<CoreAudioSource> leverRelease, powerOn, beverageOption, steam, beveragePour, whipMarshOption, enjoy,
      beverageSelect, whipCream, marshmallow, cupOptionZoom, cupTraySelect, cupOptionEnter, cupOptionExit,
      lightsSequence, lightsRandomLp;

  static void PlayLeverRelease();
  static void PlayPowerOn();
  static void PlayBeverageOption();
  static void PlaySteam();
  static void PlayBeveragePour();
  static void PlayWhipMarshOption();
  static void PlayEnjoy();
  static void PlayBeverageSelect();
  static void PlayWhipCream();
  static void PlayMarshmallow();
  static void PlayCupOptionZoom();
  static void PlayCupTraySelect();
  static void PlayCupOptionEnter();
  static void PlayCupOptionExit();
  static void PlayLightsSequence();
  static void PlayLightsRandomLoop();
  static void StopLightLoops();
  static void PlaySceneMusic();
};

class HCMGameManager : public MiniGames::MiniGameBase<HCMGameManager, HotCocoaData>,
                       public ToyMachines::QuitFlow<HCMGameManager> {
  KVRT_TYPE(HCMGameManager, ::MiniGameBase, "MiniGames.HotCocoaMachine.HCMGameManager")
  KVRT_MEMBERS(HCMGameManager)

 public:
  static constexpr const char* kEmoteDefId = "3578";

  HCMGameManager() = default;
  HCMGameManager(const HCMGameManager& other) = default;

  Engine::Ref<HCMCup> selectedCup;
  Engine::Ref<HCMCupSelector> cupSelector;
  Engine::Ref<HCMCocoaSelector> cocoaSelector;
  Engine::Ref<HCMPrimaryToppingSelector> toppingSelector1;
  Engine::Ref<HCMSecondaryToppingSelector> toppingSelector2;
  Engine::Ref<HCMPourEffect> pourEffect;
  Engine::Ref<Engine::GameObject> temperatureHotEffect, temperatureWarmEffect;
  Engine::Ref<Engine::GameObject> topping1EffectCream, topping1EffectMarshmallows;
  std::vector<Engine::Ref<Engine::GameObject>> cocoaSelections;
  Engine::Ref<HCMLever> lever;
  Engine::Ref<HCMLights> machineLights;
  Engine::Ref<Engine::ParticleSystem> steamWorkingFX, steamTemperatureFX;
  Engine::Ref<Engine::Animator> cocoaMachineAnimator, liquidAnimator;
  Engine::Ref<Engine::GameObject> toppings2Parent;
  Engine::Ref<Engine::UITweener> finalSelectionTween;
  Engine::Ref<Engine::GameObject> enjoyText;
  std::vector<Engine::Ref<Engine::GameObject>> secondaryToppingsCream, secondaryToppingsMarshmallows;
  bool _cupSelected = false, _cocoaSelected = false, _topping1Selected = false, _topping2Selected = false;
  CocoaType _cocoaSelection = CocoaType::Brown;
  PrimaryToppingType _primaryToppingSelection = PrimaryToppingType::WhipCream;
  SecondaryToppingType _secondaryToppingSelection = SecondaryToppingType::ChocolateShavings;

  // The emote's secondary topping code (0-9).
  static int32_t SecondaryCode(SecondaryToppingType secondary, PrimaryToppingType primary);
  // The packed emote data of five choices.
  static int32_t PackChoices(const std::array<int32_t, 5>& choices);

  void MStart() override;
  void Init();
  void StartGame() override;
  void ExitGame() override;
  void CupSelected(int32_t cup, int32_t color);
  void CocoaSelected(CocoaType cocoa);
  void Topping1Selected(PrimaryToppingType topping);
  void Topping2Selected(SecondaryToppingType topping);
  void RestartGame();
  // The step of the flow reached last (1-18).
  int32_t flowStep() const { return _flowStep; }

 private:
  static Engine::Routine GameFlow(Engine::Ref<HCMGameManager> self);
  int32_t _flowStep = 0;
};

class HCMUIActions : public MiniGames::MiniGameUIActions {
  KVRT_TYPE(HCMUIActions, MiniGames::MiniGameUIActions, "MiniGames.HotCocoaMachine.HCMUIActions")
  KVRT_MEMBERS(HCMUIActions)

 public:
  HCMUIActions() = default;
  HCMUIActions(const HCMUIActions& other) = default;

  void ButtonGreen(MiniGamePopupType type) override;
  void ButtonRed(MiniGamePopupType type) override;
  void ButtonX(MiniGamePopupType type) override;

 protected:
  void Start() override;

 private:
  Engine::Ref<HCMGameManager> _game;
};

class HCMCupSelector : public SceneBehaviour {
  KVRT_TYPE(HCMCupSelector, SceneBehaviour, "MiniGames.HotCocoaMachine.HCMCupSelector")
  KVRT_MEMBERS(HCMCupSelector)

 public:
  enum class SelectMode : int32_t { SelectCup = 0, SelectColor = 1 };

  HCMCupSelector() = default;
  HCMCupSelector(const HCMCupSelector& other) = default;

  Engine::Ref<Engine::UITweener> swapColorButtonTween;
  std::vector<Engine::Ref<HCMCup>> cups;

  void SetupSelectCupMode();
  void SetupSelectColorMode(int32_t cup);
  void ChangeSelectMode(SelectMode mode);
  void Selected(int32_t cup, int32_t color);
  void OnSwapColorClicked();
  void OnSelectColorClicked();
  void Show();
  void Hide();
  void Restart();
  int32_t GetChoiceIndexForEmote() const;
  void SelectionTweenDone() {}
  SelectMode selectMode() const { return _selectMode; }

 protected:
  void Start() override;

 private:
  void SetTrayColliders(bool on);
  void Fire(const char* trigger);

  int32_t _selectedCupIndex = 0, _selectedCupColorIndex = 0;
  SelectMode _selectMode = SelectMode::SelectCup;
  Engine::Ref<Engine::Animator> _animator;
};

}  // namespace MiniGames::HotCocoaMachine

// A panel shown and hidden by its `show` flag (read every frame) through the tweens on its object;
// T is the concrete selector, whose one live object is `Instance`.
template <class T>
class HCMSelector : public SceneBehaviour {
 public:
  HCMSelector() = default;
  HCMSelector(const HCMSelector& other) : SceneBehaviour(other), show(other.show), lastShow(other.lastShow) {}

  bool show = true;
  bool lastShow = true;

  static T* Instance() { return _instance.get(); }
  virtual void Show();
  virtual void Hide();
  void ForceHide();
  bool IsShowing() const { return show; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<Engine::UITweener*> _tweens;
  inline static Engine::Ref<T> _instance;
};

class HCMCocoaSelector : public HCMSelector<HCMCocoaSelector> {
  KVRT_TYPE(HCMCocoaSelector, SceneBehaviour, "HCMCocoaSelector")
  KVRT_MEMBERS(HCMCocoaSelector)

 public:
  void Selected(MiniGames::HotCocoaMachine::CocoaType cocoa);
};

class HCMPrimaryToppingSelector : public HCMSelector<HCMPrimaryToppingSelector> {
  KVRT_TYPE(HCMPrimaryToppingSelector, SceneBehaviour, "HCMPrimaryToppingSelector")
  KVRT_MEMBERS(HCMPrimaryToppingSelector)

 public:
  void Selected(MiniGames::HotCocoaMachine::PrimaryToppingType topping);
};

class HCMSecondaryToppingSelector : public HCMSelector<HCMSecondaryToppingSelector> {
  KVRT_TYPE(HCMSecondaryToppingSelector, SceneBehaviour, "HCMSecondaryToppingSelector")
  KVRT_MEMBERS(HCMSecondaryToppingSelector)

 public:
  void Selected(MiniGames::HotCocoaMachine::SecondaryToppingType topping);
};

namespace MiniGames::HotCocoaMachine {

// A touchable choice: highlighted while hovered or dragged over, selected when a press is
// released over it (ignored while the game is paused). The scene camera's pointer caster brings
// the hover (enter and exit), the press (down, and up with the object then under the pointer)
// and the drags of another object's press over it.
class HCMSelectHiglight : public SceneBehaviour, public Engine::IPointerTarget {
  KVRT_TYPE(HCMSelectHiglight, SceneBehaviour, "MiniGames.HotCocoaMachine.HCMSelectHiglight")
  KVRT_MEMBERS(HCMSelectHiglight)

 public:
  HCMSelectHiglight() = default;
  HCMSelectHiglight(const HCMSelectHiglight& other) = default;

  Engine::Ref<Engine::GameObject> highlight;

  virtual void Highlight(bool on);
  virtual void Selected() {}
  bool IsHighlighted() const { return _highlighted; }
  void OnHover(bool over);
  void OnDragOver(Engine::GameObject* dragged);
  void OnDragOut();
  // A press going down (ignored) or released with `underTouch` the object below the touch.
  void OnPress(bool down, Engine::GameObject* underTouch);

  void OnMouseEnter() override { OnHover(true); }
  void OnMouseExit() override { OnHover(false); }
  void OnMouseDown() override { OnPress(true, gameObject()); }
  void OnMouseUp() override { OnPress(false, Engine::PointerCaster::ObjectUnderPointer()); }
  void OnPointerDragOver(Engine::GameObject* pressed) override { OnDragOver(pressed); }
  void OnPointerDragOut(Engine::GameObject* /*pressed*/) override { OnDragOut(); }

 protected:
  void Start() override;

  Engine::Ref<HCMGameManager> _game;
  bool _highlighted = false;
};

class HCMSelectHiglightCocoa : public HCMSelectHiglight {
  KVRT_TYPE(HCMSelectHiglightCocoa, HCMSelectHiglight, "MiniGames.HotCocoaMachine.HCMSelectHiglightCocoa")
  KVRT_MEMBERS(HCMSelectHiglightCocoa)

 public:
  CocoaType cocoaType = CocoaType::Brown;
  void Selected() override;
};

class HCMSelectHiglightPrimaryTopping : public HCMSelectHiglight {
  KVRT_TYPE(HCMSelectHiglightPrimaryTopping, HCMSelectHiglight,
            "MiniGames.HotCocoaMachine.HCMSelectHiglightPrimaryTopping")
  KVRT_MEMBERS(HCMSelectHiglightPrimaryTopping)

 public:
  PrimaryToppingType toppingType = PrimaryToppingType::WhipCream;
  void Selected() override;
};

class HCMSelectHiglightSecondaryTopping : public HCMSelectHiglight {
  KVRT_TYPE(HCMSelectHiglightSecondaryTopping, HCMSelectHiglight,
            "MiniGames.HotCocoaMachine.HCMSelectHiglightSecondaryTopping")
  KVRT_MEMBERS(HCMSelectHiglightSecondaryTopping)

 public:
  SecondaryToppingType toppingType = SecondaryToppingType::ChocolateShavings;
  void Selected() override;
};

class HCMSelectHighlightCup : public HCMSelectHiglight {
  KVRT_TYPE(HCMSelectHighlightCup, HCMSelectHiglight, "MiniGames.HotCocoaMachine.HCMSelectHighlightCup")
  KVRT_MEMBERS(HCMSelectHighlightCup)

 public:
  float outlineWidth = 0.005f;
  bool alwaysOn = false;

  void Highlight(bool on) override;
  void Selected() override;

 protected:
  void Start() override;

 private:
  std::vector<Engine::Ref<Engine::Renderer>> _renderers;
  Engine::Ref<HCMCup> _cup;
};

}  // namespace MiniGames::HotCocoaMachine
