/*
 * Builds, finds, switches and copies scene objects, which form a tree: a parent owns its children
 * and a scene owns the roots. Creation places the new object under a scene and then attaches its
 * transform. Added and copied components both pass through Attach, which sets owner, cloner and
 * name and informs the runtime. Instantiate holds activation back while the copy is built and
 * placed, and wakes it only at the end.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Behaviour.h"
#include "engine/CloneContext.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

// Walks the whole source tree before the first copy is made, so that a reference from an early
// component to a later object already has an anchor to point to.
void ReserveAnchors(const GameObject& go, CloneContext& ctx) {
  ctx.Reserve(go.Anchor());
  for (const auto& c : go.components()) ctx.Reserve(c->Anchor());
  for (const auto& child : go.children()) ReserveAnchors(*child, ctx);
}

// Splits off the first segment and lets the transform resolve the rest: for "a/b/c" the root must
// be named "a" and Find gets "b/c".
GameObject* FindByPathFromRoot(GameObject* root, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  if (root->name() != head) return nullptr;
  if (slash == std::string_view::npos) return root;
  Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

// Depth first, parents before children. An inactive object ends its branch, since nothing below it
// can be active in the hierarchy.
void FindByName(GameObject* go, std::string_view name, GameObject*& found) {
  if (found || !go->activeInHierarchy()) return;
  if (go->name() == name) {
    found = go;
    return;
  }
  for (const auto& child : go->children()) FindByName(child.get(), name, found);
}

void CollectTagged(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
  if (!go->activeInHierarchy()) return;
  if (go->CompareTag(tag)) out.push_back(go);
  for (const auto& child : go->children()) CollectTagged(child.get(), tag, out);
}

template <class Fn>
void ForEachLiveRoot(Fn fn) {
  for (GameObject* root : SceneManager::AllRootObjects()) fn(root);
}

}  // namespace

std::vector<GameObject*> detail::AllLiveRoots() { return SceneManager::AllRootObjects(); }

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  auto& reg = Runtime::Current().scenes();
  Scene* scene = reg.active() ? reg.active() : &reg.dontDestroyOnLoad();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->scene_ = scene;
  scene->AddRoot(std::move(owned));
  // Attached once the object has its scene and before a caller can add a component, which keeps
  // the transform at components_[0].
  go->AddComponent<Transform>();
  return go;
}

GameObject* GameObject::CreateTemplate(std::string name) {
  auto& reg = Runtime::Current().scenes();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->scene_ = &reg.templates();
  reg.templates().AddRoot(std::move(owned));
  go->AddComponent<Transform>();
  return go;
}

Scene* GameObject::scene() const {
  const GameObject* go = this;
  while (go->parent_) go = go->parent_;
  return go->scene_;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->parent_)
    if (!go->activeSelf_) return false;
  return true;
}

// Components carry the object's name too, so each is updated here; the string is moved only after
// the loop has read it.
void GameObject::SetName(std::string name) {
  for (auto& c : components_) c->Object::SetName(name);
  Object::SetName(std::move(name));
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  // Only behaviours, here or below, hear of the change: the runtime's walks pass over the rest.
  if (children_.empty() &&
      std::none_of(components_.begin(), components_.end(), [](const auto& c) { return c->isBehaviour(); }))
    return;
  // The object's own flag changed: it changes in the hierarchy only under active parents.
  if (parent_ && !parent_->activeInHierarchy()) return;
  Scene* s = scene();
  if (!s || !s->live()) return;
  if (active)
    Runtime::Current().OnObjectActivated({}, this);
  else
    Runtime::Current().OnObjectDeactivated({}, this);
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->cloner_ = cloner;
  c->Object::SetName(name());
  if (auto* t = dynamic_cast<Transform*>(c)) {
    // Thrown before the component joins the list, so the rejected transform dies with its
    // unique_ptr and transform_ still points at the first one.
    if (transform_) throw std::logic_error("A scene object has exactly one transform: " + name());
    transform_ = t;
  }
  components_.push_back(std::move(component));
  // Counted before OnAttached, so lookups cached by version are already stale when that hook runs.
  Restructured();
  c->OnAttached();
  if (auto* b = dynamic_cast<Behaviour*>(c)) Runtime::Current().OnBehaviourAttached({}, b);
}

void GameObject::RemoveComponent(Component* component) { Object::DestroyImmediate(component); }

void GameObject::DestroyNow() { Runtime::Current().DestroyObjectNow({}, this); }

GameObject* GameObject::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  ForEachLiveRoot([&](GameObject* root) {
    if (found) return;
    if (isPath) {
      // A leading slash limits the search to roots: "/a" becomes "a" and matches a root of that
      // name, whereas plain "a" matches at any depth. front() is valid because a path holds at
      // least the slash.
      const std::string_view p = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
      GameObject* hit = FindByPathFromRoot(root, p);
      if (hit && hit->activeInHierarchy()) found = hit;
    } else {
      FindByName(root, nameOrPath, found);
    }
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachLiveRoot([&](GameObject* root) { CollectTagged(root, tag, out); });
  return out;
}

// Private access helper: builds the copy of one object and its children.
struct GameObjectCloner {
  // Copies the fields, then the components in source order, then the children, each owned by the
  // object just made. The active flag is written directly, so this write does not notify the
  // runtime as SetActive can.
  static std::unique_ptr<GameObject> Clone(const GameObject& src, GameObject* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(src));
    go->parent_ = parent;
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    go->isStatic_ = src.isStatic_;
    go->activeSelf_ = src.activeSelf_;
    for (const auto& c : src.components_) {
      // AddComponent leaves the cloner null for a type that is not copy constructible; one such
      // component makes the whole copy fail.
      if (!c->cloner_)
        throw std::logic_error("Component of type " + std::string(c->GetType().fullName) + " on '" + src.name() +
                               "' cannot be copied");
      go->Attach(c->cloner_(*c), c->cloner_);
    }
    for (const auto& child : src.children_) go->children_.push_back(Clone(*child, go.get()));
    return go;
  }
};

GameObject::GameObject(const GameObject& other) : Object(other.name(), &other) {}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  Runtime& rt = Runtime::Current();
  std::unique_ptr<GameObject> copy;
  const Vector3 worldPos = original.transform()->position();
  const Quaternion worldRot = original.transform()->rotation();
  // Needs a matching ResumeActivation, also when cloning throws: Attach reports copied behaviours
  // to the runtime while the new root has neither parent nor scene.
  rt.SuspendActivation({});
  try {
    CloneContext ctx;
    ReserveAnchors(original, ctx);
    copy = GameObjectCloner::Clone(original, nullptr);
  } catch (...) {
    rt.ResumeActivation({});
    throw;
  }
  GameObject* go = copy.get();
  if (parent) {
    go->parent_ = parent->gameObject();
    parent->gameObject()->children_.push_back(std::move(copy));
    go->transform()->SetHasChanged(true);  // a new place in the hierarchy: a new change version
    Restructured();
    if (worldPositionStays) go->transform()->SetPositionAndRotation(worldPos, worldRot);
  } else {
    auto& reg = rt.scenes();
    Scene* scene = reg.active() ? reg.active() : &reg.dontDestroyOnLoad();
    go->scene_ = scene;
    scene->AddRoot(std::move(copy));
  }
  rt.ResumeActivation({});
  Scene* s = go->scene();
  // Waking can destroy the object, so the anchor is taken first and asked afterwards, without
  // touching go.
  const auto anchor = go->Anchor();
  if (s && s->live() && go->activeInHierarchy()) rt.WakeHierarchy({}, go);
  return anchor->object ? go : nullptr;  // none when it destroyed itself while waking
}

Component* GameObject::InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays) {
  const GameObject* src = original.gameObject();
  const auto& comps = src->components();
  // Position identifies the counterpart, as Clone attaches in source order: the component at index
  // 2 is found at index 2 of the copy.
  size_t index = 0;
  while (index < comps.size() && comps[index].get() != &original) ++index;
  GameObject* copy = Instantiate(*src, parent, worldPositionStays);
  return copy && index < copy->components().size() ? copy->components()[index].get() : nullptr;
}

}  // namespace Engine
