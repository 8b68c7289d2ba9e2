#pragma once
// Base of every engine object, and the handle through which code keeps objects across frames.
//
// "A destroyed object counts as none": each object owns an anchor that points back to it; the
// anchor is cleared when the object is really destroyed. Ref<T> holds the anchor, so it reads as
// none afterwards and can never dangle. Calling through a none Ref throws MissingReferenceError,
// which the frame loop catches and logs.
// Threads: main thread only. Objects are made, destroyed and reached on the main thread, and a
// Ref<T> is made, copied, read and dropped there too (the anchor's object pointer is cleared on
// the main thread without synchronisation); a worker that needs an object posts a call with
// Runtime::Post.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/TypeInfo.h"

namespace Engine {

class Object;

struct ObjectAnchor {
  Object* object = nullptr;
};

class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How an object shows in tools and whether it is saved; flags combine (the runtime's values).
enum class HideFlags : uint8_t {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

class Object {
  KVRT_TYPE_ROOT(Object, "Engine.Object")

 public:
  Object();
  explicit Object(std::string name);
  // A copy gets a fresh id and anchor (or the anchor reserved for it by a template copy).
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int32_t GetInstanceID() const { return instanceId_; }

  // True once destruction was requested (it takes effect at the end of the frame).
  bool IsDestroyPending() const { return destroyPending_; }

  const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

  // Number of engine objects alive in the process (for leak checks).
  static size_t LiveCount();
  // Engine objects destroyed so far in the process: a list of handles whose count has not moved
  // since it was last checked holds no destroyed entry.
  static uint64_t DestroyedCount();

  HideFlags hideFlags = HideFlags::None;

  // Bytes the object holds, for the memory reporter: kinds holding data (pixels, vertices,
  // samples) count it; every other object counts FixedMemorySize.
  static constexpr size_t FixedMemorySize = 256;
  virtual size_t MemorySize() const { return FixedMemorySize; }

  // Destroys at the end of the frame (or after `delaySeconds` of scaled time).
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // Destroys now.
  static void DestroyImmediate(Object* object);

 protected:
  // Called by the runtime to perform the destruction (callbacks, detaching). The memory is
  // released by the owner afterwards.
  virtual void DestroyNow();
  void MarkDestroyPending() { destroyPending_ = true; }
  // Takes the anchor reserved by a template copy when one is active.
  Object(std::string name, const Object* copiedFrom);
  friend class Runtime;

 private:
  std::string name_;
  int32_t instanceId_;
  bool destroyPending_ = false;
  std::shared_ptr<ObjectAnchor> anchor_;
  size_t liveIndex_ = 0;  // place in the list of live objects (engine/LoadedObjects.h)
  friend class LoadedObjects;
};

namespace detail {
// Active while a template is copied: maps anchors of the source hierarchy to the copy's.
std::shared_ptr<ObjectAnchor> RemapAnchor(const std::shared_ptr<ObjectAnchor>& anchor);
[[noreturn]] void ThrowMissing(const TypeInfo& type);
}  // namespace detail

// Weak handle to an engine object: none once the object is destroyed. Copying a Ref while a
// template is copied (as a field of a copied component) retargets it into the copy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : anchor_(object ? static_cast<const Object*>(object)->Anchor() : nullptr) {}
  Ref(const Ref& other) : anchor_(detail::RemapAnchor(other.anchor_)) {}
  Ref(Ref&& other) noexcept = default;
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref& operator=(const Ref& other) {
    anchor_ = detail::RemapAnchor(other.anchor_);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept = default;
  Ref& operator=(T* object) { return *this = Ref(object); }
  Ref& operator=(std::nullptr_t) {
    anchor_.reset();
    return *this;
  }

  // The object, or nullptr when none (never set, or destroyed).
  T* get() const { return anchor_ && anchor_->object ? static_cast<T*>(anchor_->object) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) detail::ThrowMissing(T::StaticType());
    return p;
  }
  T& operator*() const { return *operator->(); }

  // True when the handle once pointed at an object that has since been destroyed.
  bool WasDestroyed() const { return anchor_ && !anchor_->object; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace Engine
