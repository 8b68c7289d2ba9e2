#pragma once
// The 2D widget kit, as records: what the windows read and set (depths, sizes, colours, texts,
// sprites, enabled buttons and their click lists, toggle groups, grids, tweener groups) and the
// kit's hovered, selected and fall-through objects. Nothing is drawn.
//
// A button click (UIButton::Click) reports the button's object as the hovered object while its
// click list runs, as a press under the touch would. Toggles sharing a non-zero group keep at most
// one on: switching one on switches the others of the group off first.
// The records are registered as bundle components (their fields as members).
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/FontRecord.h"
#include "engine/Geometry.h"
#include "engine/MemberTable.h"

namespace Engine {

class GameObject;
class Material;
class Texture;

// The root of a widget hierarchy (the "UI Root" object carries one).
class UIRoot final : public Behaviour {
  KVRT_TYPE(UIRoot, Behaviour, "Engine.UIRoot")
  KVRT_MEMBERS(UIRoot)

 public:
  UIRoot() = default;
  UIRoot(const UIRoot&) = default;
  // How the root scales its widgets: to the screen's pixels, to a fixed height (manualHeight), or
  // to a fixed height on phones only.
  enum class Scaling : int32_t { PixelPerfect = 0, FixedSize = 1, FixedSizeOnMobiles = 2 };
  Scaling scalingStyle = Scaling::PixelPerfect;
  int32_t manualHeight = 720;
};

// Anything with an alpha: panels and widgets.
class UIRect : public Behaviour {
  KVRT_TYPE(UIRect, Behaviour, "Engine.UIRect")

 public:
  UIRect() = default;
  UIRect(const UIRect&) = default;
  virtual float alpha() const { return alpha_; }
  virtual void SetAlpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1;
};

class UIPanel final : public UIRect {
  KVRT_TYPE(UIPanel, UIRect, "Engine.UIPanel")
  KVRT_MEMBERS(UIPanel)

 public:
  UIPanel() = default;
  UIPanel(const UIPanel&) = default;
  int32_t depth = 0;
  enum class Clipping : int32_t { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4 };
  Clipping clipping = Clipping::None;
  // The clip region's size.
  float width = 0, height = 0;
  // Anchor of the panel's sides to a target object, in pixels from the target's sides.
  Ref<GameObject> anchorTarget;
  int32_t leftAnchorOffset = 0, rightAnchorOffset = 0, topAnchorOffset = 0, bottomAnchorOffset = 0;
  // The clipped rectangle in the panel's local space: centre x, centre y, width, height.
  Vector4 baseClipRegion{0, 0, 300, 200};
  bool hasClipping() const { return clipping == Clipping::SoftClip || clipping == Clipping::TextureMask; }
  // The clipped rectangle's corners in world space: bottom-left, top-left, top-right,
  // bottom-right (the panel's own position without a transform).
  std::array<Vector3, 4> worldCorners() const;
};

// A batch of widgets that a panel draws together, at its final render queue.
struct UIDrawCall {
  int32_t renderQueue = 3000;
  int32_t finalRenderQueue = 3000;
};

// The draw call a widget is batched into, set by the panel that draws it. A copy of the widget
// starts without one, as a new widget does.
class UIDrawCallSlot {
 public:
  UIDrawCallSlot() = default;
  UIDrawCallSlot(const UIDrawCallSlot&) {}
  UIDrawCallSlot& operator=(const UIDrawCallSlot&) { return *this; }
  const UIDrawCall* get() const { return call_.get(); }
  void Set(std::shared_ptr<UIDrawCall> call) { call_ = std::move(call); }

 private:
  std::shared_ptr<UIDrawCall> call_;
};

class UIWidget : public UIRect {
  KVRT_TYPE(UIWidget, UIRect, "Engine.UIWidget")
  KVRT_MEMBERS(UIWidget)

 public:
  UIWidget() = default;
  UIWidget(const UIWidget&) = default;
  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  Color color = Color::white();
  int32_t width = 100;
  int32_t height = 100;
  int32_t depth = 0;
  enum class Pivot : int32_t { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
  Pivot pivot = Pivot::Center;
  // The pivot as fractions of the size, from the left and from the bottom.
  Vector2 pivotOffset() const;
  // Anchor offsets of the sides, in pixels from the anchor targets; unanchored by default.
  bool anchored = false;
  int32_t leftAnchorOffset = 0, rightAnchorOffset = 0, topAnchorOffset = 0, bottomAnchorOffset = 0;
  UIDrawCallSlot drawCall;  // none until drawn
};

enum class AspectRatioSource : int32_t { Free = 0, BasedOnWidth = 1, BasedOnHeight = 2 };

class UILabel final : public UIWidget {
  KVRT_TYPE(UILabel, UIWidget, "Engine.UILabel")
  KVRT_MEMBERS(UILabel)

