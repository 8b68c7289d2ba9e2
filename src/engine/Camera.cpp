/*
 * Implements a camera's lens, its conversions between world, viewport and screen points, and the
 * shared list of enabled cameras. The conversions and frustum planes draw on one cached view,
 * which is rebuilt when the pose, lens or target size has changed, so callers may write the public
 * fields directly. Enabling and disabling maintain the list, and its order decides which tagged
 * camera is the main one. Rendering itself is handed to the render stage.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RenderStage.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
// The camera list and the render hooks are never destroyed: a runtime torn down during the
// program's exit (one held in static storage) still removes its cameras and hooks from them.
std::vector<Camera*>& Cameras() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}
}  // namespace

Camera::Camera() { SetFrameEvents(0); }

// The view cache is not copied, so the copy starts with an invalid one and builds its own on first
// use.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView(other.fieldOfView),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      rect(other.rect),
      orthographic(other.orthographic),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      depthTextureMode(other.depthTextureMode),
      targetTexture_(other.targetTexture_),
      aspectOverride_(other.aspectOverride_) {
  SetFrameEvents(0);
}

// Erased here as well as in OnDisable, so the list cannot keep a pointer to a destroyed camera.
Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::OnEnable() {
  // The search keeps a camera in the list once, at its first place, even if it is enabled again
  // without a disable between.
  if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}

void Camera::OnDisable() { std::erase(Cameras(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
  for (Camera* c : Cameras())
    if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

Delegate<void(Camera&)>& Camera::onPreRender() {
  static auto* d = new Delegate<void(Camera&)>();
  return *d;
}

Delegate<void(Camera&)>& Camera::onPostRender() {
  static auto* d = new Delegate<void(Camera&)>();
  return *d;
}

Rect Camera::ComputePixelRect(int width, int height) const {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The viewport rectangle is clipped to 0..1.
  const float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
  const float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
  // The size comes from the clipped edges, not from the rectangle's own width. A rect of x 0.5 and
  // width 1 on a 1920x1080 target has edges 0.5 and 1.5, clipped to 1, and so gives x 960 and
  // width 960.
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

// The slower half of View(): it refreshes the cache's stamps, then recomputes the matrices only if
// something this camera depends on has changed.
const Camera::ViewCache& Camera::Rebuild() const {
  const RenderTexture* rt = targetTexture();
  const int tw = rt ? rt->width() : Screen::width();
  const int th = rt ? rt->height() : Screen::height();
  const Transform* t = transform();
  const std::uint64_t version = t ? t->changeVersion() : 0;
  ViewCache& c = cache_;
  // Stamped before the test below, so when only some other transform moved, the matrices stay and
  // the next View() passes its fast check again. The target is not part of that test: another
  // texture of the same size gives the same matrices.
  c.transformEpoch = Transform::currentVersion();
  c.screenEpoch = Screen::epoch();
  c.target = rt;
  if (c.valid && c.version == version && LensUnchanged() && c.targetWidth == tw && c.targetHeight == th) return c;
  c.valid = true;
  // The planes follow from the matrices, so they are dropped here and worked out again only when
  // asked for.
  c.planesValid = false;
  c.version = version;
  c.fieldOfView = fieldOfView;
  c.orthographic = orthographic;
  c.orthographicSize = orthographicSize;
  c.nearClipPlane = nearClipPlane;
  c.farClipPlane = farClipPlane;
  c.aspectOverride = aspectOverride_;
  c.rect = rect;
  c.targetWidth = tw;
  c.targetHeight = th;
  c.pixelRect = ComputePixelRect(tw, th);
  // An empty pixel rectangle would divide by zero, so its aspect counts as 1.
  const float a = aspectOverride_ > 0 ? aspectOverride_
                                      : (c.pixelRect.height > 0 ? c.pixelRect.width / c.pixelRect.height : 1.0f);
  // The pose is built with scale one, so scaling the camera's object does not distort the view.
  const Matrix4x4 pose = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
  c.worldToCamera = Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
  if (orthographic) {
    // With size 5 and aspect 1.6 the view spans -8 to 8 across and -5 to 5 up.
    const float h = orthographicSize, w = orthographicSize * a;
    c.projection = Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  } else {
    c.projection = Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
  }
  c.viewProjection = c.projection * c.worldToCamera;
  const Rect& r = c.pixelRect;
  const Vector4 row0 = c.viewProjection.GetRow(0), row1 = c.viewProjection.GetRow(1), row3 = c.viewProjection.GetRow(3);
  // Pixel x is r.x + (x/w + 1) * 0.5 * width; multiplied through by w it becomes a single row,
  // leaving one division per point. For a 1920 wide rectangle at 0, x/w of 0 gives 960 and of 1
  // gives 1920.
  c.screenX = row0 * (0.5f * r.width) + row3 * (r.x + 0.5f * r.width);
  c.screenY = row1 * (0.5f * r.height) + row3 * (r.y + 0.5f * r.height);
  c.cameraToWorld = c.worldToCamera.inverse();
  return c;
}

Rect Camera::pixelRect() const { return View().pixelRect; }

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const ViewCache& c = View();
  const Matrix4x4& m = c.viewProjection;
  const float x = m.m00 * world.x + m.m01 * world.y + m.m02 * world.z + m.m03;
  const float y = m.m10 * world.x + m.m11 * world.y + m.m12 * world.z + m.m13;
  const float w = m.m30 * world.x + m.m31 * world.y + m.m32 * world.z + m.m33;
  const Matrix4x4& v = c.worldToCamera;
  // The distance is taken from the camera-space z, since w equals it only in perspective. The sign
  // turns because the camera looks down negative z.
  const float distance = -(v.m20 * world.x + v.m21 * world.y + v.m22 * world.z + v.m23);
  // In perspective w is 0 for points level with the camera, so the division is skipped there.
  const float inv = w != 0.0f ? 1.0f / w : 1.0f;
  return {(x * inv + 1.0f) * 0.5f, (y * inv + 1.0f) * 0.5f, distance};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Camera-space point at distance z whose projection lands on the viewport point.
  const ViewCache& c = View();
  const Matrix4x4& p = c.projection;
  // Runs the projection backwards. The depth fixes w first, then x and y are solved from nx * w =
  // m00 * cx + m02 * z + m03 and its y counterpart. At 60 degrees, viewport (0.5, 1) at distance
  // 10 gives ny 1 and w 10, so cy is 10 * tan(30°), about 5.77.
  const float z = -v.z;
  const float w = p.m32 * z + p.m33;
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  const float cx = (nx * w - p.m02 * z - p.m03) / p.m00;
  const float cy = (ny * w - p.m12 * z - p.m13) / p.m11;
  return c.cameraToWorld.MultiplyPoint3x4({cx, cy, z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  // An empty pixel rectangle gives 0 instead of a division by zero; z passes through unchanged.
  return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  // Taking the same viewport point at both clip distances gives the right direction for
  // perspective and orthographic lenses alike.
  const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  const Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, farClipPlane});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::FrustumPlanes() const { return Planes(); }

const std::array<Plane, 6>& Camera::RebuildPlanes() const {
  // View() must run first: it brings the matrix up to date and may itself clear `planesValid`.
  const ViewCache& c = View();
  cache_.planes = GeometryUtility::CalculateFrustumPlanes(c.viewProjection);
  // Near and far taken from the pose: read off the matrix in float, the far plane drifts by
  // a tenth of a unit at 1000 (its row difference cancels).
  if (const Transform* t = transform()) {
    const Vector3 f = t->forward(), p = t->position();
    cache_.planes[4] = Plane(f, p + f * nearClipPlane);
    // The far plane's normal is turned back towards the camera, so that it points inwards like the
    // others.
    cache_.planes[5] = Plane(-f, p + f * farClipPlane);
  }
  cache_.planesValid = true;
  return cache_.planes;
}



// The lens fields a bundle template sets.
MemberTable Camera::MakeMemberTable() {
  return MemberTableBuilder<Camera>("Engine.Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Build();
}
// No hook is needed after a record writes the fields, as the view cache compares the lens values
// each time it is asked.
KVRT_BUNDLE_COMPONENT(Camera);

void Camera::Render() { RenderStage::RenderCamera(*this, true); }

}  // namespace Engine
