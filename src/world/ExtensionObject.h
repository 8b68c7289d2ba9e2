#pragma once
// The one persistent scene object that hosts the routines of the static extensions. A second one
// destroys its own object when it is created.
#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class ExtensionObject : public SceneBehaviour {
  KVRT_TYPE(ExtensionObject, SceneBehaviour, "ExtensionObject")

 public:
  ExtensionObject() { SetFrameEvents(0); }
  ExtensionObject(const ExtensionObject& other) : SceneBehaviour(other) {}

  static ExtensionObject* Instance() { return _instance.get(); }
  // Creates a new scene object "ExtensionObject" carrying the component.
  static void Init();
  static void ResetStatics() { _instance = nullptr; }

 protected:
  void Awake() override;

 private:
  inline static Engine::Ref<ExtensionObject> _instance;
};
