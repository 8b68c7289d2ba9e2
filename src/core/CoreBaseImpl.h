/*
 * Runs a core's life from Awake to destruction. Awake publishes the static instance and starts
 * InitializeManagers, a coroutine that sets up the managers of the field table one at a time, then
 * runs their finish routines and finally marks the core loaded. Managers that arrive later with a
 * scene go through the same coroutine, which skips those already taken up. The static state exists
 * once per core class, so two core classes do not share an instance, a loaded flag or a list of
 * surviving objects.
 */
#pragma once
// Definitions of CoreBase<T>; included by each core's source file (and tests with their own
// cores), which instantiate it explicitly.
#include <algorithm>
#include <exception>
#include <string>

#include "core/CoreBase.h"
#include "core/ManagerBase.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreBusSeam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "core/IProgressScreen.h"

// Hides the core while quitting although instance_ may still refer to it, so callers must expect
// nullptr during shutdown.
template <class T>
T* CoreBase<T>::instance() {
  return Quitting() ? nullptr : instance_.get();
}

template <class T>
bool CoreBase<T>::Loaded() {
  // The flag alone is not enough: the reference can go empty when the core object is destroyed.
  return loaded_ && instance_.get() != nullptr;
}

template <class T>
bool CoreBase<T>::IsResetting() {
  return isResetting_;
}

template <class T>
void CoreBase<T>::SetIsResetting(bool resetting) {
  isResetting_ = resetting;
}

// The application quitting counts even when no core of this class heard of it.
template <class T>
bool CoreBase<T>::Quitting() {
  return quitting_ || (Engine::Runtime::Exists() && Engine::Runtime::Current().IsQuitting());
}

template <class T>
void CoreBase<T>::ResetStatics() {
  instance_ = nullptr;
  loaded_ = false;
  isResetting_ = false;
  quitting_ = false;
  doNotDestroyOnLoad_.clear();
}

template <class T>
std::vector<ManagerBase*> CoreBase<T>::GetManagerList(T* core) {
  std::vector<ManagerBase*> out;
  if (!core) return out;
  for (const auto& field : Fields())
    if (ManagerBase* m = (core->*field.member).get()) out.push_back(m);
  return out;
}

// Returns the address of the field, so the caller can replace what it holds. The lookup goes by
// declared type and not by the object held, which makes it work for an empty field too.
template <class T>
Engine::Ref<ManagerBase>* CoreBase<T>::GetManagerField(const ManagerBase* manager) {
  if (!manager) return nullptr;
  const std::string_view typeName = manager->GetType().fullName;
  T* self = static_cast<T*>(this);
  for (const auto& field : Fields())
    if (field.typeName == typeName) return &(self->*field.member);
  LogError("Couldn't find field with type " + std::string(typeName) + " in Core " + name());
  return nullptr;
}

template <class T>
ManagerBase* CoreBase<T>::GetManagerInstance(const ManagerBase* manager) {
  if (!manager) {
    Dbg::LogError("ManagedBehaviour has null Manager");
    return nullptr;
  }
  return GetManagerInstance(manager->GetType());
}

template <class T>
ManagerBase* CoreBase<T>::GetManagerInstance(const Engine::TypeInfo& type) {
  for (ManagerBase* m : GetManagerList(instance()))
    if (m->GetType().fullName == type.fullName) return m;
  return nullptr;
}

// The manager's type must have an entry in the table; otherwise GetManagerField logs it and
// nothing is started.
template <class T>
void CoreBase<T>::AddSceneManagerAndInit(ManagerBase* manager) {
  Engine::Ref<ManagerBase>* field = GetManagerField(manager);
  if (!field) return;
  *field = manager;
  manager->sceneManager = true;
  // Managers set up earlier carry initedByCore and are passed over, so this run initialises the
  // new one. Loaded() answers false until it has finished.
  StartCoroutine(InitializeManagers());
}

template <class T>
void CoreBase<T>::RemoveSceneManagerAndDeinit(ManagerBase* manager) {
  if (!manager || !instance()) return;
  Engine::Ref<ManagerBase>* field = GetManagerField(manager);
  if (!field) return;
  ManagerBase* held = field->get();
  // Only the manager being removed is taken out; another live manager of the type stays.
  if (held != manager) return;
  // Cleared before de-initialising, so that the manager no longer counts as set up by the core.
  held->initedByCore = false;
  held->DeinitInternal();
  *field = nullptr;
  Engine::Object::Destroy(held->gameObject());
}

template <class T>
void CoreBase<T>::DeinitManagers() {
  // The references are copied first because de-initialising one manager may destroy another or
  // change the fields; the check in the loop skips those that have gone.
  std::vector<Engine::Ref<ManagerBase>> snapshot;
  for (ManagerBase* m : GetManagerList(static_cast<T*>(this))) snapshot.emplace_back(m);
  for (auto& m : snapshot)
    if (m) m->DeinitInternal();
}

template <class T>
void CoreBase<T>::RegisterDoNotDestroyOnLoadObject(Engine::GameObject* object) {
  if (!object) return;
  // An object is listed once, however often it registers.
  for (const auto& r : doNotDestroyOnLoad_)
    if (r.get() == object) return;
  doNotDestroyOnLoad_.emplace_back(object);
}

