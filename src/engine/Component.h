#pragma once
// Components of scene objects. Threads: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a scene object. Copyable components (the usual case) can be copied with
// their object; their fields are copied by the copy constructor, and Ref fields pointing inside
// the copied hierarchy are retargeted into the copy.
class Component : public Object {
  KVRT_TYPE(Component, Object, "Engine.Component")

 public:
  Component() = default;
  Component(const Component& other) : Object(other), isBehaviour_(other.isBehaviour_) {}
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  // True for a behaviour (set by its constructors, cleared by its destructor): the runtime's walks
  // over components test it instead of a cast.
  bool isBehaviour() const { return isBehaviour_; }
  Transform* transform() const;
  bool CompareTag(std::string_view tag) const;

  // Components carry their object's name.
  void SetName(std::string name) override;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  struct BehaviourKind {};
  explicit Component(BehaviourKind) : isBehaviour_(true) {}
  // Called when the component is attached, before any engine event.
  virtual void OnAttached() {}
  void DestroyNow() override;

 private:
  friend class Behaviour;
  friend class GameObject;
  friend class Runtime;
  friend struct GameObjectCloner;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  bool isBehaviour_ = false;
};

}  // namespace Engine
