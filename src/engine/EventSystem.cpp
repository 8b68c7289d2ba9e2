/*
 * Turns pointer positions into events on scene objects and keeps the current selection. A position
 * is raycast to its front-most graphic, FindReceiver climbs from there to an object that takes the
 * event, and Send delivers it to that object's components. PointerDown fills the shared `pointer_`
 * record, which PointerMove and PointerUp then read and update, so a drag or click needs a press
 * first. Selection runs apart from this, with its own guard against nested calls.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

// Never destroyed: the system leaves it when disabled, also by a static runtime's teardown.
Ref<EventSystem>& CurrentSlot() {
  static Ref<EventSystem>& slot = *new Ref<EventSystem>;
  return slot;
}

// Pre-order over `t`, stopping at nested canvases that carry their own raycaster.
void CollectHits(const Transform* t, Vector2 point, bool root, std::vector<Graphic*>& out) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  // A nested canvas with its own raycaster gets its own pass in RaycastAll; descending here would
  // list its graphics twice. The root is exempt because it is such a canvas itself.
  if (!root && go->GetComponent<GraphicRaycaster>() && go->GetComponent<Canvas>()) return;
  for (const auto& c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    const RectTransform* r = g->rectTransform();
    if (r && r->worldRect().Contains(point) && CanvasGroup::BlocksRaycasts(go)) out.push_back(g);
  }
  // Children are visited even when the parent's rectangle misses the point, since they may extend
  // beyond it. Parents come before children and earlier siblings before later ones, so the list
  // runs back to front.
  for (int i = 0; i < t->childCount(); ++i) CollectHits(t->GetChild(i), point, false, out);
}

}  // namespace

std::vector<Graphic*> GraphicRaycaster::RaycastAll(Vector2 point) {
  std::vector<Graphic*> hits;
  std::vector<GraphicRaycaster*> casters = FindObjectsOfType<GraphicRaycaster>();
  // Ascending order puts the front canvas last, and the stable sort keeps ties as they were found.
  // Canvases A, B, C with orders 0, 5, 0 become A, C, B; after the final reverse, hits come from
  // B, then C, then A.
  std::stable_sort(casters.begin(), casters.end(), [](const GraphicRaycaster* a, const GraphicRaycaster* b) {
    const Canvas* ca = a->GetComponent<Canvas>();
    const Canvas* cb = b->GetComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
  });
  for (const GraphicRaycaster* caster : casters) {
    const Canvas* canvas = caster->GetComponent<Canvas>();
    if (!caster->enabled() || !canvas || !canvas->enabled()) continue;
    CollectHits(caster->transform(), point, true, hits);
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

EventSystem* EventSystem::current() { return CurrentSlot().get(); }

void EventSystem::OnEnable() { CurrentSlot() = this; }

void EventSystem::OnDisable() {
  // Only the current system clears the slot, so disabling an older one leaves a newer one in
  // place.
  if (CurrentSlot().get() == this) CurrentSlot() = nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // A handler that selects something while events are being delivered would otherwise re-enter
  // here and mix two selections.
  if (selecting_ || object == selected_.get()) return;
  selecting_ = true;
  if (GameObject* old = selected_.get())
    if (auto* s = old->GetComponent<Selectable>()) s->OnDeselect();
  // The slot is read again because OnDeselect has run since the first read.
  if (GameObject* old = selected_.get()) NotifySelectHandlers(old, false);
  // Assigned between the two halves: deselect handlers still see the old object as current, select
  // handlers already see the new one.
  selected_ = object;
  if (object)
    if (auto* s = object->GetComponent<Selectable>()) s->OnSelect();
  if (object) NotifySelectHandlers(object, true);
  selecting_ = false;
}

void EventSystem::NotifySelectHandlers(GameObject* object, bool selected) {
  // Handlers are gathered before the first call, so one that adds or removes components does not
  // disturb the walk over the component list.
  std::vector<ISelectHandler*> handlers;
  for (const auto& c : object->components())
    if (auto* h = dynamic_cast<ISelectHandler*>(c.get())) handlers.push_back(h);
  for (ISelectHandler* h : handlers) selected ? h->OnSelectEvent() : h->OnDeselectEvent();
}

GameObject* EventSystem::HitObject(Vector2 position) const {
  const std::vector<Graphic*> hits = GraphicRaycaster::RaycastAll(position);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

bool EventSystem::IsPointerOverUIObject(Vector2 position) { return !GraphicRaycaster::RaycastAll(position).empty(); }

GameObject* EventSystem::FindReceiver(GameObject* object, PointerEventKind kind) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components()) {
      const auto* r = dynamic_cast<const IPointerReceiver*>(c.get());
      const auto* b = dynamic_cast<const Behaviour*>(c.get());
      // A disabled or inactive behaviour is passed over and the climb goes on to the parent; a
      // receiver that is not a Behaviour needs only Receives.
      if (r && r->Receives(kind) && (!b || b->isActiveAndEnabled())) return t->gameObject();
    }
  return nullptr;
}

void EventSystem::Send(GameObject* object, PointerEventKind kind, PointerEventData& data) {
  // Callers can pass FindReceiver's result straight in, since null means nobody takes the event.
  if (!object) return;
  // Receivers may change the object's components: take a snapshot.
  std::vector<IPointerReceiver*> receivers;
  for (const auto& c : object->components()) {
    auto* r = dynamic_cast<IPointerReceiver*>(c.get());
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (r && r->Receives(kind) && (!b || b->isActiveAndEnabled())) receivers.push_back(r);
  }
  // All receivers share one data object, so a change such as clearing eligibleForClick is seen by
  // those after it and, for a press, by PointerUp.
  for (IPointerReceiver* r : receivers) r->OnPointerEvent(kind, data);
}

void EventSystem::PointerDown(Vector2 position, PointerButton button) {
  // A fresh record drops the drag state and click eligibility of the previous press.
  pointer_ = PointerEventData{};
  pointer_.position = pointer_.pressPosition = position;
  pointer_.button = button;
  GameObject* hit = HitObject(position);
  pointer_.pointerEnter = hit;
  pointer_.rawPointerPress = hit;
  pointer_.pointerPress = FindReceiver(hit, PointerEventKind::Down);
  // An object that takes clicks but not presses still becomes the pressed one, so PointerUp can
  // match its click. It gets no Down event, because the send below looks for a Down receiver
  // separately.
  if (!pointer_.pointerPress) pointer_.pointerPress = FindReceiver(hit, PointerEventKind::Click);
  pointer_.pointerDrag = FindReceiver(hit, PointerEventKind::Drag);
  pressed_ = true;
  if (GameObject* down = FindReceiver(hit, PointerEventKind::Down)) Send(down, PointerEventKind::Down, pointer_);
  if (GameObject* potential = FindReceiver(hit, PointerEventKind::InitializePotentialDrag))
    Send(potential, PointerEventKind::InitializePotentialDrag, pointer_);
}

void EventSystem::PointerMove(Vector2 position) {
  // The delta is measured from the last stored position, so it must be computed before that
  // position is overwritten.
  pointer_.delta = {position.x - pointer_.position.x, position.y - pointer_.position.y};
  pointer_.position = position;
  GameObject* hit = HitObject(position);
  if (pressed_ && pointer_.pointerEnter && hit != pointer_.pointerEnter) {
    // Leaving the pressed object.
    if (GameObject* exit = FindReceiver(pointer_.pointerEnter, PointerEventKind::Exit)) Send(exit, PointerEventKind::Exit, pointer_);
    pointer_.pointerEnter = hit;
  }
  if (!pressed_ || !pointer_.pointerDrag) return;
  if (!pointer_.dragging) {
    // The first move after a press starts the drag whatever its distance, and the same move also
    // sends Drag. Without a drag receiver the flag stays false, so moving does not cancel the
    // click.
    pointer_.dragging = true;
    Send(FindReceiver(pointer_.pointerDrag, PointerEventKind::BeginDrag), PointerEventKind::BeginDrag, pointer_);
  }
  Send(pointer_.pointerDrag, PointerEventKind::Drag, pointer_);
}

void EventSystem::PointerUp(Vector2 position) {
  if (!pressed_) return;
  pointer_.position = position;
  GameObject* hit = HitObject(position);
  GameObject* press = pointer_.pointerPress;
  // Up goes to the pressed object's side even when the pointer has moved elsewhere, so a pressed
  // control can let go.
  if (GameObject* up = FindReceiver(press, PointerEventKind::Up)) Send(up, PointerEventKind::Up, pointer_);
  GameObject* click = FindReceiver(hit, PointerEventKind::Click);
  // Press and release are compared by click receiver, not by graphic: pressing a button's label
  // and releasing on its icon both resolve to the button and click it. Eligibility is tested after
  // Up, so an Up receiver can still cancel the click.
  if (click && click == FindReceiver(press, PointerEventKind::Click) && !pointer_.dragging && pointer_.eligibleForClick) Send(click, PointerEventKind::Click, pointer_);
  // EndDrag comes last, while `dragging` is still true for its receivers.
  if (pointer_.dragging) Send(FindReceiver(pointer_.pointerDrag, PointerEventKind::EndDrag), PointerEventKind::EndDrag, pointer_);
  pressed_ = false;
  pointer_.dragging = false;
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
  // A separate record keeps a scroll from disturbing a press or drag in progress.
  PointerEventData data;
  data.position = position;
  data.scrollDelta = delta;
  Send(FindReceiver(HitObject(position), PointerEventKind::Scroll), PointerEventKind::Scroll, data);
}

// Its member table is in CanvasMemberTables.cpp.
KVRT_BUNDLE_COMPONENT(GraphicRaycaster);

}  // namespace Engine
