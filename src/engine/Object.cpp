/*
 * Gives each engine object its id, its anchor and its entry in the live list, and hands
 * destruction requests to the current runtime. The constructors point the anchor at the object and
 * the destructor clears it, which turns outstanding handles into none. While a template is copied,
 * new objects and copied handles both take their anchors from the active clone context, so a
 * handle to something inside the template ends up on its copy.
 */
#include "engine/Object.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/CloneContext.h"
#include "engine/LoadedObjects.h"
#include "engine/Runtime.h"

namespace Engine {

namespace {
std::atomic<int32_t> gNextId{0};
std::atomic<size_t> gLive{0};
std::atomic<uint64_t> gDestroyed{0};
// Ids of objects made at run time are negative, as in the original runtime.
int32_t NextId() { return -(++gNextId); }

// Falls back to a fresh anchor outside a template copy, or when the context gives none for the
// source.
std::shared_ptr<ObjectAnchor> AnchorForCopyOf(const Object* source) {
  std::shared_ptr<ObjectAnchor> anchor;
  if (source && CloneContext::Current()) anchor = CloneContext::Current()->AnchorFor(source->Anchor());
  return anchor ? anchor : std::make_shared<ObjectAnchor>();
}
}  // namespace

Object::Object() : instanceId_(NextId()), anchor_(std::make_shared<ObjectAnchor>()) {
  anchor_->object = this;
  ++gLive;
  LoadedObjects::Enter(this);
}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::Object(std::string name, const Object* copiedFrom)
    : name_(std::move(name)), instanceId_(NextId()), anchor_(AnchorForCopyOf(copiedFrom)) {
  anchor_->object = this;
  ++gLive;
  LoadedObjects::Enter(this);
}

Object::Object(const Object& other) : Object(other.name_, &other) {}

Object::~Object() {
  // This runs after the derived destructors, so handles still resolve during those.
  if (anchor_ && anchor_->object == this) anchor_->object = nullptr;
  gDestroyed.fetch_add(1, std::memory_order_relaxed);
  --gLive;
  LoadedObjects::Leave(this);
}

size_t Object::LiveCount() { return gLive.load(); }

uint64_t Object::DestroyedCount() { return gDestroyed.load(std::memory_order_relaxed); }

void Object::DestroyNow() {}

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  Runtime::Current().ScheduleDestroy({}, object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (!object) return;
  Runtime::Current().DestroyObjectNow({}, object);
}

namespace detail {
// An anchor the context does not know is returned unchanged, so handles to objects outside the
// template keep their target.
std::shared_ptr<ObjectAnchor> RemapAnchor(const std::shared_ptr<ObjectAnchor>& anchor) {
  if (CloneContext* ctx = CloneContext::Current(); ctx && anchor) {
    if (auto mapped = ctx->Lookup(anchor.get())) return mapped;
  }
  return anchor;
}

void ThrowMissing(const TypeInfo& type) {
  throw MissingReferenceError("The object of type '" + std::string(type.name) +
                              "' has been destroyed or was never assigned, but it is still being accessed.");
}
}  // namespace detail

}  // namespace Engine
