#pragma once
// A stand-in for the device's AR layer, scripted (engine/ScriptedLayer.h): availability and
// session state, horizontal planes fed by tests (or the "plane" event), screen-point raycasts
// against them through a camera pose, and anchors. Events: "availability" (Unsupported or
// Ready), "state" (a state name), "plane" (id, centre x y z, size x z), "plane_removed" (id).
// Threads: main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/ScriptedLayer.h"

namespace Engine {

enum class ArAvailability : uint8_t { Unknown, Unsupported, Ready };
enum class ArSessionState : uint8_t { None, Unsupported, CheckingAvailability, Ready, SessionInitializing, SessionTracking };

struct ArPlane {
  std::string id;
  Vector3 center;
  Vector2 size;  // along world x and z; the plane faces up
};

struct ArCameraPose {
  Vector3 position;
  Quaternion rotation;
  float verticalFieldOfView = 60;  // degrees
  float screenWidth = 1280, screenHeight = 720;
};

struct ArRaycastHit {
  std::string planeId;
  Vector3 point;
  float distance = 0;
};

struct ArAnchor {
  int32_t id;
  Vector3 position;
  Quaternion rotation;
};

class ArSession : public ScriptedLayer {
 public:
  ArSession();

  ArAvailability availability() const { return availability_; }
  ArSessionState state() const { return state_; }
  void CheckAvailability();
  void StartSession();
  void StopSession();

  void AddOrUpdatePlane(ArPlane plane);
  void RemovePlane(const std::string& id);
  const std::vector<ArPlane>& planes() const { return planes_; }

  // The planes hit by the ray through `screenPoint` (pixels, origin bottom left), nearest first.
  std::vector<ArRaycastHit> Raycast(Vector2 screenPoint, const ArCameraPose& camera) const;

  int32_t AddAnchor(Vector3 position, Quaternion rotation);
  bool RemoveAnchor(int32_t id);
  const std::vector<ArAnchor>& anchors() const { return anchors_; }

  Delegate<void(ArSessionState)> stateChanged;
  Delegate<void(const ArPlane&)> planeAdded;
  Delegate<void(const std::string& id)> planeRemoved;

 private:
  void SetState(ArSessionState state);
  ArAvailability availability_ = ArAvailability::Unknown;
  ArSessionState state_ = ArSessionState::None;
  std::vector<ArPlane> planes_;
  std::vector<ArAnchor> anchors_;
  int32_t nextAnchor_ = 1;
};

}  // namespace Engine
