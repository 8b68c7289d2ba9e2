#include "engine/Transform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

std::uint64_t Transform::NextVersion() { return ++versionCounter_; }

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      version_(NextVersion()) {}

std::uint64_t Transform::changeVersion() const {
  std::uint64_t v = version_;
  for (const Transform* p = parent(); p; p = p->parent()) v = v > p->version_ ? v : p->version_;
  return v;
}

void Transform::SetHasChanged(bool changed) {
  if (changed)
    Touch();
  else
    clearedAt_ = changeVersion();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

void Transform::Rotate(Vector3 eulers, Space space) {
  const Quaternion turn = Quaternion::Euler(eulers);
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

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 d = worldPosition - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Translate(Vector3 translation, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
  SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

namespace {

// A transform's world rotation, lossy scale and position. Each level's are its parent's rotation
// times its local rotation, the parent's scale times its local scale, and its local position
// scaled, turned and moved by the parent's: worked out once per level from the root down (the
// same operations in the same order as level by level, so the same results), not again for
// each of rotation, scale and position at every level.
struct WorldPose {
  Quaternion rotation;
  Vector3 scale;
  Vector3 position;
  Vector3 Apply(Vector3 local) const { return rotation * Vector3::Scale(scale, local) + position; }
};

Quaternion FreshRotation(const Transform& t) {
  const Transform* p = t.parent();
  return p ? FreshRotation(*p) * t.localRotation() : t.localRotation();
}

Vector3 FreshScale(const Transform& t) {
  const Transform* p = t.parent();
  return p ? Vector3::Scale(FreshScale(*p), t.localScale()) : t.localScale();
}

WorldPose PoseOf(const Transform& t) {
  constexpr int kMaxDepth = 32;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* a = &t; a; a = a->parent()) {
    if (depth == kMaxDepth) return {FreshRotation(t), FreshScale(t), PoseOf(*t.parent()).Apply(t.localPosition())};
    chain[depth++] = a;
  }
  const Transform* top = chain[depth - 1];
  WorldPose pose{top->localRotation(), top->localScale(), top->localPosition()};
  for (int i = depth - 2; i >= 0; --i) {
    const Transform* level = chain[i];
    pose.position = pose.Apply(level->localPosition());
    pose.rotation = pose.rotation * level->localRotation();
    pose.scale = Vector3::Scale(pose.scale, level->localScale());
  }
  return pose;
}

// World poses worked out lately, one per slot chosen by the transform's address. A slot answers
// for its transform while the newest change version on the way to the root is the one it was
// worked out at: every change of a local pose or a parent takes a new, larger version, and so
// does a new transform (one at the address of a destroyed one included). Main thread only.
struct KeptPose {
  const Transform* of = nullptr;
  std::uint64_t version = 0;
  WorldPose pose;
};
constexpr int kKeptSlotBits = 10;
KeptPose gKept[std::size_t{1} << kKeptSlotBits];

WorldPose KeptPoseOf(const Transform& t) {
  const std::uint64_t version = t.changeVersion();
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&t));
  KeptPose& slot = gKept[(address * 0x9E3779B97F4A7C15ull) >> (64 - kKeptSlotBits)];
  if (slot.of != &t || slot.version != version) slot = {&t, version, PoseOf(t)};
  return slot.pose;
}

}  // namespace

// A level's world position is its parent's pose applied to its local position, the last step of
// its own pose.
Vector3 Transform::position() const { return parent() ? KeptPoseOf(*this).position : localPosition_; }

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
  const WorldPose pose = KeptPoseOf(*p);
  const Quaternion back = Quaternion::Inverse(pose.rotation);
  const Vector3 s = pose.scale;
  const Vector3 v = back * (world - pose.position);
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  SetLocalPosition({div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)});
  SetLocalRotation(back * worldRotation);
}

Quaternion Transform::rotation() const { return parent() ? KeptPoseOf(*this).rotation : localRotation_; }

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const { return parent() ? KeptPoseOf(*this).scale : localScale_; }

Vector3 Transform::TransformPoint(Vector3 local) const { return KeptPoseOf(*this).Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose pose = KeptPoseOf(*this);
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
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  Scene* oldScene = go->scene();
  const bool wasLive = oldScene && oldScene->live();
  const bool wasActive = wasLive && go->activeInHierarchy();

  // Take ownership out of the old owner.
  std::unique_ptr<GameObject> owned;
  auto& from = go->parent_ ? go->parent_->children_ : oldScene->MutableRoots();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
  owned = std::move(*it);
  from.erase(it);
  GameObject::Restructured();

  if (newParent) {
    go->parent_ = newParent->gameObject();
    go->scene_ = nullptr;
    go->parent_->children_.push_back(std::move(owned));
  } else {
    go->parent_ = nullptr;
    go->scene_ = oldScene;
    oldScene->AddRoot(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  Touch();

  Scene* newScene = go->scene();
  const bool nowLive = newScene && newScene->live();
  const bool nowActive = nowLive && go->activeInHierarchy();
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

void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace Engine
