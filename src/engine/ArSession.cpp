/*
 * Plays the part of an AR device from scripted events and direct calls. The constructor ties each
 * event name to the same functions that code can call, so both routes change the same state,
 * planes and delegates. Availability gates the session: StartSession and StopSession change the
 * state only once it is Ready. Raycast only reads the planes gathered so far.
 */
#include "engine/ArSession.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

// The order must match ArSessionState, because the "state" event casts the index to the enum:
// "Ready" is at index 3, and ArSessionState::Ready is 3.
constexpr const char* kStateNames[] = {"None", "Unsupported", "CheckingAvailability", "Ready", "SessionInitializing",
                                       "SessionTracking"};

// The whole word must be a finite number. "1.5m" fails because parsing stops before the end, and
// "inf" and "nan" parse but fail the isfinite test.
float ReadFloat(std::span<const std::string> args, size_t i) {
  if (i >= args.size()) throw std::invalid_argument("missing number");
  float v = 0;
  const std::string& t = args[i];
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) throw std::invalid_argument("bad number");
  return v;
}

}  // namespace

ArSession::ArSession() : ScriptedLayer("ArSession") {
  OnEvent("availability", [this](std::span<const std::string> a) {
    if (a.empty() || (a[0] != "Ready" && a[0] != "Unsupported")) Reject("wants Ready or Unsupported");
    availability_ = a[0] == "Ready" ? ArAvailability::Ready : ArAvailability::Unsupported;
    SetState(availability_ == ArAvailability::Ready ? ArSessionState::Ready : ArSessionState::Unsupported);
  });
  OnEvent("state", [this](std::span<const std::string> a) {
    for (size_t i = 0; i < std::size(kStateNames); ++i)
      if (!a.empty() && a[0] == kStateNames[i]) return SetState(static_cast<ArSessionState>(i));
    Reject("unknown state");
  });
  // ReadFloat's exceptions are caught here and passed on as a rejection with the same message.
  OnEvent("plane", [this](std::span<const std::string> a) {
    if (a.size() != 6) Reject("wants id, centre x y z and size x z");
    try {
      AddOrUpdatePlane({a[0], {ReadFloat(a, 1), ReadFloat(a, 2), ReadFloat(a, 3)}, {ReadFloat(a, 4), ReadFloat(a, 5)}});
    } catch (const std::invalid_argument& e) {
      Reject(e.what());
    }
  });
  OnEvent("plane_removed", [this](std::span<const std::string> a) {
    if (a.empty()) Reject("wants the plane id");
    RemovePlane(a[0]);
  });
}

// The new state is stored before the event goes out, so a listener that reads state() sees it.
// Setting the current state again raises nothing.
void ArSession::SetState(ArSessionState state) {
  if (state == state_) return;
  state_ = state;
  stateChanged.Invoke(state);
}

// Shows the checking state only while the answer is unknown; the "availability" event then moves
// it on.
void ArSession::CheckAvailability() {
  Call("CheckAvailability");
  if (availability_ == ArAvailability::Unknown) SetState(ArSessionState::CheckingAvailability);
}

// Goes straight to SessionTracking; SessionInitializing is reached only through the "state" event.
void ArSession::StartSession() {
  Call("StartSession");
  if (availability_ == ArAvailability::Ready) SetState(ArSessionState::SessionTracking);
}

// Planes vanish here without planeRemoved. nextAnchor_ is not reset, so ids from an earlier
// session do not come back.
void ArSession::StopSession() {
  Call("StopSession");
  planes_.clear();
  anchors_.clear();
  if (availability_ == ArAvailability::Ready) SetState(ArSessionState::Ready);
}

// A known id is overwritten in place and raises no event; planeAdded is for new ids only.
void ArSession::AddOrUpdatePlane(ArPlane plane) {
  for (ArPlane& p : planes_)
    if (p.id == plane.id) {
      p = plane;
      return;
    }
  planes_.push_back(plane);
  planeAdded.Invoke(planes_.back());
}

void ArSession::RemovePlane(const std::string& id) {
  if (std::erase_if(planes_, [&](const ArPlane& p) { return p.id == id; }) > 0) planeRemoved.Invoke(id);
}

std::vector<ArRaycastHit> ArSession::Raycast(Vector2 screenPoint, const ArCameraPose& camera) const {
  // The ray through the pixel, in the camera's space: x right, y up, z forward.
  const float tanHalf = std::tan(camera.verticalFieldOfView * 0.5f * 3.14159265358979f / 180.0f);
  const float aspect = camera.screenHeight > 0 ? camera.screenWidth / camera.screenHeight : 1.0f;
  // Maps pixels to -1..1 about the screen centre. On a 1280 x 720 screen, x = 640 gives 0 and x =
  // 1280 gives 1. A screen without size uses the centre.
  const float nx = camera.screenWidth > 0 ? screenPoint.x / camera.screenWidth * 2 - 1 : 0;
  const float ny = camera.screenHeight > 0 ? screenPoint.y / camera.screenHeight * 2 - 1 : 0;
  const Vector3 direction = (camera.rotation * Vector3{nx * tanHalf * aspect, ny * tanHalf, 1}).normalized();
  std::vector<ArRaycastHit> hits;
  for (const ArPlane& p : planes_) {
    // A ray almost level with the horizontal planes never meets them, and the division below would
    // blow up.
    if (std::fabs(direction.y) < 1e-6f) continue;
    // The direction has length 1, so t is the distance: from height 1.5 with direction.y = -0.5, a
    // plane at height 0 gives t = 3.
    const float t = (p.center.y - camera.position.y) / direction.y;
    if (t <= 0) continue;
    const Vector3 point = camera.position + direction * t;
    // size is the full extent, and its y runs along world z. A plane 2 wide centred on x = 0 takes
    // hits from -1 to 1, edges included.
    if (std::fabs(point.x - p.center.x) > p.size.x * 0.5f || std::fabs(point.z - p.center.z) > p.size.y * 0.5f)
      continue;
    hits.push_back({p.id, point, t});
  }
  std::sort(hits.begin(), hits.end(), [](const ArRaycastHit& a, const ArRaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

int32_t ArSession::AddAnchor(Vector3 position, Quaternion rotation) {
  anchors_.push_back({nextAnchor_++, position, rotation});
  Call("AddAnchor " + std::to_string(anchors_.back().id));
  return anchors_.back().id;
}

// The call is noted before the search, so an unknown id is noted too and gives false.
bool ArSession::RemoveAnchor(int32_t id) {
  Call("RemoveAnchor " + std::to_string(id));
  return std::erase_if(anchors_, [id](const ArAnchor& a) { return a.id == id; }) > 0;
}

}  // namespace Engine
