#pragma once
// Base of every manager. A manager is set up by a scene core (registration under its class names,
// static instance slots, Init and its optional init/finish routines) and then drives the managed
// behaviours registered with it from its one per-frame pass.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Routine.h"

class ManagedBehaviour;

class ManagerBase : public SceneBehaviour {
  KVRT_TYPE(ManagerBase, SceneBehaviour, "ManagerBase")

 public:
  ManagerBase();
  // A copy (a manager made from its template) keeps the scene flag and starts with nothing else.
  ManagerBase(const ManagerBase& other);
  ~ManagerBase() override;

  // --- state ---
  bool Inited() const { return inited; }
  bool inited = false;        // set once by InitInternal
  bool initedByCore = false;  // set and cleared by the core
  bool sceneManager = false;  // used where it stands instead of being copied
  bool loaded = false;        // set by the core when the init routine has ended
  bool verbose = false;       // refreshed by RefreshDebugVerbose
  std::vector<Engine::Ref<ManagedBehaviour>> registeredBehaviours;
  std::vector<std::string> registeredBehaviourNames;  // object names at registration
  std::vector<Engine::Ref<ManagedBehaviour>> registeredDisableBehaviours;

  // --- overridable steps, in the order the core and the pass use them ---
  virtual void MOnDestroy() {}
  virtual void SetInstanceInternal() {}    // never called by the framework
  virtual void UnsetInstanceInternal() {}  // never called by the framework
  virtual void Init() {}
  virtual bool HasInitRoutine() { return false; }
  virtual Engine::Routine InitRoutine();
  virtual bool HasFinishRoutine() { return false; }
  virtual Engine::Routine FinishRoutine();
  virtual int32_t SplashProgressBarTotal() { return 0; }
  virtual void MStart() {}
  virtual void MUpdate() {}
  virtual void Deinit() {}

  // --- registration ---
  // Once only: marks the manager inited, then SetInstance.
  void InitInternal();
  // Registers under the class name and each base class name up to the manager base, and fills the
  // static instance slots of the class chain.
  void SetInstance();
  // Removes those names and empties the instance slots.
  void UnsetInstance();
  // Not loaded, UnsetInstance, then Deinit.
  void DeinitInternal();
  // The manager registered under `name`, or nullptr.
  static ManagerBase* GetInstanceForManagerName(std::string_view name);

  void RegisterManagedBehaviour(ManagedBehaviour* behaviour);
  void UnregisterManagedBehaviour(ManagedBehaviour* behaviour);

  const Engine::TypeInfo& GetTypeCached() const;

  // --- logging ---
  bool DebugVerbose() const;
  // "#" + object name without "Manager" + "# ", computed once.
  const std::string& DebugVerboseName() const;
  // DebugVerboseName + " (Error) " + text, as an error.
  void LogError(std::string_view text) const;
  // Sets `verbose` from DebugVerbose now and every second after.
  Engine::Routine RefreshDebugVerbose();

  // Empties the name registry (tests).
  static void ResetRegistry();

  // A registered behaviour was enabled: the next pass looks for enable steps to deliver.
  void MarkEnablePending() { pendingEnable_ = true; }

 protected:
  // Assigns every static instance slot of the class chain (value null empties them). Classes that
  // declare a slot override this and call their base first (see KVRT_MANAGER_INSTANCE).
  virtual void AssignInstanceSlots(ManagerBase* /*value*/) {}

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Routine WaitForCoreAndInit();
  Engine::Routine WaitForLoadedAndStart();
  void RunPass();

  // The awake and start steps only find work after a registration, the enable step only after a
  // registration or an enable; the pass skips them otherwise.
  bool pendingFirstCalls_ = true;
  bool pendingEnable_ = true;
  // Engine::Object::DestroyedCount when the lists were last swept of destroyed entries.
  uint64_t destroyedSeen_ = ~uint64_t{0};
  mutable const Engine::TypeInfo* cachedType_ = nullptr;
  // The init or finish routine the core runs for this manager; stopped if the manager goes first.
  template <class>
  friend class CoreBase;
  Engine::Coroutine routineOnCore_;
  mutable std::string debugVerboseName_;
  mutable bool debugVerboseNameSet_ = false;
};

// Declares a class's own static `instance()` slot, filled when the manager registers and emptied
// when it is de-initialised. Use once in the class body of a manager class.
#define KVRT_MANAGER_INSTANCE(Self, Base)                                         \
 public:                                                                          \
  static Self* instance() { return kvrtInstance_.get(); }                         \
                                                                                  \
 protected:                                                                       \
  void AssignInstanceSlots(ManagerBase* value) override {                         \
    Base::AssignInstanceSlots(value);                                             \
    kvrtInstance_ = static_cast<Self*>(value);                                    \
  }                                                                               \
                                                                                  \
 private:                                                                         \
  inline static ::Engine::Ref<Self> kvrtInstance_;