 public:
  UILabel() = default;
  UILabel(const UILabel&) = default;
  enum class Overflow : int32_t { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
  // Automatic aligns the lines by the pivot's column.
  enum class Alignment : int32_t { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
  std::string text;
  bool hidesCharacters = false;  // a password field: shown as asterisks
  Overflow overflowMethod = Overflow::ShrinkContent;
  Alignment alignment = Alignment::Automatic;
  std::string fontName = FontRecord::kDefaultFace;
  int32_t fontSize = 20;
  FontStyle fontStyle = FontStyle::Normal;
  bool applyGradient = false;  // the label's top-to-bottom colour gradient
  AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
  // The size the text prints at in the label's font (FontRecord::Measure): wrapped at the
  // label's width unless the label resizes freely. Zero when no font can be read.
  PrintedSize printedSize() const;
  // The caret index nearest a world point, on the label's plane (LabelLayout.h).
  int32_t GetCharacterIndexAtPosition(Vector3 world) const;
};

class UISprite final : public UIWidget {
  KVRT_TYPE(UISprite, UIWidget, "Engine.UISprite")
  KVRT_MEMBERS(UISprite)

 public:
  UISprite() = default;
  UISprite(const UISprite&) = default;
  std::string atlas;
  std::string spriteName;
  AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
  // The atlas sprite's size in pixels; 0 while the atlas is not known.
  int32_t spritePixelWidth = 0;
  int32_t spritePixelHeight = 0;
  // The widget's size from the sprite's pixel size, when known.
  void MakePixelPerfect();
};

class UITexture final : public UIWidget {
  KVRT_TYPE(UITexture, UIWidget, "Engine.UITexture")
  KVRT_MEMBERS(UITexture)

 public:
  UITexture() = default;
  UITexture(const UITexture&) = default;
  enum class Flip : int32_t { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };
  std::string mainTexture;  // name of the texture shown; empty for none
  AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
  Flip flip = Flip::Nothing;
  float offsetX = 0, offsetY = 0;
  float fillAmount = 1;  // the filled fraction of a filled texture, 0 to 1
  Ref<Texture> texture;  // the texture shown (named in mainTexture); none for none
  Ref<Material> material;  // the material drawn with; none for the kit's default
  // Shows the texture (none clears it): the object and its name.
  void SetMainTexture(Texture* shown);
  // The widget's size from the texture's pixel size; nothing without a texture.
  void MakePixelPerfect();
};

class UIButton final : public Behaviour {
  KVRT_TYPE(UIButton, Behaviour, "Engine.UIButton")
  KVRT_MEMBERS(UIButton)

 public:
  UIButton() = default;
  UIButton(const UIButton& other)
      : Behaviour(other), isEnabled(other.isEnabled), normalSprite(other.normalSprite), tweenTarget(other.tweenTarget) {}
  bool isEnabled = true;
  std::string normalSprite;  // the sprite shown while not pressed
  Ref<GameObject> tweenTarget;  // what the press colours; the button's own object when none
  Delegate<void()> onClick;
  // A press: runs the click list when the button is enabled and active, with the button's object
  // as the hovered object. False when ignored.
  bool Click();
};

class UIToggle final : public Behaviour {
  KVRT_TYPE(UIToggle, Behaviour, "Engine.UIToggle")
  KVRT_MEMBERS(UIToggle)

 public:
  UIToggle() = default;
  UIToggle(const UIToggle& other) : Behaviour(other), group(other.group), startsActive(other.startsActive), value_(other.value_) {}
  int32_t group = 0;
  bool startsActive = false;
  Delegate<void()> onChange;
  bool value() const { return value_; }
  // Sets the state (others of the group go off first); the change list runs on a change.
  void Set(bool on);

 protected:
  void Awake() override { value_ = value_ || startsActive; }

 private:
  bool value_ = false;
};

class UIGrid final : public Behaviour {
  KVRT_TYPE(UIGrid, Behaviour, "Engine.UIGrid")
  KVRT_MEMBERS(UIGrid)

 public:
  UIGrid() = default;
  UIGrid(const UIGrid& other)
      : Behaviour(other),
        cellWidth(other.cellWidth),
        cellHeight(other.cellHeight),
        maxPerLine(other.maxPerLine),
        arrangement(other.arrangement),
        sorting(other.sorting),
        pivot(other.pivot) {}
  enum class Arrangement : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Sorting : int32_t { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
  int32_t cellWidth = 100;
  int32_t cellHeight = 100;
  int32_t maxPerLine = 0;       // entries per line; 0 for one line
  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  UIWidget::Pivot pivot = UIWidget::Pivot::TopLeft;
  int32_t repositionCount = 0;  // times the children were laid out again
  bool repositionNow = false;   // lay out at the next update
  Delegate<void()> onReposition;  // runs after each layout
  void Reposition();

