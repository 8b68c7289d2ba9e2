#pragma once
// Turns its object every frame so that its forward axis points at a camera (world up kept up):
// `camOverride`, else the main camera, replaced by the camera of the interface context the object
// sits in (worked out once at Start: the log-in window, the avatar viewer, the fitting room, or
// the co-op dungeon game). Those windows and games live in higher layers and answer through
// Env(); an empty entry means that party does not exist. No camera: no turn.
#include <functional>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

class Billboard : public SceneBehaviour {
  KVRT_TYPE(Billboard, SceneBehaviour, "Billboard")

 public:
  struct Environment {
    // The log-in window's root and 3D camera, while the window exists.
    std::function<Engine::Transform*()> loginWindow;
    std::function<Engine::Camera*()> loginCamera;
    // The avatar viewer's object, whether its on/off group object is active, and its camera.
    std::function<Engine::Transform*()> avatarViewer;
    std::function<bool()> avatarViewerShown;
    std::function<Engine::Camera*()> avatarViewerCamera;
    // The fitting-room window's root and its player camera.
    std::function<Engine::Transform*()> fittingRoomWindow;
    std::function<Engine::Camera*()> fittingRoomCamera;
    // Whether the co-op dungeon game runs, and its active camera.
    std::function<bool()> dungeonRunning;
    std::function<Engine::Camera*()> dungeonCamera;
  };
  static Environment& Env();

  Billboard() = default;
  Billboard(const Billboard& other);

  Engine::Ref<Engine::Camera> camOverride;
  bool useAvatarViewerCameraIfAvailable = false;
  bool useLoginViewerCameraIfAvailable = false;
  // Kept for the scenes that set them; the turn does not read them.
  float yOffset = 0;
  float depthOffset = 0;
  bool useFittingRoomCameraIfAvailable = false;
  bool useDungeonCameraIfAvailable = true;

  // The camera this frame would face, or nullptr.
  Engine::Camera* ChooseCamera() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _childOfAvatarViewer = false;
  bool _childOfLoginViewer = false;
  bool _childOfFittingRoomCamera = false;
  bool _isInDungeonScene = false;
};
