/*
 * Turns pointer events into state changes and callbacks on the controls. Selectable dispatches
 * each event to a virtual handler, and Button and Toggle override the click one; ScrollRect
 * handles drags and scroll steps itself. The setters of Toggle, Slider and Scrollbar store the new
 * value before they invoke the delegate and stay silent when it is unchanged. A ScrollRect move
 * places the content first, then reports through Moved, which also passes the position to the
 * bars.
 */
#include "engine/CanvasControls.h"

#include <cmath>

#include "engine/BundleTypes.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

bool Selectable::Receives(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Exit ||
         kind == PointerEventKind::Click;
}

void Selectable::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
  switch (kind) {
    case PointerEventKind::Down: OnPointerDown(data); break;
    case PointerEventKind::Up: OnPointerUp(data); break;
    case PointerEventKind::Exit: OnPointerExit(data); break;
    case PointerEventKind::Click: OnPointerClick(data); break;
    default: break;
  }
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  // Only the selection depends on being interactable; the press is recorded either way.
  if (IsInteractable())
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
  // No interactable check here, so a press still ends if the control was locked while held.
  if (data.button == PointerButton::Left) pointerDown_ = false;
}

// Leaving the control keeps pointerDown_ set; a left-button Up or OnDisable clears it.
void Selectable::OnPointerExit(PointerEventData& /*data*/) {}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Toggle::Set(bool value, bool sendCallback) {
  if (value == isOn_) return;
  // Stored before the callback, so a listener reads the new state and setting the same value again
  // from it returns at the check above.
  isOn_ = value;
  if (sendCallback) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  Set(!isOn_);
}

void Slider::SetValue(float v, bool sendCallback) {
  // Min and Max order the bounds, so a reversed range such as minValue 10, maxValue 0 still clamps
  // to 0..10.
  float next = Mathf::Clamp(v, Mathf::Min(minValue, maxValue), Mathf::Max(minValue, maxValue));
  if (wholeNumbers) next = std::round(next);
  if (next == value_) return;
  value_ = next;
  if (sendCallback) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

bool ScrollRect::Receives(PointerEventKind kind) const {
  return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag ||
         kind == PointerEventKind::Scroll;
}

void ScrollRect::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
  // MoveContent uses content unchecked and relies on this test.
  if (!content) return;
  if (kind == PointerEventKind::Drag) MoveContent(data.delta);
  if (kind == PointerEventKind::Scroll) MoveContent({-data.scrollDelta.x * scrollSensitivity, data.scrollDelta.y * scrollSensitivity});
}

void ScrollRect::MoveContent(Vector2 delta) {
  Vector2 p = content->anchoredPosition();
  if (horizontal) p.x += delta.x;
  if (vertical) p.y += delta.y;
  // Keep the content covering the view.
  const RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
  if (view) {
    // Room is how far the content overhangs the view: 300 wide in a view of 100 gives 200, so x
    // stays in -200..0. Content smaller than the view has room 0 and is held at 0.
    const Vector2 room{Mathf::Max(0.0f, content->rect().width - view->rect().width), Mathf::Max(0.0f, content->rect().height - view->rect().height)};
    p.x = Mathf::Clamp(p.x, -room.x, 0.0f);
    p.y = Mathf::Clamp(p.y, 0.0f, room.y);
  }
  // Must come before Moved, which works out the normalised position from the content's placement.
  content->SetAnchoredPosition(p);
  Moved();
}

void ScrollRect::Moved() {
  const Vector2 n = normalizedPosition();
  onValueChanged.Invoke(n);
  if (Scrollbar* bar = horizontalScrollbar.get()) bar->SetValue(n.x);
  if (Scrollbar* bar = verticalScrollbar.get()) bar->SetValue(n.y);
}

void Scrollbar::SetValue(float v, bool sendCallback) {
  const float next = Mathf::Clamp01(v);
  if (next == value_) return;
  value_ = next;
  if (sendCallback) onValueChanged.Invoke(next);
}

Vector2 ScrollRect::normalizedPosition() const {
  const RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
  if (!content || !view) return {0, 0};
  const float rx = content->rect().width - view->rect().width, ry = content->rect().height - view->rect().height;
  const Vector2 p = content->anchoredPosition();
  // With rx 200 and x at -50 the result is 0.25; with ry 400 and y at 100 it is 0.75. An axis
  // without overhang reports left (0) or top (1) and avoids a division by zero.
  return {rx > 0 ? -p.x / rx : 0.0f, ry > 0 ? 1 - p.y / ry : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  const RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
  if (!content || !view) return;
  const float rx = Mathf::Max(0.0f, content->rect().width - view->rect().width), ry = Mathf::Max(0.0f, content->rect().height - view->rect().height);
  // The inverse of normalizedPosition: 0.75 with ry 400 gives y = 100. Both axes are written,
  // whatever the horizontal and vertical flags say.
  content->SetAnchoredPosition({-Mathf::Clamp01(n.x) * rx, (1 - Mathf::Clamp01(n.y)) * ry});
  Moved();
}

// Its member table is in CanvasMemberTables.cpp.
KVRT_BUNDLE_COMPONENT(Slider);

}  // namespace Engine
