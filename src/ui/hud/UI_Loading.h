#pragma once
// The level loading screen, driven by the bus: "OnLoadingUIOpen" fades it in (it answers
// "OnLoadingUIOpened" as it starts to show and "LoadingScreenOpen" once it is at full opacity,
// shows one of its models scaling in and a did-you-know fact of loading def "20594");
// "OnLoadingUIClose" scales the model out and fades every element from alpha 1 to 0 at
// `_alphaMultiplier` per second, then answers "OnLoadingUIClosed" and "LoadingScreenClosed" and
// moves on to the next model. An open asked during a fade-in is refused ("Already
// EFadeState.FADE_IN"), one asked while the screen is up waits for the next close; a close asked
// during a fade-out is refused ("Already EFadeState.FADE_OUT"), one asked during the fade-in waits
// for its end. The progress bar follows `SetProgress` at one full bar a second and is hidden at
// exactly 0 and from 1 on. Losing focus on a phone during a mini-game transition restarts the game
// with automatic log-in (`ForceReset`).
//
// The fading elements are the canvas graphics under the screen (inactive ones included), found on
// first use; their colour's alpha is the screen's alpha.
// Threads: main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Message;
namespace Engine {
class Canvas;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace Engine

class UI_Loading : public ManagedBehaviour {
  KVRT_TYPE(UI_Loading, ManagedBehaviour, "UI_Loading")
  KVRT_MEMBERS(UI_Loading)

 public:
  enum class EFadeState : int32_t { NONE = 0, READY_FOR_FADE_IN = 1, FADE_IN = 2, READY_FOR_FADE_OUT = 3, FADE_OUT = 4 };
  struct ModelInfo {
    KVRT_MEMBERS(ModelInfo)

   public:
    Engine::Ref<Engine::GameObject> model;
  };
  struct CustomDateInfo {
    std::string calendarDefID;
    Engine::Color scrimColor, textureGlowColor;
  };
  static constexpr float kModelScaleSeconds = 0.2f;

  UI_Loading();
  UI_Loading(const UI_Loading& other);
  ~UI_Loading() override;

  EFadeState _fadeState = EFadeState::NONE;
  float _alphaMultiplier = 2;
  float _desiredProgress = 0;
  float _currentProgress = 0;
  Engine::Ref<Engine::Text> labelDidYouKnow, labelBody;
  Engine::Ref<Engine::GameObject> panelProgressBar;
  Engine::Ref<Engine::Image> imageProgressBar;
  Engine::Ref<Engine::Text> labelProgressBarPercentage, labelDownloadingLevel;
  Engine::Ref<Engine::GameObject> groupClose;
  float _alpha = 1;
  std::vector<ModelInfo> models;
  std::vector<CustomDateInfo> customDateInfo;
  int32_t _loadIdx = 0;
  Engine::Ref<Engine::GameObject> groupFact;
  Engine::Ref<Engine::Image> spriteScrim, textureGlow;
  // Listeners bound in the scene, invoked once the screen has faded out.
  Engine::Delegate<void()> OnLoadingCompleteEvent;
  std::string _factText;
  float _modelResolutionScale = 1;

  Engine::Canvas* canvas();
  Engine::GameObject* activeModel() const { return _activeModel.get(); }
  const std::vector<Engine::Ref<Engine::Graphic>>& fadingElements();
  static float MaxDelta();

  // 0 also empties the shown bar at once.
  void SetProgress(float progress);
  void SetFact() { LocalizeFact(); }
  // Called with "not focused" on every focus change.
  void ForceReset(bool inForce);
  void BtnClicked_Close();
  void BtnClicked_LoadingScreen() {}

  void MAwake() override;
  void MOnDestroy() override;
  void MUpdate() override;

 private:
  void OnLoadingUIOpen(Message& message);
  void OnLoadingUIClose(Message& message);
  void OnLanguageChanged(Message& message);
  void OnFocusChanged(bool focused) { ForceReset(!focused); }
  Engine::Routine SetWorldCamera();
  Engine::Routine FadeIn();
  Engine::Routine FadeOut();
  Engine::Routine EnableCanvas();
  Engine::Routine EnableRoutine();
  Engine::Routine DoCloseAnim();
  Engine::Routine ScaleModel(Engine::Ref<Engine::GameObject> model, float from, float to);
  void DisableCanvas();
  void LocalizeFact();
  void ResetFact();
  void HideFact();
  void ShowFact();
  void HideModels();
  void ApplyAlpha();

  Engine::Ref<Engine::Canvas> _canvas;
  Engine::Ref<Engine::GameObject> _activeModel;
  std::vector<Engine::Ref<Engine::Graphic>> _fadingElements;
  bool _fadingElementsFound = false;
  bool _listening = false;
  uint64_t focusToken_ = 0;
};
