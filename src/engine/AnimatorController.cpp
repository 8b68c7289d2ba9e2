/*
 * Hashes names to CRC-32 numbers through a small per-thread cache, swaps clips for overrides,
 * keeps a registry of behaviour factories, and builds controllers from JSON. Loading has two
 * phases: a reader first builds every layer and throws on anything that refuses the whole
 * controller, then each layer is flattened into a list of dotted paths and transitions that cannot
 * work are erased. Flattened entries point into the controller's own state vectors, so those
 * vectors must outlive the list and not grow while it is used. Behaviour types have to be
 * registered before a controller naming them is loaded, or the names are dropped.
 */
#include "engine/AnimatorController.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace Engine {

namespace {
int Crc32Of(std::string_view text) {
  // The inner call with Z_NULL yields zlib's starting value. The result goes through uint32_t
  // because uLong may be 64 bits wide: "a" gives 0xE8B7BE43, which as a signed int is -390611389.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()),
                          static_cast<uInt>(text.size()));
  return static_cast<int>(static_cast<uint32_t>(crc));
}

// Short names hashed lately (parameter and state names are hashed every frame), in slots chosen
// by their length and end letters; a slot answers only for the same text.
struct HashedName {
  // Not null-terminated; only the first `size` bytes count, and bytes left by a longer, older name
  // are not read.
  char text[23];
  std::uint8_t size;  // 0: none (the empty text is not kept)
  int hash;
};
constexpr std::size_t kHashedNameSlots = 64;
// Thread storage starts zeroed, so every slot begins with size 0, and no lock is needed because
// each thread fills its own table.
thread_local HashedName gHashedNames[kHashedNameSlots];
}  // namespace

int StringToHash(std::string_view text) {
  // Empty text must leave here: front() and back() need a character, and size 0 marks a vacant
  // slot. Text over 23 bytes would not fit the slot.
  if (text.empty() || text.size() > sizeof(HashedName::text)) return Crc32Of(text);
  const auto first = static_cast<unsigned char>(text.front()), last = static_cast<unsigned char>(text.back());
  // "Run" gives 3 * 31 + 82 * 7 + 110 = 777, and 777 % 64 picks slot 9. Names that share a slot
  // evict each other, which costs a new CRC but never gives a wrong hash.
  HashedName& slot = gHashedNames[(text.size() * 31u + first * 7u + last) % kHashedNameSlots];
  if (slot.size == text.size() && std::memcmp(slot.text, text.data(), text.size()) == 0) return slot.hash;
  slot.hash = Crc32Of(text);
  std::memcpy(slot.text, text.data(), text.size());
  slot.size = static_cast<std::uint8_t>(text.size());
  return slot.hash;
}

// ---- clips of a controller ----

std::vector<AnimationClipPtr> RuntimeAnimatorController::animationClips() const {
  std::vector<AnimationClipPtr> out;
  const AnimatorController* c = controller();
  // An override controller without a base has no controller, so the list is empty.
  if (!c) return out;
  auto add = [&](const AnimationClipPtr& clip) {
    if (!clip) return;
    AnimationClipPtr played = Resolve(clip);
    // Duplicates are tested after overriding, so two originals replaced by the same clip are
    // listed once.
    if (played && std::find(out.begin(), out.end(), played) == out.end()) out.push_back(played);
  };
  for (const AnimatorControllerLayer& layer : c->layers)
    for (const detail::FlatState& s : detail::FlattenLayer(layer)) {
      // A state's own clip goes in ahead of its tree's children, and both are listed when both are
      // set.
      add(s.state->clip);
      if (s.state->blendTree)
        for (const BlendTreeChild& child : s.state->blendTree->children) add(child.clip);
    }
  return out;
}

// One lookup only, not a chain: with A overridden by B and B by C, asking for A gives B.
AnimationClipPtr AnimatorOverrideController::Resolve(const AnimationClipPtr& clip) const {
  if (!clip) return clip;
  AnimationClipPtr over = Get(clip->name);
  return over ? over : clip;
}

// Set never stores a null clip, so nullptr here means the name has no override.
AnimationClipPtr AnimatorOverrideController::Get(std::string_view originalClipName) const {
  for (const auto& [slot, clip] : overrides_)
    if (slot == originalClipName) return clip;
  return nullptr;
}

