#pragma once
// The player's camera, least form: its static instance (none until one exists), its mode, the
// camera that renders the world, and the zooms and pans asked of it, recorded in order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
}

class PlayerCamera : public Engine::Behaviour {
  KVRT_TYPE(PlayerCamera, Engine::Behaviour, "PlayerCamera")

 public:
  enum class Mode : int32_t { TargetLocalPlayer = 0, DenCustomize = 2, Other = 99 };
  struct Call {
    std::string what;  // "Zoom", "PanZoomToPosition", "Pan", "PanStart", "PanRelease"
    float a = 0, b = 0, c = 0;
    bool operator==(const Call&) const = default;
  };

  PlayerCamera() = default;
  PlayerCamera(const PlayerCamera& other) : Behaviour(other), mode(other.mode), cachedCamera(other.cachedCamera) {}
  static PlayerCamera* instance() { return instance_.get(); }

  Mode mode = Mode::TargetLocalPlayer;
  bool isPanning = false;
  Engine::Ref<Engine::Camera> cachedCamera;
  Engine::Camera* CachedCamera() const { return cachedCamera.get(); }
  std::vector<Call> calls;

  void Zoom(float amount) { calls.push_back({"Zoom", amount}); }
  void PanZoomToPosition(float x, float y, float amount) { calls.push_back({"PanZoomToPosition", x, y, amount}); }
  void Pan(float dx, float dy) { calls.push_back({"Pan", dx, dy}); }
  void ProcessBorderDrag(float x, float y) { calls.push_back({"ProcessBorderDrag", x, y}); }
  void PanStart() {
    isPanning = true;
    calls.push_back({"PanStart"});
  }
  void PanRelease() {
    isPanning = false;
    calls.push_back({"PanRelease"});
  }

 protected:
  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  inline static Engine::Ref<PlayerCamera> instance_;
};
