/*
 * Stores a def's components by exact type and finds them again by type or base type. Adding and
 * exact look-ups go through GetComponentListForType, and the walks step over the same lists by
 * index. Each walk raises walkDepth_ through a WalkGuard, and RemoveComponent reads that count to
 * tell whether a walk is running. Factories are shared by all containers and must be registered
 * before a component is added by run-time type.
 */
#include "data/defs/ComponentContainer.h"

#include <map>

namespace {

std::map<const Engine::TypeInfo*, ComponentContainer::Factory>& Factories() {
  static std::map<const Engine::TypeInfo*, ComponentContainer::Factory> factories;
  return factories;
}

// Counts a walk in progress for as long as it lives, however the walk ends.
struct WalkGuard {
  explicit WalkGuard(int& depth) : depth_(depth) { ++depth_; }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
  ~WalkGuard() { --depth_; }
  int& depth_;
};

}  // namespace

ComponentTypeError::ComponentTypeError(std::string_view typeName)
    : std::runtime_error("Component (" + std::string(typeName) + ") is not of type ComponentBase") {}

CollectionModifiedError::CollectionModifiedError()
    : std::runtime_error("Collection was modified; enumeration operation may not execute.") {}

ComponentContainer::List& ComponentContainer::GetComponentListForType(const Engine::TypeInfo& type) {
  for (auto& [t, list] : components_)
    if (t == &type) return list;
  // Growing components_ can move its lists, so a returned reference holds only until a new type is
  // asked for.
  components_.emplace_back(&type, List{});
  return components_.back().second;
}

void ComponentContainer::CheckComponentType(const Engine::TypeInfo& type) {
  if (!type.Is(ComponentBase::StaticType())) throw ComponentTypeError(type.name);
}

std::shared_ptr<ComponentBase> ComponentContainer::AddComponent(const Engine::TypeInfo& type) {
  CheckComponentType(type);
  const auto it = Factories().find(&type);
  if (it == Factories().end())
    throw std::invalid_argument("Component (" + std::string(type.name) + ") has no registered constructor");
  std::shared_ptr<ComponentBase> component = it->second();
  GetComponentListForType(type).push_back(component);
  return component;
}

void ComponentContainer::RegisterFactory(const Engine::TypeInfo& type, Factory factory) {
  Factories()[&type] = std::move(factory);
}

std::shared_ptr<ComponentBase> ComponentContainer::GetComponent(const Engine::TypeInfo& type) {
  CheckComponentType(type);
  // Asking for the exact list also enters the type in the order, even when nothing is found. If B
  // derives from A and only a B was added, the A list is empty and the walk returns the B.
  const List& exact = GetComponentListForType(type);
  if (!exact.empty()) return exact.front();
  std::shared_ptr<ComponentBase> found;
  WalkGuard guard(walkDepth_);
  for (size_t t = 0; t < components_.size() && !found; ++t)
    for (size_t i = 0; i < components_[t].second.size() && !found; ++i)
      if (components_[t].second[i]->GetType().Is(type)) found = components_[t].second[i];
  return found;
}

void ComponentContainer::RemoveComponent(const Engine::TypeInfo& type) {
  // The list is emptied before the check, so its components are gone even when the error is
  // raised.
  GetComponentListForType(type).clear();
  if (IsEnumerating()) throw CollectionModifiedError();
}

void ComponentContainer::All(const std::function<bool(ComponentBase&)>& visit) {
  WalkGuard guard(walkDepth_);
  for (size_t t = 0; t < components_.size(); ++t) {
    for (size_t i = 0; i < components_[t].second.size(); ++i) {
      // The copied pointer keeps the component alive if the visitor removes it from its list.
      const std::shared_ptr<ComponentBase> component = components_[t].second[i];
      if (!visit(*component)) return;
    }
  }
}

void ComponentContainer::ForEachMatching(const Engine::TypeInfo& type,
                                         const std::function<bool(ComponentBase&)>& visit) {
  // A component of another type answers true, so the walk goes on; only the visitor can stop it.
  All([&](ComponentBase& c) { return !c.GetType().Is(type) || visit(c); });
}

void ComponentContainer::ForEachShared(const Engine::TypeInfo& type,
                                       const std::function<void(const std::shared_ptr<ComponentBase>&)>& f) {
  WalkGuard guard(walkDepth_);
  for (size_t t = 0; t < components_.size(); ++t) {
    for (size_t i = 0; i < components_[t].second.size(); ++i) {
      const std::shared_ptr<ComponentBase> component = components_[t].second[i];
      if (component->GetType().Is(type)) f(component);
    }
  }
}
