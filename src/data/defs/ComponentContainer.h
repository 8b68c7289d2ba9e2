#pragma once
// The components of one def: one list per exact component type, the types in the order they
// were first asked for, each list in insertion order.
//
// Typed look-ups try the list of exactly T first, then the first component of the whole walk
// that is a T or derives from it. RemoveComponent empties the list of exactly T (the list
// stays, empty); during a walk over all components it then raises CollectionModifiedError.
// Walks go by index, so a component added during one is met later in the same walk.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/TypeInfo.h"

class ComponentBase {
  KVRT_TYPE_ROOT(ComponentBase, "ComponentBase")

 public:
  virtual ~ComponentBase() = default;
};

// A type value that is not a component type.
class ComponentTypeError : public std::runtime_error {
 public:
  explicit ComponentTypeError(std::string_view typeName);
};
// A removal while a walk over all components runs.
class CollectionModifiedError : public std::runtime_error {
 public:
  CollectionModifiedError();
};

class ComponentContainer {
 public:
  using List = std::vector<std::shared_ptr<ComponentBase>>;
  using Factory = std::function<std::shared_ptr<ComponentBase>()>;

  // The list of exactly that type; created empty (and entered in the order) on first request.
  List& GetComponentListForType(const Engine::TypeInfo& type);
  template <class T>
  List& GetComponentListForType() {
    return GetComponentListForType(T::StaticType());
  }

  template <class T>
  std::shared_ptr<T> AddComponent() {
    return AddComponent<T>(std::make_shared<T>());
  }
  // Stored under the static type T, whatever the component's run-time type.
  template <class T>
  std::shared_ptr<T> AddComponent(std::shared_ptr<T> component) {
    GetComponentListForType<T>().push_back(component);
    return component;
  }
  template <class T>
  std::shared_ptr<T> AddComponentByTypeof(std::shared_ptr<T> component) {
    return AddComponent<T>(std::move(component));
  }
  // Makes a component of a registered type (RegisterFactory); a type that is not a component
  // raises ComponentTypeError, one without a factory std::invalid_argument.
  std::shared_ptr<ComponentBase> AddComponent(const Engine::TypeInfo& type);
  static void RegisterFactory(const Engine::TypeInfo& type, Factory factory);
  template <class T>
  static void RegisterFactory() {
    RegisterFactory(T::StaticType(), [] { return std::make_shared<T>(); });
  }

  template <class T>
  std::shared_ptr<T> GetComponent() {
    return std::static_pointer_cast<T>(GetComponent(T::StaticType()));
  }
  // Raises ComponentTypeError for a type that is not a component.
  std::shared_ptr<ComponentBase> GetComponent(const Engine::TypeInfo& type);
  template <class T>
  bool HasComponent() {
    return GetComponent<T>() != nullptr;
  }

  template <class T>
  void RemoveComponent() {
    RemoveComponent(T::StaticType());
  }
  void RemoveComponent(const Engine::TypeInfo& type);

  // Calls the action with every component that is a T, in walk order.
  template <class T, class F>
  void Foreach(F&& action) {
    ForEachMatching(T::StaticType(), [&](ComponentBase& c) {
      action(static_cast<T&>(c));
      return true;
    });
  }
  template <class T>
  std::vector<std::shared_ptr<T>> AllOf() {
    std::vector<std::shared_ptr<T>> out;
    ForEachShared(T::StaticType(), [&](const std::shared_ptr<ComponentBase>& c) {
      out.push_back(std::static_pointer_cast<T>(c));
    });
    return out;
  }
  // Every component: the types in order, each list in order. The visitor answers false to
  // stop the walk early.
  void All(const std::function<bool(ComponentBase&)>& visit);

  bool IsEnumerating() const { return walkDepth_ > 0; }
  size_t TypeCount() const { return components_.size(); }

 private:
  void ForEachMatching(const Engine::TypeInfo& type, const std::function<bool(ComponentBase&)>& visit);
  void ForEachShared(const Engine::TypeInfo& type, const std::function<void(const std::shared_ptr<ComponentBase>&)>& f);
  static void CheckComponentType(const Engine::TypeInfo& type);

  std::vector<std::pair<const Engine::TypeInfo*, List>> components_;
  int walkDepth_ = 0;
};
