/*
 * Gives the widget records their behaviour: clicks, toggle groups, text measuring, tweens and
 * touch presses, plus the member tables through which their fields are registered. The pointer
 * functions share one state object per runtime, which UIButton::Click also changes while its
 * listeners run. Tweeners are driven by Update, which calls Advance, then SetTweenFactor, then the
 * OnSample of the concrete tweener. Listeners run inside these calls, so flags are mostly settled
 * before a delegate is invoked.
 */
#include "engine/WidgetKit.h"

#include <algorithm>
#include <utility>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/LabelLayout.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RuntimeService.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIEventListener.h"

namespace Engine {

namespace {

// The pointer state behind WidgetKit's static functions. `pressing` is kept apart from `pressed`
// because a press that hit no widget is still in progress and still needs its release.
struct WidgetKitState : RuntimeService<WidgetKitState> {
  Ref<GameObject> hovered, selected, fallThrough;
  Ref<GameObject> pressed;  // the widget of the touch press in progress (none: no widget)
  bool pressing = false;
  Vector2 lastTouch;
  WidgetKit::ControlScheme scheme = WidgetKit::ControlScheme::Touch;
};

// How far in front of the widgets the kit's ray starts.
constexpr float kRayStart = 100000;

}  // namespace

bool UIButton::Click() {
  if (!isEnabled || !isActiveAndEnabled()) return false;
  auto& s = WidgetKitState::Get();
  // Remembered and put back after the listeners, so that a click made from within another click's
  // listener returns the hovered object to the outer button.
  const Ref<GameObject> before = s.hovered;
  s.hovered = gameObject();
  onClick.Invoke();
  // Asked again after the listeners, since Get is wanted only if the state still exists by then.
  if (WidgetKitState::Existing()) WidgetKitState::Get().hovered = before;
  return true;
}

Vector2 UIWidget::pivotOffset() const {
  // The enum runs row by row from the top left, three to a row: the remainder is the column, the
  // quotient the row counted downwards. Right is 5, so column 2 and row 1 give (1, 0.5); TopLeft
  // gives (0, 1).
  const auto p = static_cast<int32_t>(pivot);
  return {0.5f * static_cast<float>(p % 3), 1.0f - 0.5f * static_cast<float>(p / 3)};
}

PrintedSize UILabel::printedSize() const {
  const FontRecord* font = FontRecord::Get(fontName, fontSize, fontStyle);
  if (!font) return {};
  const float wrap = overflowMethod == Overflow::ResizeFreely ? 0.0f : static_cast<float>(width);
  if (!hidesCharacters) return font->Measure(text, wrap);
  size_t characters = 0;
  // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte
  // "é" adds one asterisk.
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return font->Measure(std::string(characters, '*'), wrap);
}

int32_t UILabel::GetCharacterIndexAtPosition(Vector3 world) const {
  // The layout works in the label's own plane, so the point is made local and its z dropped.
  const Vector3 local = transform()->InverseTransformPoint(world);
  return LabelLayout(*this).IndexAt({local.x, local.y});
}

void UIToggle::Set(bool on) {
  if (on == value_) return;
  if (on && group != 0) {
    // The others go off, and their change lists run, before this toggle's value changes; their
    // listeners still see it off. Set(false) never enters this search, so the calls go no deeper,
    // and a group may end with none on.
    for (UIToggle* other : FindObjectsOfType<UIToggle>(true))
      if (other != this && other->group == group && other->value_) other->Set(false);
  }
  value_ = on;
  onChange.Invoke();
}

void UIGrid::Reposition() {
  ++repositionCount;
  onReposition.Invoke();
}

void UIGrid::Update() {
  if (!repositionNow) return;
  // Cleared before the layout, so that an onReposition listener can set it again for the next
  // update.
  repositionNow = false;
  Reposition();
}

// --- member tables ---

MemberTable UIRoot::MakeMemberTable() {
  return MemberTableBuilder<UIRoot>("Engine.UIRoot")
      .Field("scalingStyle", &UIRoot::scalingStyle)
      .Field("manualHeight", &UIRoot::manualHeight)
      .Build();
}
MemberTable UIPanel::MakeMemberTable() {
  return MemberTableBuilder<UIPanel>("Engine.UIPanel")
      .Field("depth", &UIPanel::depth)
      .Field("width", &UIPanel::width)
      .Field("height", &UIPanel::height)
      .Field("clipping", &UIPanel::clipping)
      .Build();
}

MemberTable UIWidget::MakeMemberTable() {
  return MemberTableBuilder<UIWidget>("Engine.UIWidget")
      .Field("color", &UIWidget::color)
      .Field("width", &UIWidget::width)
      .Field("height", &UIWidget::height)
      .Field("depth", &UIWidget::depth)
      .Field("pivot", &UIWidget::pivot)
      .Build();
}

MemberTable UILabel::MakeMemberTable() {
  // Base brings in the members of UIWidget, so only the label's own fields are named here.
  return MemberTableBuilder<UILabel>("Engine.UILabel")
      .Base<UIWidget>()
      .Field("text", &UILabel::text)
      .Field("hidesCharacters", &UILabel::hidesCharacters)
      .Field("alignment", &UILabel::alignment)
      .Field("fontName", &UILabel::fontName)
      .Field("fontSize", &UILabel::fontSize)
      .Build();
}
MemberTable UISprite::MakeMemberTable() {
  return MemberTableBuilder<UISprite>("Engine.UISprite")
      .Base<UIWidget>().Field("atlas", &UISprite::atlas).Field("spriteName", &UISprite::spriteName).Build();
}
MemberTable UITexture::MakeMemberTable() {
  return MemberTableBuilder<UITexture>("Engine.UITexture")
      .Base<UIWidget>()
      .Field("mainTexture", &UITexture::mainTexture)
      .Field("fillAmount", &UITexture::fillAmount)
      .Build();
}
void UISprite::MakePixelPerfect() {
  if (spritePixelWidth <= 0 || spritePixelHeight <= 0) return;
  width = spritePixelWidth;
  height = spritePixelHeight;
}

// Keeps the object and its name in step. Assigning `mainTexture` alone changes the name only, and
// MakePixelPerfect, which reads the object, then does not see the change.
void UITexture::SetMainTexture(Texture* shown) {
  texture = shown;
  mainTexture = shown ? shown->name() : std::string();
}

void UITexture::MakePixelPerfect() {
  const Texture* shown = texture.get();
  if (!shown) return;
  width = shown->width();
  height = shown->height();
}

MemberTable UIButton::MakeMemberTable() {
  return MemberTableBuilder<UIButton>("Engine.UIButton").Field("isEnabled", &UIButton::isEnabled).Build();
}
// The current value is not a member here; `startsActive` is, and Awake turns it into the value
// without running the change list.
MemberTable UIToggle::MakeMemberTable() {
  return MemberTableBuilder<UIToggle>("Engine.UIToggle")
      .Field("group", &UIToggle::group)
      .Field("startsActive", &UIToggle::startsActive)
      .Build();
}
MemberTable UIGrid::MakeMemberTable() {
  return MemberTableBuilder<UIGrid>("Engine.UIGrid")
      .Field("cellWidth", &UIGrid::cellWidth)
      .Field("cellHeight", &UIGrid::cellHeight)
      .Field("maxPerLine", &UIGrid::maxPerLine)
      .Field("arrangement", &UIGrid::arrangement)
      .Field("pivot", &UIGrid::pivot)
      .Build();
}
MemberTable UITweener::MakeMemberTable() {
  return MemberTableBuilder<UITweener>("Engine.UITweener")
      .Field("tweenGroup", &UITweener::tweenGroup)
      .Field("delay", &UITweener::delay)
      .Field("duration", &UITweener::duration)
      .Build();
}
MemberTable UITweenScale::MakeMemberTable() {
  return MemberTableBuilder<UITweenScale>("Engine.UITweenScale")
      .Base<UITweener>()
      .Field("from", &UITweenScale::from)
      .Field("to", &UITweenScale::to)
      .Build();
}
MemberTable UITweenPosition::MakeMemberTable() {
  return MemberTableBuilder<UITweenPosition>("Engine.UITweenPosition")
      .Base<UITweener>()
      .Field("from", &UITweenPosition::from)
      .Field("to", &UITweenPosition::to)
      .Build();
}

void UITweener::SetTweenFactor(float factor) {
  factor_ = std::clamp(factor, 0.0f, 1.0f);
  OnSample(factor_);
}

// Neither the play position nor the delay is reset: a tween turned round midway goes back from
// where it stands, and a replay after the delay has run out starts at once unless ResetToBeginning
// is called.
void UITweener::Play(bool forward) {
  direction = forward ? Direction::Forward : Direction::Reverse;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  SetTweenFactor(direction == Direction::Reverse ? 1.0f : 0.0f);
}

// Time left over from the delay goes into the play. With a delay of 0.5, a duration of 2 and a
// factor of 0, Advance(0.75) leaves 0.25 seconds, a step of 0.125, and so a factor of 0.125.
void UITweener::Advance(float seconds) {
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0) return;
    seconds = -delayLeft_;
    delayLeft_ = 0;
  }
  const float sign = direction == Direction::Reverse ? -1.0f : 1.0f;
  // A duration of zero or less gives a full step, which reaches the end in one go and avoids the
  // division.
  const float step = duration > 0 ? seconds / duration : 1.0f;
  SetTweenFactor(factor_ + sign * step);
  // The exact limits can be tested because SetTweenFactor clamps the factor to them.
  const bool done = sign > 0 ? factor_ >= 1.0f : factor_ <= 0.0f;
  if (!done) return;
  // Disabled before the listeners run, so that one calling Play leaves the tweener enabled.
  SetEnabled(false);
  onFinished.Invoke();
}

