#pragma once
// An animation clip: curves bound by (path, component type, property), events, length, frame
// rate and wrap mode. Clips are shared between controllers and animators (std::shared_ptr).
//
// Bindings. `path` is the object's path below the animated root ("" is the root, "Seat/Cushion"
// a grandchild). Built in:
//   type "Transform": "m_LocalPosition.x|y|z", "m_LocalScale.x|y|z", "m_LocalRotation.x|y|z|w",
//                     "localEulerAngles.x|y|z" (degrees);
//   type "GameObject": "m_IsActive" (active while the value is above 0.5);
//   a renderer type ("MeshRenderer", "SpriteRenderer", ...): "material.<name>" (a float) and
//   "material.<name>.r|g|b|a" (a colour channel), written to the renderer's property block over
//   its shared material's values.
// Other component types register their float properties (fields of game components) with
// AnimatedProperties::Register.
//
// Events fire as the clip's time passes them (a time t0 → t1 pass fires events in (t0, t1], and an
// event at 0 when playing starts), once per loop; each goes to every enabled behaviour of the
// animated object that registered a handler of its function name (MessageHandlers).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/MessageHandlers.h"

namespace Engine {

class Component;
class GameObject;

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  MessageArgument argument;
};

struct CurveBinding {
  std::string path;
  std::string type;
  std::string propertyName;
  bool operator==(const CurveBinding&) const = default;
};

struct BoundCurve {
  CurveBinding binding;
  AnimationCurve curve;
};

// Where a bound curve writes: a setter on a component found by type name.
class AnimatedProperties {
 public:
  using Getter = float (*)(const Component&);
  using Setter = void (*)(Component&, float);
  struct Accessor {
    Getter get = nullptr;
    Setter set = nullptr;
    int channel = -1;  // built-in transform channels are written together, once per clip
  };
  // `typeName` is the component's short type name (TypeInfo::name).
  static void Register(std::string_view typeName, std::string_view property, Getter getter, Setter setter);
  // The component of `target` with that type name and its accessor; false when either is missing.
  static bool Resolve(GameObject& target, const CurveBinding& binding, Component*& component, Accessor& accessor);
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string clipName = "") : name(std::move(clipName)) {}

  std::string name;
  float frameRate = 60;
  WrapMode wrapMode = WrapMode::Default;
  bool legacy = false;
  // Controller states loop when set (a clip's loop setting).
  bool loopTime = false;

  // The last key time over all curves, or the length set (whichever is larger).
  float length() const { return cachedLength_; }
  void SetLength(float seconds);

  // Sets the curve of a binding; a curve without keys removes it.
  void SetCurve(std::string_view path, std::string_view type, std::string_view property, AnimationCurve curve);
  void ClearCurves();
  const std::vector<BoundCurve>& curves() const { return curves_; }

  // Events stay sorted by time (equal times in the order added).
  void AddEvent(AnimationEvent e);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Poses `root`'s hierarchy as the clip stands at `time`. Curves on missing paths are skipped.
  void SampleAnimation(GameObject& root, float time) const;

  // Grows with every change of the curves or events, so animators know when to bind again.
  uint64_t version() const { return version_; }

  // Sends the events whose times lie in (from, to] of the clip's own time (clip seconds, not
  // wrapped) to `target`; `includeStart` adds an event exactly at `from`. Looping clips fire once
  // per loop passed; at most one loop's events per call. Returns false for an event nobody
  // handled (its name in `unhandled`).
  bool FireEvents(GameObject& target, double from, double to, bool looping, bool includeStart,
                  std::vector<std::string>* unhandled) const;

 private:
  std::vector<BoundCurve> curves_;
  std::vector<AnimationEvent> events_;
  void Changed();
  float length_ = 0;
  float cachedLength_ = 0;
  uint64_t version_ = 0;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// Curve targets of one clip resolved on one root, kept by animators between frames.
struct ClipBinding {
  // Small, so a pass over the targets reads few cache lines; material names are kept aside.
  struct Target {
    Ref<Component> component;
    AnimatedProperties::Accessor accessor;
    int materialChannel = -1;  // −1 a float, 0–3 r, g, b, a
    int material = -1;         // index in `materialProperties` for material channels
  };
  const AnimationClip* clip = nullptr;
  uint64_t version = ~uint64_t{0};
  std::vector<Target> targets;  // one per curve, no accessor when unresolved
  std::vector<std::string> materialProperties;
  void Bind(const AnimationClip& c, GameObject& root);
  // Evaluates every curve at `time` and writes it, blended: value = old + (new − old) × weight.
  void Apply(float time, float weight) const;
};

// The object at `path` below `root` ("" is root itself); nullptr when missing.
GameObject* FindAnimatedChild(GameObject& root, std::string_view path);

}  // namespace Engine
