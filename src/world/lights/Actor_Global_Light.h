#pragma once
// The room's global actor light: owns the defaults of the key light (position, colour), the
// shadow light (rotation, colour) and the two lighting lookup textures, and pushes the effective
// values as global shader values every frame, only when they changed. The effective value of
// each is the most recently enabled local light's (the last entry of the list) when that light
// overrides it, else the default; earlier local lights are never consulted.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Actor_Local_Light;
namespace Engine {
class Texture;
}

class Actor_Global_Light : public SceneBehaviour {
  KVRT_TYPE(Actor_Global_Light, SceneBehaviour, "Actor_Global_Light")
  KVRT_MEMBERS(Actor_Global_Light)

 public:
  Actor_Global_Light() = default;
  // A copy starts with nothing written (its first update pushes everything).
  Actor_Global_Light(const Actor_Global_Light& other);

  Engine::Ref<Engine::Texture> brdfTexture;
  Engine::Ref<Engine::Texture> eyeBrdfTexture;
  Engine::Vector3 defaultLightPosition{-5572.5f, 2.2537f, 4147.9f};
  Engine::Color defaultLightColor = Engine::Color::white();
  Engine::Vector3 defaultShadowLightRotation{49, 36, -36};
  Engine::Color defaultShadowLightColor{0.25f, 0, 0.25f, 0.5f};

  // The effective values.
  Engine::Vector3 position() const;
  Engine::Color lightColor() const;
  Engine::Vector3 shadowLightRotation() const;
  Engine::Color shadowLightColor() const;

  // The per-frame push (also what a frame's update runs).
  void UpdateGlobals();

  static Actor_Global_Light* instance() { return instance_.get(); }
  // Appends a local light unless listed; removes one when listed.
  static void RegisterLocalLight(Actor_Local_Light* light);
  static void UnregisterLocalLight(Actor_Local_Light* light);
  static std::vector<Actor_Local_Light*> LocalLights();
  static void ResetStatics();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateGlobals(); }

 private:
  // The last listed local light still alive; none when the list is empty.
  static Actor_Local_Light* LastLocalLight();

  Engine::Ref<Engine::Texture> _lastBrdfTexture;
  Engine::Ref<Engine::Texture> _lastEyeBrdfTexture;
  Engine::Vector3 _lastPosition{};
  Engine::Color _lastLightColor{0, 0, 0, 0};
  Engine::Vector3 _lastShadowLightRotation{};
  Engine::Color _lastShadowLightColor{0, 0, 0, 0};

  inline static Engine::Ref<Actor_Global_Light> instance_;
  inline static std::vector<Engine::Ref<Actor_Local_Light>> _localLightList;
};
