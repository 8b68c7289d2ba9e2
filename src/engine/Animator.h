#pragma once
// The animator: runs a controller's layers on its object, writes the clips' curves, fires their
// events and calls the states' behaviours. The animation pass (after routine resumption, before
// LateUpdate) steps every enabled animator on an active object by its update mode's frame time
// × `speed`; `Update(dt)` steps it by hand.
//
// One pass of a layer: the playing state (and, during a transition, the next one) advance; a
// transition whose time is up ends (the source's behaviours get exit, the next state becomes
// current); if none ended, the first transition that holds starts (any-state transitions first,
// then the current state's, in order): the triggers its conditions name are spent and the
// destination's behaviours get enter. At most one transition starts or ends per layer per pass,
// so cycles of zero-length transitions cannot spin. A transition of duration 0 ends in the pass
// after it started. Then every playing state's behaviours get update, the curves are written
// (the next state blended over the current one by the transition's progress; layers above 0
// over the ones below by their weight) and the events of the time passed fire.
//
// Triggers stay set until a transition takes them or ResetTrigger. Normalised time counts loops
// (1.5 is half-way through the second loop) and accumulates in double.
//
// Play and CrossFade take effect at the layer's next pass. Disabling or destroying the animator
// delivers no state exits; enabling it again restarts every layer at its default state (enter
// again). Rebind resolves the curve paths again and restarts the same way.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/MemberTable.h"

namespace Engine {

class AnimatorControllerAsset;

namespace detail {
struct AnimatorRuntime;
struct CompiledController;
}

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  int tagHash = 0;
  float length = 0;       // seconds of one loop at speed 1
  double normalizedTime = 0;
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;
  bool IsName(std::string_view name) const {
    const int h = StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
  }
  bool IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash; }
};

struct AnimatorTransitionInfo {
  double normalizedTime = 0;  // progress 0..1
  float duration = 0;         // seconds
};

struct AnimatorClipInfo {
  AnimationClipPtr clip;
  float weight = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Behaviour {
  KVRT_TYPE(Animator, Behaviour, "Engine.Animator")

 public:
  Animator();
  Animator(const Animator& other);
  ~Animator() override;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
  bool isInitialized() const { return runtime_ != nullptr; }
  // The controller asset a bundle names (its controller is the one run).
  Ref<AnimatorControllerAsset> controllerAsset() const { return controllerAsset_; }
  void SetControllerAsset(Ref<AnimatorControllerAsset> asset);

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Kept for callers that scrub a recording; playing does not read it.
  float playbackTime = 0;

  static int StringToHash(std::string_view name) { return Engine::StringToHash(name); }

  // Parameters. Unknown names or a wrong type log a warning naming the parameter.
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool GetTriggerSet(std::string_view name) const;
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }

  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // zero hashes when not in a transition
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  int GetCurrentAnimatorClipInfoCount(int layer) const;
  bool HasState(int layer, int stateHash) const;

  // Jumps to a state (by name: full path or short name; or by hash) at `normalizedTime` (negative:
  // from its start plus its cycle offset). Layer −1 means the first layer that has the state.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = -1);
  void Play(int stateHash, int layer = -1, float normalizedTime = -1);
  // Blends into a state over a share of the current state's length (CrossFade) or seconds
  // (CrossFadeInFixedTime), the destination starting at `normalizedTime` (negative: 0).
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedTime = -1);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = -1);

  // One step of `deltaTime` seconds (before `speed`).
  void Update(float deltaTime);
  void Rebind();

  // Enabled animators on active objects, in the order they were enabled.
  static const std::vector<Animator*>& All();
  KVRT_MEMBERS(Animator)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Behaviour::Update;  // the per-frame event stays off: the animation pass drives animators
  void Build();
  std::shared_ptr<const detail::CompiledController> Compile(const AnimatorController& controller) const;
  void EnsureBuilt();
  void StepLayer(size_t index, float dt);
  void Sample();
  int ParameterIndex(int hash, AnimatorControllerParameterType type, std::string_view nameForLog) const;

  std::shared_ptr<RuntimeAnimatorController> controller_;
  Ref<AnimatorControllerAsset> controllerAsset_;
  std::unique_ptr<detail::AnimatorRuntime> runtime_;
  uint64_t builds_ = 0;  // counts runtimes made and dropped: a new one may reuse the old address
};

}  // namespace Engine