void AnimatorOverrideController::Set(std::string_view originalClipName, AnimationClipPtr clip) {
  // Counts each call, even one that clears a slot that was not there, so an animator may bind
  // again without a real change.
  ++version_;
  auto it = std::find_if(overrides_.begin(), overrides_.end(), [&](const auto& o) { return o.first == originalClipName; });
  if (!clip) {
    if (it != overrides_.end()) overrides_.erase(it);
  } else if (it != overrides_.end()) {
    it->second = std::move(clip);
  } else {
    overrides_.emplace_back(std::string(originalClipName), std::move(clip));
  }
}

// ---- state behaviours ----

namespace {
// The map is built on the first call, so a Register run from another file's static initialiser
// finds it ready. std::less<> lets find take a string_view without building a string.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> m;
  return m;
}
}  // namespace

void StateMachineBehaviour::Register(std::string_view typeName, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Factories()[std::string(typeName)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName) {
  auto it = Factories().find(typeName);
  return it == Factories().end() ? nullptr : it->second();
}

// ---- state paths ----

namespace detail {
namespace {
// The prefix starts as the layer's name, so the root machine's own name is in no path. List order
// matters: FindState returns positions in it, and DefaultState falls back to position 0.
void Flatten(const AnimatorStateMachine& m, const std::string& prefix, std::vector<FlatState>& out) {
  for (const AnimatorState& s : m.states) out.push_back({prefix + "." + s.name, &s});
  for (const AnimatorStateMachine& sub : m.stateMachines) Flatten(sub, prefix + "." + sub.name, out);
}
}  // namespace

std::vector<FlatState> FlattenLayer(const AnimatorControllerLayer& layer) {
  std::vector<FlatState> out;
  Flatten(layer.stateMachine, layer.name, out);
  return out;
}

// Paths are tried before short names, so a path match wins over an otherwise ambiguous name. In
// layer "Base" with states "Base.Jump" and "Base.Air.Jump", "Jump" expands to "Base.Jump" and
// finds the first; were both in sub-machines, "Jump" would match two short names and give -1.
int FindState(const std::vector<FlatState>& states, std::string_view layerName, std::string_view destination) {
  if (destination.empty()) return -1;
  const std::string full = std::string(layerName) + "." + std::string(destination);
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].fullPath == destination || states[i].fullPath == full) return static_cast<int>(i);
  int found = -1;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].state->name == destination) {
      if (found >= 0) return -1;  // ambiguous
      found = static_cast<int>(i);
    }
  return found;
}

int DefaultState(const std::vector<FlatState>& states, const AnimatorControllerLayer& layer) {
  if (states.empty()) return -1;
  const int named = FindState(states, layer.name, layer.stateMachine.defaultState);
  // An empty, unknown or ambiguous default name falls back to the first state.
  return named >= 0 ? named : 0;
}
}  // namespace detail

// ---- bundle form ----

namespace {
using nlohmann::json;

// Faults take two routes: a throw, including the JSON library's own on a wrong type, ends in
// FromJson and refuses the controller, while Warn records the problem and reading goes on. `clips`
// is held by reference, so a Reader must not outlive the function it was given.
struct Reader {
  const std::function<AnimationClipPtr(std::string_view)>& clips;
  std::vector<std::string>* warnings;
  void Warn(std::string text) const {
    if (warnings) warnings->push_back(std::move(text));
  }

  // Only an absent key gives the fallback; a key holding null or text makes get throw.
  static float Number(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    const double v = j.at(key).get<double>();
    if (!std::isfinite(v)) throw std::runtime_error(std::string(key) + " is not a finite number");
    return static_cast<float>(v);
  }
  // Callers cannot tell an absent key from an empty string, and treat both as not set.
  static std::string Text(const json& j, const char* key) { return j.contains(key) ? j.at(key).get<std::string>() : ""; }

  AnimationClipPtr Clip(const json& j, const char* key, const std::string& where) const {
    const std::string name = Text(j, key);
    if (name.empty()) return nullptr;
    // With no lookup function every named clip counts as not found; the state or child stays, with
    // a null clip.
    AnimationClipPtr c = clips ? clips(name) : nullptr;
    if (!c) Warn(where + ": clip \"" + name + "\" not found");
    return c;
  }

