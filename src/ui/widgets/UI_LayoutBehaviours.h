#pragma once
// Layout, scale and orientation helpers of templates:
// - `UI_GridTableItem` makes the kit table and grid above it lay out again when it is shown or
//   hidden (a grid that carries a scroll view is left alone), at once after `frameDelay` frames
//   or at their next update;
// - `UI_RotationLock` keeps its object's world rotation as it started;
// - `UI_ScaleIfMobile` takes `scale` on phone-sized screens;
// - `UI_SetResToPlatform` gives the kit root the device's design height;
// - `UI_LookAtCamera` turns its object about the vertical axis to face a camera.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class UIGrid;
class UITable;
}  // namespace Engine

class UI_GridTableItem : public SceneBehaviour {
  KVRT_TYPE(UI_GridTableItem, SceneBehaviour, "UI_GridTableItem")

 public:
  UI_GridTableItem() = default;
  UI_GridTableItem(const UI_GridTableItem& other) = default;
  int32_t frameDelay = 0;
  void Reposition();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindContainers();
  Engine::Ref<Engine::UITable> _table;
  Engine::Ref<Engine::UIGrid> _grid;
};

class UI_RotationLock : public SceneBehaviour {
  KVRT_TYPE(UI_RotationLock, SceneBehaviour, "UI_RotationLock")

 public:
  UI_RotationLock() = default;
  UI_RotationLock(const UI_RotationLock& other) = default;
  Engine::Quaternion startRot = Engine::Quaternion::identity();

 protected:
  void Start() override;
  void Update() override;
};

class UI_ScaleIfMobile : public ManagedBehaviour {
  KVRT_TYPE(UI_ScaleIfMobile, ManagedBehaviour, "UI_ScaleIfMobile")

 public:
  UI_ScaleIfMobile() = default;
  UI_ScaleIfMobile(const UI_ScaleIfMobile& other) = default;
  float scale = 1;
  void MStart() override;
};

class UI_SetResToPlatform : public ManagedBehaviour {
  KVRT_TYPE(UI_SetResToPlatform, ManagedBehaviour, "UI_SetResToPlatform")

 public:
  UI_SetResToPlatform() = default;
  UI_SetResToPlatform(const UI_SetResToPlatform& other) = default;
  void MAwake() override;
};

class UI_LookAtCamera : public ManagedBehaviour {
  KVRT_TYPE(UI_LookAtCamera, ManagedBehaviour, "UI_LookAtCamera")

 public:
  UI_LookAtCamera() = default;
  UI_LookAtCamera(const UI_LookAtCamera& other) = default;
  Engine::Ref<Engine::Camera> m_camera;
  void MUpdate() override;
};
