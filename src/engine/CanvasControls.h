#pragma once
// Canvas controls as records: selectables with navigation, buttons, toggles, sliders and scroll
// views. A selectable is interactable when its flag is set and every canvas group above allows
// interaction. Threads: main thread only.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {

class Graphic;
class RectTransform;
class Sprite;

// How a selectable shows its state.
enum class SelectableTransition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

struct ColorBlock {
  Color normalColor{0, 0, 0, 0}, highlightedColor{0, 0, 0, 0}, pressedColor{0, 0, 0, 0}, selectedColor{0, 0, 0, 0},
      disabledColor{0, 0, 0, 0};
  float colorMultiplier = 0;
  float fadeDuration = 0;
  bool operator==(const ColorBlock&) const = default;
};

struct SpriteState {
  Ref<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct Navigation {
  enum class Mode : int32_t { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  Ref<class Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

class Selectable : public Behaviour, public IPointerReceiver {
  KVRT_TYPE(Selectable, Behaviour, "Engine.Selectable")

 public:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  bool interactable = true;
  Navigation navigation;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;
  bool IsInteractable() const;
  bool isPointerDown() const { return pointerDown_; }
  bool isSelected() const { return selected_; }

  virtual void OnSelect() { selected_ = true; }
  virtual void OnDeselect() { selected_ = false; }
  bool Receives(PointerEventKind kind) const override;
  void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

 protected:
  virtual void OnPointerDown(PointerEventData& data);
  virtual void OnPointerUp(PointerEventData& data);
  virtual void OnPointerExit(PointerEventData& data);
  virtual void OnPointerClick(PointerEventData& /*data*/) {}
  void OnDisable() override { pointerDown_ = false; }

 private:
  bool pointerDown_ = false;
  bool selected_ = false;
};

class Button : public Selectable {
  KVRT_TYPE(Button, Selectable, "Engine.Button")
  KVRT_MEMBERS(Button)

 public:
  Button() = default;
  Button(const Button& other) : Selectable(other) {}
  Delegate<void()> onClick;
  // A primary-button click on an active, interactable button runs onClick.
  void OnPointerClick(PointerEventData& data) override;
};

class Toggle : public Selectable {
  KVRT_TYPE(Toggle, Selectable, "Engine.Toggle")

 public:
  Toggle() = default;
  Toggle(const Toggle& other) : Selectable(other), graphic(other.graphic), isOn_(other.isOn_) {}
  Ref<Graphic> graphic;
  Delegate<void(bool)> onValueChanged;
  bool isOn() const { return isOn_; }
  // Sends onValueChanged when the value changes and `sendCallback` is set.
  void Set(bool value, bool sendCallback = true);
  void OnPointerClick(PointerEventData& data) override;

 private:
  bool isOn_ = false;
};

class Slider : public Selectable {
  KVRT_TYPE(Slider, Selectable, "Engine.Slider")
  KVRT_MEMBERS(Slider)

 public:
  Slider() = default;
  Slider(const Slider& other)
      : Selectable(other), minValue(other.minValue), maxValue(other.maxValue), wholeNumbers(other.wholeNumbers), value_(other.value_) {}
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Delegate<void(float)> onValueChanged;
  float value() const { return value_; }
  // Clamped to the range (rounded with wholeNumbers); onValueChanged on a change.
  void SetValue(float v, bool sendCallback = true);
  float normalizedValue() const;

 private:
  float value_ = 0;
};

// A bar showing a scroll position (0 .. 1); onValueChanged on a change.
class Scrollbar : public Selectable {
  KVRT_TYPE(Scrollbar, Selectable, "Engine.Scrollbar")

 public:
  Scrollbar() = default;
  Scrollbar(const Scrollbar& other) : Selectable(other), value_(other.value_) {}
  Delegate<void(float)> onValueChanged;
  float value() const { return value_; }
  void SetValue(float v, bool sendCallback = true);

 private:
  float value_ = 0;
};

// A scroll view: drags and scroll steps move the content; normalised position 0 bottom/left, 1 top/right.
// Each move sends onValueChanged and sets the scroll bars (which send theirs).
class ScrollRect : public Behaviour, public IPointerReceiver {
  KVRT_TYPE(ScrollRect, Behaviour, "Engine.ScrollRect")

 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect&) = default;
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  bool horizontal = true, vertical = true;
  Vector2 velocity;  // of a coasting content (nothing coasts here: drags move it directly)
  void StopMovement() { velocity = {0, 0}; }
  float scrollSensitivity = 1;
  Delegate<void(Vector2)> onValueChanged;
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  bool Receives(PointerEventKind kind) const override;
  void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

 private:
  void MoveContent(Vector2 delta);
  void Moved();
};

}  // namespace Engine
