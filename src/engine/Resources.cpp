#include "engine/Resources.h"

#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RuntimeService.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ValueType.h"

namespace Engine {
namespace {

struct CleanUpCounts : RuntimeService<CleanUpCounts> {
  size_t unloads = 0;
  size_t collections = 0;
  size_t assetUnloads = 0;
  // Objects of unloaded bundles, weakly: a destroyed one simply drops out.
  std::vector<std::weak_ptr<ObjectAnchor>> left;
};

// The handles that components of a template hold to objects of the same template, per target
// anchor. Only fields of registered member tables are seen, so a component without a table
// that points into its own template keeps the template alive (never the other way round).
using InternalHolds = std::unordered_map<const ObjectAnchor*, long>;

void CountHandles(const void* address, const ValueType& type, InternalHolds& holds) {
  switch (type.kind) {
    case ValueKind::Object:
      if (type.getObject)
        if (const Object* target = type.getObject(address))
          if (auto at = holds.find(target->Anchor().get()); at != holds.end()) ++at->second;
      break;
    case ValueKind::List:
      if (type.element && type.listSize && type.listAt) {
        void* list = const_cast<void*>(address);
        for (size_t i = 0, n = type.listSize(address); i < n; ++i) CountHandles(type.listAt(list, i), *type.element, holds);
      }
      break;
    case ValueKind::Record:
      if (type.record)
        for (const FieldInfo& field : type.record().Fields())
          if (field.valueType && field.address) CountHandles(field.address(address), *field.valueType, holds);
      break;
    default:
      break;
  }
}

// The member table of a component class: bundle component registrations first, then the type
// registry.
const MemberTable* TableOf(const std::type_info& type) {
  for (const BundleTypes::Entry& entry : BundleTypes::All())
    if (entry.component && entry.table().type() && *entry.table().type() == type) return &entry.table();
  return TypeRegistry::Find(type);
}

void CollectAnchors(const GameObject& go, std::vector<const Object*>& objects) {
  objects.push_back(&go);
  for (const auto& c : go.components()) objects.push_back(c.get());
  const Transform* t = go.transform();
  for (int i = 0; i < t->childCount(); ++i) CollectAnchors(*t->GetChild(i)->gameObject(), objects);
}

// A template is unused when every handle to its objects comes from its own components.
bool TemplateUnused(const GameObject& root, long held) {
  std::vector<const Object*> objects;
  CollectAnchors(root, objects);
  InternalHolds holds;
  for (const Object* o : objects) holds.emplace(o->Anchor().get(), 0);
  for (const Object* o : objects) {
    const auto* c = dynamic_cast<const Component*>(o);
    if (!c) continue;
    const MemberTable* table = TableOf(typeid(*c));
    if (!table) continue;
    const void* self = dynamic_cast<const void*>(c);
    for (const FieldInfo& field : table->Fields())
      if (field.valueType && field.address) CountHandles(field.address(self), *field.valueType, holds);
  }
  for (const Object* o : objects) {
    const long extra = o == &root ? held : 0;
    if (o->Anchor().use_count() > 1 + extra + holds[o->Anchor().get()]) return false;
  }
  return true;
}

// `held`: handles the caller itself keeps on the object while asking.
bool Unused(Object& object, long held) {
  auto* go = dynamic_cast<GameObject*>(&object);
  if (!go) return object.Anchor().use_count() <= 1 + held;
  // A template stays a root of the template scene; one moved elsewhere is in use.
  if (go->scene() != &Runtime::Current().scenes().templates() || go->transform()->parent()) return false;
  return TemplateUnused(*go, held);
}

// One pass over the left objects; true when it freed any (freeing a template may release the
// last handle to a texture of the same bundle).
bool FreeUnusedOnce(CleanUpCounts& counts) {
  bool freed = false;
  std::vector<std::weak_ptr<ObjectAnchor>> kept;
  std::vector<std::weak_ptr<ObjectAnchor>> pending;
  pending.swap(counts.left);
  for (auto& weak : pending) {
    std::shared_ptr<ObjectAnchor> anchor = weak.lock();
    if (!anchor || !anchor->object) continue;
    Object* object = anchor->object;
    if (Unused(*object, 1)) {
      anchor.reset();
      Object::DestroyImmediate(object);
      freed = true;
    } else {
      kept.push_back(std::move(weak));
    }
  }
  // Objects left while freeing (none today) join the kept ones.
  for (auto& weak : counts.left) kept.push_back(std::move(weak));
  counts.left.swap(kept);
  return freed;
}

}  // namespace

void Resources::UnloadUnusedAssets() {
  CleanUpCounts& counts = CleanUpCounts::Get();
  ++counts.unloads;
  if (Runtime::Current().IsDestroying()) return;
  while (FreeUnusedOnce(counts)) {
  }
}

size_t Resources::unloadUnusedAssetsCount() {
  const CleanUpCounts* c = CleanUpCounts::Existing();
  return c ? c->unloads : 0;
}

void Resources::LeaveForUnusedAssets(Object* object) {
  if (object) CleanUpCounts::Get().left.push_back(object->Anchor());
}

size_t Resources::leftAssetCount() {
  const CleanUpCounts* c = CleanUpCounts::Existing();
  if (!c) return 0;
  size_t alive = 0;
  for (const auto& weak : c->left)
    if (auto anchor = weak.lock(); anchor && anchor->object) ++alive;
  return alive;
}

void Resources::UnloadAsset(const Object* asset) {
  if (asset) ++CleanUpCounts::Get().assetUnloads;
}

size_t Resources::unloadAssetCount() {
  const CleanUpCounts* c = CleanUpCounts::Existing();
  return c ? c->assetUnloads : 0;
}

void GC::Collect() { ++CleanUpCounts::Get().collections; }

size_t GC::collectCount() {
  const CleanUpCounts* c = CleanUpCounts::Existing();
  return c ? c->collections : 0;
}

}  // namespace Engine
