#pragma once
// Four blurred copies of the opaque scene for transparent materials to sample
// ("_GrabBlurTexture_0" to "_GrabBlurTexture_3"): the blur list "Blur screen" is recorded once on
// the object's camera for the screen size at set-up (levels of the full, half, quarter and
// eighth size) and recorded again when the screen size changes. The engine draws no command
// lists yet: the list is kept as its steps in order (`Commands`), for the camera's render to run
// once it can. The blur shader "Hidden/SeparableGlassBlur" is content; without it set-up fails
// with a logged error and records nothing.
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/RenderTexture.h"

namespace Engine {
class Camera;
class Material;
class Shader;
}  // namespace Engine

class CommandBufferBlur : public SceneBehaviour {
  KVRT_TYPE(CommandBufferBlur, SceneBehaviour, "CommandBufferBlur")

 public:
  CommandBufferBlur() = default;
  CommandBufferBlur(const CommandBufferBlur& other) : SceneBehaviour(other), _Shader(other._Shader) {}
  ~CommandBufferBlur() override;

  struct CommandList {
    std::string name;
    std::vector<std::string> steps;
  };
  Engine::Shader* _Shader = nullptr;
  Engine::Camera* _Camera = nullptr;
  Engine::Vector2 _ScreenResolution{};
  Engine::RenderTextureFormat _TextureFormat = Engine::RenderTextureFormat::ARGB32;
  bool Initialized() const { return _CommandBuffer != nullptr; }
  const CommandList* Commands() const { return _CommandBuffer.get(); }
  void Initialize();
  void Cleanup();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPreRender(Engine::Camera& rendered);
  Engine::Material* _Material = nullptr;
  std::unique_ptr<CommandList> _CommandBuffer;
};
