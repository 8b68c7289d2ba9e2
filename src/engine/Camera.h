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
// a camera drawing to the screen draws nothing unless rendersToScreen is set: then it renders
// into the screen's target (Screen::renderTarget) with the others, by depth.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Geometry.h"
#include "engine/Matrix4x4.h"
#include "engine/MemberTable.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
// The extra textures a camera keeps for screen effects; recorded, never drawn.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

class Camera final : public Behaviour {
  KVRT_TYPE(Camera, Behaviour, "Engine.Camera")
  KVRT_MEMBERS(Camera)

 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  // Lens.
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Viewport rectangle in 0..1 of the screen or target.
  Rect rect{0, 0, 1, 1};
  bool orthographic = false;
  float depth = 0.0f;
  std::int32_t cullingMask = -1;  // every layer
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192156866f, 0.3019608f, 0.4745098f, 0.0f};
  DepthTextureMode depthTextureMode = DepthTextureMode::None;

  RenderTexture* targetTexture() const { return targetTexture_.get(); }
  void SetTargetTexture(RenderTexture* rt) { targetTexture_ = rt; }
  // Without a target texture: render into the screen's target.
  bool rendersToScreen = false;

  // Width / height of the pixel rectangle unless set; ResetAspect returns to that.
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a > 0 ? a : 0; }
  void ResetAspect() { aspectOverride_ = 0; }

  // The viewport rectangle in pixels of the target texture, or of the screen without one.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const { return View().worldToCamera; }
  Matrix4x4 cameraToWorldMatrix() const { return View().cameraToWorld; }
  Matrix4x4 projectionMatrix() const { return View().projection; }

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

  // Renders this camera into its target now, as the render stage does (hooks included).
  void Render();

  // Raised around each camera's render in the render stage.
  static Delegate<void(Camera&)>& onPreRender();
  static Delegate<void(Camera&)>& onPostRender();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Matrices, pixel rectangle and planes, kept while the pose (transform change version), lens,
  // rectangle and target size stay the same, so conversions in bulk cost one matrix product each.
  struct ViewCache {
    bool valid = false;
    bool planesValid = false;
    std::uint64_t version = 0;
    std::uint64_t transformEpoch = 0, screenEpoch = 0;
    const RenderTexture* target = nullptr;
    float fieldOfView = 0, orthographicSize = 0, nearClipPlane = 0, farClipPlane = 0;
    Rect rect;
    float aspectOverride = 0;
    bool orthographic = false;
    int targetWidth = 0, targetHeight = 0;
    Rect pixelRect;
    Matrix4x4 worldToCamera, projection, viewProjection, cameraToWorld;
    // Rows giving screen x and y times w (viewport transform folded into the view-projection).
    Vector4 screenX, screenY;
    std::array<Plane, 6> planes;
  };
  const ViewCache& View() const;
  const ViewCache& Rebuild() const;
  bool LensUnchanged() const;
  const std::array<Plane, 6>& Planes() const {
    const ViewCache& c = View();
    return c.planesValid ? c.planes : RebuildPlanes();
  }
  const std::array<Plane, 6>& RebuildPlanes() const;
  Rect ComputePixelRect(int width, int height) const;

  Ref<RenderTexture> targetTexture_;
  float aspectOverride_ = 0;
  mutable ViewCache cache_;
};

// Bitwise equality, one branch: any change (even −0 for 0) rebuilds.
inline bool Camera::LensUnchanged() const {
  const ViewCache& c = cache_;
  auto d = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) ^ std::bit_cast<std::uint32_t>(b); };
  const std::uint32_t diff = d(c.fieldOfView, fieldOfView) | d(c.orthographicSize, orthographicSize) |
                             d(c.nearClipPlane, nearClipPlane) | d(c.farClipPlane, farClipPlane) |
                             d(c.rect.x, rect.x) | d(c.rect.y, rect.y) | d(c.rect.width, rect.width) |
                             d(c.rect.height, rect.height) | d(c.aspectOverride, aspectOverride_) |
                             static_cast<std::uint32_t>(c.orthographic != orthographic);
  return diff == 0;
}

// Fast check: no transform anywhere changed, the screen did not change, the lens and target are
// the same. Otherwise the slower one (own change version, sizes) and a rebuild when needed.
inline const Camera::ViewCache& Camera::View() const {
  const ViewCache& c = cache_;
  const RenderTexture* rt = targetTexture_.get();
  if (c.valid && c.transformEpoch == Transform::currentVersion() && c.screenEpoch == Screen::epoch() &&
      c.target == rt && (!rt || (rt->width() == c.targetWidth && rt->height() == c.targetHeight)) && LensUnchanged())
    return c;
  return Rebuild();
}

// Inline: bulk conversions and view tests cost the cache check plus the arithmetic.
inline Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
  const ViewCache& c = View();
  const Matrix4x4& m = c.viewProjection;
  const float w = m.m30 * p.x + m.m31 * p.y + m.m32 * p.z + m.m33;
  const float inv = w != 0.0f ? 1.0f / w : 1.0f;
  // In perspective w is the distance along the forward axis; orthographic w is 1.
  const Matrix4x4& v = c.worldToCamera;
  const float distance = c.orthographic ? -(v.m20 * p.x + v.m21 * p.y + v.m22 * p.z + v.m23) : w;
  return {(c.screenX.x * p.x + c.screenX.y * p.y + c.screenX.z * p.z + c.screenX.w) * inv,
          (c.screenY.x * p.x + c.screenY.y * p.y + c.screenY.z * p.z + c.screenY.w) * inv, distance};
}

inline bool Camera::IsVisible(const Bounds& bounds) const { return GeometryUtility::TestPlanesAABB(Planes(), bounds); }

}  // namespace Engine
