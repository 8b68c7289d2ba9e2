#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
using PropertyKey = std::pair<std::string, std::string>;

Transform& T(Component& c) { return static_cast<Transform&>(c); }
const Transform& T(const Component& c) { return static_cast<const Transform&>(c); }

template <int Axis>
float Get(Vector3 v) {
  return Axis == 0 ? v.x : Axis == 1 ? v.y : v.z;
}
template <int Axis>
Vector3 With(Vector3 v, float value) {
  (Axis == 0 ? v.x : Axis == 1 ? v.y : v.z) = value;
  return v;
}
template <int Axis>
float QuatGet(Quaternion q) {
  return Axis == 0 ? q.x : Axis == 1 ? q.y : Axis == 2 ? q.z : q.w;
}

template <int Axis>
void AddTransformAxis(std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>>& m, const char* axis) {
  const std::string a(axis);
  m[{"Transform", "m_LocalPosition." + a}] = {
      [](const Component& c) { return Get<Axis>(T(c).localPosition()); },
      [](Component& c, float v) { T(c).SetLocalPosition(With<Axis>(T(c).localPosition(), v)); }};
  m[{"Transform", "m_LocalScale." + a}] = {
      [](const Component& c) { return Get<Axis>(T(c).localScale()); },
      [](Component& c, float v) { T(c).SetLocalScale(With<Axis>(T(c).localScale(), v)); }};
  m[{"Transform", "localEulerAngles." + a}] = {
      [](const Component& c) { return Get<Axis>(T(c).localEulerAngles()); },
      [](Component& c, float v) { T(c).SetLocalEulerAngles(With<Axis>(T(c).localEulerAngles(), v)); }};
}

template <int Axis>
void AddRotationAxis(std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>>& m, const char* axis) {
  m[{"Transform", std::string("m_LocalRotation.") + axis}] = {
      [](const Component& c) { return QuatGet<Axis>(T(c).localRotation()); },
      [](Component& c, float v) {
        Quaternion q = T(c).localRotation();
        (Axis == 0 ? q.x : Axis == 1 ? q.y : Axis == 2 ? q.z : q.w) = v;
        T(c).SetLocalRotation(q);
      }};
}

std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>>& Properties() {
  static std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>> m = [] {
    std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>> init;
    AddTransformAxis<0>(init, "x");
    AddTransformAxis<1>(init, "y");
    AddTransformAxis<2>(init, "z");
    AddRotationAxis<0>(init, "x");
    AddRotationAxis<1>(init, "y");
    AddRotationAxis<2>(init, "z");
    AddRotationAxis<3>(init, "w");
    // The object's active flag, reached through its transform.
    init[{"GameObject", "m_IsActive"}] = {
        [](const Component& c) { return c.gameObject()->activeSelf() ? 1.0f : 0.0f; },
        [](Component& c, float v) {
          const bool active = v > 0.5f;
          if (c.gameObject()->activeSelf() != active) c.gameObject()->SetActive(active);
        }};
    return init;
  }();
  return m;
}
}  // namespace

void AnimatedProperties::Register(std::string_view typeName, std::string_view property, Getter getter, Setter setter) {
  Properties()[{std::string(typeName), std::string(property)}] = {getter, setter};
}

bool AnimatedProperties::Resolve(GameObject& target, const CurveBinding& binding, Component*& component,
                                 Accessor& accessor) {
  auto& props = Properties();
  auto it = props.find(PropertyKey(binding.type, binding.propertyName));
  if (it == props.end()) return false;
  if (binding.type == "GameObject" || binding.type == "Transform") {
    component = target.transform();
  } else {
    component = nullptr;
    for (const auto& c : target.components())
      if (c->GetType().name == binding.type) {
        component = c.get();
        break;
      }
    if (!component) return false;
  }
  accessor = it->second;
  return true;
}

GameObject* FindAnimatedChild(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    GameObject* found = nullptr;
    for (const auto& child : at->children())
      if (child->name() == part) {
        found = child.get();
        break;
      }
    if (!found) return nullptr;
    at = found;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

float AnimationClip::length() const {
  float len = length_;
  for (const BoundCurve& c : curves_)
    if (c.curve.length() > 0) len = std::max(len, c.curve[c.curve.length() - 1].time);
  return len;
}

void AnimationClip::SetCurve(std::string_view path, std::string_view type, std::string_view property,
                             AnimationCurve curve) {
  ++version_;
  CurveBinding b{std::string(path), std::string(type), std::string(property)};
  auto it = std::find_if(curves_.begin(), curves_.end(), [&](const BoundCurve& c) { return c.binding == b; });
  if (curve.length() == 0) {
    if (it != curves_.end()) curves_.erase(it);
    return;
  }
  if (it != curves_.end())
    it->curve = std::move(curve);
  else
    curves_.push_back({std::move(b), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  ClipBinding binding;
  binding.Bind(*this, root);
  binding.Apply(time, 1.0f);
}

bool AnimationClip::FireEvents(GameObject& target, double from, double to, bool looping, bool includeStart,
                               std::vector<std::string>* unhandled) const {
  if (events_.empty() || !(to > from || (includeStart && to >= from))) return true;
  const double len = length();
  bool allHandled = true;
  auto fire = [&](const AnimationEvent& e) {
    if (MessageHandlers::Send(target, e.functionName, e.argument) == 0) {
      allHandled = false;
      if (unhandled) unhandled->push_back(e.functionName);
    }
  };
  if (!looping || len <= 0) {
    for (const AnimationEvent& e : events_)
      if ((e.time > from || (includeStart && e.time == from)) && e.time <= to) fire(e);
    return allHandled;
  }
  // Within one loop's span: each event at most once, at its first occurrence after `from`.
  const double span = std::min(to - from, len);
  for (const AnimationEvent& e : events_) {
    const double base = std::floor(from / len) * len + e.time;
    const double at = base > from || (includeStart && base == from) ? base : base + len;
    if (at <= from + span) fire(e);
  }
  return allHandled;
}

void ClipBinding::Bind(const AnimationClip& c, GameObject& root) {
  clip = &c;
  version = c.version();
  targets.assign(c.curves().size(), {});
  for (size_t i = 0; i < targets.size(); ++i) {
    const CurveBinding& b = c.curves()[i].binding;
    GameObject* go = FindAnimatedChild(root, b.path);
    Component* comp = nullptr;
    AnimatedProperties::Accessor acc;
    if (go && AnimatedProperties::Resolve(*go, b, comp, acc)) targets[i] = {comp, acc};
  }
}

void ClipBinding::Apply(float time, float weight) const {
  if (!clip || weight <= 0) return;
  const auto& curves = clip->curves();
  const size_t n = std::min(curves.size(), targets.size());
  for (size_t i = 0; i < n; ++i) {
    const Target& t = targets[i];
    if (!t.accessor.set) continue;
    Component* c = t.component.get();
    if (!c) continue;
    const float v = curves[i].curve.Evaluate(time);
    if (std::isnan(v)) continue;
    t.accessor.set(*c, weight >= 1 ? v : t.accessor.get(*c) + (v - t.accessor.get(*c)) * weight);
  }
}

}  // namespace Engine
