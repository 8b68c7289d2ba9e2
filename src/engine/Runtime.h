#pragma once
// The running engine: objects and scenes, the frame loop, routines, time, stored settings, paths
// and the main-thread queue. One runtime exists at a time (tests make one per test); the static
// facades (Time, SceneManager, PlayerPrefs, Application) read the current one.
//
// One frame, in order:
//   1. begin frame: frame count, clocks, delta, time scale
//   2. pending scene loads and unloads
//   3. fixed steps: FixedUpdate, the physics worlds' step and reports, then routines waiting for
//      the fixed step (per step)
//   4. start pass: Start of behaviours enabled since the last pass
//   5. Update, then navigation agents move
//   6. frame services (web requests...), main-thread queue, routine resumption
//   6b. animation pass, then the canvas layouts marked for rebuild
//   7. LateUpdate, then the render stage (camera brains, cameras with a target texture)
//   8. end of frame: end-of-frame routines, end-of-frame callbacks, deferred destroys
// An exception thrown by any callback is caught and logged; the frame goes on.
// Threads: main thread only, except Post, which any thread may call (the queue is locked).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/BuildSettings.h"
#include "engine/Delegate.h"
#include "engine/Time.h"
#include "engine/WalkSafeList.h"

namespace Engine {

class Behaviour;
class GameObject;
class Object;
class NavigationWorld;
class PhysicsWorld;
class PhysicsWorld2D;
class Scene;
class SettingsStore;
class RoutineScheduler;
class SceneRegistry;
struct TimeState;

// Work the frame loop drives every frame (web requests, sockets...).
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void OnFrame() = 0;
  // At the end of the begin-frame step, before scene loads (input of the frame is applied here).
  virtual void OnBeginFrame() {}
  // The runtime is going away: release everything (the service may delete itself).
  virtual void OnRuntimeDestroyed() {}
};

// The key of the runtime's calls meant for the engine's own objects: only these classes can make
// one, so the client cannot destroy, wake or attach behind their backs.
class RuntimeKey {
  RuntimeKey() = default;
  friend class Object;
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend class SceneRegistry;
  friend class Runtime;
};

struct RuntimeOptions {
  // Writable data: "persistent" and "cache" folders are made below it.
  std::filesystem::path dataRoot;
  // Packaged, read-only content.
  std::filesystem::path packagedRoot;
  // Simulated by default (tests); the executable passes a RealClock.
  std::shared_ptr<Clock> clock;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = 60;
  DeviceFacts device;
  // Name of the settings file inside the persistent folder.
  std::string settingsFile = "settings.json";
  // Build and deployment settings (BuildSettings).
  BuildSettings::Map settings;
  // Workers of the runtime's ThreadPool: -1 = processor count - 1 (at least one); 0 = items run
  // on the main thread at the queue step (deterministic, for tests).
  int threadPoolWorkers = -1;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  // Destroys every object (OnDisable/OnDestroy delivered), saves nothing.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The current runtime; throws when none exists.
  static Runtime& Current();
  static bool Exists();

  // One frame. Does nothing once the runtime has quit.
  void Frame();
  void RunFrames(int frames);
  // Runs frames until `done` answers true or `maxFrames` ran; returns whether `done` became true.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  // Quit: OnApplicationQuit to every behaviour, the quitting event, settings saved, and the loop
  // stops. Takes effect at once.
  void Quit(int exitCode = 0);
  bool HasQuit() const { return quit_; }
  // The device's quit request: the quit-requested event, or Quit when nobody listens.
  void RequestQuit();
  bool IsQuitting() const { return quitting_; }
  // True while the runtime is being destroyed (its scenes may already be gone).
  bool IsDestroying() const { return destroying_; }
  int ExitCode() const { return exitCode_; }
  // Sends the pause/background event (true) or the resume event (false) to every behaviour.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool Focused() const { return focused_; }

  // Thread-safe: runs `fn` on the main thread during the next frame's queue step.
  void Post(std::function<void()> fn);
  // Runs `fn` once at the end of the current frame (after end-of-frame routines).
  void PostEndOfFrame(std::function<void()> fn);

  void AddFrameService(FrameService* service);
  void RemoveFrameService(FrameService* service);