 protected:
  void Update() override;
};

// A kit tweener: a play position (the tween factor) from 0 (start) to 1 (end) that runs, once
// enabled and past its delay, towards the end or the start over `duration` seconds of game
// time, then disables itself and runs `onFinished`. The delay counts again after
// ResetToBeginning. The base samples nothing; the scale and position tweeners move the
// transform between `from` and `to`.
class UITweener : public Behaviour {
  KVRT_TYPE(UITweener, Behaviour, "Engine.UITweener")
  KVRT_MEMBERS(UITweener)

 public:
  UITweener() = default;
  // A copy starts at the original's play position, without its finish listeners.
  UITweener(const UITweener& other)
      : Behaviour(other), tweenGroup(other.tweenGroup), delay(other.delay), duration(other.duration),
        direction(other.direction), factor_(other.factor_) {}
  enum class Direction : int32_t { Reverse = -1, Toggle = 0, Forward = 1 };
  int32_t tweenGroup = 0;
  float delay = 0;  // seconds before it starts
  float duration = 1;
  Direction direction = Direction::Forward;
  Delegate<void()> onFinished;
  float tweenFactor() const { return factor_; }
  // Moves the play position (clamped to 0..1) and samples it.
  void SetTweenFactor(float factor);
  // Plays towards the end (forward) or the start, from where it stands; enables the tweener.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Back to the start of the current direction (0 forward, 1 backward), sampled, delay anew.
  void ResetToBeginning();
  // Advances the play by `seconds` (what the frame does while enabled).
  void Advance(float seconds);

 protected:
  void Update() override;
  virtual void OnSample(float /*factor*/) {}

 private:
  float factor_ = 0;
  float delayLeft_ = 0;
  bool started_ = false;
};

// Moves the object's local scale from `from` (play position 0) to `to` (1).
class UITweenScale final : public UITweener {
  KVRT_TYPE(UITweenScale, UITweener, "Engine.UITweenScale")
  KVRT_MEMBERS(UITweenScale)

 public:
  UITweenScale() = default;
  UITweenScale(const UITweenScale&) = default;
  Vector3 from = Vector3::one(), to = Vector3::one();

 protected:
  void OnSample(float factor) override;
};

// Moves the object's local position from `from` (play position 0) to `to` (1).
class UITweenPosition final : public UITweener {
  KVRT_TYPE(UITweenPosition, UITweener, "Engine.UITweenPosition")
  KVRT_MEMBERS(UITweenPosition)

 public:
  UITweenPosition() = default;
  UITweenPosition(const UITweenPosition&) = default;
  Vector3 from, to;

 protected:
  void OnSample(float factor) override;
};

// An atlas of sprites. `replacement` points a reference atlas at the atlas actually drawn (a
// higher-quality one, swapped in at run time); `spriteMaterial` is set in code.
class UIAtlas final : public Behaviour {
  KVRT_TYPE(UIAtlas, Behaviour, "Engine.UIAtlas")
  KVRT_MEMBERS(UIAtlas)

 public:
  UIAtlas() = default;
  UIAtlas(const UIAtlas&) = default;
  std::string atlasName;
  Ref<UIAtlas> replacement;
  Ref<Material> spriteMaterial;
};

// A font the labels draw with.
class UIFont final : public Behaviour {
  KVRT_TYPE(UIFont, Behaviour, "Engine.UIFont")
  KVRT_MEMBERS(UIFont)

 public:
  UIFont() = default;
  UIFont(const UIFont&) = default;
  std::string fontName;
  int32_t defaultSize = 24;
};

// The kit's pointer state (reset with the runtime).
class WidgetKit {
 public:
  // What the player points with; a phone starts on Touch.
  enum class ControlScheme : int32_t { Mouse = 0, Touch = 1, Controller = 2 };
  static ControlScheme currentScheme();
  static void SetCurrentScheme(ControlScheme scheme);
  static GameObject* hoveredObject();
  static void SetHoveredObject(GameObject* object);
  static GameObject* selectedObject();
  static void SetSelectedObject(GameObject* object);
  // Receives presses that hit no widget.
  static GameObject* fallThrough();
  static void SetFallThrough(GameObject* object);
  // A press begins or ends on `widget`; one on no widget goes to the fall-through object. Either
  // way the object's event listener, when it has one, hears it.
  static void DeliverPress(GameObject* widget, bool pressed);
  // The input's touch frame: the first finger down presses the hovered widget (or no widget), the
  // last finger up releases that same press.
  static void OnTouchFrame(bool began, bool allLifted);
  // Screen position of the last touch or click the kit saw (the first finger's, fed by the input).
  static Vector2 lastTouchPosition();
  static void SetLastTouchPosition(Vector2 position);
  // The ray of the last touch into the widgets: the kit draws in screen pixels, so it runs along
  // +z through the touch's screen position, from far in front of every widget.
  static Ray currentRay();
};

}  // namespace Engine
