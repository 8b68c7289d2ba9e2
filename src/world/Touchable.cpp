/*
 * Connects a touch target to the touch manager and to the handler methods of the other components
 * on its object. Enabling and disabling register and unregister it, with registeredLayerID_
 * remembering the layer actually used. Start looks through the components' member tables and adds
 * a callback for each matching method. From then on a Touch* call runs the matching list, which
 * reaches those methods.
 */
#include "world/Touchable.h"

#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTable.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"
// The touch manager is a feature of the input layer above; a target registers itself with it.
#include "world/ITouchManager.h"

Engine::MemberTable Touchable::MakeMemberTable() {
  return Engine::MemberTableBuilder<Touchable>("Touchable")
      .Field("isHoverable", &Touchable::isHoverable)
      .Field("isTappable", &Touchable::isTappable)
      .Field("isSelectable", &Touchable::isSelectable)
      .Field("requiresTapToSelect", &Touchable::requiresTapToSelect)
      .Field("isDraggable", &Touchable::isDraggable)
      .Field("isRotatable", &Touchable::isRotatable)
      .Field("timeBeforeDrag", &Touchable::timeBeforeDrag)
      .Field("passThroughToWorldOnDrag", &Touchable::passThroughToWorldOnDrag)
      .Field("customCamera", &Touchable::customCamera)
      .Field("usesTouchLayerID", &Touchable::usesTouchLayerID_)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Touchable);

// A copy keeps the settings and none of the callbacks or the touch in progress.
Touchable::Touchable(const Touchable& other)
    : Behaviour(other), isHoverable(other.isHoverable), isTappable(other.isTappable), isSelectable(other.isSelectable),
      requiresTapToSelect(other.requiresTapToSelect), isDraggable(other.isDraggable), isRotatable(other.isRotatable),
      timeBeforeDrag(other.timeBeforeDrag), passThroughToWorldOnDrag(other.passThroughToWorldOnDrag),
      customCamera(other.customCamera), usesTouchLayerID_(other.usesTouchLayerID_) {}

Engine::Collider* Touchable::ColliderRef() const {
  // An empty reference triggers the lookup, so setting null brings back the object's own collider
  // on the next call. An object without a collider is searched again each time.
  if (!colliderRef_) colliderRef_ = gameObject()->GetComponent<Engine::Collider>();
  return colliderRef_.get();
}

void Touchable::SetColliderRef(Engine::Collider* collider) { colliderRef_ = collider; }

void Touchable::TouchDragStart() {
  // The mark changes before the callbacks run, so they already see the new state. The release and
  // rotate calls below do the same.
  isDragged = true;
  onTouchDragStart(this);
}
void Touchable::TouchDragRelease() {
  isDragged = false;
  onTouchDragRelease(this);
}
void Touchable::TouchRotateStart() {
  isRotated = true;
  onTouchRotateStart(this);
}
void Touchable::TouchRotateRelease() {
  isRotated = false;
  onTouchRotateRelease(this);
}

void Touchable::SetUsesTouchLayerID(std::string layerID) {
  // Replacing the setting first does no harm, because TouchUnregister works from
  // registeredLayerID_, which still holds the old layer. The unregistering must come before
  // TouchRegister, which ignores a target that is already registered.
  usesTouchLayerID_ = std::move(layerID);
  TouchUnregister();
  TouchRegister(usesTouchLayerID_);
}

void Touchable::TouchRegister(const std::string& layerID) {
  // A filled id means the target is registered, so a second call is ignored even when it names
  // another layer.
  if (!registeredLayerID_.empty()) return;
  ITouchManager* manager = ITouchManager::instance();
  // Without a manager the id stays empty, so a later call can still register the target.
  if (!manager) return;
  registeredLayerID_ = layerID;
  manager->RegisterTouchable(layerID, this);
}

