#pragma once
// Base of behaviours that exist once (T derives from QXLMonoSingleton<T>): `instance` finds the
// first active T in the loaded scenes or, when there is none, creates one on an object
// "Temp Instance of " + T's full type name. A T that wakes first becomes the instance; later
// ones do not replace it. Disabling or destroying the instance clears it, so the next `instance`
// looks again; while the application quits nothing new is found or created.
// Threads: main thread only.
#include <string>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

template <class T>
class QXLMonoSingleton : public Engine::Behaviour {
 public:
  QXLMonoSingleton() = default;
  QXLMonoSingleton(const QXLMonoSingleton& other) : Engine::Behaviour(other) {}

  static T* instance() {
    if (singletonInited) return m_Instance.get();
    if (Engine::Application::isPlaying() && quitting) return nullptr;
    singletonInited = true;
    if (!m_Instance) m_Instance = Engine::FindObjectOfType<T>();
    if (!m_Instance && Engine::Application::isPlaying()) {
      const std::string typeName(T::StaticType().fullName);
      Engine::Debug::Log("No instance of " + typeName + ", a temporary one is created.");
      m_Instance = Engine::GameObject::Create("Temp Instance of " + typeName)->template AddComponent<T>();
    }
    if (T* found = m_Instance.get()) static_cast<QXLMonoSingleton*>(found)->Init();
    return m_Instance.get();
  }

 protected:
  // Called each time an instance is adopted.
  virtual void Init() {}

  void Awake() override {
    if (singletonInited) return;
    m_Instance = static_cast<T*>(this);
    singletonInited = true;
    Init();
  }
  void OnDisable() override { Forget(); }
  void OnDestroy() override { Forget(); }
  void OnApplicationQuit() override { quitting = true; }

 private:
  void Forget() {
    if (m_Instance && m_Instance.get() != this) return;
    singletonInited = false;
    m_Instance = nullptr;
  }

  inline static bool singletonInited = false;
  inline static bool quitting = false;
  inline static Engine::Ref<T> m_Instance;
};
