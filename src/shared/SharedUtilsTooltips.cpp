/*
 * Attaches tutorial-like tips to objects that may appear late, and works out where a target sits
 * on screen. A coroutine waits for the target and its icon, adds the tip, hooks taps on the
 * children if asked, and then triggers a fresh check of the conditions. A tap reports the event as
 * complete, closes the tip window and runs the caller's callback. The outside world is reached
 * through the hooks in one shared TipEnvironment, which are tested before use, so an unset hook
 * skips its step.
 */
#include "shared/SharedUtilsTooltips.h"

#include <cmath>

#include "data/features/SocialEventDefs.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/UIEventTrigger.h"
#include "engine/WidgetKit.h"

using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

namespace {

SharedUtils::TipEnvironment& Tips() { return SharedUtils::TipEnv(); }

bool ManagerExists() { return Tips().conditionalEventManagerExists && Tips().conditionalEventManagerExists(); }

bool Completed(const ConditionalEventDef& def) { return Tips().isCompleted && Tips().isCompleted(def); }

// Starts at the transform itself and climbs to the top, so an object that carries the root
// component counts as being under it.
bool UnderWidgetRoot(const Transform& t) {
  for (const Transform* p = &t; p != nullptr; p = p->parent())
    if (p->gameObject()->GetComponent<Engine::UIRoot>() != nullptr) return true;
  return false;
}

bool Under(const Transform& t, Transform* root) { return root != nullptr && (&t == root || t.IsChildOf(root)); }

// An unset hook yields an empty value, which for the camera hooks is a null pointer that the
// caller tests.
template <class R>
R AskTooltip(const std::function<R()>& f) {
  return f ? f() : R{};
}

// The arguments are taken by value because they must survive in the coroutine's frame across the
// waits. Objects can be destroyed during each wait, so the references are tested again after it.
Engine::Routine TooltipRoutine(std::shared_ptr<ConditionalEventDef> d, Ref<Transform> t, SharedUtils::ComponentFinder f,
                               bool children, float wait, bool scrim, TargetMode m) {
  if (!d || !ManagerExists() || Completed(*d)) co_return;
  co_yield Engine::WaitForSeconds{wait};
  if (!t) co_return;
  Ref<Transform>* tp = &t;
  SharedUtils::ComponentFinder* fp = &f;
  // The wait also ends when the transform is gone; otherwise it would poll for a component that
  // can no longer appear. The lambda uses pointers to locals, which stay valid while the frame is
  // suspended.
  co_yield Engine::WaitUntil{[tp, fp] { return !*tp || fp->first(tp->get(), false) != nullptr; }};
  if (!t) co_return;
  const Engine::Renderer* renderer = t->gameObject()->GetComponentInChildren<Engine::Renderer>(false);
  // A renderer that is present but not visible cancels the tip; having no renderer at all does
  // not.
  if (renderer != nullptr && !renderer->isVisible()) co_return;
  Ref<Engine::Component> item = f.first(t.get(), true);
  if (!item) co_return;
  Ref<Engine::Component>* ip = &item;
  co_yield Engine::WaitUntil{[ip] { return !*ip || !Tips().iconPending || !Tips().iconPending(**ip); }};
  if (!item || !t) co_return;
  if (Tips().addConditionalEventItemTip) Tips().addConditionalEventItemTip(item->gameObject(), *d, item->transform(), scrim, m);
  if (children)
    for (Engine::Component* c : f.all(t.get())) SharedUtils::AddDynamicConditionalDelegate(d, c->gameObject(), {});
  co_yield Engine::WaitForEndOfFrame{};
  // The manager is asked for again, since it may have gone during the waits.
  if (ManagerExists() && Tips().checkConditionals) Tips().checkConditionals(false);
}

}  // namespace

SharedUtils::TipEnvironment& SharedUtils::TipEnv() {
  static TipEnvironment env;
  return env;
}

Engine::Routine SharedUtils::AddDynamicTooltipOf(std::shared_ptr<ConditionalEventDef> def, Transform* transform,
                                                 ComponentFinder finder, bool addDelegateToChildren, float delay,
                                                 bool closeOnScrimPress, TargetMode mode) {
  return TooltipRoutine(std::move(def), Ref<Transform>(transform), std::move(finder), addDelegateToChildren, delay,
                        closeOnScrimPress, mode);
}

// Handlers are added, not replaced, so a second call for the same object makes a tap run twice. An
// object with both a trigger and a button gets one on each.
void SharedUtils::AddDynamicConditionalDelegate(std::shared_ptr<ConditionalEventDef> def, Engine::GameObject* object,
                                                std::function<void()> callback) {
  if (!def || object == nullptr) return;
  auto handler = [def, callback] { OnConditionalTargetTapped(def, callback); };
  for (auto* trigger : object->GetComponentsInChildren<Engine::UIEventTrigger>(true)) trigger->onClick.Add(handler);
  for (auto* button : object->GetComponentsInChildren<Engine::UIButton>(true)) button->onClick.Add(handler);
}

void SharedUtils::OnConditionalTargetTapped(const std::shared_ptr<ConditionalEventDef>& def,
                                            const std::function<void()>& callback) {
  // Completion is sent just once it is known to be outstanding, but closing the window and the
  // callback follow on every tap.
  if (def && ManagerExists() && !Completed(*def) && Tips().sendConditionalCompleteMessage)
    Tips().sendConditionalCompleteMessage(*def);
  if (Tips().closeTipWindow) Tips().closeTipWindow();
  if (callback) callback();
}

// The camera depends on where the target lives: widget tree, actor canvas or the world. If the
// chosen camera is missing, the player camera stands in, and without that the result is zero.
Vector3 SharedUtils::GetTargetViewportPoint(const Transform& transform) {
  const Engine::Camera* camera = Engine::Camera::main();
  bool interfaceCamera = false;
  if (UnderWidgetRoot(transform)) {
    camera = AskTooltip(Tips().widgetKitCamera);
    interfaceCamera = true;
  } else if (Under(transform, AskTooltip(Tips().actorCanvas))) {
    camera = AskTooltip(Tips().canvasUICamera);
    interfaceCamera = true;
  }
  const Vector3 world = transform.position();
  if (camera == nullptr) {
    const Engine::Camera* player = AskTooltip(Tips().playerCamera);
    return player != nullptr ? player->WorldToViewportPoint(world) : Vector3::zero();
  }
  if (!interfaceCamera) return camera->WorldToViewportPoint(world);
  // Interface targets go through screen space so that their depth can be set to 0 before the
  // conversion.
  const Vector3 screen = camera->WorldToScreenPoint(world);
  return camera->ScreenToViewportPoint(Vector3(screen.x, screen.y, 0));
}

int32_t SharedUtils::GetTargetScreenLocation(Vector3 p) {
  using Pivot = Engine::UIWidget::Pivot;
  Pivot pivot = Pivot::Center;
  // The point (0.2, 0.8) gives TopLeft. Ties go to the earlier branch, so the exact middle (0.5,
  // 0.5) gives BottomLeft; Center is left only for coordinates that are not numbers.
  if (p.y <= 0.5f && p.x <= 0.5f) pivot = Pivot::BottomLeft;
  else if (p.y <= 0.5f && p.x >= 0.5f) pivot = Pivot::BottomRight;
  else if (p.y >= 0.5f && p.x <= 0.5f) pivot = Pivot::TopLeft;
  else if (p.x >= 0.5f && p.y >= 0.5f) pivot = Pivot::TopRight;
  return static_cast<int32_t>(pivot);
}
