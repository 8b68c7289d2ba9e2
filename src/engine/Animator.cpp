/*
 * Plays an animation controller on a game object: a state machine per layer picks what plays, and
 * the resulting clips are blended into the object's pose. Compile turns the controller's names
 * into indices shared between animators, and Build adds one animator's own runtime of parameters,
 * state positions and bound clips. Play and the cross-fades only leave a request on a layer;
 * Update carries it out by stepping all layers and then calling Sample, which writes poses and
 * fires clip events. Behaviours and event handlers can replace or destroy the runtime in the
 * middle of a pass, so the code compares the builds_ counter after calling them.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/EnabledList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
// What every animator running one controller shares: states, transitions and parameters
// resolved to indices, with copies of what the states play. Immutable once built and owning all
// it refers to, so editing the controller (adding states, layers or parameters) never leaves an
// animator pointing into it; a controller keeps the last one built from it.
struct CompiledController {
  // `parameter` indexes both the compiled parameter list and the runtime's values, which Build
  // fills in the same order.
  struct Condition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
    bool trigger;  // spent when its transition is taken
    bool operator==(const Condition&) const = default;
  };
  struct Transition {
    int destination;  // state index
    std::vector<Condition> conditions;
    // The source's settings, kept here so a pass reads only this form.
    bool hasExitTime, hasFixedDuration, canTransitionToSelf;
    // exitTime and offset are normalised times of the source and the destination state. duration
    // is in seconds with hasFixedDuration, otherwise a share of the source state's length.
    float exitTime, duration, offset;
    bool operator==(const Transition&) const = default;
  };
  struct State {
    std::string fullPath;
    AnimationClipPtr clip;
    bool tree = false;  // plays `blendTree`, not `clip`
    BlendTree blendTree;
    float speed = 1, cycleOffset = 0;
    std::vector<std::string> behaviours;
    int fullHash = 0, shortHash = 0, tagHash = 0;
    // -1 stands for no such parameter: the speed is then multiplied by 1, and a blend coordinate
    // reads as 0.
    int speedParameter = -1, blendParameter = -1, blendParameterY = -1;
    std::vector<Transition> transitions;
    bool operator==(const State&) const = default;
  };
  struct Layer {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> anyState;
    int defaultState = -1;
    float weight = 0;
    bool operator==(const Layer&) const = default;
  };
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<int> parameterHashes;  // parallel to parameters
  std::vector<Layer> layers;
  // Compile uses this to decide whether a fresh result may be dropped for the stored one, so a
  // field added to any of these structs must take part in the comparison.
  bool operator==(const CompiledController&) const = default;
};

// One animator's side of a compiled layer: what it plays now and its states' bound clips. The
// states and clip slots of all an animator's layers lie in two lists of its runtime, so a pass
// walks few, dense blocks.
struct AnimatorLayer {
  using Transition = CompiledController::Transition;
  using Condition = CompiledController::Condition;
  // A clip a state plays (a blend tree's child, nullptr skipped), its binding and this pass's weight.
  struct Slot {
    // The clip after the controller's Resolve, so it can differ from the one in the compiled state
    // when an override is in use.
    AnimationClipPtr clip;
    ClipBinding binding;
    float weight = 1;
  };
  struct State {
    // Points into the compiled controller, which the runtime's `compiled` pointer keeps alive.
    const CompiledController::State* def = nullptr;
    float speed = 1, cycleOffset = 0;  // def's, kept here for the pass
    int speedParameter = -1;
    bool tree = false;       // plays a blend tree
    bool loops = false;      // of the first clip, kept when the clips are bound
    bool hasEvents = false;
    float length = 1;        // seconds of one loop at the current weights
    // The slot list must not grow after Build has handed out these spans, or they would point at
    // freed memory. The same holds for the layers' spans of states.
    std::span<Slot> slots;   // in the runtime's slot list
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  enum class Pending { None, Play, CrossFade };

  const CompiledController::Layer* def = nullptr;
  std::span<State> states;  // in the runtime's state list
  float weight = 0;

  // -1 until a state is entered, which the next step does. While `next` is 0 or more a transition
  // runs, and both states advance.
  int current = -1;
  // The whole part counts finished loops and the fraction is the place within one: 2.25 is a
  // quarter into the third loop. The span from currentPrev to currentTime is what this pass
  // covered, and exit times and events are tested against it.
  double currentTime = 0, currentPrev = 0;  // normalised
  bool currentFresh = false;                // started this pass: an event at its start fires
  int next = -1;
  double nextTime = 0, nextPrev = 0;
  bool nextFresh = false;
  double elapsed = 0, duration = 0;  // seconds of the transition

  // A request waiting for the layer's next step. There is one place for it, so a later request
  // before that step replaces the earlier one.
  Pending pending = Pending::None;
  int pendingState = -1;
  // A negative time means that none was given: Play then starts at the state's cycle offset, a
  // cross-fade at 0.
  float pendingTime = -1, pendingDuration = 0;
  bool pendingFixed = true;
};

struct AnimatorRuntime {
  struct Parameter {
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  std::shared_ptr<const CompiledController> compiled;
  // Kept for comparison: EnsureBuilt builds anew when the current controller is a different
  // object.
  const AnimatorController* controller = nullptr;
  const AnimatorOverrideController* override = nullptr;
  uint64_t overrideVersion = 0;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorLayer::State> states;  // every layer's, layer by layer
  std::vector<AnimatorLayer::Slot> slots;    // every state's, state by state
  // Live values, parallel to the compiled parameters. A trigger keeps its state in `b`, like a
  // bool.
  std::vector<Parameter> parameters;
  bool hasBehaviours = false;  // any state behaviour: their calls may destroy the animator
  std::vector<std::string> unhandled;  // event names logged already
  std::vector<std::string> scratch;
};
}  // namespace detail

using Layer = detail::AnimatorLayer;

namespace {
float ComputeLength(Layer::State& s);
}  // namespace

Animator::Animator() { SetFrameEvents(0); }
// The copy shares the controller but gets no runtime, so parameter values and playing states are
// not carried over. It builds its own at its first Update, Play or cross-fade.
Animator::Animator(const Animator& other)
    : Behaviour(other), speed(other.speed), updateMode(other.updateMode), controller_(other.controller_),
      controllerAsset_(other.controllerAsset_) {
  SetFrameEvents(0);
}
Animator::~Animator() { EnabledList<Animator>::Remove(this); }

const std::vector<Animator*>& Animator::All() { return EnabledList<Animator>::Get(); }

// Enabling starts the layers over from their default states and drops waiting requests, without
// calling OnStateExit. Parameter values, layer weights and clip bindings stay as they were.
void Animator::OnEnable() {
  EnabledList<Animator>::Add(this);
  if (runtime_)
    for (Layer& l : runtime_->layers) l.current = -1, l.next = -1, l.pending = Layer::Pending::None;
}
void Animator::OnDisable() { EnabledList<Animator>::Remove(this); }

// Dropping the runtime discards parameter values and playing states, and raising builds_ tells a
// pass that is under way to stop. Without a game object the build waits for EnsureBuilt.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  runtime_.reset();
  ++builds_;
  if (gameObject()) Build();
}

namespace {
// 0 for a plain controller, so the version test in EnsureBuilt finds no change there.
uint64_t OverrideVersion(const AnimatorOverrideController* o) { return o ? o->version() : 0; }

// A missing or empty clip counts as 1 second, which keeps the division by the state's length in
// StepLayer away from zero.
float ClipLength(const AnimationClipPtr& clip) {
  const float len = clip ? clip->length() : 0;
  return len > 0 ? len : 1;
}
}  // namespace

// Resolves the names of one controller. States are compiled before transitions, and a transition
// that can't be resolved is logged and left out while the rest of the layer still works. The log
// lines read the game object's name, so the caller must have checked that there is one.
std::shared_ptr<const detail::CompiledController> Animator::Compile(const AnimatorController& ctrl) const {
  auto out = std::make_shared<detail::CompiledController>();
  out->parameters = ctrl.parameters;
  for (const AnimatorControllerParameter& p : ctrl.parameters) out->parameterHashes.push_back(p.nameHash());
  // Looks up by hash and takes the first match, as ParameterIndex does, so both agree on the
  // parameter when two hashes are equal.
  auto paramIndex = [&](const std::string& name) {
    const int h = Engine::StringToHash(name);
    for (size_t i = 0; i < out->parameterHashes.size(); ++i)
      if (out->parameterHashes[i] == h) return static_cast<int>(i);
    return -1;
  };
  for (size_t li = 0; li < ctrl.layers.size(); ++li) {
    const AnimatorControllerLayer& src = ctrl.layers[li];
    detail::CompiledController::Layer& layer = out->layers.emplace_back();
    layer.name = src.name;
    // The first layer has full weight whatever its default says; SetLayerWeight leaves it alone
    // too.
    layer.weight = li == 0 ? 1.0f : src.defaultWeight;
    const auto flat = detail::FlattenLayer(src);
    layer.defaultState = detail::DefaultState(flat, src);
    // Returning before the push_back drops the whole transition. Leaving out just the unknown
    // condition would let the transition fire more easily than it was set up to.
    auto compile = [&](const AnimatorStateTransition& t, const std::string& where, std::vector<Layer::Transition>& list) {
      // An exit transition leads back to the layer's default state.
      const int dest = t.isExit ? layer.defaultState : detail::FindState(flat, src.name, t.destinationState);
      if (dest < 0) {
        Debug::LogError("Animator on '" + gameObject()->name() + "': " + where + ": transition to missing state '" +
                        t.destinationState + "' skipped", this);
        return;
      }
      // ConditionsHold is true for an empty list, so without this line such a transition would
      // fire at the first chance.
      if (t.conditions.empty() && !t.hasExitTime) return;  // never taken
      // The values are matched to Transition's fields by position, so their order here must follow
      // the declaration.
      Layer::Transition ct{dest, {}, t.hasExitTime, t.hasFixedDuration, t.canTransitionToSelf,
                           t.exitTime, t.duration, t.offset};
      for (const AnimatorCondition& c : t.conditions) {
        const int p = paramIndex(c.parameter);
        if (p < 0) {
          Debug::LogError("Animator on '" + gameObject()->name() + "': " + where + ": condition on missing parameter '" +
                          c.parameter + "' skips its transition", this);
          return;
        }
        const bool trigger = ctrl.parameters[static_cast<size_t>(p)].type == AnimatorControllerParameterType::Trigger;
        ct.conditions.push_back({c.mode, p, c.threshold, trigger});
      }
      list.push_back(std::move(ct));
    };
    for (const detail::FlatState& fs : flat) {
      detail::CompiledController::State& s = layer.states.emplace_back();
      s.fullPath = fs.fullPath;
      s.clip = fs.state->clip;
      s.tree = fs.state->blendTree != nullptr;
      if (s.tree) s.blendTree = *fs.state->blendTree;
      s.speed = fs.state->speed;
      s.cycleOffset = fs.state->cycleOffset;
      s.behaviours = fs.state->behaviours;
      s.fullHash = Engine::StringToHash(fs.fullPath);
      s.shortHash = Engine::StringToHash(fs.state->name);
      s.tagHash = Engine::StringToHash(fs.state->tag);
      if (!fs.state->speedParameter.empty()) s.speedParameter = paramIndex(fs.state->speedParameter);
      if (fs.state->blendTree) {
        s.blendParameter = paramIndex(fs.state->blendTree->blendParameter);
        s.blendParameterY = paramIndex(fs.state->blendTree->blendParameterY);
      }
    }
    // States were added in the order of `flat`, so one index serves both lists, and a transition's
    // destination can be used directly as an index into the layer's states.
    for (size_t si = 0; si < flat.size(); ++si)
      for (const AnimatorStateTransition& t : flat[si].state->transitions)
        compile(t, flat[si].fullPath, layer.states[si].transitions);
    for (const AnimatorStateTransition& t : src.stateMachine.anyStateTransitions)
      compile(t, src.name + " (any state)", layer.anyState);
  }
  // Animators of one controller share its compiled form; building again (the controller may
  // have been edited) replaces it only when it differs.
  if (ctrl.compiled_ && *ctrl.compiled_ == *out) return ctrl.compiled_;
  // Animators built earlier keep the previous form through their own shared pointer until they
  // build again.
  ctrl.compiled_ = out;
  return out;
}

// Compiles, sizes the lists, hands out their parts to layers and states, and binds the clips last.
// builds_ goes up before the early return, so losing the controller is noticed by a running pass
// as well.
void Animator::Build() {
  runtime_.reset();
  ++builds_;
  const AnimatorController* ctrl = controller_ ? controller_->controller() : nullptr;
  if (!ctrl || !gameObject()) return;
  auto rt = std::make_unique<detail::AnimatorRuntime>();
  rt->controller = ctrl;
  rt->override = dynamic_cast<const AnimatorOverrideController*>(controller_.get());
  rt->overrideVersion = OverrideVersion(rt->override);
  rt->compiled = Compile(*ctrl);
  // Values start from the controller's defaults, so a rebuild loses what was set through the
  // setters.
  for (const AnimatorControllerParameter& p : ctrl->parameters)
    rt->parameters.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  // Counted beforehand so that both lists are sized once and the spans into them stay valid. Three
  // clip states and a blend tree of four children need 4 states and 3 + 4 = 7 slots.
  size_t stateCount = 0, slotCount = 0;
  for (const detail::CompiledController::Layer& l : rt->compiled->layers) {
    stateCount += l.states.size();
    for (const detail::CompiledController::State& cs : l.states) slotCount += cs.tree ? cs.blendTree.children.size() : 1;
  }
  rt->states.resize(stateCount);
  rt->slots.resize(slotCount);
  rt->layers.resize(rt->compiled->layers.size());
  size_t nextState = 0, nextSlot = 0;
  for (size_t li = 0; li < rt->layers.size(); ++li) {
    Layer& layer = rt->layers[li];
    layer.def = &rt->compiled->layers[li];
    layer.weight = layer.def->weight;
    layer.states = std::span(rt->states).subspan(nextState, layer.def->states.size());
    nextState += layer.states.size();
    for (size_t si = 0; si < layer.states.size(); ++si) {
      Layer::State& s = layer.states[si];
      s.def = &layer.def->states[si];
      s.speed = s.def->speed;
      s.cycleOffset = s.def->cycleOffset;
      s.speedParameter = s.def->speedParameter;
      s.tree = s.def->tree;
      const size_t slots = s.tree ? s.def->blendTree.children.size() : 1;
      s.slots = std::span(rt->slots).subspan(nextSlot, slots);
      nextSlot += slots;
      // Behaviour objects are made per animator rather than shared through the compiled form. An
      // unknown type is logged and the state plays without it.
      for (const std::string& type : s.def->behaviours) {
        auto b = StateMachineBehaviour::Create(type);
        if (b)
          s.behaviours.push_back(std::move(b)), rt->hasBehaviours = true;
        else
          Debug::LogError("Animator on '" + gameObject()->name() + "': unknown state behaviour type '" + type +
                          "' on " + s.def->fullPath, this);
      }
    }
  }
  // Installed before Rebind, which works on runtime_.
  runtime_ = std::move(rt);
  Rebind();
}

// Resolves and binds the clips anew and sends the layers back to their start, keeping parameter
// values and layer weights. EnsureBuilt's own rebinding differs in that it leaves the playing
// states where they are.
void Animator::Rebind() {
  if (!runtime_) return;
  GameObject* go = gameObject();
  for (Layer& layer : runtime_->layers) {
    for (Layer::State& s : layer.states) {
      for (size_t i = 0; i < s.slots.size(); ++i) {
        Layer::Slot& slot = s.slots[i];
        slot.clip = controller_->Resolve(s.tree ? s.def->blendTree.children[i].clip : s.def->clip);
        slot.binding = {};
        // A tree's children stay at 0 until the state is entered and its parameters are read;
        // until then ComputeLength gives the tree a length of 1.
        slot.weight = s.tree ? 0.0f : 1.0f;
        if (slot.clip && go) slot.binding.Bind(*slot.clip, *go);
      }
      s.length = ComputeLength(s);
    }
    layer.current = -1;
    layer.next = -1;
    layer.pending = Layer::Pending::None;
  }
}

// ---- parameters ----

int Animator::ParameterIndex(int hash, AnimatorControllerParameterType type, std::string_view nameForLog) const {
  // The search ends at the first equal hash even if its type is wrong, so reading a float as a
  // bool logs a warning and yields -1. The same happens before the runtime is built, as this does
  // not call EnsureBuilt.
  if (runtime_)
    for (size_t i = 0; i < runtime_->parameters.size(); ++i)
      if (runtime_->compiled->parameterHashes[i] == hash) {
        if (runtime_->parameters[i].type == type) return static_cast<int>(i);
        break;
      }
  const std::string name = nameForLog.empty() ? "hash " + std::to_string(hash) : std::string(nameForLog);
  Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name() : std::string()) + "': parameter '" + name +
                        "' does not exist or has another type.",
                    this);
  return -1;
}

// Makes two overloads of a setter, by name and by hash. For an unknown parameter or a wrong type
// the value is dropped after the warning.
#define KVRT_PARAM_SETTER(Fn, Type, Field, ValueType)                                              \
  void Animator::Fn(std::string_view name, ValueType v) {                                          \
    const int i = ParameterIndex(Engine::StringToHash(name), AnimatorControllerParameterType::Type, name); \
    if (i >= 0) runtime_->parameters[static_cast<size_t>(i)].Field = v;                          \
  }                                                                                                \
  void Animator::Fn(int id, ValueType v) {                                                         \
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Type, {});                  \
    if (i >= 0) runtime_->parameters[static_cast<size_t>(i)].Field = v;                          \
  }
// Getters give 0 or false when the parameter is missing or of another type, besides the warning.
#define KVRT_PARAM_GETTER(Fn, Type, Field, ValueType)                                              \
  ValueType Animator::Fn(std::string_view name) const {                                            \
    const int i = ParameterIndex(Engine::StringToHash(name), AnimatorControllerParameterType::Type, name); \
    return i >= 0 ? runtime_->parameters[static_cast<size_t>(i)].Field : ValueType{};            \
  }                                                                                                \
  ValueType Animator::Fn(int id) const {                                                           \
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Type, {});                  \
    return i >= 0 ? runtime_->parameters[static_cast<size_t>(i)].Field : ValueType{};            \
  }
KVRT_PARAM_SETTER(SetFloat, Float, f, float)
KVRT_PARAM_GETTER(GetFloat, Float, f, float)
KVRT_PARAM_SETTER(SetInteger, Int, i, int)
KVRT_PARAM_GETTER(GetInteger, Int, i, int)
KVRT_PARAM_SETTER(SetBool, Bool, b, bool)
KVRT_PARAM_GETTER(GetBool, Bool, b, bool)
#undef KVRT_PARAM_SETTER
#undef KVRT_PARAM_GETTER

void Animator::SetTrigger(std::string_view name) {
  // The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
  // SetBool can't set it, as the types differ.
  const int i = ParameterIndex(Engine::StringToHash(name), AnimatorControllerParameterType::Trigger, name);
  if (i >= 0) runtime_->parameters[static_cast<size_t>(i)].b = true;
}
void Animator::SetTrigger(int id) {
  const int i = ParameterIndex(id, AnimatorControllerParameterType::Trigger, {});
  if (i >= 0) runtime_->parameters[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  const int i = ParameterIndex(Engine::StringToHash(name), AnimatorControllerParameterType::Trigger, name);
  if (i >= 0) runtime_->parameters[static_cast<size_t>(i)].b = false;
}
void Animator::ResetTrigger(int id) {
  const int i = ParameterIndex(id, AnimatorControllerParameterType::Trigger, {});
  if (i >= 0) runtime_->parameters[static_cast<size_t>(i)].b = false;
}
bool Animator::GetTriggerSet(std::string_view name) const {
  const int i = ParameterIndex(Engine::StringToHash(name), AnimatorControllerParameterType::Trigger, name);
  return i >= 0 && runtime_->parameters[static_cast<size_t>(i)].b;
}

// These are the compiled copies, so edits to the controller show after the next build. The static
// empty list gives the reference something to refer to when there is no runtime.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  static const std::vector<AnimatorControllerParameter> none;
  return runtime_ ? runtime_->compiled->parameters : none;
}

// ---- layers and states ----

int Animator::layerCount() const { return runtime_ ? static_cast<int>(runtime_->layers.size()) : 0; }

namespace {
// Gives nullptr without a runtime and for a negative or too large index, which lets the queries
// below answer with a default instead of failing.
template <class Rt>
auto* LayerAt(Rt& rt, int layer) {
  return rt && layer >= 0 && static_cast<size_t>(layer) < rt->layers.size() ? &rt->layers[static_cast<size_t>(layer)]
                                                                              : nullptr;
}
}  // namespace

std::string Animator::GetLayerName(int layer) const {
  const Layer* l = LayerAt(runtime_, layer);
  return l ? l->def->name : std::string();
}
int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (runtime_->layers[static_cast<size_t>(i)].def->name == name) return i;
  return -1;
}
float Animator::GetLayerWeight(int layer) const {
  const Layer* l = LayerAt(runtime_, layer);
  return l ? l->weight : 0.0f;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (Layer* l = LayerAt(runtime_, layer); l && layer > 0 && std::isfinite(weight)) l->weight = std::clamp(weight, 0.0f, 1.0f);
}

namespace {
using LayerState = Layer::State;
using Params = std::vector<detail::AnimatorRuntime::Parameter>;

bool Loops(const LayerState& s) { return s.loops; }

// Blend weights of the clips for this pass (a clip: 1; a tree: by its parameters).
void UpdateTreeWeights(LayerState& s, const Params& params) {
  if (!s.tree || s.slots.empty()) return;  // a clip state keeps its weight 1
  const BlendTree* tree = &s.def->blendTree;
  for (Layer::Slot& slot : s.slots) slot.weight = 0;
  const auto& ch = tree->children;
  const float x = s.def->blendParameter >= 0 ? params[static_cast<size_t>(s.def->blendParameter)].f : 0.0f;
  if (tree->type == BlendTreeType::Simple1D) {
    // Children in threshold order are not required: find the nearest below and above.
    int lo = -1, hi = -1;
    // With thresholds 0, 2 and 6 and x = 3, lo is the child at 2 and hi the one at 6. An exact hit
    // makes both the same child, and of equal thresholds the first is kept.
    for (size_t i = 0; i < ch.size(); ++i) {
      const float t = ch[i].threshold;
      if (t <= x && (lo < 0 || t > ch[static_cast<size_t>(lo)].threshold)) lo = static_cast<int>(i);
      if (t >= x && (hi < 0 || t < ch[static_cast<size_t>(hi)].threshold)) hi = static_cast<int>(i);
    }
    // Beyond either end the nearest child plays alone. Both stay -1 when x is NaN, and then all
    // weights remain 0.
    if (lo < 0) lo = hi;
    if (hi < 0) hi = lo;
    if (lo < 0) return;
    const float t0 = ch[static_cast<size_t>(lo)].threshold, t1 = ch[static_cast<size_t>(hi)].threshold;
    // For thresholds 2 and 6 and x = 3 this is (3 - 2) / (6 - 2) = 0.25, so the lower child gets
    // 0.75 and the upper 0.25.
    const float u = t1 > t0 ? (x - t0) / (t1 - t0) : 0.0f;
    s.slots[static_cast<size_t>(lo)].weight += 1 - u;
    // Added rather than assigned: when lo and hi are the same child, u is 0 and an assignment
    // would wipe out the 1 just stored.
    s.slots[static_cast<size_t>(hi)].weight += u;
    return;
  }
  const float y = s.def->blendParameterY >= 0 ? params[static_cast<size_t>(s.def->blendParameterY)].f : 0.0f;
  // Two-dimensional trees weight children by the inverse square of their distance. Distances of 1
  // and 2 give 1 and 0.25, which divided by their sum of 1.25 become 0.8 and 0.2.
  float sum = 0;
  for (size_t i = 0; i < ch.size(); ++i) {
    const float dx = ch[i].position.x - x, dy = ch[i].position.y - y;
    const float d2 = dx * dx + dy * dy;
    // A point practically on a child plays that child alone, which avoids dividing by almost zero.
    // Weights set earlier in the loop have to be cleared first.
    if (d2 < 1e-12f) {
      for (Layer::Slot& slot : s.slots) slot.weight = 0;
      s.slots[i].weight = 1;
      return;
    }
    s.slots[i].weight = 1 / d2;
    sum += s.slots[i].weight;
  }
  if (sum > 0)
    for (Layer::Slot& slot : s.slots) slot.weight /= sum;
}

float StateLength(const LayerState& s) { return s.length; }

void UpdateWeights(LayerState& s, const Params& params) {
  if (s.tree) {
    UpdateTreeWeights(s, params);
    s.length = ComputeLength(s);
  }  // a clip state's length is kept when its clip is bound
}

// Seconds of one loop at the current weights: the clip's, or the weighted mean of the children's.
float ComputeLength(Layer::State& s) {
  // The first clip present decides for the whole state, so a tree with mixed clips loops or stops
  // as one.
  s.loops = false;
  for (const Layer::Slot& slot : s.slots)
    if (slot.clip) {
      s.loops = slot.clip->loopTime;
      break;
    }
  // Lets Sample skip the event sweep when no playing state has a clip with events.
  s.hasEvents = false;
  for (const Layer::Slot& slot : s.slots) s.hasEvents = s.hasEvents || (slot.clip && !slot.clip->events().empty());
  if (!s.tree) return ClipLength(s.slots.empty() ? nullptr : s.slots[0].clip);
  float len = 0, sum = 0;
  const auto& ch = s.def->blendTree.children;
  // Children of 1 and 3 seconds weighted 0.75 and 0.25 make a loop of 1.5 seconds. If the second
  // has a timeScale of 2 it counts as 1.5 seconds, and the loop becomes 1.125. A scale of zero or
  // less counts as 1.
  for (size_t i = 0; i < s.slots.size(); ++i) {
    const float scale = ch[i].timeScale > 0 ? ch[i].timeScale : 1;
    len += s.slots[i].weight * ClipLength(s.slots[i].clip) / scale;
    sum += s.slots[i].weight;
  }
  return sum > 0 && len > 0 ? len / sum : 1.0f;
}

float SpeedMultiplier(const LayerState& s, const Params& params) {
  // A parameter at 0 holds the state still, and a negative one reverses its direction.
  return s.speedParameter >= 0 ? params[static_cast<size_t>(s.speedParameter)].f : 1.0f;
}

AnimatorStateInfo Info(const LayerState& s, double normalized, const Params& params) {
  AnimatorStateInfo info;
  info.fullPathHash = s.def->fullHash;
  info.shortNameHash = s.def->shortHash;
  info.tagHash = s.def->tagHash;
  info.length = StateLength(s);
  info.normalizedTime = normalized;
  info.speed = s.speed;
  info.speedMultiplier = SpeedMultiplier(s, params);
  info.loop = Loops(s);
  return info;
}

// All conditions must hold. Triggers are only read here; StepLayer spends them once the transition
// is really taken, so one that fails on another condition does not use them up.
bool ConditionsHold(const Layer::Transition& t, const Params& params) {
  for (const Layer::Condition& c : t.conditions) {
    const auto& p = params[static_cast<size_t>(c.parameter)];
    const float v = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Exit time e below 1 holds each loop as the time passes e + k; from 1 on, once the time is past e.
bool ExitTimeReached(double prev, double now, float exitTime) {
  if (exitTime >= 1) return now >= exitTime;
  // k is the latest loop whose exit time has been reached. For exit time 0.75 and a pass from 1.6
  // to 1.8, k is 1 and 1.75 lies in the pass, so it counts; in the next pass, from 1.8 to 1.95,
  // the same 1.75 lies behind. The tolerance lets an exit time of 0 count in a pass that starts at
  // 0.
  const double k = std::floor(now - exitTime);
  return k >= 0 && exitTime + k > prev - kTimeEpsilon && now > prev;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(runtime_, layer);
  if (!l || l->current < 0) return {};
  return Info(l->states[static_cast<size_t>(l->current)], l->currentTime, runtime_->parameters);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(runtime_, layer);
  if (!l || l->next < 0) return {};
  return Info(l->states[static_cast<size_t>(l->next)], l->nextTime, runtime_->parameters);
}
AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  const Layer* l = LayerAt(runtime_, layer);
  if (!l || l->next < 0) return {};
  // A transition without duration reports itself as complete.
  return {l->duration > 0 ? std::min(1.0, l->elapsed / l->duration) : 1.0, static_cast<float>(l->duration)};
}
bool Animator::IsInTransition(int layer) const {
  const Layer* l = LayerAt(runtime_, layer);
  return l && l->next >= 0;
}
std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<AnimatorClipInfo> out;
  const Layer* l = LayerAt(runtime_, layer);
  if (!l || l->current < 0) return out;
  const LayerState& s = l->states[static_cast<size_t>(l->current)];
  // A state with a single slot reports its clip at weight 1; with several, children of weight 0
  // are left out.
  for (const Layer::Slot& slot : s.slots)
    if (slot.clip && (slot.weight > 0 || s.slots.size() == 1)) out.push_back({slot.clip, s.slots.size() == 1 ? 1 : slot.weight});
  return out;
}
int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
  return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size());
}
bool Animator::HasState(int layer, int stateHash) const {
  const Layer* l = LayerAt(runtime_, layer);
  if (!l) return false;
  return std::any_of(l->states.begin(), l->states.end(),
                     [&](const LayerState& s) { return s.def->fullHash == stateHash || s.def->shortHash == stateHash; });
}

// ---- play and cross-fade ----

namespace {
// Full paths are tried over all states first, so a state's short name can't take precedence over
// another's full path.
int FindByHash(const Layer& l, int hash) {
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].def->fullHash == hash) return static_cast<int>(i);
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].def->shortHash == hash) return static_cast<int>(i);
  return -1;
}

// Marks the request on a layer and leaves the change to StepLayer. A negative `layer` searches
// from the first layer on and stops at the first one that has the state. An unknown state is
// logged and changes nothing.
void Request(detail::AnimatorRuntime* rt, const Animator& a, int hash, std::string_view nameForLog, int layer,
             Layer::Pending kind, float time, float duration, bool fixed) {
  if (!rt) return;
  for (size_t li = 0; li < rt->layers.size(); ++li) {
    if (layer >= 0 && static_cast<size_t>(layer) != li) continue;
    Layer& l = rt->layers[li];
    const int s = FindByHash(l, hash);
    if (s < 0) continue;
    l.pending = kind;
    l.pendingState = s;
    l.pendingTime = time;
    l.pendingDuration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    l.pendingFixed = fixed;
    return;
  }
  Debug::LogWarning("Animator on '" + (a.gameObject() ? a.gameObject()->name() : std::string()) + "': state '" +
                        (nameForLog.empty() ? std::to_string(hash) : std::string(nameForLog)) + "' could not be found",
                    &a);
}
}  // namespace

// Building first lets a call made before the first Update find its state.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureBuilt();
  Request(runtime_.get(), *this, Engine::StringToHash(stateName), stateName, layer, Layer::Pending::Play,
          normalizedTime, 0, true);
}
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  EnsureBuilt();
  Request(runtime_.get(), *this, stateHash, {}, layer, Layer::Pending::Play, normalizedTime, 0, true);
}
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTime) {
  EnsureBuilt();
  Request(runtime_.get(), *this, Engine::StringToHash(stateName), stateName, layer, Layer::Pending::CrossFade,
          normalizedTime, normalizedDuration, false);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTime) {
  EnsureBuilt();
  Request(runtime_.get(), *this, Engine::StringToHash(stateName), stateName, layer, Layer::Pending::CrossFade,
          normalizedTime, seconds, true);
}

// ---- stepping ----

void Animator::EnsureBuilt() {
  // Tells two changes apart: another controller object rebuilds everything, while a new override
  // version swaps clips in place. Edits inside the same controller object are not noticed here.
  if (!controller_ || !gameObject()) return;
  const AnimatorController* ctrl = controller_->controller();
  if (!runtime_ || runtime_->controller != ctrl) {
    Build();
  } else if (runtime_->overrideVersion != OverrideVersion(runtime_->override)) {
    runtime_->overrideVersion = OverrideVersion(runtime_->override);
    // Clips changed: bind the new ones, keep the states where they are.
    GameObject* go = gameObject();
    for (Layer& layer : runtime_->layers)
      for (LayerState& s : layer.states) {
        for (size_t i = 0; i < s.slots.size(); ++i) {
          Layer::Slot& slot = s.slots[i];
          slot.clip = controller_->Resolve(s.tree ? s.def->blendTree.children[i].clip : s.def->clip);
          if (slot.clip) slot.binding.Bind(*slot.clip, *go);
        }
        // The normalised time stays while the length changes: a state 1 second into a 2-second
        // clip goes on at 2 seconds of a 4-second replacement.
        s.length = ComputeLength(s);
      }
  }
}

namespace {
template <class Fn>
void ForBehaviours(Animator& a, LayerState& s, Fn&& fn) {
  for (auto& b : s.behaviours) {
    try {
      fn(*b);
    } catch (...) {
      Debug::LogException(std::current_exception(), &a);
    }
  }
}
}  // namespace

void Animator::Update(float deltaTime) {
  EnsureBuilt();
  if (!runtime_ || !std::isfinite(deltaTime)) return;
  // A speed that is not finite counts as 0. The layers still step then, so requests and conditions
  // are handled while the state times stand still.
  const float dt = deltaTime * (std::isfinite(speed) ? speed : 0.0f);
  if (runtime_->hasBehaviours) {
    const Ref<Animator> self(this);
    for (size_t i = 0; i < runtime_->layers.size(); ++i) {
      const uint64_t builds = builds_;
      StepLayer(i, dt);
      // `self` is tested first because builds_ is a member of the animator that may be gone.
      if (!self || builds_ != builds) return;  // a behaviour destroyed the animator or changed its controller
    }
  } else {
    for (size_t i = 0; i < runtime_->layers.size(); ++i) StepLayer(i, dt);
  }
  Sample();
}

// Moves one layer on without touching the pose. It first carries out a request, enters the default
// state or advances time; then it looks for a transition, and last it calls OnStateUpdate.
void Animator::StepLayer(size_t index, float dt) {
  detail::AnimatorRuntime& rt = *runtime_;
  Layer& l = rt.layers[index];
  const int layerIndex = static_cast<int>(index);
  if (l.states.empty()) return;
  auto st = [&](int i) -> LayerState& { return l.states[static_cast<size_t>(i)]; };
  // The weights are refreshed before the callbacks so that the info shows the right length, and
  // because a state entered in this pass is sampled without going through `advance`.
  auto enter = [&](int i, double t) {
    UpdateWeights(st(i), rt.parameters);
    ForBehaviours(*this, st(i), [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, Info(st(i), t, rt.parameters), layerIndex); });
  };
  auto exit = [&](int i, double t) {
    ForBehaviours(*this, st(i), [&](StateMachineBehaviour& b) { b.OnStateExit(*this, Info(st(i), t, rt.parameters), layerIndex); });
  };
  auto advance = [&](int i, double& t) {
    LayerState& s = st(i);
    UpdateWeights(s, rt.parameters);
    // Seconds become a share of the loop: 0.5 seconds at speed 2 in a state of 4 seconds add 0.25.
    t += static_cast<double>(dt) * s.speed * SpeedMultiplier(s, rt.parameters) / StateLength(s);
  };
  // The destination is entered when the transition starts, while the source gets its OnStateExit
  // when it ends. In between both receive OnStateUpdate.
  auto startTransition = [&](int dest, float offset, double duration) {
    l.next = dest;
    l.nextTime = l.nextPrev = offset;
    l.nextFresh = true;
    l.elapsed = 0;
    l.duration = duration;
    enter(dest, offset);
  };

  // Set when a state was entered or a transition ended in this pass. It holds back the transition
  // search until the next pass.
  bool changed = false;
  l.currentFresh = false;
  l.nextFresh = false;
  if (l.pending != Layer::Pending::None) {
    // Cleared before any callback runs, so a request that a behaviour makes during this step waits
    // for the next one.
    const Layer::Pending kind = std::exchange(l.pending, Layer::Pending::None);
    const int s = l.pendingState;
    // With nothing playing there is nothing to fade from, so a cross-fade then starts its state
    // directly.
    if (kind == Layer::Pending::Play || l.current < 0) {
      if (l.next >= 0) exit(l.next, l.nextTime);
      if (l.current >= 0) exit(l.current, l.currentTime);
      l.next = -1;
      l.current = s;
      l.currentTime = l.currentPrev = l.pendingTime >= 0 ? l.pendingTime : st(s).cycleOffset;
      l.currentFresh = true;
      enter(s, l.currentTime);
    } else {
      // A new cross-fade drops the destination of a running one and fades from the current state.
      if (l.next >= 0) exit(l.next, l.nextTime);
      // A normalised duration is a share of the current state's length: 0.25 in a state of 2
      // seconds lasts 0.5 seconds.
      const double seconds = l.pendingFixed ? l.pendingDuration : l.pendingDuration * StateLength(st(l.current));
      startTransition(s, l.pendingTime >= 0 ? l.pendingTime : 0.0f, seconds);
    }
    changed = true;
  } else if (l.current < 0) {
    l.current = l.def->defaultState;
    l.currentTime = l.currentPrev = st(l.current).cycleOffset;
    l.currentFresh = true;
    enter(l.current, l.currentTime);
    changed = true;
  } else {
    l.currentPrev = l.currentTime;
    advance(l.current, l.currentTime);
    if (l.next >= 0) {
      l.nextPrev = l.nextTime;
      advance(l.next, l.nextTime);
      // dt already includes the animator's speed, so at speed 2 a transition takes half the time.
      // The states' own speeds have no part in it.
      l.elapsed += dt;
      if (l.elapsed >= l.duration - kTimeEpsilon) {
        exit(l.current, l.currentTime);
        l.current = l.next;
        l.currentTime = l.nextTime;
        // Carrying over the previous time as well keeps this pass's time span for the new current
        // state, so the events within it still fire.
        l.currentPrev = l.nextPrev;
        l.next = -1;
        changed = true;
      }
    }
  }

  // Transitions of the controller don't interrupt one another; while one runs, only a request
  // replaces it.
  if (!changed && l.next < 0) {
    auto take = [&](const std::vector<Layer::Transition>& list, bool anyState) {
      for (const Layer::Transition& t : list) {
        if (anyState && !t.canTransitionToSelf && t.destination == l.current) continue;
        if (t.hasExitTime && !ExitTimeReached(l.currentPrev, l.currentTime, t.exitTime)) continue;
        if (!ConditionsHold(t, rt.parameters)) continue;
        // Parameters are shared by the layers, so a trigger spent here is gone for later
        // transitions and for the layers stepped after this one.
        for (const Layer::Condition& c : t.conditions)
          if (c.trigger) rt.parameters[static_cast<size_t>(c.parameter)].b = false;
        const double seconds =
            t.hasFixedDuration ? t.duration : t.duration * StateLength(st(l.current));
        startTransition(t.destination, t.offset, seconds);
        return true;
      }
      return false;
    };
    // Any-state transitions go first, and within a list the first that qualifies wins.
    if (!take(l.def->anyState, true)) take(st(l.current).def->transitions, false);
  }

  ForBehaviours(*this, st(l.current), [&](StateMachineBehaviour& b) {
    b.OnStateUpdate(*this, Info(st(l.current), l.currentTime, rt.parameters), layerIndex);
  });
  if (l.next >= 0)
    ForBehaviours(*this, st(l.next), [&](StateMachineBehaviour& b) {
      b.OnStateUpdate(*this, Info(st(l.next), l.nextTime, rt.parameters), layerIndex);
    });
}

namespace {
void ApplyState(LayerState& s, GameObject& go, double normalized, float weight) {
  // A clip edited since it was bound has a new version and is bound again. This comes before the
  // weight test, so the state's length stays current even while it contributes nothing.
  for (Layer::Slot& slot : s.slots)
    if (slot.clip && slot.binding.version != slot.clip->version()) {
      slot.binding.Bind(*slot.clip, go);
      s.length = ComputeLength(s);
    }
  if (weight <= 0) return;
  const bool loops = Loops(s);
  // A looping state keeps the fraction, so 2.25 plays at 0.25 and -0.25 at 0.75. Others hold their
  // ends: 1.4 plays at 1.
  const double u = loops ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
  float cumulative = 0;
  for (const Layer::Slot& slot : s.slots) {
    const AnimationClip* c = slot.clip.get();
    const float w = slot.weight;
    if (!c || w <= 0) continue;
    // Dividing by the running sum turns shares into successive blends. Weights 0.5, 0.3 and 0.2
    // are applied with 1, 0.375 and 0.2; laid over one another, these leave the shares 0.5, 0.3
    // and 0.2.
    cumulative += w;
    slot.binding.Apply(static_cast<float>(u * c->length()), weight * w / cumulative);
  }
}

// `alive` tells whether the animator still runs `rt`: a handler may destroy it or change its controller.
template <class Alive>
void FireState(Animator& a, detail::AnimatorRuntime& rt, LayerState& s, double prev, double now, bool fresh,
               const Alive& alive) {
  GameObject* go = a.gameObject();
  const bool loops = Loops(s);
  for (const Layer::Slot& slot : s.slots) {
    const AnimationClip* c = slot.clip.get();
    if (!c || c->events().empty() || (s.slots.size() > 1 && slot.weight <= 0)) continue;
    const double len = c->length();
    // Each clip is measured in its own seconds. From 1.9 to 2.1 in a 2-second clip is 3.8 to 4.2,
    // which takes in the loop's start at 4.
    double from = prev * len, to = now * len;
    // Past its end a clip that does not loop has both times at its length, so the span is empty.
    if (!loops) from = std::min(from, len), to = std::min(to, len);
    rt.scratch.clear();
    const bool handled = c->FireEvents(*go, from, to, loops, fresh, &rt.scratch);
    // Must come before any further use of the clip, the slot or `rt`, which a handler may have
    // freed.
    if (!alive()) return;
    if (!handled)
      for (const std::string& name : rt.scratch)
        if (std::find(rt.unhandled.begin(), rt.unhandled.end(), name) == rt.unhandled.end()) {
          rt.unhandled.push_back(name);
          Debug::LogError("Animation event '" + name + "' of clip '" + c->name + "' on '" + go->name() +
                              "' has no receiver",
                          &a);
        }
  }
}
}  // namespace

// Poses of all layers are written before any event fires, so a handler finds the whole pose in
// place. Layers are applied in order, later ones over earlier ones.
void Animator::Sample() {
  const uint64_t builds = builds_;
  for (Layer& l : runtime_->layers) {
    if (l.current < 0) continue;
    // A transition without duration shows nothing of its destination in the pass that starts it.
    const double blend = l.next >= 0 ? (l.duration > 0 ? std::min(1.0, l.elapsed / l.duration) : 0.0) : 0.0;
    ApplyState(l.states[static_cast<size_t>(l.current)], *gameObject(), l.currentTime, l.weight);
    if (l.next >= 0)
      ApplyState(l.states[static_cast<size_t>(l.next)], *gameObject(), l.nextTime, static_cast<float>(l.weight * blend));
  }
  bool anyEvents = false;
  for (const Layer& l : runtime_->layers)
    for (int i : {l.current, l.next})
      if (i >= 0)
        anyEvents = anyEvents || l.states[static_cast<size_t>(i)].hasEvents;
  if (!anyEvents) return;
  const Ref<Animator> self(this);  // event handlers may destroy the animator
  auto alive = [&] { return self && builds_ == builds && gameObject(); };
  for (size_t li = 0; li < runtime_->layers.size(); ++li) {
    Layer& l = runtime_->layers[li];
    if (l.current < 0) continue;
    // Remembered because a handler may reset the layer through OnEnable or Rebind; the
    // destination's events then stay out.
    const int next = l.next;
    FireState(*this, *runtime_, l.states[static_cast<size_t>(l.current)], l.currentPrev, l.currentTime, l.currentFresh, alive);
    if (!alive()) return;
    if (next >= 0 && l.next == next)
      FireState(*this, *runtime_, l.states[static_cast<size_t>(next)], l.nextPrev, l.nextTime, l.nextFresh, alive);
    if (!alive()) return;
  }
}

}  // namespace Engine
