#pragma once
// Small props: a cloud drawn as a stack of mesh copies each frame (`CloudStack`), a shake of an
// object's local x and y for a time (`ShakeObject`), a timeline played backwards to its start
// (`ReverseTimeline`), a wall clock set to the device's time (`FX_SyncClockRealtime`) and a
// switch between the objects of dinosaur players and the others (`DinoEnabler`).
#include <functional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Routine.h"

namespace Engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class PlayableDirector;
}

class CloudStack : public SceneBehaviour {
  KVRT_TYPE(CloudStack, SceneBehaviour, "CloudStack")

 public:
  CloudStack() = default;
  CloudStack(const CloudStack& other) = default;

  int horizontalStackSize = 20;
  float cloudHeight = 0;
  Engine::Ref<Engine::Mesh> cloudMesh;
  Engine::Ref<Engine::Material> cloudMaterial;
  int layer = 0;
  Engine::Ref<Engine::Camera> cloudCamera;
  float offset = 0;
  Engine::Matrix4x4 matrix;

  // The heights of this frame's copies relative to the object.
  std::vector<float> CopyHeights() const;

 protected:
  void Update() override;
};

class ShakeObject : public SceneBehaviour {
  KVRT_TYPE(ShakeObject, SceneBehaviour, "ShakeObject")

 public:
  ShakeObject() = default;
  ShakeObject(const ShakeObject& other) : SceneBehaviour(other) {}

  Engine::Vector3 _originalPos;
  bool _isShaking = false;

  void RequestShake(float duration, float magnitude);

 protected:
  void Start() override;

 private:
  static Engine::Routine Shake(Engine::Ref<ShakeObject> self, float duration, float magnitude);
};

class ReverseTimeline : public SceneBehaviour {
  KVRT_TYPE(ReverseTimeline, SceneBehaviour, "ReverseTimeline")

 public:
  ReverseTimeline() = default;
  ReverseTimeline(const ReverseTimeline& other) : SceneBehaviour(other) {}

  Engine::Ref<Engine::PlayableDirector> _director;
  bool reverse = false;

  // From `from` seconds (0 or less: the timeline's end) minus 0.01 back to 0.
  void PlayBackward(double from);

 protected:
  void Start() override;
  void Update() override;
};

class FX_SyncClockRealtime : public ManagedBehaviour {
  KVRT_TYPE(FX_SyncClockRealtime, ManagedBehaviour, "FX_SyncClockRealtime")

 public:
  FX_SyncClockRealtime() = default;
  FX_SyncClockRealtime(const FX_SyncClockRealtime& other) = default;

  // Sets every state of the object's clip player to the dial position of hour:minute.
  void SyncTo(int hour, int minute);
  void MStart() override;
};

class DinoEnabler : public ManagedBehaviour {
  KVRT_TYPE(DinoEnabler, ManagedBehaviour, "DinoEnabler")

 public:
  DinoEnabler() = default;
  DinoEnabler(const DinoEnabler& other) = default;

  std::vector<Engine::Ref<Engine::GameObject>> _dinoEnabledGameObjects, _dinoDisabledGameObjects;
  std::vector<std::function<void()>> _onEnabledEvent, _onDisabledEvent;
  std::string levelDefId;

  void MOnEnable() override;
};
