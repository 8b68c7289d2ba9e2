/*
 * Binds a clip's curves to components in an object hierarchy, then evaluates the curves at a time
 * and blends their values in. Binding walks each curve's path from the root and picks either a
 * renderer's material property or an entry of the shared property table; the results stay parallel
 * to the clip's curve list. Applying gathers transform channels per transform before writing them,
 * while other properties go out one by one. Every edit of the curves, events or length raises the
 * clip's version, and a binding made at an older version has to be bound again before it is
 * applied. Event firing works separately, from a span of clip time.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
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

// Transform channels: position 0–2, scale 3–5, rotation 6–9 (x, y, z, w), Euler angles 10–12.
enum : int { kPosition = 0, kScale = 3, kRotation = 6, kEuler = 10, kChannels = 13, kMaterial = 100 };

// "material.<name>[.r|.g|.b|.a]" on a renderer of the binding's type.
bool ResolveMaterial(GameObject& go, const CurveBinding& b, ClipBinding::Target& target,
                     std::vector<std::string>& names) {
  // True means the name has the material prefix, so Bind must not try the property table, even
  // when no matching renderer was found. In that case the target keeps its default accessor, which
  // Apply skips.
  constexpr std::string_view prefix = "material.";
  if (b.propertyName.compare(0, prefix.size(), prefix) != 0) return false;
  std::string name = b.propertyName.substr(prefix.size());
  int channel = -1;
  // "_Color.r" becomes name "_Color" with channel 0. An unknown suffix stays part of the name:
  // "_Glow.x" is looked up whole, as a float.
  if (name.size() > 2 && name[name.size() - 2] == '.') {
    const char c = name.back();
    channel = c == 'r' ? 0 : c == 'g' ? 1 : c == 'b' ? 2 : c == 'a' ? 3 : -1;
    if (channel >= 0) name.resize(name.size() - 2);
  }
  for (const auto& c : go.components())
    if (c->GetType().name == b.type && dynamic_cast<Renderer*>(c.get())) {
      target.component = c.get();
      // No getter or setter here: the channel value kMaterial alone sends Apply to WriteMaterial.
      target.accessor = {nullptr, nullptr, kMaterial};
      // The index has to be taken before the push, when the size still equals the new entry's
      // position.
      target.material = static_cast<int>(names.size());
      names.push_back(std::move(name));
      target.materialChannel = channel;
      return true;
    }
  return true;  // a renderer property, but no such renderer: left unresolved
}

float& Channel(Color& c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a; }

void WriteMaterial(Renderer& r, const ClipBinding::Target& t, const std::string& name, float value, float weight) {
  // The block is fetched, changed and set back whole, so the properties other curves or callers
  // put there survive.
  MaterialPropertyBlock block;
  r.GetPropertyBlock(block);
  const Material* shared = r.sharedMaterial();
  if (t.materialChannel < 0) {
    // The blend starts from the block's value, then the shared material's, then 0. With 0.2 there,
    // a value of 1 and weight 0.5, the result is 0.6.
    const float old = block.HasProperty(name) ? block.GetFloat(name) : shared ? shared->GetFloat(name) : 0.0f;
    block.SetFloat(name, weight >= 1 ? value : old + (value - old) * weight);
  } else {
    // A curve carries one colour channel, so the whole colour is read first and the other three
    // channels are written back unchanged.
    Color c = block.HasProperty(name) ? block.GetColor(name) : shared ? shared->GetColor(name) : Color();
    float& ch = Channel(c, t.materialChannel);
    ch = weight >= 1 ? value : ch + (value - ch) * weight;
    block.SetColor(name, c);
  }
  r.SetPropertyBlock(block);
}

// The axis is a template argument because the accessors are plain function pointers, and a lambda
// that captured it could not convert to one. Apply uses the channel numbers and bypasses these
// setters; they serve callers that take an accessor from Resolve.
template <int Axis>
void AddTransformAxis(std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>>& m, const char* axis) {
  const std::string a(axis);
  m[{"Transform", "m_LocalPosition." + a}] = {
      [](const Component& c) { return Get<Axis>(T(c).localPosition()); },
      [](Component& c, float v) { T(c).SetLocalPosition(With<Axis>(T(c).localPosition(), v)); }, kPosition + Axis};
  m[{"Transform", "m_LocalScale." + a}] = {
      [](const Component& c) { return Get<Axis>(T(c).localScale()); },
      [](Component& c, float v) { T(c).SetLocalScale(With<Axis>(T(c).localScale(), v)); }, kScale + Axis};
  m[{"Transform", "localEulerAngles." + a}] = {
      [](const Component& c) { return Get<Axis>(T(c).localEulerAngles()); },
      [](Component& c, float v) { T(c).SetLocalEulerAngles(With<Axis>(T(c).localEulerAngles(), v)); }, kEuler + Axis};
}

template <int Axis>
void AddRotationAxis(std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>>& m, const char* axis) {
  m[{"Transform", std::string("m_LocalRotation.") + axis}] = {
      [](const Component& c) { return QuatGet<Axis>(T(c).localRotation()); },
      [](Component& c, float v) {
        Quaternion q = T(c).localRotation();
        (Axis == 0 ? q.x : Axis == 1 ? q.y : Axis == 2 ? q.z : q.w) = v;
        // Stores the single component as given, without normalizing. Apply's route through
        // PendingPose normalizes once all components are in.
        T(c).SetLocalRotation(q);
      },
      kRotation + Axis};
}

std::map<PropertyKey, AnimatedProperties::Accessor, std::less<>>& Properties() {
  // Built on first use, so a Register call made during static initialization finds the table ready
  // whichever source file runs first.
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
          // A blended value counts too: at weight 0.4 an inactive object reaches only 0.4 and
          // stays inactive, and an active one drops only to 0.6 and stays active. SetActive is
          // called on a real change only.
          const bool active = v > 0.5f;
          if (c.gameObject()->activeSelf() != active) c.gameObject()->SetActive(active);
        }};
    return init;
  }();
  return m;
}
}  // namespace

void AnimatedProperties::Register(std::string_view typeName, std::string_view property, Getter getter, Setter setter) {
  // A second registration of the same pair replaces the first, but bindings already made hold a
  // copy of the old accessor. The channel stays -1, so Apply writes the property through its
  // setter.
  Properties()[{std::string(typeName), std::string(property)}] = {getter, setter};
}

bool AnimatedProperties::Resolve(GameObject& target, const CurveBinding& binding, Component*& component,
                                 Accessor& accessor) {
  auto& props = Properties();
  auto it = props.find(PropertyKey(binding.type, binding.propertyName));
  if (it == props.end()) return false;
  if (binding.type == "GameObject" || binding.type == "Transform") {
    // Accessors take a Component, so the object's own properties are reached through its transform
    // as well.
    component = target.transform();
  } else {
    component = nullptr;
    // The type name must match exactly, so a derived component is not found under its base's name;
    // of several matches the first is used.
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
    // "Seat/Cushion" is searched as "Seat" below the root, then "Cushion" below that. Among
    // siblings of the same name the first wins.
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

void AnimationClip::Changed() {
  ++version_;
  // Takes the larger of the set length and the last key times: a set length of 2 with curves
  // ending at 1.5 and 3 gives 3. Negative or non-finite set lengths count as 0, and non-finite key
  // times are passed over. Reading just the last key relies on the curve keeping its keys sorted.
  float len = std::isfinite(length_) ? std::max(0.0f, length_) : 0.0f;
  for (const BoundCurve& c : curves_)
    if (c.curve.length() > 0 && std::isfinite(c.curve[c.curve.length() - 1].time))
      len = std::max(len, c.curve[c.curve.length() - 1].time);
  cachedLength_ = len;
}

void AnimationClip::SetLength(float seconds) {
  // Kept apart from the cached length, so removing curves later falls back to this value.
  length_ = seconds;
  Changed();
}

void AnimationClip::ClearCurves() {
  curves_.clear();
  Changed();
}

void AnimationClip::SetCurve(std::string_view path, std::string_view type, std::string_view property,
                             AnimationCurve curve) {
  CurveBinding b{std::string(path), std::string(type), std::string(property)};
  auto it = std::find_if(curves_.begin(), curves_.end(), [&](const BoundCurve& c) { return c.binding == b; });
  if (curve.length() == 0) {
    // Erasing shifts the later curves down, which breaks the index match with existing bindings;
    // the version raised by Changed tells them apart.
    if (it != curves_.end()) curves_.erase(it);
  } else if (it != curves_.end()) {
    it->curve = std::move(curve);
  } else {
    curves_.push_back({std::move(b), std::move(curve)});
  }
  Changed();
}

void AnimationClip::AddEvent(AnimationEvent e) {
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  Changed();
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  // Uses a throwaway binding, so each call walks the hierarchy again. Values are written at full
  // weight and no events fire.
  ClipBinding binding;
  binding.Bind(*this, root);
  binding.Apply(time, 1.0f);
}

bool AnimationClip::FireEvents(GameObject& target, double from, double to, bool looping, bool includeStart,
                               std::vector<std::string>* unhandled) const {
  // An empty span fires only with includeStart: from = to = 0 then sends an event at 0. A backward
  // span fires nothing and counts as handled.
  if (events_.empty() || !(to > from || (includeStart && to >= from))) return true;
  const double len = length();
  bool allHandled = true;
  auto fire = [&](const AnimationEvent& e) {
    // Send's result of 0 means that no handler took the message.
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
    // Finds the event's occurrence in the loop holding `from`, or the next one if that has passed.
    // With length 2 and a pass from 3.5 to 4.5, an event at 0.25 gives 2.25, moves to 4.25 and
    // fires; one at 1 gives 3, moves to 5 and does not.
    const double base = std::floor(from / len) * len + e.time;
    const double at = base > from || (includeStart && base == from) ? base : base + len;
    if (at <= from + span) fire(e);
  }
  return allHandled;
}

void ClipBinding::Bind(const AnimationClip& c, GameObject& root) {
  // Only a raw pointer is kept, so the clip must outlive any use of this binding.
  clip = &c;
  version = c.version();
  targets.assign(c.curves().size(), {});
  materialProperties.clear();
  for (size_t i = 0; i < targets.size(); ++i) {
    const CurveBinding& b = c.curves()[i].binding;
    GameObject* go = FindAnimatedChild(root, b.path);
    Component* comp = nullptr;
    AnimatedProperties::Accessor acc;
    // A missing object leaves the default, unresolved target; a material curve has already filled
    // its target in. Either way the slot stays, keeping targets and curves on the same index.
    if (!go || ResolveMaterial(*go, b, targets[i], materialProperties)) continue;
    if (AnimatedProperties::Resolve(*go, b, comp, acc)) targets[i] = {comp, acc, -1, -1};
  }
}

namespace {
// The channels of one transform, read once and written once.
struct PendingPose {
  Transform* transform = nullptr;
  float values[kChannels];  // filled by Load
  bool eulerRead = false;
  uint8_t dirty = 0;  // 1 position, 2 scale, 4 rotation, 8 Euler angles

  // Starts from the current pose, so channels without a curve keep their values and blends have
  // something to start from.
  void Load(Transform* t) {
    transform = t;
    const Vector3 p = t->localPosition(), s = t->localScale();
    const Quaternion q = t->localRotation();
    const float init[kEuler] = {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w};
    std::copy(init, init + kEuler, values);
    eulerRead = false;
    dirty = 0;
  }
  float& At(int channel) {
    // Euler angles are read only once a curve asks for them.
    if (channel >= kEuler && !eulerRead) {
      const Vector3 e = transform->localEulerAngles();
      values[kEuler] = e.x, values[kEuler + 1] = e.y, values[kEuler + 2] = e.z;
      eulerRead = true;
    }
    // Marks the group as changed on access, so callers should ask for a channel only when about to
    // write it.
    dirty = static_cast<uint8_t>(dirty | (channel >= kEuler ? 8 : channel >= kRotation ? 4 : channel >= kScale ? 2 : 1));
    return values[channel];
  }
  void Flush() {
    if (!transform || !dirty) return;
    const float* v = values;
    if (dirty & 2) transform->SetLocalScale(Vector3(v[3], v[4], v[5]));
    Quaternion q(v[6], v[7], v[8], v[9]);
    // Euler curves replace the whole rotation, so they win over quaternion curves on the same
    // transform.
    if (dirty & 8) q = Quaternion::Euler(v[10], v[11], v[12]);
    // Halfway between (0, 0, 0, 1) and (0, 0, 1, 0) the components are (0, 0, 0.5, 0.5), which is
    // no unit quaternion until normalized.
    if (dirty & 4) q = Quaternion::Normalize(q);  // blended components
    const Vector3 p(v[0], v[1], v[2]);
    if ((dirty & 1) && (dirty & 12))
      transform->SetLocalPositionAndRotation(p, q);
    else if (dirty & 1)
      transform->SetLocalPosition(p);
    else if (dirty & 12)
      transform->SetLocalRotation(q);
    dirty = 0;
  }
};
}  // namespace

void ClipBinding::Apply(float time, float weight) const {
  if (!clip || weight <= 0) return;
  const auto& curves = clip->curves();
  // Guards the indexing if the curve count changed after Bind; it does not check that the version
  // still matches.
  const size_t n = std::min(curves.size(), targets.size());
  PendingPose pose;
  for (size_t i = 0; i < n; ++i) {
    const Target& t = targets[i];
    if (!t.accessor.set && t.accessor.channel != kMaterial) continue;
    Component* c = t.component.get();
    if (!c) continue;
    const float v = curves[i].curve.Evaluate(time);
    // A NaN result leaves the property as it was.
    if (std::isnan(v)) continue;
    if (t.accessor.channel == kMaterial) {
      WriteMaterial(*static_cast<Renderer*>(c), t, materialProperties[static_cast<size_t>(t.material)], v, weight);
      continue;
    }
    if (t.accessor.channel >= 0) {
      auto* tr = static_cast<Transform*>(c);
      // Neighbouring curves on one transform share a single load and write. A change of transform
      // writes out the previous one first.
      if (tr != pose.transform) {
        pose.Flush();
        pose.Load(tr);
      }
      float& slot = pose.At(t.accessor.channel);
      slot = weight >= 1 ? v : slot + (v - slot) * weight;
      continue;
    }
    pose.Flush();  // a setter may read the pose
    // The setter below may in turn move the transform, but this reload comes before it and picks
    // up only what the flush wrote.
    if (pose.transform) pose.Load(pose.transform);
    // From 10 toward 20 at weight 0.25 the setter receives 12.5.
    t.accessor.set(*c, weight >= 1 ? v : t.accessor.get(*c) + (v - t.accessor.get(*c)) * weight);
  }
  // The last transform has no successor to trigger its write.
  pose.Flush();
}

}  // namespace Engine