void UITweener::Update() { Advance(Time::deltaTime()); }

void UITweenScale::OnSample(float factor) {
  if (Transform* t = transform()) t->SetLocalScale(Vector3::Lerp(from, to, factor));
}

void UITweenPosition::OnSample(float factor) {
  if (Transform* t = transform()) t->SetLocalPosition(Vector3::Lerp(from, to, factor));
}

// Built from `baseClipRegion`, not from `width` and `height`. The default region (0, 0, 300, 200)
// gives local corners from (-150, -100) to (150, 100).
std::array<Vector3, 4> UIPanel::worldCorners() const {
  const float cx = baseClipRegion.x, cy = baseClipRegion.y;
  const float hw = baseClipRegion.z * 0.5f, hh = baseClipRegion.w * 0.5f;
  const std::array<Vector3, 4> local = {Vector3{cx - hw, cy - hh, 0}, Vector3{cx - hw, cy + hh, 0},
                                        Vector3{cx + hw, cy + hh, 0}, Vector3{cx + hw, cy - hh, 0}};
  const Transform* t = transform();
  std::array<Vector3, 4> world = local;
  if (t)
    for (size_t i = 0; i < 4; ++i) world[i] = t->TransformPoint(local[i]);
  return world;
}

// UIRect and UIWidget are not registered as components; they serve only as bases of those listed.
KVRT_BUNDLE_COMPONENT(UIRoot);
KVRT_BUNDLE_COMPONENT(UIPanel);
KVRT_BUNDLE_COMPONENT(UILabel);
KVRT_BUNDLE_COMPONENT(UISprite);
KVRT_BUNDLE_COMPONENT(UITexture);
KVRT_BUNDLE_COMPONENT(UIButton);
KVRT_BUNDLE_COMPONENT(UIToggle);
KVRT_BUNDLE_COMPONENT(UIGrid);
KVRT_BUNDLE_COMPONENT(UITweener);
KVRT_BUNDLE_COMPONENT(UITweenScale);
KVRT_BUNDLE_COMPONENT(UITweenPosition);

