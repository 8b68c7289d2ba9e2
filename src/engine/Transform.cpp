/*
 * Keeps each object's local pose and works out its world pose on demand, caching it in world_.
 * MarkStale flags a transform and its descendants, and Refresh later rebuilds the stale levels
 * from the top down. World setters turn their value into the parent's space and go through the
 * local setters. The hierarchy itself lives in GameObject: a parent's children_ or the scene's
 * root list owns the object, and SetParent and SetSiblingIndex move that ownership.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

// The copy takes the local pose but gets a version of its own; the cached world pose is not taken
// over.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      version_(NextVersion()) {}

// Below a stale transform everything is stale too, because Refresh brings ancestors up to date
// before their children. The walk can therefore stop at a child that is already stale, which keeps
// repeated changes cheap.
void Transform::MarkStale() {
  stale_ = true;
  const GameObject* go = gameObject();
  if (!go) return;
  // Null entries are children being freed with their parent.
  for (const auto& child : go->children_)
    if (Transform* t = child ? child->transform_ : nullptr; t && !t->stale_) t->MarkStale();
}

// A level's world rotation is its parent's times its local rotation, its scale the parent's times
// its local scale, and its position its local position scaled, turned and moved by the parent's.
void Transform::RefreshFromParent() const {
  const Transform* p = parent();
  if (!p) {
    world_ = {localRotation_, localScale_, localPosition_, version_};
  } else {
    const WorldPose& up = p->world_;
    world_.position = up.Apply(localPosition_);
    world_.rotation = up.rotation * localRotation_;
    world_.scale = Vector3::Scale(up.scale, localScale_);
    // The larger version wins, so a change further up shows here as well: own 5 under a parent at
    // 9 gives 9.
    world_.version = version_ > up.version ? version_ : up.version;
  }
  stale_ = false;
}

// Collects stale levels upwards until a fresh one, then computes them in reverse, as each needs
// its parent's finished pose. With 40 stale levels the array holds the lowest 32, and the
// recursive call on the 33rd settles the upper 8 first.
void Transform::Refresh() const {
  constexpr int kChain = 32;
  const Transform* chain[kChain];
  int depth = 0;
  const Transform* t = this;
  for (; t && t->stale_ && depth < kChain; t = t->parent()) chain[depth++] = t;
  if (t && t->stale_) t->Refresh();  // deeper than the chain: the levels above it first
  while (depth > 0) chain[--depth]->RefreshFromParent();
}

// Clearing resets no flag: it records the present change version as the mark for later changes.
void Transform::SetHasChanged(bool changed) {
  if (changed)
    Touch();
  else
    clearedAt_ = changeVersion();
}

// Multiplies the full matrices up to the root instead of using the cached pose. Under a rotated
// child of an unevenly scaled parent the product keeps the shear, which a position, rotation and
// scale cannot hold, so it can differ from TransformPoint there.
Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

void Transform::Rotate(Vector3 eulers, Space space) {
  const Quaternion turn = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  else
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

// Turns the offset from the point as well as the object itself: at (3, 0, 0), 180 degrees about Y
// around (1, 0, 0) turns the offset (2, 0, 0) into (-2, 0, 0) and ends at (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 d = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Translate(Vector3 translation, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
  SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}


void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion worldRotation) {
  const Transform* p = parent();
  if (!p) {
    SetLocalPosition(world);
    SetLocalRotation(worldRotation);
    return;
  }
  // The parent's world pose once, for the position and the rotation (the same values as theirs).
  const WorldPose& pose = p->World();
  const Quaternion back = Quaternion::Inverse(pose.rotation);
  const Vector3 s = pose.scale;
  const Vector3 v = back * (world - pose.position);
  // An axis the parent scales to 0 cannot be undone; it yields 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  SetLocalPosition({div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)});
  SetLocalRotation(back * worldRotation);
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // The parent's inverse cancels the parent's rotation that RefreshFromParent multiplies in on the
  // left.
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const { return World().Apply(local); }

// Undoes the pose in reverse order: move, turn, then scale. With an unrotated pose at x = 10 and
// scale 2, world x = 14 gives local x = 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose& pose = World();
  const Vector3 s = pose.scale;
  const Vector3 v = Quaternion::Inverse(pose.rotation) * (world - pose.position);
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent_ : nullptr;
  return p ? p->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == p) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go) return;
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("Cannot make '" + go->name() + "' a child of its own descendant '" + newParent->gameObject()->name() + "'");
    return;
  }
  // The world pose and the active state must be read before the move, since both depend on the old
  // parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  Scene* oldScene = go->scene();
  const bool wasLive = oldScene && oldScene->live();
  const bool wasActive = wasLive && go->activeInHierarchy();

  // Take ownership out of the old owner.
  std::unique_ptr<GameObject> owned;
  // The owning pointer is moved out before its slot is erased; erasing first would free the
  // object.
  auto& from = go->parent_ ? go->parent_->children_ : oldScene->MutableRoots();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
  owned = std::move(*it);
  from.erase(it);
  GameObject::Restructured();

  if (newParent) {
    go->parent_ = newParent->gameObject();
    // Only a root holds its scene directly. A detached object becomes a root of the scene it was
    // in.
    go->scene_ = nullptr;
    go->parent_->children_.push_back(std::move(owned));
  } else {
    go->parent_ = nullptr;
    go->scene_ = oldScene;
    oldScene->AddRoot(std::move(owned));
  }
  if (!stale_) MarkStale();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Scale has no world setter, so it is divided here: world scale 2 under a parent of 4 becomes
    // 0.5. Without worldPositionStays the local values stay and the object may jump in the world.
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  Touch();

  Scene* newScene = go->scene();
  const bool nowLive = newScene && newScene->live();
  const bool nowActive = nowLive && go->activeInHierarchy();
  // Reported after the hierarchy is final, and only when the state flipped: a move between two
  // active parents reports nothing.
  if (!wasActive && nowActive)
    Runtime::Current().OnObjectActivated({}, go);
  else if (wasActive && !nowActive)
    Runtime::Current().OnObjectDeactivated({}, go);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children_.size()) : 0; }

Transform* Transform::GetChild(int index) const {
  const auto& c = gameObject()->children_;
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return c[static_cast<size_t>(index)]->transform();
}

// Follows the path one name at a time: "../Arm/Hand" goes to the parent, its child Arm, then Hand.
// Among children of equal name the first wins, inactive ones included. An empty path gives this
// transform, a missing step null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    if (head == "..") {
      next = t->parent();
    } else {
      for (const auto& child : t->gameObject()->children_)
        if (child->name() == head) {
          next = child->transform();
          break;
        }
    }
    if (!next) return nullptr;
    t = next;
    // Without the npos case, npos + 1 would wrap to 0 and the last name would be searched for
    // again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  const auto& list = go->parent_ ? go->parent_->children_ : go->scene_->Roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return 0;
}

// The index is the final place, counted after removal: in A, B, C, D, moving A to 2 leaves B, C, D
// and then gives B, C, A, D. Values outside the list are clamped to its ends.
void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  auto& list = go->parent_ ? go->parent_->children_ : go->scene_->MutableRoots();
  const int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
  GameObject::Restructured();
}

void Transform::SetAsLastSibling() {
  GameObject* go = gameObject();
  const auto& list = go->parent_ ? go->parent_->children_ : go->scene_->Roots();
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Each SetParent takes the first child out of the list, so index 0 is the next one until none
// remain.
void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace Engine