template <class T>
void CoreBase<T>::UnregisterDoNotDestroyOnLoadObject(Engine::GameObject* object) {
  if (!object) return;
  auto it = std::find_if(doNotDestroyOnLoad_.begin(), doNotDestroyOnLoad_.end(),
                         [&](const Engine::Ref<Engine::GameObject>& r) { return r.get() == object; });
  if (it != doNotDestroyOnLoad_.end()) doNotDestroyOnLoad_.erase(it);
}

template <class T>
void CoreBase<T>::DestroyDoNotDestroyOnLoadList() {
  // Destroying may unregister entries: work on a copy.
  const auto list = doNotDestroyOnLoad_;
  for (const auto& r : list)
    if (Engine::GameObject* go = r.get()) Engine::Object::Destroy(go);
  doNotDestroyOnLoad_.clear();
}

template <class T>
void CoreBase<T>::LogError(std::string_view text) {
  std::string line = "#";
  // Reads instance_ directly rather than through instance(), so messages logged while quitting
  // still carry the core's name.
  T* core = instance_.get();
  line += core ? core->name() : std::string("Core");
  line += "# (Error) ";
  line += text;
  Dbg::LogError(line);
}

template <class T>
void CoreBase<T>::Awake() {
  SceneBehaviour::Awake();
  quitting_ = false;
  // Set before MAwake and the coroutine, since managers starting up may ask for the live core.
  instance_ = static_cast<T*>(this);
  if (!IProgressScreen::EnsureFromTemplate(progressScreenTemplate)) LogError("Progress screen set on core: " + name());
  if (!DestroyOnLoad()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  MAwake();
  StartCoroutine(InitializeManagers());
}

template <class T>
void CoreBase<T>::OnDestroy() {
  SceneBehaviour::OnDestroy();
  // When a newer core has already taken over the static instance, the old one must not clear it.
  if (instance_.get() == this) {
    loaded_ = false;
    instance_ = nullptr;
  }
}

template <class T>
void CoreBase<T>::OnApplicationQuit() {
  SceneBehaviour::OnApplicationQuit();
  quitting_ = true;
}

// Keeps an exception from one manager inside this call, so it cannot end the coroutine that starts
// the others.
template <class T>
bool CoreBase<T>::InitManagerGuarded(ManagerBase& manager, std::string_view fieldName) {
  try {
    manager.InitInternal();
    manager.Init();
    return true;
  } catch (const std::exception& e) {
    LogError("Manager " + std::string(fieldName) + " failed to initialise: " + e.what());
  } catch (...) {
    LogError("Manager " + std::string(fieldName) + " failed to initialise");
  }
  return false;
}

template <class T>
Engine::Routine CoreBase<T>::InitializeManagers() {
  // Remembered because the flag is lowered for the length of the run; it tells a first load from a
  // run that adds a scene manager.
  const bool wasLoaded = loaded_;
  loaded_ = false;
  std::vector<Engine::Ref<ManagerBase>> initedThisRun;
  const auto fields = Fields();
  T* self = static_cast<T*>(this);
  for (size_t i = 0; i < fields.size(); ++i) {
    // Each field is read when its turn comes, so one filled while an earlier manager was still
    // waiting is picked up in this same run.
    ManagerBase* manager = (self->*fields[i].member).get();
    if (!manager || manager->initedByCore) continue;
    if (!manager->gameObject()) {
      LogError("Manager " + std::string(fields[i].name) + " is missing or has no scene object");
      continue;
    }
    if (manager->sceneManager) {
      DBG_LOG("Already found existing manager " + std::string(manager->GetType().name) + ", not creating!");
    } else {
      ManagerBase* copy = Engine::GameObject::Instantiate(*manager, transform());
      copy->gameObject()->SetName(std::string(copy->GetType().name));
      // Replaces the template by the running copy, so later lookups find the live manager.
      if (Engine::Ref<ManagerBase>* field = GetManagerField(copy)) *field = copy;
      manager = copy;
    }
    Engine::Ref<ManagerBase> ref(manager);
    // Set before Init, so an overlapping run does not start the same manager twice. It stays set
    // when Init throws, and later runs do not try that manager again.
    manager->initedByCore = true;
    // A manager whose Init throws is logged by name and left out; the next ones still start.
    if (!InitManagerGuarded(*manager, fields[i].name)) continue;
    initedThisRun.push_back(ref);
    // The reference is tested again because Init may have destroyed its own manager.
    if (ref && ref->HasInitRoutine()) {
      Engine::Coroutine running = StartCoroutine(ref->InitRoutine());
      ref->routineOnCore_ = running;
      while (running.IsRunning()) co_yield nullptr;
    }
    if (ref) ref->loaded = true;
  }
  // Finish routines wait until the whole table has been set up, so they can rely on managers that
  // come later in the order. For fields A, B, C the order is init A, B, C, then finish A, B, C.
  // Managers from earlier runs are not finished again.
  for (const auto& ref : initedThisRun) {
    if (!ref || !ref->HasFinishRoutine()) continue;
    CoreBusSendFinishManager(ref->gameObject()->name());
    // Sending the message runs other code, which may have destroyed the manager.
    if (!ref) continue;
    Engine::Coroutine running = StartCoroutine(ref->FinishRoutine());
    ref->routineOnCore_ = running;
    while (running.IsRunning()) co_yield nullptr;
  }
  loaded_ = true;
  // Announced for a run that began unloaded; adding a scene manager to a loaded core stays silent.
  // The flag is already up here, so listeners see Loaded() as true.
  if (!wasLoaded) {
    CoreBusSend("CoreLoaded");
    OnManagersInitialized();
  }
}
