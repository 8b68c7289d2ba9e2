#pragma once
// A scene component that builds one tween of a chosen kind for its own object (move, scale,
// rotate, alpha, colour, move to a transform...) with easing, loops, delay, an id and callbacks,
// and plays it forward or backward on request. Static helpers play every animator with an id
// under a root object. Enumerations are stored by position: the orders are fixed.
//
// Targets: the widget kit's rectangle alpha and widget colour, a mesh renderer's material, a
// sprite renderer, a canvas graphic (Image: the first graphic), a canvas text, a canvas group
// (alpha only) and the canvas rectangle (anchored position with the local depth, size delta). A
// missing component yields no tween.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Tween.h"

namespace Engine {
class UIRect;
class UIWidget;
}  // namespace Engine

class TweenAnimator : public SceneBehaviour {
  KVRT_TYPE(TweenAnimator, SceneBehaviour, "TweenAnimator")
  KVRT_MEMBERS(TweenAnimator)

 public:
  enum class AnimationType : int32_t {
    Move = 0, Scale = 1, Rotate = 2, Alpha_Auto = 3, Color_Auto = 4, MoveToTransform = 5, Alpha_Manual = 6,
    MoveAnchoredPosition = 7, SizeDelta = 8, TextureOffset = 9, Color_Manual = 10,
  };
  enum class ColorTarget : int32_t { None = 0, WidgetKit = 1, Mesh = 2, Sprite = 3, Image = 4, Text = 5, CanvasGroup = 6 };

  TweenAnimator() = default;
  TweenAnimator(const TweenAnimator& other);
  ~TweenAnimator() override;

  bool autoPlay = false;
  AnimationType animationType = AnimationType::Move;
  float duration = 1;
  float delay = 0;
  Engine::Ease easeType = Engine::Ease::InOutQuad;
  Engine::AnimationCurve customEaseCurve;
  bool hasCustomEaseCurve = false;
  int32_t loops = 0;
  Engine::LoopType loopType = Engine::LoopType::Restart;
  bool ignoreTimeScale = true;
  std::string ID;
  bool relative = false;
  bool autokill = false;
  bool from = false;
  bool giveStartValue = false;
  bool setToStartValueOnCreate = true;
  Engine::Vector3 vec3Value{0, 0, 0};
  Engine::Vector3 vec3ValueStart{0, 0, 0};
  Engine::Ref<Engine::Transform> moveToTarget;
  float floatValue = 0;
  float floatValueStart = 0;
  Engine::Color colorValue{0, 0, 0, 0};
  Engine::Color colorValueStart{0, 0, 0, 0};
  ColorTarget fadeTarget = ColorTarget::None;
  ColorTarget colorTarget = ColorTarget::None;
  bool extraUseSharedMaterial = true;
  std::string extraPropertyName;
  bool snapping = false;
  Engine::RotateMode rotateMode = Engine::RotateMode::Fast;
  bool local = true;
  Engine::Delegate<void()> OnPlayCallback, OnStartCallback, OnUpdateCallback, OnCompleteCallback, OnStepCallback,
      OnRewindCallback;

  const Engine::TweenPtr& tweener() const { return _tweener; }
  void CreateTween();
  void PlayTween(bool inReversed, bool inRestart);
  void PlayTweenForward() { PlayTween(false, true); }
  void PlayTweenBackward() { PlayTween(true, true); }
  void StopTween(bool inRewind);

  static std::vector<TweenAnimator*> PlayTweensWithID(Engine::GameObject* inRoot, const std::string& inID,
                                                      bool inReversed, bool inRestart);
  static Engine::Routine PlayTweensWithIDAndWait(Engine::GameObject* inRoot, std::string inID, bool inReversed,
                                                 bool inRestart);
  static float GetDurationOfAnimators(const std::vector<TweenAnimator*>& animators);

  Engine::TweenPtr CreateMoveTween(bool inLocal);
  Engine::TweenPtr CreateScaleTween();
  Engine::TweenPtr CreateRotateTween(bool inLocal);
  Engine::TweenPtr CreateAlphaTween(bool inUseSharedMaterial, const std::string& inCustomPropertyName);
  Engine::TweenPtr CreateColorTween(bool inUseSharedMaterial, const std::string& inCustomPropertyName);
  Engine::TweenPtr CreateMoveToTargetTween();
  Engine::TweenPtr CreateMoveAnchoredPositionTween();
  Engine::TweenPtr CreateSizeDeltaTween();
  Engine::TweenPtr CreateTextureOffsetTween(bool inUseSharedMaterial);
  Engine::TweenPtr ApplyTweenSettings(Engine::TweenPtr tween);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Gives the start value; with setToStartValueOnCreate off the object keeps its value.
  void GiveStart(const Engine::TweenPtr& tween, Engine::TweenValue start, const std::function<void()>& restore);
  Engine::TweenPtr _tweener;
};

// Tween shortcuts for the widget kit's elements and a rocking rotation.
class TweenShortcutsAddon {
 public:
  static Engine::TweenPtr DOFade(Engine::UIRect* target, float endValue, float duration);
  static Engine::TweenPtr DOColor(Engine::UIWidget* target, Engine::Color endValue, float duration);
  static Engine::TweenPtr DoRock(Engine::Transform* target, float zAngle, float duration, bool startLeft);
};

// Conditional settings for any tween.
class TweenSettingsAddon {
 public:
  static Engine::TweenPtr Pause(Engine::TweenPtr tween, bool doPause);
  // The custom easing sets the curve when one is given and leaves the tween unchanged otherwise.
  static Engine::TweenPtr SetEase(Engine::TweenPtr tween, Engine::Ease ease, const Engine::AnimationCurve* curve);
  static Engine::TweenPtr SetFrom(Engine::TweenPtr tween, bool isFrom, bool isRelative);
};
