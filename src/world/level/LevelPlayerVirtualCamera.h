#pragma once
// A level viewpoint behind an in-world touch icon. `Setup` keeps its toggle callback, switches the
// virtual camera off, sets the icon up (image "45143", a click toggles the view) and sets the view
// off. `Set` switches the level's virtual camera, sends the busy status ("fsb": WatchingVideo on,
// None off), shows `onIfEnabled` 1 s after switching on (hides it 0.2 s after off), hides the icon
// and `offIfEnabled` 0.2 s after on (shows them 1 s after off); on, it slides the HUD out and opens
// the blank window (hiding the other actors with `hideOtherPlayers`), whose closing sets the view
// off; off, it slides the HUD in and closes that window. The callback hears every new state.
// Threads: main thread only.
#include <functional>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class UI_Touch;
namespace Engine {
class GameObject;
class VirtualCamera;
}  // namespace Engine

class LevelPlayerVirtualCamera : public ManagedBehaviour {
  KVRT_TYPE(LevelPlayerVirtualCamera, ManagedBehaviour, "LevelPlayerVirtualCamera")
  KVRT_MEMBERS(LevelPlayerVirtualCamera)

 public:
  static constexpr const char* kIconImage = "45143";
  static constexpr float kLongDelay = 1.0f;
  static constexpr float kShortDelay = 0.2f;

  LevelPlayerVirtualCamera() = default;
  LevelPlayerVirtualCamera(const LevelPlayerVirtualCamera& other);
  ~LevelPlayerVirtualCamera() override;

  Engine::Ref<UI_Touch> button;
  Engine::Ref<Engine::VirtualCamera> cam;
  bool camEnabled = false;
  std::vector<Engine::Ref<Engine::GameObject>> offIfEnabled, onIfEnabled;
  bool hideOtherPlayers = false;

  void Setup(std::function<void(bool)> onToggle);
  void Set(bool on);
  void ToggleCam();

  void MStart() override;

 private:
  void ShowAfter(float seconds, bool on, bool iconSide);
  void OnBlankWindowClosed();

  std::function<void(bool)> onToggle_;
  bool windowOpened_ = false;
};
