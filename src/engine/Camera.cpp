#include "engine/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() { SetFrameEvents(0); }

Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView(other.fieldOfView),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      rect(other.rect),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      targetTexture_(other.targetTexture_),
      aspectOverride_(other.aspectOverride_) {
  SetFrameEvents(0);
}

Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::OnEnable() {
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
  static Delegate<void(Camera&)> d;
  return d;
}

Delegate<void(Camera&)>& Camera::onPostRender() {
  static Delegate<void(Camera&)> d;
  return d;
}

Rect Camera::pixelRect() const {
  const RenderTexture* rt = targetTexture();
  const float w = static_cast<float>(rt ? rt->width() : Screen::width());
  const float h = static_cast<float>(rt ? rt->height() : Screen::height());
  // The viewport rectangle is clipped to 0..1.
  const float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
  const float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  const Matrix4x4 pose = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
  return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * a;
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4{c.x, c.y, c.z, 1};
  const float w = clip.w != 0.0f ? clip.w : 1.0f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Camera-space point at distance z whose projection lands on the viewport point.
  const Matrix4x4 p = projectionMatrix();
  const float z = -v.z;
  const float w = p.m32 * z + p.m33;
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  const float cx = (nx * w - p.m02 * z - p.m03) / p.m00;
  const float cy = (ny * w - p.m12 * z - p.m13) / p.m11;
  return cameraToWorldMatrix().MultiplyPoint3x4({cx, cy, z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  const Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, farClipPlane});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::FrustumPlanes() const {
  std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(projectionMatrix() * worldToCameraMatrix());
  // Near and far taken from the pose: read off the matrix in float, the far plane drifts by
  // a tenth of a unit at 1000 (its row difference cancels).
  if (const Transform* t = transform()) {
    const Vector3 f = t->forward(), p = t->position();
    planes[4] = Plane(f, p + f * nearClipPlane);
    planes[5] = Plane(-f, p + f * farClipPlane);
  }
  return planes;
}

bool Camera::IsVisible(const Bounds& bounds) const { return GeometryUtility::TestPlanesAABB(FrustumPlanes(), bounds); }

}  // namespace Engine