  Clock& clock() { return *options_.clock; }
  SimulatedClock* simulatedClock();  // nullptr when the clock is real
  const RuntimeOptions& options() const { return options_; }
  DeviceFacts& device() { return options_.device; }
  SettingsStore& settings() { return *settings_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneRegistry& scenes() { return *scenes_; }
  TimeState& timeState() { return *time_; }
  // The physics worlds and navigation, made on first use.
  PhysicsWorld& physics();
  PhysicsWorld2D& physics2D();
  NavigationWorld& navigation();

  Delegate<void()>& quittingEvent() { return quittingEvent_; }
  Delegate<void()>& quitRequestedEvent() { return quitRequestedEvent_; }
  Delegate<void(bool)>& focusEvent() { return focusEvent_; }

  // Counts for leak checks.
  size_t LiveObjectCount() const;
  size_t RunningRoutineCount() const;

  const std::filesystem::path& persistentDataPath() const { return persistentPath_; }
  const std::filesystem::path& temporaryCachePath() const { return cachePath_; }
  std::vector<std::string>& openedUrls() { return openedUrls_; }

  // Logs an exception a callback threw (with the object it came from, when it still exists).
  void ReportException(std::exception_ptr e, const Object* context);

  // --- used by the engine's own objects (they alone make a RuntimeKey) ---
  void ScheduleDestroy(RuntimeKey, Object* object, float delaySeconds);
  void DestroyObjectNow(RuntimeKey, Object* object);
  void OnBehaviourAttached(RuntimeKey, Behaviour* b);
  // A behaviour's memory is released: it leaves the update lists even if no destroy reached it.
  void OnBehaviourFreed(RuntimeKey, Behaviour* b);
  void OnObjectActivated(RuntimeKey, GameObject* go);    // became active in a live hierarchy
  void OnObjectDeactivated(RuntimeKey, GameObject* go);  // stopped being active in the hierarchy
  void OnBehaviourEnabledChanged(RuntimeKey, Behaviour* b);
  void WakeHierarchy(RuntimeKey, GameObject* root);      // awake/enable everything active below root
  // While suspended, attached behaviours wait for WakeHierarchy (scene building, copying).
  void SuspendActivation(RuntimeKey) { ++suspendActivation_; }
  void ResumeActivation(RuntimeKey);
  bool ActivationSuspended() const { return suspendActivation_ > 0; }

 private:
  enum List { kUpdateList = 0, kLateList = 1, kFixedList = 2 };
  void Activate(Behaviour* b);
  void Deactivate(Behaviour* b);
  void DeliverDestroy(GameObject* go);
  void DeliverDestroy(Behaviour* b);
  void AddToLists(Behaviour* b);
  void RemoveFromLists(Behaviour* b);
  void CompactLists();
  void StartPass();
  void RunList(List list);
  void RunDestroys(bool endOfFrame);
  void DrainMainThreadQueue();
  void ForEachLiveBehaviour(const std::function<void(Behaviour*)>& fn);
  // After each FixedUpdate: the worlds step by exactly `dt` and report.
  void StepWorlds(float dt);
  // After Update: navigation agents move.
  void MoveAgents(float dt);

  RuntimeOptions options_;
  std::filesystem::path persistentPath_;
  std::filesystem::path cachePath_;
  std::unique_ptr<TimeState> time_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<SceneRegistry> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<PhysicsWorld2D> physics2D_;
  std::unique_ptr<NavigationWorld> navigation_;

  std::vector<Behaviour*> lists_[3];
  bool listsDirty_ = false;
  std::vector<std::shared_ptr<struct ObjectAnchor>> pendingStart_;
  struct PendingDestroy {
    std::shared_ptr<struct ObjectAnchor> anchor;
    double when;  // scaled time; 0 = end of this frame
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::function<void()>> endOfFrame_;
  WalkSafeList<FrameService*> services_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> queueWork_;

  std::vector<std::string> openedUrls_;
  Delegate<void()> quittingEvent_;
  Delegate<void()> quitRequestedEvent_;
  Delegate<void(bool)> focusEvent_;
  bool quit_ = false;
  bool quitting_ = false;
  bool focused_ = true;
  bool destroying_ = false;
  int exitCode_ = 0;
  int suspendActivation_ = 0;
};

}  // namespace Engine
