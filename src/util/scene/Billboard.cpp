/*
 * Picks a camera each frame and turns the object towards it. Start asks the Env() callbacks once
 * which interface context the object sits in and stores the answer in flags. Update calls
 * ChooseCamera, which combines those flags with the current state of the windows, so Env() has to
 * be filled before Start runs.
 */
#include "util/scene/Billboard.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace {

// An unset callback answers as null or false, so callers need no check of their own.
template <class R>
R Ask(const std::function<R()>& f) {
  return f ? f() : R{};
}

bool Inside(const Engine::Transform* self, const std::function<Engine::Transform*()>& root) {
  Engine::Transform* r = Ask(root);
  return r != nullptr && (self == r || self->IsChildOf(r));
}

}  // namespace

Billboard::Environment& Billboard::Env() {
  static Environment env;
  return env;
}

// The context flags are left out, so a copy starts with them false and works out its own
// surroundings in Start.
Billboard::Billboard(const Billboard& other)
    : SceneBehaviour(other),
      camOverride(other.camOverride),
      useAvatarViewerCameraIfAvailable(other.useAvatarViewerCameraIfAvailable),
      useLoginViewerCameraIfAvailable(other.useLoginViewerCameraIfAvailable),
      yOffset(other.yOffset),
      depthOffset(other.depthOffset),
      useFittingRoomCameraIfAvailable(other.useFittingRoomCameraIfAvailable),
      useDungeonCameraIfAvailable(other.useDungeonCameraIfAvailable) {}

// The first match wins, so at most one flag is set.
void Billboard::Start() {
  const Environment& env = Env();
  if (Inside(transform(), env.loginWindow)) _childOfLoginViewer = true;
  else if (Inside(transform(), env.avatarViewer)) _childOfAvatarViewer = true;
  else if (Inside(transform(), env.fittingRoomWindow)) _childOfFittingRoomCamera = true;
  else if (Ask(env.dungeonRunning)) _isInDungeonScene = true;
}

Engine::Camera* Billboard::ChooseCamera() const {
  const Environment& env = Env();
  Engine::Camera* camera = camOverride ? camOverride.get() : Engine::Camera::main();
  // The windows are asked again on each call because they may have closed since Start; then the
  // override or main camera stays. A matching branch replaces that camera even with null, and
  // Update then leaves the rotation alone.
  if (_childOfLoginViewer && useLoginViewerCameraIfAvailable && Ask(env.loginWindow))
    camera = Ask(env.loginCamera);
  else if (_childOfAvatarViewer && useAvatarViewerCameraIfAvailable && Ask(env.avatarViewer) &&
           Ask(env.avatarViewerShown))
    camera = Ask(env.avatarViewerCamera);
  else if (_childOfFittingRoomCamera && Ask(env.fittingRoomWindow))
    camera = Ask(env.fittingRoomCamera);
  else if (_isInDungeonScene)
    camera = Ask(env.dungeonCamera);
  return camera;
}

void Billboard::Update() {
  if (Engine::Camera* camera = ChooseCamera()) transform()->LookAt(camera->transform()->position());
}
