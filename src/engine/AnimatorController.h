#pragma once
// Animator controllers: parameters, layers of state machines (with sub-machines), states with a
// clip or a blend tree, transitions and state behaviours named by registered type. Override
// controllers replace clips by the name of the clip they stand in for.
//
// State paths. A state's full path is its layer name, its sub-machine names and its own name,
// joined by '.' ("Base Layer.Walk", "Base Layer.Air.Jump"); its short name is its own name.
// A transition names its destination by full path, by the path below its layer ("Air.Jump") or
// by a short name that is unique in the layer. `StringToHash` gives the hashes animators answer
// with: the CRC-32 (polynomial 0xEDB88320, as zlib) of the UTF-8 bytes, as a signed int. The
// bundle tool writes the same numbers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Math.h"

namespace Engine {

class Animator;
struct AnimatorStateInfo;
namespace detail {
struct CompiledController;
}

int StringToHash(std::string_view text);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  int nameHash() const { return StringToHash(name); }
  bool operator==(const AnimatorControllerParameter&) const = default;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorStateTransition {
  std::string destinationState;  // empty with isExit
  bool isExit = false;           // back to the layer's default state
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.75f;         // normalised time of the source state
  bool hasFixedDuration = true;   // duration in seconds, else in the source state's normalised time
  float duration = 0.25f;
  float offset = 0;               // normalised start time of the destination
  bool canTransitionToSelf = true;  // for any-state transitions
};

enum class BlendTreeType { Simple1D, FreeformCartesian2D };

struct BlendTreeChild {
  AnimationClipPtr clip;
  float threshold = 0;   // 1D
  Vector2 position;      // 2D
  float timeScale = 1;
  bool operator==(const BlendTreeChild&) const = default;
};

// 1D: the two children around the parameter's value share the weight linearly (clamped at the
// ends). 2D: weights by inverse squared distance to each child's position (exact on a child).
// Children play on one normalised time; the tree's length is the weighted mean of theirs.
struct BlendTree {
  BlendTreeType type = BlendTreeType::Simple1D;
  std::string blendParameter;
  std::string blendParameterY;
  std::vector<BlendTreeChild> children;
  bool operator==(const BlendTree&) const = default;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  AnimationClipPtr clip;               // or a blend tree, or neither (an empty state of length 1)
  std::shared_ptr<BlendTree> blendTree;
  float speed = 1;
  std::string speedParameter;          // a float parameter multiplying the speed, when set
  float cycleOffset = 0;               // added to the normalised time when the state starts by play
  std::vector<AnimatorStateTransition> transitions;
  std::vector<std::string> behaviours;  // registered StateMachineBehaviour type names
};

struct AnimatorStateMachine {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateMachine> stateMachines;
  std::vector<AnimatorStateTransition> anyStateTransitions;  // on the layer's root machine
  std::string defaultState;  // as a destination names it; the first state when empty
};

struct AnimatorControllerLayer {
  std::string name;
  AnimatorStateMachine stateMachine;
  float defaultWeight = 0;  // layer 0 is always at full weight
};

class AnimatorController;

// What an animator runs: a controller, or an override of one.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  std::string name;
  virtual const AnimatorController* controller() const = 0;
  // The clip to play in place of `clip` (the clip itself unless overridden).
  virtual AnimationClipPtr Resolve(const AnimationClipPtr& clip) const { return clip; }
  // Every clip the states use, each once, in state order (overrides applied).
  std::vector<AnimationClipPtr> animationClips() const;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  const AnimatorController* controller() const override { return this; }

  // Reads a controller from its bundle form (JSON, see docs/engine.md). Clips are named and
  // found through `clips`. nullptr with `error` naming the fault for a refused controller;
  // pieces that only fail on their own (a transition to a missing state, an unknown behaviour
  // type, a missing clip) are dropped and listed in `warnings`.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view json,
                                                      const std::function<AnimationClipPtr(std::string_view)>& clips,
                                                      std::string& error, std::vector<std::string>* warnings = nullptr);

 private:
  friend class Animator;
  mutable std::shared_ptr<const detail::CompiledController> compiled_;  // shared by its animators
};

// Clip slots by the name of the clip they override; a slot set to nullptr goes back to the clip.
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<AnimatorController> base = nullptr) : base_(std::move(base)) {}
  const AnimatorController* controller() const override { return base_.get(); }
  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return base_; }
  void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> base) { base_ = std::move(base), ++version_; }
  AnimationClipPtr Resolve(const AnimationClipPtr& clip) const override;
  AnimationClipPtr Get(std::string_view originalClipName) const;
  void Set(std::string_view originalClipName, AnimationClipPtr clip);
  // Number of changes so far: animators bind again when it moves.
  uint64_t version() const { return version_; }

 private:
  std::shared_ptr<AnimatorController> base_;
  std::vector<std::pair<std::string, AnimationClipPtr>> overrides_;
  uint64_t version_ = 0;
};

// Logic attached to a state by type name. One instance per state per animator.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  static void Register(std::string_view typeName, Factory factory);
  // A new instance, or nullptr for an unknown type.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
};

namespace detail {
// The states of a layer, depth first (a machine's states, then its sub-machines).
struct FlatState {
  std::string fullPath;
  const AnimatorState* state = nullptr;
};
std::vector<FlatState> FlattenLayer(const AnimatorControllerLayer& layer);
// Index of the state a destination names (full path, path below the layer, or a unique short
// name); −1 when none.
int FindState(const std::vector<FlatState>& states, std::string_view layerName, std::string_view destination);
// The default state of the layer's root machine; −1 when the layer has no states.
int DefaultState(const std::vector<FlatState>& states, const AnimatorControllerLayer& layer);
}  // namespace detail

}  // namespace Engine
