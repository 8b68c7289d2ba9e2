#pragma once
// A camera: lens, viewport and the conversions between world, viewport and screen points.
//
// Spaces: viewport (0, 0) is the lower-left and (1, 1) the upper-right corner of the camera's
// rectangle; screen points are pixels from the lower-left corner of the screen (or of the target
// texture), y growing upwards; the z of a viewport or screen point is the distance in front of
// the camera along its forward axis. Camera space looks down −z (the world-to-camera matrix flips
// z), so projection matrices are the usual right-handed ones.
//
// Only cameras with a target texture render (in the render stage after LateUpdate, by depth);
// a camera drawing to the screen draws nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Geometry.h"
#include "engine/Matrix4x4.h"
#include "engine/RenderTexture.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
  KVRT_TYPE(Camera, Behaviour, "UnityEngine.Camera")

 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  // Lens.
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Viewport rectangle in 0..1 of the screen or target.
  Rect rect{0, 0, 1, 1};
  float depth = 0.0f;
  std::int32_t cullingMask = -1;  // every layer
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192156866f, 0.3019608f, 0.4745098f, 0.0f};

  RenderTexture* targetTexture() const { return targetTexture_.get(); }
  void SetTargetTexture(RenderTexture* rt) { targetTexture_ = rt; }

  // Width / height of the pixel rectangle unless set; ResetAspect returns to that.
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a > 0 ? a : 0; }
  void ResetAspect() { aspectOverride_ = 0; }

  // The viewport rectangle in pixels of the target texture, or of the screen without one.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, towards the far plane.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // Left, right, bottom, top, near, far; normals inwards.
  std::array<Plane, 6> FrustumPlanes() const;
  // The view test: false only when the box lies wholly outside one frustum plane.
  bool IsVisible(const Bounds& bounds) const;

  // The first enabled camera on an active object tagged "MainCamera" (in the order cameras were
  // enabled), or none.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  // Raised around each camera's render in the render stage.
  static Delegate<void(Camera&)>& onPreRender();
  static Delegate<void(Camera&)>& onPostRender();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<RenderTexture> targetTexture_;
  float aspectOverride_ = 0;
};

}  // namespace Engine
