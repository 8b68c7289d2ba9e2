#pragma once
// Base of the managed scene scripts. A managed behaviour registers with the manager its class
// names (ManagedBehaviourManagerAttribute, "PlatformManager" by default) and receives MAwake,
// MOnEnable, MStart, MUpdate and MOnDisable from that manager's per-frame pass instead of the
// engine's per-frame lists.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/SceneBehaviour.h"
#include "engine/Routine.h"

class ManagerBase;

// Names the manager a managed behaviour class registers with; subclasses inherit it.
struct ManagedBehaviourManagerAttribute {
  std::string_view managerName;
};

// Places the attribute on a managed behaviour class: KVRT_MANAGED_BY("RoomManager").
#define KVRT_MANAGED_BY(ManagerName)                                                      \
 public:                                                                                  \
  const ::ManagedBehaviourManagerAttribute* ManagerAttribute() const override {          \
    static constexpr ::ManagedBehaviourManagerAttribute attribute{ManagerName};           \
    return &attribute;                                                                    \
  }                                                                                       \
                                                                                          \
 private:

class ManagedBehaviour : public SceneBehaviour {
  KVRT_TYPE(ManagedBehaviour, SceneBehaviour, "ManagedBehaviour")

 public:
  ManagedBehaviour();
  // A copy starts unregistered, with no delivered calls and no cached look-ups.
  ManagedBehaviour(const ManagedBehaviour& other);
  ~ManagedBehaviour() override;

  bool managedRegistered = false;
  bool managedAwoken = false;
  bool managedStarted = false;
  bool managedEnabled = false;
  bool managedDisabled = false;

  // The manager this behaviour registers with, resolved on first use; nullptr (with an error
  // logged) while no manager of that name is registered.
  ManagerBase* Manager();

  // Finds `inFindName` (any letter case; "_jnt" in object names ignored) in the subtree of
  // `inParent` through a name map built on first use and kept until ResetFastFindChildByName.
  Engine::Transform* FastFindChildByName(Engine::Transform* inParent, std::string_view inFindName,
                                         bool InExcludeParent = false, bool inFuzzySearch = false,
                                         bool inShowMissingError = false);
  void ResetFastFindChildByName();
  // FastFindChildByName(inParent, names[i], true, true, false) into found[i] for every name, with
  // the names under `inParent` lowered once for all of them (the tree must not change meanwhile).
  void FastFindChildrenByName(Engine::Transform* inParent, std::span<const std::string_view> names,
                              std::span<Engine::Transform*> found);

  // The class's manager attribute, or nullptr (set with KVRT_MANAGED_BY).
  virtual const ManagedBehaviourManagerAttribute* ManagerAttribute() const { return nullptr; }

  // --- managed calls (empty by default; overrides call the base first) ---
  virtual void UAwake() {}
  virtual void MAwake() {}
  virtual void MOnEnable() {}
  virtual void MStart() {}
  virtual void MOnDisable() {}
  virtual void MOnDestroy() {}
  virtual void UpdateInternal() { MUpdate(); }
  virtual void MUpdate() {}
  virtual void SetInstanceInternal() {}
  virtual void UnsetInstanceInternal() {}

  // Forgets the shared class-name to manager-name map (tests).
  static void ResetManagerNameMap();

 protected:
  // Engine events. Subclasses that override them call the base first.
  void Awake() override;
  void OnEnable() override;
  void Start() override {}
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static Engine::Routine RegisterWithManager(Engine::Ref<ManagedBehaviour> self);
  void UnregisterWithManager();
  // Manager() that logs a missing manager only when `logMissing`.
  ManagerBase* FindManager(bool logMissing);

  struct ChildNameMap;
  // The map's entry for a lowered name (rebuilt once when it went stale), else none.
  Engine::Transform* FastFindMapped(Engine::Transform* inParent, const std::string& wanted);

  friend class ManagerBase;
  int32_t registrations_ = 0;  // entries in managers' lists (a fresh behaviour needs no search)
  Engine::Ref<ManagerBase> manager_;
  std::string managerName_;
  const ManagedBehaviourManagerAttribute* managerAttribute_ = nullptr;
  Engine::Coroutine registerWithManagerRoutine_;
  std::unique_ptr<ChildNameMap> fastFindChildByNameDict_;
};