MemberTable UIAtlas::MakeMemberTable() {
  return MemberTableBuilder<UIAtlas>("Engine.UIAtlas")
      .Field("atlasName", &UIAtlas::atlasName)
      .Field("replacement", &UIAtlas::replacement)
      .Build();
}
MemberTable UIFont::MakeMemberTable() {
  return MemberTableBuilder<UIFont>("Engine.UIFont")
      .Field("fontName", &UIFont::fontName)
      .Field("defaultSize", &UIFont::defaultSize)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UIAtlas);
KVRT_BUNDLE_COMPONENT(UIFont);

GameObject* WidgetKit::hoveredObject() { return WidgetKitState::Get().hovered.get(); }
void WidgetKit::SetHoveredObject(GameObject* object) { WidgetKitState::Get().hovered = object; }
GameObject* WidgetKit::selectedObject() { return WidgetKitState::Get().selected.get(); }
void WidgetKit::SetSelectedObject(GameObject* object) { WidgetKitState::Get().selected = object; }
GameObject* WidgetKit::fallThrough() { return WidgetKitState::Get().fallThrough.get(); }
void WidgetKit::SetFallThrough(GameObject* object) { WidgetKitState::Get().fallThrough = object; }
Vector2 WidgetKit::lastTouchPosition() { return WidgetKitState::Get().lastTouch; }
void WidgetKit::SetLastTouchPosition(Vector2 position) { WidgetKitState::Get().lastTouch = position; }
WidgetKit::ControlScheme WidgetKit::currentScheme() { return WidgetKitState::Get().scheme; }
void WidgetKit::SetCurrentScheme(ControlScheme scheme) { WidgetKitState::Get().scheme = scheme; }
// A touch at (100, 50) gives a ray from (100, 50, -100000) along +z.
Ray WidgetKit::currentRay() {
  const Vector2 touch = WidgetKitState::Get().lastTouch;
  return Ray({touch.x, touch.y, -kRayStart}, {0, 0, 1});
}

// The hovered widget is latched when the press begins, so the release goes to it even if the hover
// has moved since. Further fingers are ignored while a press is in progress. When both flags come
// in the frame that starts a press, only the press is delivered; the release waits for a later
// call with `allLifted`.
void WidgetKit::OnTouchFrame(bool began, bool allLifted) {
  auto& s = WidgetKitState::Get();
  if (began && !s.pressing) {
    s.pressing = true;
    s.pressed = s.hovered.get();
    DeliverPress(s.pressed.get(), true);
  } else if (allLifted && s.pressing) {
    s.pressing = false;
    // The latch is emptied before delivery, so a listener that hears the release finds no press in
    // progress.
    DeliverPress(std::exchange(s.pressed, nullptr).get(), false);
  }
}

void WidgetKit::DeliverPress(GameObject* widget, bool pressed) {
  // The fall-through object is looked up at each delivery, so changing it during a press on no
  // widget sends the release to the new one.
  GameObject* to = widget ? widget : fallThrough();
  if (to == nullptr) return;
  if (auto* listener = to->GetComponent<UIEventListener>()) listener->Press(pressed);
}

}  // namespace Engine
