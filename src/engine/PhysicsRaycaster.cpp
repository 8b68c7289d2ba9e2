// The pointer raycasters of the event system and the world pointer of PointerCaster.h.
#include "engine/PhysicsRaycaster.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Physics2D.h"
#include "engine/PointerCaster.h"
#include "engine/RuntimeService.h"

namespace Engine {

// Looked up at each call and not cached, so adding or removing the camera takes effect at the next
// raycast.
Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

// The result only says whether there was a camera: true with nothing appended means the ray met
// nothing. Earlier entries in `out` are kept, and just the new hits are sorted among themselves.
bool PhysicsRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
  const Camera* cam = eventCamera();
  if (!cam) return false;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  // Reach is the depth between the clip planes: near 0.5 and far 100 give 99.5. A layer must be in
  // both the camera's mask and the event mask to be hit.
  const float reach = cam->farClipPlane - cam->nearClipPlane;
  std::vector<RaycastHit> hits =
      Physics::RaycastAll(ray.origin, ray.direction, reach, cam->cullingMask & eventMask);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  for (const RaycastHit& h : hits)
    out.push_back({h.collider->gameObject(), h.distance, h.point, h.normal, screen});
  return true;
}

// Appends one result at most, the nearest, where the 3D version appends each hit.
bool Physics2DRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
  const Camera* cam = eventCamera();
  if (!cam) return false;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  const RaycastHit2D hit =
      Physics2D::GetRayIntersection(ray, cam->farClipPlane - cam->nearClipPlane, cam->cullingMask & eventMask);
  if (hit.collider) {
    // The 2D hit has no depth, so the world point is rebuilt from the distance along the ray, and
    // the reversed ray direction serves as the normal.
    const Vector3 p = ray.GetPoint(hit.distance);
    out.push_back({hit.collider->gameObject(), hit.distance, p, -ray.direction, screen});
  }
  return true;
}

// --- the world pointer (PointerCaster.h) ---


namespace {

// `live` is the caster enabled last; `under` is what that one found in its latest Update. Both are
// Refs, so a destroyed object reads as null.
struct PointerCasterState : RuntimeService<PointerCasterState> {
  Ref<PointerCaster> live;
  Ref<GameObject> under;
};

// The pointer targets of `object` that may hear events now, taken before any is told so that a
// target that destroys another is safe.
template <class Fn>
void TellPointerTargets(GameObject* object, Fn&& tell) {
  if (!object) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components())
    if (dynamic_cast<IPointerTarget*>(c.get())) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (!c) continue;
    // Tested again just before each call, because an earlier target may have disabled this one.
    // Components that are not Behaviours have no enabled state and are told regardless.
    if (const auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    tell(*dynamic_cast<IPointerTarget*>(c));
  }
}

}  // namespace

MemberTable PointerCaster::MakeMemberTable() {
  return MemberTableBuilder<PointerCaster>("Engine.PointerCaster").Field("eventMask", &PointerCaster::eventMask).Build();
}
KVRT_BUNDLE_COMPONENT(PointerCaster);

GameObject* PointerCaster::ObjectUnderPointer() {
  const PointerCasterState* s = PointerCasterState::Existing();
  return s && s->live ? s->under.get() : nullptr;
}

void PointerCaster::OnEnable() { PointerCasterState::Get().live = this; }

// Clears the state only if this caster still owns it. If A and then B were enabled, disabling A
// leaves B's result alone.
void PointerCaster::OnDisable() {
  PointerCasterState* s = PointerCasterState::Existing();
  if (s && s->live.get() == this) {
    s->live = nullptr;
    s->under = nullptr;
  }
}

GameObject* PointerCaster::Cast(Vector2 screen) const {
  const Camera* cam = GetComponent<Camera>();
  if (!cam) return nullptr;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, cam->farClipPlane - cam->nearClipPlane, cam->cullingMask & eventMask)) return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

// Touches win over the mouse, and only the first touch is followed. A tap that began and ended
// between two frames gives began and ended together with held and over false, so Press sends down
// and up in one call while nothing is hovered.
void PointerCaster::Update() {
  bool began = false, held = false, ended = false, over = false;
  Vector2 at;
  if (!Input::touches().empty()) {
    const Input::Touch& t = Input::touches().front();
    // A finger that is new to the caster and already lifted was a tap between two frames.
    const bool fresh = t.fingerId != finger_;
    finger_ = t.fingerId;
    at = t.position;
    ended = t.phase == Input::TouchPhase::Ended || t.phase == Input::TouchPhase::Canceled;
    began = t.phase == Input::TouchPhase::Began || (ended && fresh);
    held = !ended;
    over = held;
  } else {
    // Forgetting the finger makes the next touch count as fresh, even if it reuses the same id.
    finger_ = -1;
    if (Input::mousePresent()) {
      const Vector3 mouse = Input::mousePosition();
      at = {mouse.x, mouse.y};
      began = Input::GetMouseButtonDown(0);
      ended = Input::GetMouseButtonUp(0);
      held = Input::GetMouseButton(0);
      over = true;
    }
  }
  GameObject* under = (over || began || ended) ? Cast(at) : nullptr;
  PointerCasterState& s = PointerCasterState::Get();
  if (s.live.get() == this) s.under = under;
  Hover(over ? under : nullptr);
  Press(began, held, ended, under);
}

void PointerCaster::Hover(GameObject* under) {
  if (under != hovered_.get()) {
    // The old object is copied out and hovered_ replaced before any handler runs, so handlers
    // already find the new state. Drag-out and drag-over go to objects other than the pressed one.
    const Ref<GameObject> left = hovered_;
    hovered_ = under;
    GameObject* pressed = pressed_.get();
    TellPointerTargets(left.get(), [&](IPointerTarget& t) {
      t.OnMouseExit();
      if (pressed && pressed != left.get()) t.OnPointerDragOut(pressed);
    });
    TellPointerTargets(under, [&](IPointerTarget& t) {
      t.OnMouseEnter();
      if (pressed && pressed != under) t.OnPointerDragOver(pressed);
    });
  }
  TellPointerTargets(hovered_.get(), [](IPointerTarget& t) { t.OnMouseOver(); });
}

void PointerCaster::Press(bool began, bool held, bool ended, GameObject* under) {
  if (began) {
    pressing_ = true;
    pressed_ = under;
    TellPointerTargets(under, [](IPointerTarget& t) { t.OnMouseDown(); });
  } else if (held && pressing_) {
    // Drags go to the object that was pressed, wherever the pointer is now.
    TellPointerTargets(pressed_.get(), [](IPointerTarget& t) { t.OnMouseDrag(); });
  }
  if (!ended || !pressing_) return;
  pressing_ = false;
  // pressed_ is emptied before the handlers run. `released` is tested again afterwards because
  // OnMouseUp may have destroyed the object, in which case no click follows.
  const Ref<GameObject> released = std::exchange(pressed_, nullptr);
  TellPointerTargets(released.get(), [](IPointerTarget& t) { t.OnMouseUp(); });
  if (released && released.get() == under)
    TellPointerTargets(released.get(), [](IPointerTarget& t) { t.OnMouseUpAsButton(); });
}

}  // namespace Engine
