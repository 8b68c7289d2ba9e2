#pragma once
// A level object that fades out of the way: while something is in its trigger volumes, while the
// camera is inside one (`detectCameraInBound`) or while the player camera reports it between
// itself and the local avatar (`FadeOut`), its renderers fade toward `_alphaMin` at 4 alpha per
// second, wearing `fadingShader` at render queue 3010 below alpha 0.95; 0.5 s after the last
// cause it fades back and every material gets the shader it had when collected. With `noFade`
// the objects are hidden and shown instead. `disableFadeWhenSliding` keeps it solid while the
// local avatar slides.
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/interactive/Interactive.h"

namespace Engine {
class Camera;
class Collider;
class GameObject;
class Material;
class Renderer;
class Shader;
}  // namespace Engine

class InteractiveFadingObject : public Interactive {
  KVRT_TYPE(InteractiveFadingObject, Interactive, "InteractiveFadingObject")
  KVRT_MEMBERS(InteractiveFadingObject)

 public:
  static constexpr float kFadeInDelay = 0.5f;
  static constexpr float kAlphaPerSecond = 4;
  static constexpr float kFadedBelow = 0.95f;
  static constexpr int kFadedRenderQueue = 3010;
  static constexpr float kCameraInsideSqr = 0.001f;

  InteractiveFadingObject() = default;
  InteractiveFadingObject(const InteractiveFadingObject& other);

  Engine::Ref<Engine::Shader> fadingShader;
  Engine::Ref<Engine::GameObject> gameObjectToFade;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjectsToFade;
  bool noFade = false;
  bool detectCameraInBound = false;
  Engine::Ref<Engine::Camera> overridePlayerCamera;
  bool disableFadeWhenSliding = false;

  void FadeOut();
  // `overridePlayerCamera`, else the player camera's camera, else none.
  Engine::Camera* camera() const;

  float alpha() const { return _alpha; }
  float desiredAlpha() const { return _desiredAlpha; }
  bool objectsFaded() const { return _currentObjectsFaded; }
  const std::vector<Engine::Ref<Engine::Renderer>>& renderers() const { return _renderers; }

  void MAwake() override;
  void MStart() override;
  void MUpdate() override;
  // The frame step without the local-avatar test (the bench and MUpdate call it).
  void Step(float deltaTime, bool localSliding);

  // Physics callbacks.
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerStay(Engine::Collider* other) override;

 private:
  void Collect(Engine::GameObject* object);
  void SetFadedLook(bool faded);

  std::vector<Engine::Ref<Engine::Shader>> _initialShaders;
  std::vector<Engine::Ref<Engine::Renderer>> _renderers;
  // The collected renderers' own materials, in the order of `_initialShaders`.
  std::vector<Engine::Ref<Engine::Material>> _materials;
  float _stayTimeStep = 0;
  float _timeBeforeFadeIn = 1;
  float _alpha = 1, _desiredAlpha = 1;
  float _alphaMin = 0.2f, _alphaMax = 1;
  bool _desiredObjectsFaded = false, _currentObjectsFaded = false;
  Engine::Ref<Engine::Collider> _collider;
};
