/*
 * Keeps one process-wide list of engine objects in which each object stores its own slot, so
 * removal needs no search. Queries copy matching pointers under the mutex, but sizes are read
 * after it is released, so the objects must stay alive until a query is done.
 */
#include "engine/LoadedObjects.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Engine {

namespace {

struct LiveList {
  std::mutex mutex;
  std::vector<Object*> objects;
};

// Never destroyed: objects may outlive static destruction.
LiveList& Live() {
  static LiveList* list = new LiveList;
  return *list;
}

}  // namespace

void LoadedObjects::Enter(Object* object) {
  LiveList& l = Live();
  std::lock_guard lock(l.mutex);
  object->liveIndex_ = l.objects.size();
  l.objects.push_back(object);
}

void LoadedObjects::Leave(Object* object) {
  LiveList& l = Live();
  std::lock_guard lock(l.mutex);
  const size_t at = object->liveIndex_;
  // An object that is not at its recorded slot is not listed, so a second Leave does nothing.
  if (at >= l.objects.size() || l.objects[at] != object) return;
  // The last object fills the gap and learns its new slot; without that its own Leave would miss
  // it.
  l.objects[at] = l.objects.back();
  l.objects[at]->liveIndex_ = at;
  l.objects.pop_back();
}

std::vector<Object*> LoadedObjects::FindAll(const TypeInfo& kind) {
  LiveList& l = Live();
  std::lock_guard lock(l.mutex);
  std::vector<Object*> found;
  for (Object* o : l.objects)
    if (o->GetType().Is(kind)) found.push_back(o);
  return found;
}

std::vector<LoadedObjects::KindTotal> LoadedObjects::TotalsByKind(const TypeInfo& kind) {
  std::map<std::string_view, KindTotal> byKind;
  for (Object* o : FindAll(kind)) {
    KindTotal& t = byKind[o->GetType().fullName];
    t.kind = o->GetType().fullName;
    ++t.count;
    t.bytes += o->MemorySize();
  }
  std::vector<KindTotal> totals;
  for (auto& [name, t] : byKind) totals.push_back(t);
  // The map yields names in ascending order, and the stable sort keeps that order among equal
  // totals.
  std::stable_sort(totals.begin(), totals.end(), [](const KindTotal& a, const KindTotal& b) { return a.bytes > b.bytes; });
  return totals;
}

size_t LoadedObjects::TotalBytes(const TypeInfo& kind) {
  size_t bytes = 0;
  for (Object* o : FindAll(kind)) bytes += o->MemorySize();
  return bytes;
}

}  // namespace Engine
