#pragma once
// Small components on cameras or near them.
//
// ClassicCameraStyle: the classic look switched on by calendar "93165" (and off by the global
// boolean "93169" or the kill switches): an orthographic camera, and a frame drawn at
// `renderScale` of the viewport and handed on with point filtering. The camera background is
// hidden while the pixel look holds. The render hooks are the engine's pre- and post-render of
// the camera the style sits on; the post-render hook restores the rectangle and gives the
// camera's target its filter.
// CameraBackground: the one persistent background (a second destroys itself).
// Camera3D: the 3-d interface camera; the interface kit's event camera it drives is set by its
// owner (`cameraScript`, none by default).
// FaceCam: renders the local avatar's portrait far away from the room, on "LevelLoaded" or
// Snap.
// SkarnCamCamera: after its camera renders, the open photo window captures the photo.
// AddComponentToPlayerCamera, DestroyCameraOnLoad, DisableFogForCamera: one-line helpers.
// Main thread only.
#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace Engine {
class Camera;
}
class Message;

class ClassicCameraStyle : public SceneBehaviour {
  KVRT_TYPE(ClassicCameraStyle, SceneBehaviour, "ClassicCameraStyle")

 public:
  ClassicCameraStyle() = default;
  ClassicCameraStyle(const ClassicCameraStyle& other)
      : SceneBehaviour(other), renderScale(other.renderScale), filterMode(other.filterMode) {}

  inline static bool pixelKillSwitch = false;
  inline static bool animationKillSwitch = false;
  inline static bool orthoKillSwitch = false;
  inline static bool GlobalKillSwitch = false;
  static bool EffectDirty() { return effectDirty_; }
  static void SetEffectDirty(bool dirty) { effectDirty_ = dirty; }

  // Calendar "93165" exists and is available now.
  static bool AprilFoolsCalendarActive();
  static bool DoOrthoEffect() { return !GlobalKillSwitch && AprilFoolsCalendarActive() && !orthoKillSwitch; }
  static bool DoPixelEffect() { return !GlobalKillSwitch && AprilFoolsCalendarActive() && !pixelKillSwitch; }
  static bool DoAnimationEffect() {
    return !GlobalKillSwitch && AprilFoolsCalendarActive() && !animationKillSwitch;
  }
  static void ToggleOrthoEffect();
  static void ToggleAll();
  static void ResetStatics();

  void EnableEffect();
  void DisableEffect();

  Engine::Camera* camera = nullptr;
  float renderScale = 0.75f;
  Engine::FilterMode filterMode = Engine::FilterMode::Point;
  Engine::Rect originalRect{0, 0, 1, 1};
  Engine::Rect scaledRect{0, 0, 1, 1};

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPreRender(Engine::Camera& rendered);
  void OnPostRender(Engine::Camera& rendered);
  inline static bool effectDirty_ = false;
  bool hooked_ = false;
};

class CameraBackground : public SceneBehaviour {
  KVRT_TYPE(CameraBackground, SceneBehaviour, "CameraBackground")

 public:
  CameraBackground() = default;
  CameraBackground(const CameraBackground& other) : SceneBehaviour(other) {}
  static CameraBackground* instance() { return instance_.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<CameraBackground> instance_;
};

class Camera3D : public ManagedBehaviour {
  KVRT_TYPE(Camera3D, ManagedBehaviour, "Camera3D")

 public:
  Camera3D() = default;
  Camera3D(const Camera3D& other) : ManagedBehaviour(other) {}
  static Camera3D* instance() { return instance_.get(); }
  Engine::Camera* cachedCamera() const { return _cachedCamera; }
  // The interface kit's event camera: its camera follows the classic style's field of view.
  Engine::Camera* cameraScript = nullptr;
  void SetEnabled(bool enabled);

  void MAwake() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  inline static Engine::Ref<Camera3D> instance_;
  Engine::Camera* _cachedCamera = nullptr;
};

class FaceCam : public SceneBehaviour {
  KVRT_TYPE(FaceCam, SceneBehaviour, "FaceCam")

 public:
  FaceCam() = default;
  FaceCam(const FaceCam& other) : SceneBehaviour(other) {}
  static FaceCam* Instance() { return instance_.get(); }
  // Renders the local avatar once into the camera's target, the avatar moved out of the room for
  // the render; the camera stays a child of the avatar. Nothing without a local avatar.
  static void Snap();
  int snaps = 0;  // renders made

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded(Message&) { Snap(); }
  inline static Engine::Ref<FaceCam> instance_;
  Engine::Camera* _camera = nullptr;
  Engine::Transform* _transform = nullptr;
  Engine::Vector3 _originalLocalPosition{};
};

class AddComponentToPlayerCamera : public ManagedBehaviour {
  KVRT_TYPE(AddComponentToPlayerCamera, ManagedBehaviour, "AddComponentToPlayerCamera")

 public:
  AddComponentToPlayerCamera() = default;
  AddComponentToPlayerCamera(const AddComponentToPlayerCamera& other)
      : ManagedBehaviour(other), _addCommandBufferBlur(other._addCommandBufferBlur) {}
  bool _addCommandBufferBlur = true;
  void MStart() override;
  // Set once the player camera exists and the blur was asked for.
  bool blurAdded = false;

 private:
  static Engine::Routine WaitForPlayerCamera(Engine::Ref<AddComponentToPlayerCamera> self);
};

class SkarnCamCamera : public SceneBehaviour {
  KVRT_TYPE(SkarnCamCamera, SceneBehaviour, "SkarnCamCamera")

 public:
  SkarnCamCamera() = default;
  SkarnCamCamera(const SkarnCamCamera& other) : SceneBehaviour(other) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPostRender(Engine::Camera& rendered);
};

class DestroyCameraOnLoad : public SceneBehaviour {
  KVRT_TYPE(DestroyCameraOnLoad, SceneBehaviour, "DestroyCameraOnLoad")

 public:
  DestroyCameraOnLoad() = default;
  DestroyCameraOnLoad(const DestroyCameraOnLoad& other) : SceneBehaviour(other) {}

 protected:
  void Start() override;
};

class DisableFogForCamera : public SceneBehaviour {
  KVRT_TYPE(DisableFogForCamera, SceneBehaviour, "DisableFogForCamera")

 public:
  DisableFogForCamera() = default;
  DisableFogForCamera(const DisableFogForCamera& other) : SceneBehaviour(other) {}
  bool savedFogSetting = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPreRender(Engine::Camera& rendered);
  void OnPostRender(Engine::Camera& rendered);
};
