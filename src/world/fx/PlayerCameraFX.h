#pragma once
// The camera-effect owner on a camera, least form: the camera's kind and the bundle-id def of the
// last effect asked for, with the requests in order. No effect is loaded or shown.
#include <string>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"

class PlayerCameraFX : public SceneBehaviour {
  KVRT_TYPE(PlayerCameraFX, SceneBehaviour, "PlayerCameraFX")

 public:
  enum class CameraType { NONE = 0, PLAYERCAM = 1, AVATARVIEWER = 2 };

  PlayerCameraFX() = default;
  PlayerCameraFX(const PlayerCameraFX&) = default;

  CameraType cameraType = CameraType::NONE;
  std::string currentBundleID;
  // (bundle-id def id, fade in colour) of every request, in order.
  std::vector<std::pair<std::string, bool>> requests;

  void SetCameraFXWithBundleID(const std::string& bundleID, bool fadeInColor) {
    currentBundleID = bundleID;
    requests.emplace_back(bundleID, fadeInColor);
  }
};
