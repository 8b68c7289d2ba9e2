#pragma once
// Tween settings as a stored asset (TweenData) and the component that applies them to its own
// object (TweenTarget). The kinds and settings are those of TweenAnimator; the target gives the
// id, the colour targets (mesh, sprite, canvas graphic, canvas text, canvas group for alpha) and
// the transform to move to; MoveAnchoredPosition acts on the target's canvas rectangle.
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/DataAsset.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/Tween.h"

class TweenTarget;

class TweenData : public Engine::DataAsset {
  KVRT_TYPE(TweenData, Engine::DataAsset, "TweenData")

 public:
  enum class AnimationType : int32_t {
    Move = 0, Scale = 1, Rotate = 2, Alpha_Auto = 3, Color_Auto = 4, MoveToTransform = 5, Alpha_Manual = 6,
    MoveAnchoredPosition = 7,
  };
  TweenData() = default;
  TweenData(const TweenData&) = default;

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
  bool relative = false;
  bool autokill = false;
  bool from = false;
  bool giveStartValue = false;
  bool setToStartValueOnCreate = true;
  Engine::Vector3 vec3Value{0, 0, 0};
  Engine::Vector3 vec3ValueStart{0, 0, 0};
  float floatValue = 0;
  float floatValueStart = 0;
  Engine::Color colorValue{0, 0, 0, 0};
  Engine::Color colorValueStart{0, 0, 0, 0};
  bool extraUseSharedMaterial = true;
  std::string extraPropertyName;
  bool snapping = false;
  Engine::RotateMode rotateMode = Engine::RotateMode::Fast;
  bool local = true;

  Engine::TweenPtr CreateTween(TweenTarget* inTarget) const;
  Engine::TweenPtr ApplyTweenSettings(TweenTarget* inTarget, Engine::TweenPtr tween) const;
  // The alpha and colour kinds, on the target's mesh renderer material or sprite renderer.
  Engine::TweenPtr CreateAlphaTween(TweenTarget* inTarget) const;
  Engine::TweenPtr CreateColorTween(TweenTarget* inTarget) const;
};

class TweenTarget : public SceneBehaviour {
  KVRT_TYPE(TweenTarget, SceneBehaviour, "TweenTarget")

 public:
  enum class ColorTarget : int32_t { None = 0, Mesh = 1, Sprite = 2, Image = 3, Text = 4, CanvasGroup = 5 };
  TweenTarget() = default;
  TweenTarget(const TweenTarget& other);

  Engine::Ref<TweenData> _tweenData;
  std::string ID;
  ColorTarget fadeTarget = ColorTarget::None;
  ColorTarget colorTarget = ColorTarget::None;
  Engine::Ref<Engine::Transform> moveToTarget;
  Engine::Delegate<void()> OnPlayCallback, OnStartCallback, OnUpdateCallback, OnCompleteCallback, OnStepCallback;

  const Engine::TweenPtr& Tweener() const { return _tweener; }
  void CreateTween();
  void PlayTween(bool inReversed);
  void PlayTweenForward() { PlayTween(false); }
  void PlayTweenBackward() { PlayTween(true); }
  Engine::TweenPtr AddTweenCallbacks(Engine::TweenPtr tween);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Engine::TweenPtr _tweener;
};
