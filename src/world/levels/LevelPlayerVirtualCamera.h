#pragma once
// A level viewpoint, least form: `Setup` keeps its toggle callback and sets the view off; `Set`
// enables or disables its virtual camera, keeps the state and calls the callback with it;
// `ToggleCam` flips it. The switches are recorded in order. No touch icon, HUD slide, blank window,
// busy mark or decoration swap.
#include <functional>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class VirtualCamera;
}

class LevelPlayerVirtualCamera : public ManagedBehaviour {
  KVRT_TYPE(LevelPlayerVirtualCamera, ManagedBehaviour, "LevelPlayerVirtualCamera")
  KVRT_MEMBERS(LevelPlayerVirtualCamera)

 public:
  LevelPlayerVirtualCamera() = default;
  LevelPlayerVirtualCamera(const LevelPlayerVirtualCamera& other);
  ~LevelPlayerVirtualCamera() override;

  Engine::Ref<Engine::VirtualCamera> cam;
  bool camEnabled = false;
  bool hideOtherPlayers = false;
  std::vector<bool> switches;  // every Set, in order

  void Setup(std::function<void(bool)> onToggle);
  void Set(bool on);
  void ToggleCam() { Set(!camEnabled); }

 private:
  std::function<void(bool)> onToggle_;
};