  AnimatorStateTransition Transition(const json& j) const {
    AnimatorStateTransition t;
    // Kept as text and not checked yet, since the destination may be a state that is read later;
    // CheckTransitions resolves it.
    t.destinationState = Text(j, "to");
    t.isExit = j.value("exit", false);
    t.hasExitTime = j.value("hasExitTime", false);
    t.exitTime = Number(j, "exitTime", t.exitTime);
    t.hasFixedDuration = j.value("fixedDuration", true);
    // A negative duration becomes 0.
    t.duration = std::max(0.0f, Number(j, "duration", t.duration));
    t.offset = Number(j, "offset", 0);
    t.canTransitionToSelf = j.value("canTransitionToSelf", true);
    static const std::map<std::string, AnimatorConditionMode, std::less<>> modes{
        {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}};
    if (j.contains("conditions"))
      for (const json& c : j.at("conditions")) {
        auto mode = modes.find(Text(c, "mode"));
        // A condition without a mode reads as "" and is refused here too.
        if (mode == modes.end()) throw std::runtime_error("unknown condition mode \"" + Text(c, "mode") + "\"");
        t.conditions.push_back({mode->second, Text(c, "parameter"), Number(c, "threshold", 0)});
      }
    return t;
  }

  AnimatorState State(const json& j, const std::string& where) const {
    AnimatorState s;
    s.name = Text(j, "name");
    if (s.name.empty()) throw std::runtime_error(where + ": a state has no name");
    // `where` is the layer's name even inside sub-machines, so messages about "Base.Air.Jump" say
    // "Base.Jump".
    const std::string at = where + "." + s.name;
    s.tag = Text(j, "tag");
    s.clip = Clip(j, "clip", at);
    s.speed = Number(j, "speed", 1);
    s.speedParameter = Text(j, "speedParameter");
    s.cycleOffset = Number(j, "cycleOffset", 0);
    if (j.contains("blendTree")) {
      const json& b = j.at("blendTree");
      auto tree = std::make_shared<BlendTree>();
      const std::string type = Text(b, "type");
      if (type == "1D" || type.empty())
        tree->type = BlendTreeType::Simple1D;
      else if (type == "2D")
        tree->type = BlendTreeType::FreeformCartesian2D;
      else
        throw std::runtime_error(at + ": unknown blend tree type \"" + type + "\"");
      tree->blendParameter = Text(b, "parameter");
      tree->blendParameterY = Text(b, "parameterY");
      if (b.contains("children"))
        for (const json& c : b.at("children")) {
          BlendTreeChild child;
          child.clip = Clip(c, "clip", at);
          child.threshold = Number(c, "threshold", 0);
          if (c.contains("position")) {
            const json& p = c.at("position");
            // at() throws when the position has fewer than two entries, which refuses the
            // controller.
            child.position = Vector2(static_cast<float>(p.at(0).get<double>()), static_cast<float>(p.at(1).get<double>()));
          }
          child.timeScale = Number(c, "timeScale", 1);
          tree->children.push_back(std::move(child));
        }
      s.blendTree = std::move(tree);
    }
    if (j.contains("transitions"))
      for (const json& t : j.at("transitions")) s.transitions.push_back(Transition(t));
    if (j.contains("behaviours"))
      for (const json& b : j.at("behaviours")) {
        const std::string type = b.get<std::string>();
        // Builds an instance just to learn whether the type is known and discards it at once, so a
        // factory also runs during loading.
        if (StateMachineBehaviour::Create(type))
          s.behaviours.push_back(type);
        else
          Warn(at + ": unknown state behaviour type \"" + type + "\"");
      }
    return s;
  }

