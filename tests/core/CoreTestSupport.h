#pragma once
// Shared pieces of the core tests: a recorder of what happened, test managers with the type names
// of the cores' fields, and a fixture that starts each test on fresh class-level state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Core.h"
#include "core/CoreManagerBase.h"
#include "shared/CoreStatics.h"
#include "core/ManagedBehaviour.h"
#include "core/ManagerBase.h"
#include "core/SplashCore.h"
#include "core/messaging/CoreBusSeam.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_ProgressScreen.h"

namespace coretest {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
inline void Record(std::string e) { Events().push_back(std::move(e)); }

inline void RecordSend(std::string_view id) { Record("send " + std::string(id)); }
inline void RecordFinish(const std::string& name) { Record("send OnCoreFinishManager " + name); }

inline size_t CountEvent(const std::string& e) {
  size_t n = 0;
  for (const auto& x : Events()) n += x == e;
  return n;
}

// Clears class-level state and installs the recording bus hooks; undone at destruction.
struct FreshStatics {
  FreshStatics() {
    ResetCoreStatics();
    Events().clear();
    SetCoreBusHooks(&RecordSend, &RecordFinish);
  }
  ~FreshStatics() {
    SetCoreBusHooks(nullptr, nullptr);
    ResetCoreStatics();
  }
};

// A manager whose runtime type is `FullName` (so it fits the core field of that type) and that
// records its steps.
#define CORETEST_MANAGER(Cls, FullName)                                    \
  class Cls : public ManagerBase {                                         \
    KVRT_TYPE(Cls, ManagerBase, FullName)                                  \
                                                                           \
   public:                                                                 \
    Cls() = default;                                                       \
    Cls(const Cls& other) = default;                                       \
    void Init() override { Record("Init " + name()); }                     \
    void MStart() override { Record("MStart " + name()); }                 \
    void MUpdate() override {                                              \
      ++updates;                                                           \
      if (onUpdate) onUpdate();                                            \
    }                                                                      \
    void Deinit() override { Record("Deinit " + name()); }                 \
    int updates = 0;                                                       \
    std::function<void()> onUpdate;                                        \
  };

CORETEST_MANAGER(FakePlatformManager, "PlatformManager")
CORETEST_MANAGER(FakeRoomManager, "RoomManager")
CORETEST_MANAGER(FakeAvatarManager, "AvatarManager")

class FakeCoreGlobalSettingsManager : public CoreManagerBase<FakeCoreGlobalSettingsManager> {
  KVRT_TYPE(FakeCoreGlobalSettingsManager, CoreManagerBase<FakeCoreGlobalSettingsManager>, "CoreGlobalSettingsManager")

 public:
  FakeCoreGlobalSettingsManager() = default;
  FakeCoreGlobalSettingsManager(const FakeCoreGlobalSettingsManager& other) = default;
};

class FakeGlobalSettingsManager : public FakeCoreGlobalSettingsManager {
  KVRT_TYPE(FakeGlobalSettingsManager, FakeCoreGlobalSettingsManager, "GlobalSettingsManager")
  KVRT_MANAGER_INSTANCE(FakeGlobalSettingsManager, FakeCoreGlobalSettingsManager)

 public:
  FakeGlobalSettingsManager() = default;
  FakeGlobalSettingsManager(const FakeGlobalSettingsManager& other) = default;
};

// A template object holding a fresh component T.
template <class T>
T* MakeTemplate(const std::string& name) {
  return Engine::GameObject::CreateTemplate(name)->AddComponent<T>();
}

// Creates core C on an object that wakes after `setFields` ran (as a scene's saved objects do).
template <class C>
C* MakeCore(const std::function<void(C&)>& setFields, const std::string& name = "Core", bool withProgressScreen = true) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->SetActive(false);
  C* core = go->AddComponent<C>();
  if (withProgressScreen) core->progressScreenTemplate = UI_ProgressScreen::BuildTemplate(3, 3);
  if (setFields) setFields(*core);
  go->SetActive(true);
  return core;
}

// A managed behaviour that records its managed calls under its object name.
class ManagedProbe : public ManagedBehaviour {
  KVRT_TYPE(ManagedProbe, ManagedBehaviour, "coretest.ManagedProbe")

 public:
  ManagedProbe() = default;
  ManagedProbe(const ManagedProbe& other) = default;
  void MAwake() override { Record("MAwake " + name()); }
  void MOnEnable() override { Record("MOnEnable " + name()); }
  void MStart() override { Record("MStart " + name()); }
  void MOnDisable() override { Record("MOnDisable " + name()); }
  void MOnDestroy() override { Record("MOnDestroy " + name()); }
  void MUpdate() override {
    Record("MUpdate " + name());
    if (throwInUpdate) throw std::runtime_error("probe failed");
  }
  bool throwInUpdate = false;
};

}  // namespace coretest
