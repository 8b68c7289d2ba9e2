#pragma once
// Scene objects. Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"

namespace Engine {

class Scene;
class Transform;

// A scene object: name, active flag, layer, tag, one transform, an ordered list of components and
// ordered children. Scene objects are owned by their parent or, at the root, by their scene.
class GameObject final : public Object {
  KVRT_TYPE(GameObject, Object, "Engine.GameObject")

 public:
  // A new root object in the active scene.
  static GameObject* Create(std::string name = "New Game Object");
  // A new root object in no loaded scene: a template (asset) that is never awake. Templates are
  // copied with Instantiate and live until destroyed.
  static GameObject* CreateTemplate(std::string name);

  // Copies `original` with its hierarchy and components. References inside the copy point into the
  // copy. The copy is a root of the active scene (or a child of `parent`); if it is active in a live
  // scene it wakes and enables inside this call; nullptr when it destroyed itself while waking.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  template <class T>
    requires std::is_base_of_v<Component, T>
  static T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false);

  // An active object by name, or by path "a/b" from a root; nullptr when none.
  static GameObject* Find(std::string_view nameOrPath);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  void SetName(std::string name) override;
  Transform* transform() const { return transform_; }
  Scene* scene() const;
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // The editor's static flag: a mark for batching and baking that changes nothing at run time.
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool isStatic) { isStatic_ = isStatic; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T, class... Args>
    requires std::is_base_of_v<Component, T>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
      cloner = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    Attach(std::move(owned), cloner);
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
      if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  void RemoveComponent(Component* component);  // destroys it now

  // A number that moves whenever any object gains or loses a component or a child, or its
  // children change order; lookups cached over components and children stay valid while it holds.
  static std::uint64_t structureVersion() { return structureVersion_; }

 protected:
  void DestroyNow() override;

 private:
  friend class Transform;
  friend class Runtime;
  friend class Scene;
  friend class SceneManager;
  friend class SceneRegistry;
  friend struct GameObjectCloner;
  explicit GameObject(std::string name);
  GameObject(const GameObject& other);  // name and reserved anchor only; see Instantiate

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component, Component::Cloner cloner);
  static Component* InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays);

  static void Restructured() { ++structureVersion_; }
  static inline std::uint64_t structureVersion_ = 1;  // main thread only, like the scene

  Scene* scene_ = nullptr;          // set on roots; children answer their root's
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;  // components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isStatic_ = false;
};

// Every component of type T on objects of the loaded scenes (and the surviving scene); objects
// inactive in their hierarchy only with `includeInactive`. Templates are never included.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

namespace detail {
std::vector<GameObject*> AllLiveRoots();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* root : detail::AllLiveRoots()) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

template <class T>
  requires std::is_base_of_v<Component, T>
T* GameObject::Instantiate(const T& original, Transform* parent, bool worldPositionStays) {
  return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace Engine