void Touchable::TouchUnregister() {
  ITouchManager* manager = ITouchManager::instance();
  if (!manager || registeredLayerID_.empty()) return;
  manager->UnregisterTouchable(registeredLayerID_, this);
  // Cleared only after the manager has been given the old layer.
  registeredLayerID_.clear();
}

void Touchable::OnEnable() { TouchRegister(usesTouchLayerID_); }

void Touchable::OnDisable() { TouchUnregister(); }

void Touchable::Start() {
  if (!isSelectable && (isDraggable || isRotatable)) isSelectable = true;
  BindHandlers();
}

// Maps a method name to this target's own list through a table of member pointers. Null means the
// name is not a handler name; the match is exact and case-sensitive.
Touchable::Callbacks* Touchable::HandlerList(std::string_view name) {
  struct Entry {
    std::string_view name;
    Callbacks Touchable::*list;
  };
  static constexpr Entry kHandlers[] = {
      {"TouchStart", &Touchable::onTouchStart},         {"TouchRelease", &Touchable::onTouchRelease},
      {"TouchHold", &Touchable::onTouchHold},           {"TouchDragStart", &Touchable::onTouchDragStart},
      {"TouchDrag", &Touchable::onTouchDrag},           {"TouchDragRelease", &Touchable::onTouchDragRelease},
      {"TouchRotateStart", &Touchable::onTouchRotateStart}, {"TouchRotate", &Touchable::onTouchRotate},
      {"TouchRotateRelease", &Touchable::onTouchRotateRelease}, {"TouchTap", &Touchable::onTouchTap},
      {"TouchSelect", &Touchable::onTouchSelect},       {"TouchDeselect", &Touchable::onTouchDeselect},
      {"TouchHoverStart", &Touchable::onTouchHoverStart}, {"TouchHoverRelease", &Touchable::onTouchHoverRelease},
  };
  for (const Entry& entry : kHandlers)
    if (entry.name == name) return &(this->*entry.list);
  return nullptr;
}

void Touchable::BindHandlers() {
  for (Engine::Component* component : gameObject()->GetComponents<Engine::Component>()) {
    // Touchables, this one included, are not bound as handlers.
    if (dynamic_cast<Touchable*>(component)) continue;
    // The lookup uses the component's runtime type, not the Component base it is held by.
    const Engine::MemberTable* table = Engine::TypeRegistry::Find(typeid(*component));
    if (!table) continue;
    const auto& methods = table->Methods();
    // The loop relies on a type's own methods standing before the inherited ones. With 5 methods
    // and 3 in the base, only indexes 0 and 1 are visited.
    const size_t inherited = table->base() ? table->base()->Methods().size() : 0;
    // Yields the address of the most derived object, the type the table describes. The Component
    // pointer can differ from it under multiple inheritance.
    void* object = dynamic_cast<void*>(component);
    for (size_t i = 0; i + inherited < methods.size(); ++i) {
      const Engine::MethodInfo& method = methods[i];
      if (method.isStatic) continue;
      Callbacks* list = HandlerList(method.name);
      if (!list) continue;
      // Checked before the tappable test below, so a TouchTap with a wrong signature stops the
      // binding even on a target that is not tappable.
      if (method.parameters.size() != 1 || *method.parameters[0] != typeid(Touchable*)) {
        Dbg::LogError("Touchable: " + std::string(method.name) + " of " + std::string(table->typeName()) + " on " +
                      gameObject()->name() + " does not take a Touchable; handler binding stopped");
        return;
      }
      // Read at binding time: making the target tappable afterwards does not add the handler.
      if (method.name == "TouchTap" && !isTappable) continue;
      // The raw object address cannot tell whether the component still exists, so the callback
      // tests this reference before using it.
      Engine::Ref<Engine::Component> target(component);
      const auto invoke = method.invoke;
      list->Add([target, object, invoke](Touchable* touchable) {
        if (!target) return;
        const Engine::Boxed argument(touchable);
        invoke(object, std::span<const Engine::Boxed>(&argument, 1));
      });
    }
  }
}
