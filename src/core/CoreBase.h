#pragma once
// Scene cores. Each of the program's scenes holds one core, a CoreBase<T> with T the core class
// itself. When the engine creates it, the core becomes T's static instance, makes sure the
// progress screen exists, survives scene loads and runs InitializeManagers: the managers held in
// its manager fields are set up strictly one after the other, in field order.
//
// The manager fields are an explicit ordered table per core class (T::ManagerFields()); each
// entry names the field and its declared manager type ("Ns.Name"), so a table can list managers
// whose classes come later. An empty field is skipped.
#include <span>
#include <string_view>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ManagerBase;
class UI_ProgressScreen;
namespace Engine {
class GameObject;
}

template <class T = void>
class CoreBase;

// Lets code hold any core without knowing T.
template <>
class CoreBase<void> : public SceneBehaviour {
  KVRT_TYPE(CoreBase, SceneBehaviour, "CoreBase")

 public:
  CoreBase() = default;
  CoreBase(const CoreBase& other) = default;
};

// One entry of a core's manager-field table.
template <class T>
struct CoreManagerField {
  std::string_view name;      // field name
  std::string_view typeName;  // declared type, full name
  Engine::Ref<ManagerBase> T::*member;
};

template <class T>
class CoreBase : public CoreBase<void> {
  KVRT_TYPE(CoreBase, CoreBase<void>, "CoreBase`1")

 public:
  CoreBase() = default;
  CoreBase(const CoreBase& other) = default;

  // Template of the progress screen (set in the scene).
  Engine::Ref<UI_ProgressScreen> progressScreenTemplate;

  // The live core; nullptr while the application quits or when none exists.
  static T* instance();
  // True only while the core exists and the last run of InitializeManagers has completed.
  static bool Loaded();
  static bool IsResetting();
  static void SetIsResetting(bool resetting);
  static bool Quitting();

  // The core's live managers, in field order (read afresh on each call).
  static std::vector<ManagerBase*> GetManagerList(T* core);
  // The first manager field whose declared type is exactly `manager`'s runtime type; nullptr after
  // logging an error when there is none.
  Engine::Ref<ManagerBase>* GetManagerField(const ManagerBase* manager);
  // The live core's manager of the same runtime type as `manager` (or of `type`), or nullptr.
  static ManagerBase* GetManagerInstance(const ManagerBase* manager);
  static ManagerBase* GetManagerInstance(const Engine::TypeInfo& type);

  // A manager placed in a level scene joins the core: stored in its field, marked as a scene
  // manager, and a new InitializeManagers run sets it up.
  void AddSceneManagerAndInit(ManagerBase* manager);
  void RemoveSceneManagerAndDeinit(ManagerBase* manager);
  // De-initialises every manager of the list, in order.
  void DeinitManagers();

  // Objects that survive scene loads but go with a reset.
  static void RegisterDoNotDestroyOnLoadObject(Engine::GameObject* object);
  static void UnregisterDoNotDestroyOnLoadObject(Engine::GameObject* object);
  static void DestroyDoNotDestroyOnLoadList();

  // "#" + core object name (or "Core") + "# (Error) " + text, as an error.
  static void LogError(std::string_view text);

  // Clears the class-level state (tests).
  static void ResetStatics();

  virtual bool DestroyOnLoad() const { return false; }
  virtual void MAwake() {}
  virtual void OnManagersInitialized() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  Engine::Routine InitializeManagers();
  // InitInternal and Init; a failure is logged with the field's name and answers false.
  bool InitManagerGuarded(ManagerBase& manager, std::string_view fieldName);

 private:
  static std::span<const CoreManagerField<T>> Fields() { return T::ManagerFields(); }

  inline static Engine::Ref<T> instance_;
  inline static bool loaded_ = false;
  inline static bool isResetting_ = false;
  inline static bool quitting_ = false;
  inline static std::vector<Engine::Ref<Engine::GameObject>> doNotDestroyOnLoad_;
};