  AnimatorStateMachine Machine(const json& j, const std::string& where, int depth) const {
    // The root is depth 0, so 32 levels of sub-machines pass and the next throws. The limit also
    // bounds the recursion of Flatten and CheckMachine over the result.
    if (depth > 32) throw std::runtime_error(where + ": sub-machines nested too deep");
    AnimatorStateMachine m;
    m.name = Text(j, "name");
    m.defaultState = Text(j, "defaultState");
    if (j.contains("states"))
      for (const json& s : j.at("states")) m.states.push_back(State(s, where));
    if (j.contains("stateMachines"))
      for (const json& s : j.at("stateMachines")) {
        AnimatorStateMachine sub = Machine(s, where, depth + 1);
        // The name is a segment of the state paths below it; the root machine needs none.
        if (sub.name.empty()) throw std::runtime_error(where + ": a sub-machine has no name");
        m.stateMachines.push_back(std::move(sub));
      }
    if (j.contains("anyState"))
      for (const json& t : j.at("anyState")) m.anyStateTransitions.push_back(Transition(t));
    return m;
  }
};

bool HasParameter(const AnimatorController& c, const std::string& name) {
  return std::any_of(c.parameters.begin(), c.parameters.end(), [&](const auto& p) { return p.name == name; });
}

// Drops transitions to missing states or on missing parameters, with a warning each.
void CheckTransitions(const AnimatorController& c, std::vector<AnimatorStateTransition>& list,
                      const std::vector<detail::FlatState>& states, const std::string& layer, const std::string& where,
                      std::vector<std::string>* warnings) {
  // The whole transition goes, not just the bad condition, since without that condition it would
  // hold more often than written. Only the first fault found is reported, and parameter types are
  // not compared with condition modes.
  std::erase_if(list, [&](const AnimatorStateTransition& t) {
    std::string fault;
    if (!t.isExit && detail::FindState(states, layer, t.destinationState) < 0)
      fault = "transition to missing state \"" + t.destinationState + "\"";
    for (const AnimatorCondition& cond : t.conditions)
      if (fault.empty() && !HasParameter(c, cond.parameter)) fault = "condition on missing parameter \"" + cond.parameter + "\"";
    if (!fault.empty() && warnings) warnings->push_back(where + ": " + fault + " dropped");
    return !fault.empty();
  });
}

// Erasing transitions leaves the vectors of states alone, so the pointers in `states` stay valid
// throughout the walk.
void CheckMachine(const AnimatorController& c, AnimatorStateMachine& m, const std::vector<detail::FlatState>& states,
                  const std::string& layer, std::vector<std::string>* warnings) {
  CheckTransitions(c, m.anyStateTransitions, states, layer, layer + " (any state)", warnings);
  for (AnimatorState& s : m.states) CheckTransitions(c, s.transitions, states, layer, layer + "." + s.name, warnings);
  for (AnimatorStateMachine& sub : m.stateMachines) CheckMachine(c, sub, states, layer, warnings);
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(
    std::string_view text, const std::function<AnimationClipPtr(std::string_view)>& clips, std::string& error,
    std::vector<std::string>* warnings) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested on the next
  // line.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "controller: not a JSON object";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  try {
    const Reader r{clips, warnings};
    // Read first so that the error text of a later throw can name the controller.
    c->name = Reader::Text(doc, "name");
    static const std::map<std::string, AnimatorControllerParameterType, std::less<>> types{
        {"Float", AnimatorControllerParameterType::Float},
        {"Int", AnimatorControllerParameterType::Int},
        {"Bool", AnimatorControllerParameterType::Bool},
        {"Trigger", AnimatorControllerParameterType::Trigger}};
    if (doc.contains("parameters"))
      for (const json& p : doc.at("parameters")) {
        AnimatorControllerParameter param;
        param.name = Reader::Text(p, "name");
        auto type = types.find(Reader::Text(p, "type"));
        if (param.name.empty() || type == types.end())
          throw std::runtime_error("parameter \"" + param.name + "\" has no name or an unknown type");
        param.type = type->second;
        const float d = Reader::Number(p, "default", 0);
        param.defaultFloat = d;
        // Clamped before the cast because converting a float outside int's range is undefined. All
        // three defaults are filled whatever the type: 2.7 gives 2.7, 2 and true.
        param.defaultInt = static_cast<int>(std::clamp(d, -2.0e9f, 2.0e9f));
        param.defaultBool = d != 0;
        c->parameters.push_back(std::move(param));
      }
    if (!doc.contains("layers") || doc.at("layers").empty()) throw std::runtime_error("no layers");
    for (const json& l : doc.at("layers")) {
      AnimatorControllerLayer layer;
      layer.name = Reader::Text(l, "name");
      if (layer.name.empty()) throw std::runtime_error("a layer has no name");
      layer.defaultWeight = std::clamp(Reader::Number(l, "weight", 0), 0.0f, 1.0f);
      if (l.contains("stateMachine")) layer.stateMachine = r.Machine(l.at("stateMachine"), layer.name, 0);
      c->layers.push_back(std::move(layer));
    }
  } catch (const std::exception& e) {
    error = std::string("controller \"") + c->name + "\": " + e.what();
    // Warnings collected before the fault stay in the caller's list.
    return nullptr;
  }
  // Runs after all layers are read, when the states have their final addresses and every possible
  // destination exists. Each layer is checked against its own states, so a transition cannot lead
  // into another layer.
  for (AnimatorControllerLayer& layer : c->layers) {
    const auto states = detail::FlattenLayer(layer);
    CheckMachine(*c, layer.stateMachine, states, layer.name, warnings);
  }
  return c;
}

}  // namespace Engine
